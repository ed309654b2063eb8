#pragma once
// Where the worker's results go among the tool windows: one table from the
// event type to one window kind, or to every window through a handler of
// the tool-window base. Some results the main window handles first (a
// prompt, what it stores of the connection) and then passes on itself.
#include <vector>

#include <wx/event.h>

#include "app/toolwindows/ToolWindowFactory.h"

class VexdralChildFrame;

struct ToolWindowRoute {
  wxEventType type;
  // Every window, or only the window of kind.
  bool allWindows;
  ToolWindowKind kind;
  // For every window: the base's handler that takes it. The window of one
  // kind takes the event itself, through its own event handler.
  void (*deliver)(VexdralChildFrame& window, wxEvent& event);
  // The main window's handler runs first and passes the event on.
  bool handledByFrame;
};

// Null for an event type outside the table.
const ToolWindowRoute* FindToolWindowRoute(wxEventType type);
// Each row once, in table order.
const std::vector<ToolWindowRoute>& GetToolWindowRoutes();
