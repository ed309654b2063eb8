/*
 * Carries out on the main window what the configuration document asks for when it loads, saves or
 * changes. Dashboard tabs are addressed by their position in a list that is fetched again on each
 * call, so an index holds only until a tab is added or closed. Alerts go to the alerts window when
 * there is one and otherwise to a kept XML element, which a later save writes back.
 */
#include "app/shell/MainConfigurationHost.h"

#include <wx/filedlg.h>

#include "app/events/EventTargets.h"
#include "app/events/VexdralEvents.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/shell/DashboardTabs.h"
#include "app/shell/PidInfoUpdate.h"
#include "app/toolwindows/ShellContext.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/ReportHeader.h"

#include "app/base/FileKinds.h"
#include "app/shell/VehicleFileName.h"
#include "foundation/YXmlFunctions.h"

namespace {

// GetAt gives the address of an untyped slot, hence the dereference before the cast. Neither step
// is checked: index must be below the count and the list must hold child frames.
VexdralChildFrame* FrameAt(const YArrayPointer& list, size_t index) {
  return static_cast<VexdralChildFrame*>(*list.GetAt(uint32_t(index)));
}

VexdralChildFrame* DashboardAt(const VexdralFrame& frame, size_t index) {
  YArrayPointer dashboards;
  frame.GetDashboardFrames(dashboards);
  return FrameAt(dashboards, index);
}

}  // namespace

MainConfigurationHost::MainConfigurationHost(VexdralFrame& frame, ShellContext& shell) : m_frame(frame), m_shell(shell) {}
size_t MainConfigurationHost::GetDashboardTabCount() {
  YArrayPointer dashboards;
  m_frame.GetDashboardFrames(dashboards);
  return dashboards.GetCount();
}

wxString MainConfigurationHost::GetDashboardTabTitle(size_t index) { return DashboardAt(m_frame, index)->GetTitle(); }

// The leading :: picks the free function; inside the class this method's own name hides it.
DashboardTabKind MainConfigurationHost::GetDashboardTabKind(size_t index) {
  return ::GetDashboardTabKind(DashboardAt(m_frame, index));
}

void MainConfigurationHost::SaveDashboardTabData(size_t index, YXmlNode element) {
  DashboardAt(m_frame, index)->SaveTabData(nullptr, element);
}

// Title and data are set before the window receives the tab. A kind for which no tab can be
// created adds nothing.
void MainConfigurationHost::AddDashboardTab(DashboardTabKind kind, const wxString& title, YXmlNode data) {
  VexdralChildFrame* tab = CreateDashboardTab(m_shell, &m_frame, kind);
  if (!tab) return;
  tab->SetTitle(title);
  tab->LoadTabData(nullptr, data);
  m_frame.AddDashboardFrame(tab);
}

// Builds dynamic_tab_item_data > virtual_dashboard_layout > the children of layout, then loads it
// like any other classic tab.
void MainConfigurationHost::AddClassicDashboardTabFromLayout(const wxString& title, YXmlNode layout) {
  // A classic tab reads its layout as the one node of its tab data.
  KeptXmlElement kept;
  kept.Keep(layout);
  YXmlNode data = YXmlNewElement("dynamic_tab_item_data");
  kept.CopyChildrenTo(YXmlAddChild(data, "virtual_dashboard_layout"));
  AddDashboardTab(DashboardTabKind::Classic, title, data);
  // The wrapper belongs to this method and can go now, since LoadTabData ran inside the call
  // above.
  YXmlDeleteElement(data);
}

// The kept list is emptied even when the window exists; otherwise WriteAlertsList could bring old
// alerts back once the window is gone.
void MainConfigurationHost::ClearAlerts() {
  if (auto* alerts = dynamic_cast<AlertsListWindow*>(m_frame.GetToolWindow(ToolWindowKind::Alerts))) alerts->ClearAlerts();
  m_keptAlertsList.Clear();
}

void MainConfigurationHost::ReadAlertsList(YXmlNode alertsData) {
  if (auto* alerts = dynamic_cast<AlertsListWindow*>(m_frame.GetToolWindow(ToolWindowKind::Alerts))) {
    alerts->ReadAlertsList(alertsData);
  } else {
    // The window takes the whole of alertsData, but only its alerts_list child is kept, the same
    // element WriteAlertsList returns.
    m_keptAlertsList.Keep(YXmlFindChild(alertsData, "alerts_list"));
  }
}

YXmlNode MainConfigurationHost::WriteAlertsList() {
  if (auto* alerts = dynamic_cast<AlertsListWindow*>(m_frame.GetToolWindow(ToolWindowKind::Alerts)))
    return alerts->WriteAlertsList();
  // With nothing kept, an empty alerts_list is returned, so the caller has an element to store in
  // either case.
  return m_keptAlertsList.IsEmpty() ? YXmlNewElement("alerts_list") : m_keptAlertsList.Copy();
}

void MainConfigurationHost::BroadcastConfigurationChanged() {
  YArrayPointer frames;
  m_frame.GetAllChildFrames(frames);
  for (uint32_t i = 0; i < frames.GetCount(); ++i) FrameAt(frames, i)->OnConfigurationChanged();
}

// Without a configuration document its half of the title is built from a default state; the log
// controller, in contrast, must exist.
void MainConfigurationHost::UpdateTitle() {
  TitleDocumentState configuration;
  if (ConfigurationDocument* document = m_frame.GetConfigurationDocument()) {
    configuration.untitled = document->IsUntitled();
    configuration.path = document->GetFileName();
    configuration.modified = document->IsModified();
  }
  TitleDocumentState log;
  LogFileController* logFile = m_frame.GetLogFileController();
  log.untitled = logFile->IsUntitled();
  log.path = logFile->GetFileName();
  log.modified = logFile->IsModified();
  m_frame.SetTitle(BuildTitleText(configuration, log));
}

void MainConfigurationHost::RunSaveCommand(bool saveAs) {
  ConfigurationDocument& document = *m_frame.GetConfigurationDocument();
  wxString path = document.IsUntitled() ? wxString() : document.GetFileName();
  // An untitled document enters with an empty path, whatever name it reports. A cancelled dialog
  // also gives an empty path and returns before anything is saved or any setting changes.
  if (saveAs || SaveNeedsNewFile(path)) {
    path = AskFileKindPath(&m_frame, FileKind::Configuration, _("Save Configuration"), true,
                           VehicleFileName(m_shell.GetVehicleManager()));
    if (path.empty()) return;
  }
  // The default file changes only after a successful save, so a failed one leaves the earlier
  // default in place.
  if (document.Save(path)) m_shell.GetSettings()->SetDefaultConfigFile(path);
}

// With applyInfo false the first command carries an empty text and the vehicle database is not
// read.
void MainConfigurationHost::PostPidInfoUpdate() {
  PostUpdatePidInfoCommand(m_shell, m_shell.GetVehicleManager(), false, true);
  m_shell.PostCommand(ObdCmdRefreshPidListEvent());
}

void MainConfigurationHost::CloseAllDashboardTabs() { m_frame.CloseAllDashboardTabs(); }

void MainConfigurationHost::RefreshAllChildFrames(bool force) { m_frame.RefreshAllChildFrames(force); }

wxWindow* MainConfigurationHost::GetDialogParent() { return &m_frame; }
