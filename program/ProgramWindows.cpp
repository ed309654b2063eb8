#include "ProgramWindows.h"

#include "app/shell/DashboardTabs.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/toolwindows/WindowOpeners.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralApp.h"
#include "ui/dashboard-settings/SettingsDialogRunners.h"
#include "ui/dashboards/DashPrintOptionsDialog.h"
#include "ui/dashboards/DashboardFrame.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/KelvoHostCallbacks.h"
#include "ui/designer/VortyxFrame.h"
#include "ui/diagnostics/AlertsFrame.h"
#include "ui/diagnostics/OxygenSensorsFrame.h"
#include "ui/diagnostics/ObdiiTerminalFrame.h"
#include "ui/diagnostics/FreezeFrameDataFrame.h"
#include "ui/diagnostics/MonitorStatusFrame.h"
#include "ui/diagnostics/TireManagementFrame.h"
#include "ui/diagnostics/TroubleCodeFrame.h"
#include "ui/logging/DataViewFrame.h"
#include "ui/logging/DataImportWizard.h"
#include "ui/logging/DataViewPromptDialog.h"
#include "ui/logging/LogFileControlPanel.h"
#include "ui/logging/LogFileExportDialog.h"
#include "ui/logging/LogFileManagerDialog.h"
#include "ui/logging/LogFilePropertiesDialog.h"
#include "ui/parameters/PidConfigFrame.h"
#include "ui/parameters/PluginManagerDialog.h"
#include "ui/parameters/ScriptListDialog.h"
#include "ui/performance/DragStripFrame.h"
#include "ui/performance/DynoFrame.h"
#include "ui/performance/YCalc.h"
#include "ui/vehicle/ConnectDialog.h"
#include "ui/vehicle/ConnectionInfoFrame.h"
#include "ui/vehicle/ConnectionDialogRunners.h"
#include "ui/vehicle/OwnerInfoFrame.h"
#include "ui/vehicle/VehicleInfoFrame.h"
#include "ui/vehicle/VehicleManager.h"

namespace {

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

// The connect dialog, the connection prompts, the wrong-VIN dialog and the
// data view prompt, by class name.
const struct {
  const char* className;
  DialogRunner runner;
} kConnectionDialogRunners[] = {
    {"ConnectDialog", RunConnectDialog},
    {"ConnectPromptDialog", RunConnectPromptDialog},
    {"ConnectionRequiredDialog", RunConnectionRequiredDialog},
    {"ConnectionMessageDialog", RunConnectionMessageDialog},
    {"WrongVinDialog", RunWrongVinDialog},
    {"DataViewPromptDialog", RunDataViewPromptDialog},
};

wxWindow* OpenDashboardDesigner(const WindowRequest&) {
  Kelvo_ShowEditor();
  return KelvoGetEditFrame();
}

wxWindow* CreateLogFileControlPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                    long style) {
  return new LogFileControlPanel(parent, id, position, size, style);
}

}  // namespace

void RegisterProgramWindows() {
  for (const auto& entry : kToolWindowCreators) SetToolWindowCreator(entry.kind, entry.creator);
  SetDataControlPanelCreator(CreateLogFileControlPanel);
  for (const auto& entry : kConnectionDialogRunners) SetDialogRunner(entry.className, entry.runner);
  SetDialogRunner("LogFileExportDialog", RunLogFileExportDialog);
  SetDialogRunner("ScriptListDialog", RunScriptListDialog);
  SetDialogRunner("PluginManagerDialog", RunPluginManagerDialog);
  SetDialogRunner("LogFileManagerDialog", RunLogFileManagerDialog);
  SetDialogRunner("LogFilePropertiesDialog", RunLogFilePropertiesDialog);
  SetDialogRunner("DataImportWizard", RunDataImportWizard);
  SetVehicleManagerCreator(CreateProgramVehicleManager);
  SetWindowOpener("YCalc", OpenCalculator);
  SetDashboardTabCreator(DASHBOARD_TAB_CLASSIC, CreateToolWindow<DashboardFrame>);
  SetDashboardTabCreator(DASHBOARD_TAB_VECTOR, CreateToolWindow<VortyxFrame>);
  SetWindowOpener("DashEditFrame", OpenDashboardDesigner);
  SetWindowCloser("DashEditFrame", Kelvo_CloseEditorForMainWindow);
  SetDialogRunner("DashPrintOptionsDialog", RunDashPrintOptionsDialog);
  RegisterDashboardSettingsDialogs();
  SetVectorDashboardHostInstaller(InstallVectorDashboardCallbacks);
}
