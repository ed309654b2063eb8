/*
 * Gathers the functions that open the program's windows and dialogs into one set and hands it to
 * the application shell. Two tables pair a kind with its function, and the kind's numeric value
 * picks the slot in the set; the remaining slots are filled one by one. Building the set opens no
 * window, it just stores functions for the shell to call later, which is why it can be done before
 * wxWidgets starts. Registration also arranges for modal dialogs to fit the display before it
 * installs the set.
 */
#include "ProgramWindows.h"

#include "app/toolwindows/DisplayFit.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/WindowCreators.h"
#include "app/toolwindows/ConsoleFrame.h"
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

// Rows are placed by kind, so their order here does not matter. A new kind needs its own row, or
// its slot stays unfilled; if a kind were listed twice, the later row would win. The start pages
// share one template and differ in its argument, while the frames are named by class.
const struct {
  ToolWindowKind kind;
  ToolWindowCreator creator;
} kToolWindowCreators[] = {
    {ToolWindowKind::DiagnosticsStart, CreateStartPage<StartPageKind::Diagnostics>},
    {ToolWindowKind::PerformanceStart, CreateStartPage<StartPageKind::Performance>},
    {ToolWindowKind::DashboardsStart, CreateStartPage<StartPageKind::Dashboards>},
    {ToolWindowKind::ToolsStart, CreateStartPage<StartPageKind::Tools>},
    {ToolWindowKind::SettingsStart, CreateStartPage<StartPageKind::Settings>},
    {ToolWindowKind::Console, CreateToolWindow<ConsoleFrame>},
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

// Works like the table above, but a row holds a function that runs a dialog. Each function has to
// match DialogRunner, so a dialog with other needs must be wrapped first.
const struct {
  DialogKind kind;
  DialogRunner runner;
} kDialogRunners[] = {
    {DialogKind::Connect, RunConnectDialog},
    {DialogKind::ConnectPrompt, RunConnectPromptDialog},
    {DialogKind::ConnectionRequired, RunConnectionRequiredDialog},
    {DialogKind::ConnectionMessage, RunConnectionMessageDialog},
    {DialogKind::WrongVin, RunWrongVinDialog},
    {DialogKind::DataViewPrompt, RunDataViewPromptDialog},
    {DialogKind::LogFileExport, RunLogFileExportDialog},
    {DialogKind::ScriptList, RunScriptListDialog},
    {DialogKind::PluginManager, RunPluginManagerDialog},
    {DialogKind::LogFileManager, RunLogFileManagerDialog},
    {DialogKind::LogFileProperties, RunLogFilePropertiesDialog},
    {DialogKind::DataImportWizard, RunDataImportWizard},
    {DialogKind::DashPrintOptions, RunDashPrintOptionsDialog},
    {DialogKind::GaugeSettings, RunGaugeSettingsDialog},
    {DialogKind::GraphSettings, RunGraphSettingsDialog},
    {DialogKind::TableSettings, RunTableSettingsDialog},
    {DialogKind::MapSettings, RunMapSettingsDialog},
};

wxWindow* OpenDashboardDesigner(ShellContext&, const WindowRequest&) {
  // The editor is shown first and its frame fetched afterwards, so the shell gets the frame as it
  // stands once the editor has been opened. The shell context and the request are unused: the
  // designer opens the same way whatever was asked.
  Kelvo_ShowEditor();
  return KelvoGetEditFrame();
}

wxWindow* CreateLogFileControlPanel(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxPoint& position,
                                    const wxSize& size, long style) {
  // The panel is created as a child of the given parent, and wxWidgets destroys children with
  // their parent, so the caller must not delete it separately.
  return new LogFileControlPanel(shell, parent, id, position, size, style);
}

}  // namespace

WindowCreators ProgramWindowCreators() {
  WindowCreators creators;
  // The kind is used as an index with no range check here, so the shell's arrays must have a slot
  // for each kind listed.
  for (const auto& entry : kToolWindowCreators) creators.toolWindows[size_t(entry.kind)] = entry.creator;
  creators.dataControlPanel = CreateLogFileControlPanel;
  for (const auto& entry : kDialogRunners) creators.dialogs[size_t(entry.kind)] = entry.runner;
  creators.windows[size_t(WindowKind::Calculator)] = OpenCalculator;
  creators.windows[size_t(WindowKind::DashboardDesigner)] = OpenDashboardDesigner;
  // The function itself is stored, not called; the designer is closed when the shell invokes it.
  creators.designerCloser = Kelvo_CloseEditorForMainWindow;
  // Both dashboard tabs are made by the same template as the tool windows, so their frames must be
  // constructible in the same way.
  creators.classicDashboardTab = CreateToolWindow<DashboardFrame>;
  creators.vectorDashboardTab = CreateToolWindow<VortyxFrame>;
  creators.vehicleManager = CreateProgramVehicleManager;
  // Stored for the shell to call as well: building the set installs no callbacks.
  creators.vectorDashboardHost = InstallVectorDashboardCallbacks;
  return creators;
}

void RegisterProgramWindows() {
  // Every dialog the program runs opens inside the screen it opens on.
  FitModalDialogsInsideDisplay();
  // An incomplete set throws std::invalid_argument, which main catches to print the reason and
  // return 1 before the application object exists.
  InstallWindowCreators(ProgramWindowCreators());
}
