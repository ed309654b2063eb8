#pragma once
// What the start pages need of the main window: its tool windows, its menu
// commands and new dashboard tabs. The main window implements it; tests use
// recording stand-ins.
#include <cstdint>

#include <wx/string.h>

// The main window's tool windows that start pages lead to.
enum class ToolWindow {
  TroubleCodes,
  DataView,
  FreezeFrameData,
  OxygenSensors,
  MonitorStatus,
  Alerts,
  TireManagement,
  Dyno,
  DragStrip,
  Console,
  ObdiiTerminal,
  ObdiiSettings,
  VehicleInfo,
  OwnerInfo,
  PidConfig,
};

// The tool window's class name ("TroubleCodeFrame").
const char* GetToolWindowClassName(ToolWindow tool);

class StartPageHost {
 public:
  virtual ~StartPageHost() = default;
  // Brings the tool window's tab to the front, adding it again first when
  // the user had closed it.
  virtual void ShowToolWindow(ToolWindow tool) = 0;
  // Runs the menu command exactly as its menu item does: nothing when the
  // item is missing or disabled.
  virtual void RunCommand(int commandId) = 0;
  // Creates a dashboard tab of the type (DASHBOARD_TAB_CLASSIC or
  // DASHBOARD_TAB_VECTOR) with the title, adds it to the dashboard list
  // (which marks the configuration modified), loads the layout file when a
  // path is given (a load error is the tab's to report; the tab stays) and
  // brings the tab to the front.
  virtual void OpenDashboardTab(uint32_t type, const wxString& title, const wxString& layoutPath) = 0;
};
