#pragma once
// The main window's fixed tool windows, one kind each, in the order the main
// window creates them. The window factory (app/toolwindows) holds one row
// per kind; the start pages name the windows they lead to by kind.
#include <cstddef>

enum class ToolWindowKind {
  DiagnosticsStart,
  PerformanceStart,
  DashboardsStart,
  ToolsStart,
  SettingsStart,
  Console,
  ConnectionInfo,  // the "OBD-II Settings" tab
  VehicleInfo,
  OwnerInfo,
  DataView,
  MonitorStatus,
  TroubleCodes,
  FreezeFrameData,
  PidConfig,
  ObdiiTerminal,
  Dyno,
  DragStrip,
  OxygenSensors,
  Alerts,
  TireManagement,
  // Not a window: the number of kinds above, which sizes every list indexed
  // by kind.
  Count,
};
constexpr size_t kToolWindowKindCount = size_t(ToolWindowKind::Count);
