// The program's entry: registers the windows of the other subsystems with
// the application shell, then hands over to wxWidgets with VexdralApp as the
// application object.
#include <wx/app.h>

#include "app/ToolWindowFactory.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralApp.h"
#include "ui/diagnostics/DiagnosticWindowStandIns.h"
#include "ui/logging/LoggingWindowStandIns.h"
#include "ui/parameters/PidConfigFrameStandIn.h"
#include "ui/performance/PerformanceWindowStandIns.h"
#include "ui/vehicle/VehicleWindowStandIns.h"

namespace {

// Pairs each window kind with the function that creates it; main hands the rows to the shell one
// by one. The start pages share one template and differ only in their StartPageKind, the other
// windows use CreateToolWindow with their frame class. A new kind of window needs a row here to be
// registered by main.
const struct {
  ToolWindowKind kind;
  ToolWindowCreator creator;
} kToolWindowCreators[] = {
    {ToolWindowKind::DiagnosticsStart, CreateStartPage<StartPageKind::Diagnostics>},
    {ToolWindowKind::PerformanceStart, CreateStartPage<StartPageKind::Performance>},
    {ToolWindowKind::DashboardsStart, CreateStartPage<StartPageKind::Dashboards>},
    {ToolWindowKind::ToolsStart, CreateStartPage<StartPageKind::Tools>},
    {ToolWindowKind::SettingsStart, CreateStartPage<StartPageKind::Settings>},
    {ToolWindowKind::ConnectionInfo, CreateToolWindow<ConnectionInfoFrame>},
    {ToolWindowKind::VehicleInfo, CreateToolWindow<VehicleInfoFrame>},
    {ToolWindowKind::OwnerInfo, CreateToolWindow<OwnerInfoFrame>},
    {ToolWindowKind::DataView, CreateToolWindow<DataViewFrame>},
    {ToolWindowKind::MonitorStatus, CreateToolWindow<MonitorStatusFrame>},
    {ToolWindowKind::TroubleCodes, CreateToolWindow<TroubleCodeFrame>},
    {ToolWindowKind::FreezeFrameData, CreateToolWindow<FreezeFrameDataFrame>},
    {ToolWindowKind::PidConfig, CreateToolWindow<PidConfigFrame>},
    {ToolWindowKind::ObdiiTerminal, CreateToolWindow<ObdiiTerminalFrame>},
    {ToolWindowKind::Dyno, CreateToolWindow<DynoFrame>},
    {ToolWindowKind::DragStrip, CreateToolWindow<DragStripFrame>},
    {ToolWindowKind::OxygenSensors, CreateToolWindow<OxygenSensorsFrame>},
    {ToolWindowKind::Alerts, CreateToolWindow<AlertsFrame>},
    {ToolWindowKind::TireManagement, CreateToolWindow<TireManagementFrame>},
};

// Wraps the constructor in a plain function, since a constructor's address cannot be taken. The
// panel is a child window, so wxWidgets deletes it along with its parent.
wxWindow* CreateLogFileControlPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                    long style) {
  return new LogFileControlPanel(parent, id, position, size, style);
}

}  // namespace

int main(int argc, char** argv) {
  // Registration has to come before wxEntry, which runs the whole program and returns only when it
  // ends.
  for (const auto& entry : kToolWindowCreators) SetToolWindowCreator(entry.kind, entry.creator);
  SetDataControlPanelCreator(CreateLogFileControlPanel);
  // wxEntry uses an instance that is already set instead of creating one. It also deletes the
  // object at exit, so it must come from new and not be deleted here.
  wxApp::SetInstance(new VexdralApp);
  return wxEntry(argc, argv);
}
