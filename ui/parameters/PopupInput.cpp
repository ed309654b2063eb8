#include "ui/parameters/PopupInput.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

void KeepInputDuringModalDialogs(wxWindow& popup) {
#ifdef __WXGTK__
  // The toolkit's own library is loaded with the program; its development
  // headers are not needed for these three calls.
  using NewGroup = void* (*)();
  using AddWindow = void (*)(void* group, void* window);
  using Unref = void (*)(void* object);
  const auto newGroup = reinterpret_cast<NewGroup>(dlsym(RTLD_DEFAULT, "gtk_window_group_new"));
  const auto addWindow = reinterpret_cast<AddWindow>(dlsym(RTLD_DEFAULT, "gtk_window_group_add_window"));
  const auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
  void* window = popup.GetHandle();
  if (!newGroup || !addWindow || !unref || !window) return;
  void* group = newGroup();
  addWindow(group, window);
  unref(group);  // the window keeps the group
#else
  (void)popup;
#endif
}
