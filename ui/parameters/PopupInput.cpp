#include "ui/parameters/PopupInput.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include "app/base/ToolkitFunction.h"
#endif

void KeepInputDuringModalDialogs(wxWindow& popup) {
#ifdef __WXGTK__
  using NewGroup = void* (*)();
  using AddWindow = void (*)(void* group, void* window);
  using Unref = void (*)(void* object);
  const auto newGroup = FindToolkitFunction<NewGroup>("gtk_window_group_new");
  const auto addWindow = FindToolkitFunction<AddWindow>("gtk_window_group_add_window");
  const auto unref = FindToolkitFunction<Unref>("g_object_unref");
  void* window = popup.GetHandle();
  if (!newGroup || !addWindow || !unref || !window) return;
  void* group = newGroup();
  addWindow(group, window);
  unref(group);  // the window keeps the group
#else
  (void)popup;
#endif
}
