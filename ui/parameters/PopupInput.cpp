#include "ui/parameters/PopupInput.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include "app/base/ToolkitFunction.h"

namespace {

int ForwardKey(void*, void* event, void* data) {
  using KeyFunction = int (*)(void* window, void* event);
  static const auto propagate = FindToolkitFunction<KeyFunction>("gtk_window_propagate_key_event");
  static const auto activate = FindToolkitFunction<KeyFunction>("gtk_window_activate_key");
  wxWindow* parent = static_cast<wxWindow*>(data)->GetParent();
  wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
  if (top && top->GetHandle() && propagate && activate && !propagate(top->GetHandle(), event))
    activate(top->GetHandle(), event);
  return 1;
}

using Handler = int (*)(void* widget, void* event, void* data);

void Connect(wxWindow& popup, const char* signal, Handler handler) {
  using ConnectFunction = unsigned long (*)(void* instance, const char* signal, Handler handler, void* data,
                                            void* destroy, int flags);
  static const auto connect = FindToolkitFunction<ConnectFunction>("g_signal_connect_data");
  if (connect && popup.GetHandle()) connect(popup.GetHandle(), signal, handler, &popup, nullptr, 0);
}

}  // namespace
#endif

void ForwardPopupKeys(wxWindow& popup) {
#ifdef __WXGTK__
  for (const char* signal : {"key-press-event", "key-release-event"}) Connect(popup, signal, ForwardKey);
#else
  (void)popup;
#endif
}

void SetPopupGrab(wxWindow& popup, bool grab) {
#ifdef __WXGTK__
  using GrabFunction = void (*)(void* widget);
  static const auto add = FindToolkitFunction<GrabFunction>("gtk_grab_add");
  static const auto remove = FindToolkitFunction<GrabFunction>("gtk_grab_remove");
  if (!add || !remove || !popup.GetHandle()) return;
  (grab ? add : remove)(popup.GetHandle());
#else
  (void)popup;
  (void)grab;
#endif
}
