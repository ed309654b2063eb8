// The main window as the configuration document's host: its dashboard tabs,
// the alerts list, the broadcasts, the title and the worker posts.
#include <wx/filedlg.h>

#include "app/events/EventTargets.h"
#include "app/worker/Obd2Thread.h"
#include "app/events/VexdralEvents.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/shell/DashboardTabs.h"
#include "app/shell/PidInfoUpdate.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/ReportHeader.h"

#include "app/base/FileKinds.h"
#include "app/shell/VehicleFileName.h"
#include "foundation/YXmlFunctions.h"

namespace {

// The cast is unchecked, so the list may hold nothing but VexdralChildFrame pointers, and the
// index must lie below its count.
VexdralChildFrame* DashboardAt(const YArrayPointer& list, size_t index) {
  return static_cast<VexdralChildFrame*>(*list.GetAt(uint32_t(index)));
}

}  // namespace

size_t VexdralFrame::GetDashboardTabCount() { return m_dashboards.GetCount(); }

// The index is a position in m_dashboards, so it holds good only until a tab is closed, which
// takes an entry out of that list.
wxString VexdralFrame::GetDashboardTabTitle(size_t index) { return DashboardAt(m_dashboards, index)->GetTitle(); }

uint32_t VexdralFrame::GetDashboardTabType(size_t index) {
  // The leading :: is needed: inside the class the member of the same name hides the free function
  // that takes a frame.
  return ::GetDashboardTabType(DashboardAt(m_dashboards, index));
}

void VexdralFrame::SaveDashboardTabData(size_t index, YXmlNode element) {
  DashboardAt(m_dashboards, index)->SaveTabData(nullptr, element);
}

// A type for which no tab can be created adds nothing and reports nothing. Title and data are in
// place before AddDashboardFrame registers the tab, and that call also marks the configuration as
// modified.
void VexdralFrame::AddDashboardTab(uint32_t type, const wxString& title, YXmlNode data) {
  VexdralChildFrame* tab = CreateDashboardTab(this, type);
  if (!tab) return;
  tab->SetTitle(title);
  tab->LoadTabData(nullptr, data);
  AddDashboardFrame(tab);
}

void VexdralFrame::AddClassicDashboardTabFromLayout(const wxString& title, YXmlNode layout) {
  // A classic tab reads its layout as the one node of its tab data.
  KeptXmlElement kept;
  kept.Keep(layout);
  YXmlNode data = YXmlNewElement("dynamic_tab_item_data");
  kept.CopyChildrenTo(YXmlAddChild(data, "virtual_dashboard_layout"));
  AddDashboardTab(DASHBOARD_TAB_CLASSIC, title, data);
  // The wrapper tree lives only for this call, so LoadTabData has to take what it needs from it
  // before returning.
  YXmlDeleteElement(data);
}

// Both places are emptied because WriteAlertsList falls back on the kept list when there is no
// alerts window; alerts left there could return with a later save.
void VexdralFrame::ClearAlerts() {
  if (auto* alerts = dynamic_cast<AlertsListWindow*>(GetToolWindow(ToolWindowKind::Alerts))) alerts->ClearAlerts();
  m_keptAlertsList.Clear();
}

// The alerts window gets the parent node, whereas the kept list takes just its alerts_list child,
// the same element that WriteAlertsList gives back. A null tool window fails the cast and so lands
// in the second branch.
void VexdralFrame::ReadAlertsList(YXmlNode alertsData) {
  if (auto* alerts = dynamic_cast<AlertsListWindow*>(GetToolWindow(ToolWindowKind::Alerts))) {
    alerts->ReadAlertsList(alertsData);
  } else {
    m_keptAlertsList.Keep(YXmlFindChild(alertsData, "alerts_list"));
  }
}

YXmlNode VexdralFrame::WriteAlertsList() {
  if (auto* alerts = dynamic_cast<AlertsListWindow*>(GetToolWindow(ToolWindowKind::Alerts)))
    return alerts->WriteAlertsList();
  // With no window and nothing kept, the result is a new empty alerts_list, so the caller still
  // gets an element to store.
  return m_keptAlertsList.IsEmpty() ? YXmlNewElement("alerts_list") : m_keptAlertsList.Copy();
}

// The loop walks its own list of frames, tool windows first and then dashboards, so a tab that a
// handler adds meanwhile is not told of this change.
void VexdralFrame::BroadcastConfigurationChanged() {
  YArrayPointer frames;
  GetAllChildFrames(frames);
  for (uint32_t i = 0; i < frames.GetCount(); ++i) DashboardAt(frames, i)->OnConfigurationChanged();
}

// This may run while there is no configuration document, in which case the title is built from a
// default state. The log file controller has no such test and must exist before the first call.
void VexdralFrame::UpdateTitle() {
  TitleDocumentState configuration;
  if (m_configurationDocument) {
    configuration.untitled = m_configurationDocument->IsUntitled();
    configuration.path = m_configurationDocument->GetFileName();
    configuration.modified = m_configurationDocument->IsModified();
  }
  TitleDocumentState log;
  log.untitled = m_logFileController->IsUntitled();
  log.path = m_logFileController->GetFileName();
  log.modified = m_logFileController->IsModified();
  SetTitle(BuildTitleText(configuration, log));
}

// A plain save of a titled document goes straight to its own path. Save As, or an untitled
// document, asks for a path first and offers a name made from the vehicle. The document must
// exist.
void VexdralFrame::RunSaveCommand(bool saveAs) {
  wxString path = m_configurationDocument->GetFileName();
  if (saveAs || m_configurationDocument->IsUntitled()) {
    path = AskFileKindPath(this, FileKind::Configuration, _("Save Configuration"), true,
                           VehicleFileName(m_vehicleManager.get()));
    // An empty answer ends the command with nothing written and the default file unchanged.
    if (path.empty()) return;
  }
  // The path becomes the default configuration only after a successful save, so a failed write
  // leaves the earlier default in place.
  if (m_configurationDocument->Save(path)) GetAppSettings()->SetDefaultConfigFile(path);
}

// Both requests reach the worker through Obd2Thread::PostCommand: the helper receives it as the
// function to post with, then it is called directly. The PID information update is requested ahead
// of the list refresh.
void VexdralFrame::PostPidInfoUpdate() {
  PostUpdatePidInfoCommand(Obd2Thread::PostCommand, GetVehicleManager(), false, true);
  Obd2Thread::PostCommand(ObdCmdRefreshPidListEvent());
}

void VexdralFrame::ShowToolWindow(ToolWindow tool) {
  // Maps the command's tool names to the registry's kinds. They match by name except for
  // ObdiiSettings, which opens the ConnectionInfo window. A tool without a row here shows nothing.
  static const struct {
    ToolWindow tool;
    ToolWindowKind kind;
  } kTools[] = {
      {ToolWindow::TroubleCodes, ToolWindowKind::TroubleCodes},
      {ToolWindow::DataView, ToolWindowKind::DataView},
      {ToolWindow::FreezeFrameData, ToolWindowKind::FreezeFrameData},
      {ToolWindow::OxygenSensors, ToolWindowKind::OxygenSensors},
      {ToolWindow::MonitorStatus, ToolWindowKind::MonitorStatus},
      {ToolWindow::Alerts, ToolWindowKind::Alerts},
      {ToolWindow::TireManagement, ToolWindowKind::TireManagement},
      {ToolWindow::Dyno, ToolWindowKind::Dyno},
      {ToolWindow::DragStrip, ToolWindowKind::DragStrip},
      {ToolWindow::Console, ToolWindowKind::Console},
      {ToolWindow::ObdiiTerminal, ToolWindowKind::ObdiiTerminal},
      {ToolWindow::ObdiiSettings, ToolWindowKind::ConnectionInfo},
      {ToolWindow::VehicleInfo, ToolWindowKind::VehicleInfo},
      {ToolWindow::OwnerInfo, ToolWindowKind::OwnerInfo},
      {ToolWindow::PidConfig, ToolWindowKind::PidConfig},
  };
  for (const auto& entry : kTools)
    if (entry.tool == tool) ShowChildFrame(GetToolWindow(entry.kind));
}

void VexdralFrame::RunCommand(int commandId) {
  // The command's enabled state as of now, not as of the last idle update.
  DoMenuUpdates();
  // ProcessCommand does nothing for a menu item that is disabled, so an outdated state could
  // swallow a command that has just become possible.
  ProcessCommand(commandId);
}

void VexdralFrame::OpenDashboardTab(uint32_t type, const wxString& title, const wxString& layoutPath) {
  VexdralChildFrame* tab = CreateDashboardTab(this, type);
  if (!tab) return;
  tab->SetTitle(title);
  AddDashboardFrame(tab);
  // A tab of another class skips this block, and its layoutPath goes unused. For a layout window
  // an empty path means starting blank, not a failed load.
  if (auto* layout = dynamic_cast<DashboardLayoutWindow*>(tab)) {
    if (layoutPath.empty())
      layout->StartWithoutLayout();
    else
      layout->LoadLayoutFile(layoutPath);
  }
  // Shown last, so the layout step is over by the time the tab is selected.
  ShowChildFrame(tab);
}
