#pragma once
// What the start pages need of the main window: its tool windows, its menu
// commands and new dashboard tabs. The main window implements it; tests use
// recording stand-ins.
#include <wx/string.h>

#include "app/base/ToolWindowKind.h"
#include "app/config/DashboardTabKind.h"

class StartPageHost {
 public:
  virtual ~StartPageHost() = default;
  // Brings the tool window's tab to the front, adding it again first when
  // the user had closed it.
  virtual void ShowToolWindow(ToolWindowKind kind) = 0;
  // Runs the menu command exactly as its menu item does: nothing when the
  // item is missing or disabled.
  virtual void RunCommand(int commandId) = 0;
  // Creates a classic or vector dashboard tab with the title, adds it to the
  // dashboard list (which marks the configuration modified), loads the
  // layout file when a path is given (a load error is the tab's to report;
  // the tab stays) and brings the tab to the front.
  virtual void OpenDashboardTab(DashboardTabKind kind, const wxString& title, const wxString& layoutPath) = 0;
};
