/*
 * Finds a few GTK and GObject functions by name at run time, to route pointer events into a popup
 * and to place it. PassPopupPointerEvents hooks PassOn to the top-level window's "event" signal
 * and answers the connection number, which StopPassingPopupPointerEvents later needs. A function
 * not found, or a window without a native handle, turns the call into nothing.
 */
#include "ui/parameters/PopupInput.h"

#include <wx/gdicmn.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include "app/base/ToolkitFunction.h"

namespace {

// An event of the top-level window that happened in the popup goes to the
// popup's widget it happened in, and no further here.
int PassOn(void*, void* event, void* popupWidget) {
  using EventWidget = void* (*)(void* event);
  using Toplevel = void* (*)(void* widget);
  using Propagate = void (*)(void* widget, void* event);
  static const auto eventWidget = FindToolkitFunction<EventWidget>("gtk_get_event_widget");
  static const auto toplevel = FindToolkitFunction<Toplevel>("gtk_widget_get_toplevel");
  static const auto propagate = FindToolkitFunction<Propagate>("gtk_propagate_event");
  void* target = eventWidget ? eventWidget(event) : nullptr;
  // An event of the dialog's own widgets has another toplevel, so it answers 0 and takes its usual
  // course. The 1 below ends the signal, so the dialog does not handle the popup's event as well.
  if (!target || !toplevel || !propagate || toplevel(target) != popupWidget) return 0;
  propagate(target, event);
  return 1;
}

}  // namespace
#endif

unsigned long PassPopupPointerEvents(wxWindow& popup, wxWindow& topLevel) {
#ifdef __WXGTK__
  using Handler = int (*)(void* widget, void* event, void* data);
  using Connect = unsigned long (*)(void* instance, const char* signal, Handler handler, void* data, void* destroy,
                                    int flags);
  const auto connect = FindToolkitFunction<Connect>("g_signal_connect_data");
  if (!connect || !popup.GetHandle() || !topLevel.GetHandle()) return 0;
  // The popup's raw widget travels as the handler's data, so the connection must end before that
  // widget is destroyed.
  return connect(topLevel.GetHandle(), "event", PassOn, popup.GetHandle(), nullptr, 0);
#else
  (void)popup;
  (void)topLevel;
  return 0;
#endif
}

void StopPassingPopupPointerEvents(wxWindow& topLevel, unsigned long connection) {
#ifdef __WXGTK__
  using Disconnect = void (*)(void* instance, unsigned long connection);
  const auto disconnect = FindToolkitFunction<Disconnect>("g_signal_handler_disconnect");
  if (disconnect && connection && topLevel.GetHandle()) disconnect(topLevel.GetHandle(), connection);
#else
  (void)topLevel;
  (void)connection;
#endif
}

void MovePopupOnScreen(wxWindow& popup, const wxPoint& screen) {
#ifdef __WXGTK__
  using Move = void (*)(void* window, int x, int y);
  static const auto move = FindToolkitFunction<Move>("gtk_window_move");
  if (move && popup.GetHandle() && popup.IsShown()) move(popup.GetHandle(), screen.x, screen.y);
#else
  (void)popup;
  (void)screen;
#endif
}
