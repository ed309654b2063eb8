// The main window's commands outside the Logging menu: the configuration
// file, printing, preferences, the View toggles, the pane switcher and full
// screen, Connect and Disconnect, the tools, the languages, help, the debug
// options and the technical log. One table binds each command and says
// which state its update-UI handler shows.
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/print.h>
#include <wx/statusbr.h>

#include "app/base/AboutDialog.h"
#include "app/base/AppIdentity.h"
#include "app/status/DebugLog.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/WindowOpeners.h"
#include "app/worker/Obd2Thread.h"
#include "app/status/ProfileWindow.h"
#include "app/events/VexdralEvents.h"
#include "app/status/VexdralStatusBar.h"
#include "app/base/WebLink.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/PreferencesDialog.h"
#include "app/shell/DashboardTabs.h"
#include "app/shell/LoggingCommandIds.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/PaneSwitcher.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"

#include "app/base/FileKinds.h"
#include "app/shell/VehicleFileName.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

// What an update-UI handler shows; Always binds none.
enum class CommandState {
  Always,
  Modified,
  CanPrint,
  ToolbarShown,
  DataPanelShown,
  StatusBarShown,
  FullScreen,
  NotConnected,
  Connected,
  NotLogging,
  ProfileShown,
};


// Results of the connect dialog and the data view prompt.
enum : int {
  ID_ADJUST_SETTINGS = 10030,
  ID_CHANGE_VEHICLE = 10002,
  ID_SELECT_PIDS = 10388,
  ID_MONITOR_DATA = 10389,
  ID_RECORD_DATA = 10390,
};

const struct {
  int id;
  void (*set)();
} kDebugLevelCommands[] = {
    {ID_DEBUG_OFF, SetDebugLevelOff}, {ID_DEBUG_LEVEL_1, SetDebugLevel1}, {ID_DEBUG_LEVEL_3, SetDebugLevel3},
    {ID_DEBUG_LEVEL_5, SetDebugLevel5}, {ID_DEBUG_LEVEL_7, SetDebugLevel7}, {ID_DEBUG_LEVEL_9, SetDebugLevel9},
};

DialogResult RunModal(const char* className, wxWindow* parent, wxWindowID id, const wxString& title, long style,
                      const wxSize& size = wxSize(400, 300)) {
  DialogRequest request;
  request.className = className;
  request.parent = parent;
  request.id = id;
  request.title = title;
  request.size = size;
  request.style = style;
  return RunDialog(request);
}

}  // namespace

struct VexdralFrame::CommandRow {
  int id;
  void (*run)(VexdralFrame& frame);
  CommandState state;
};

const VexdralFrame::CommandRow VexdralFrame::kCommandRows[] = {
    {ID_NEW_CONFIGURATION, [](VexdralFrame& f) { f.OnNewConfiguration(); }, CommandState::Always},
    {ID_OPEN_CONFIGURATION, [](VexdralFrame& f) { f.OnOpenConfiguration(); }, CommandState::Always},
    {ID_SAVE_CONFIGURATION, [](VexdralFrame& f) { f.SaveConfiguration(false); }, CommandState::Modified},
    {ID_SAVE_CONFIGURATION_AS, [](VexdralFrame& f) { f.SaveConfiguration(true); }, CommandState::Always},
    {ID_PAGE_SETUP, [](VexdralFrame& f) { f.OnPageSetup(); }, CommandState::Always},
    {ID_PRINT_PREVIEW, [](VexdralFrame& f) { f.OnPrintPreview(); }, CommandState::CanPrint},
    {ID_PRINT, [](VexdralFrame& f) { f.OnPrint(); }, CommandState::CanPrint},
    {ID_PREFERENCES, [](VexdralFrame& f) { f.OnPreferences(); }, CommandState::Always},
    {ID_TOGGLE_TOOLBAR, [](VexdralFrame& f) { f.TogglePane(f.m_toolBar); }, CommandState::ToolbarShown},
    {ID_TOGGLE_DATA_CONTROL_PANEL, [](VexdralFrame& f) { f.TogglePane(f.m_dataControlPanel); }, CommandState::DataPanelShown},
    {ID_TOGGLE_STATUS_BAR, [](VexdralFrame& f) { f.OnToggleStatusBar(); }, CommandState::StatusBarShown},
    {ID_SWITCH_WINDOW, [](VexdralFrame& f) { f.OnSwitchWindow(); }, CommandState::Always},
    {ID_FULL_SCREEN, [](VexdralFrame& f) { f.OnFullScreen(); }, CommandState::FullScreen},
    {ID_CONNECT, [](VexdralFrame& f) { f.OnConnect(); }, CommandState::NotConnected},
    {ID_DISCONNECT, [](VexdralFrame& f) { f.OnDisconnect(); }, CommandState::Connected},
    {ID_CALCULATOR, [](VexdralFrame& f) { f.OnCalculator(); }, CommandState::Always},
    {ID_VORTYX_EDITOR, [](VexdralFrame& f) { f.OnVortyxEditor(); }, CommandState::Always},
    {ID_SCRIPT_EDITOR, [](VexdralFrame& f) { f.OnScriptEditor(); }, CommandState::NotLogging},
    {ID_PLUGIN_MANAGER, [](VexdralFrame& f) { f.OnPluginManager(); }, CommandState::Always},
    {ID_VEHICLE_MANAGER, [](VexdralFrame& f) { f.OnVehicleManager(); }, CommandState::Always},
    {ID_HELP_CONTENTS, [](VexdralFrame& f) { f.OnHelp(); }, CommandState::Always},
    {ID_SCRIPT_API_REFERENCE, [](VexdralFrame& f) { f.OnScriptApiReference(); }, CommandState::Always},
    {ID_ONLINE_SUPPORT, [](VexdralFrame& f) { f.OnOnlineSupport(); }, CommandState::Always},
    {ID_CLEAR_CONSOLE, [](VexdralFrame& f) { f.ClearConsole(); }, CommandState::Always},
    {ID_PROFILE_WINDOW, [](VexdralFrame& f) { f.OnToggleProfileWindow(); }, CommandState::ProfileShown},
    {ID_START_SEQUENTIAL_WRITING, [](VexdralFrame& f) { f.OnStartSequentialWriting(); }, CommandState::Always},
    {ID_SAVE_TECH_LOG, [](VexdralFrame& f) { f.OnSaveTechLog(); }, CommandState::Always},
    {ID_ABOUT, [](VexdralFrame& f) { f.OnAbout(); }, CommandState::Always},
};

const VexdralFrame::CommandRow* VexdralFrame::FindCommandRow(int id) {
  for (const CommandRow& row : kCommandRows)
    if (row.id == id) return &row;
  return nullptr;
}

void VexdralFrame::BindCommands() {
  for (const CommandRow& row : kCommandRows) {
    Bind(wxEVT_MENU, &VexdralFrame::OnCommand, this, row.id);
    if (row.state != CommandState::Always) Bind(wxEVT_UPDATE_UI, &VexdralFrame::OnUpdateCommand, this, row.id);
  }
  for (size_t i = 0; i < kLanguageCommandCount; ++i) {
    const LanguageCommand& language = kLanguageCommands[i];
    if (!language.id) continue;
    const wxString code = language.code;
    Bind(wxEVT_MENU, [this, code](wxCommandEvent&) { OnLanguage(code); }, language.id);
  }
  for (const auto& level : kDebugLevelCommands) Bind(wxEVT_MENU, [set = level.set](wxCommandEvent&) { set(); }, level.id);
  Bind(wxEVT_MENU, [](wxCommandEvent& event) { EnableDebugTracing(event.IsChecked()); }, ID_ENABLE_DEBUG_TRACING);
}

void VexdralFrame::OnCommand(wxCommandEvent& event) {
  if (const CommandRow* row = FindCommandRow(event.GetId())) row->run(*this);
}

bool VexdralFrame::IsPaneShown(wxWindow* window) { return m_auiManager.GetPane(window).IsShown(); }

void VexdralFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
  const CommandRow* row = FindCommandRow(event.GetId());
  if (!row) return;
  switch (row->state) {
    case CommandState::Always: break;
    case CommandState::Modified: event.Enable(m_configurationDocument->IsModified()); break;
    case CommandState::CanPrint: event.Enable(CanWindowPrint(GetNotebook()->GetCurrentPage())); break;
    case CommandState::ToolbarShown: event.Check(IsPaneShown(m_toolBar)); break;
    case CommandState::DataPanelShown: event.Check(IsPaneShown(m_dataControlPanel)); break;
    case CommandState::StatusBarShown: event.Check(m_statusBar->IsShown()); break;
    case CommandState::FullScreen: event.Check(IsFullScreen()); break;
    case CommandState::NotConnected: event.Enable(!Obd2Thread::IsConnected()); break;
    case CommandState::Connected: event.Enable(Obd2Thread::IsConnected()); break;
    case CommandState::NotLogging: event.Enable(!Obd2Thread::IsLoggingActive()); break;
    case CommandState::ProfileShown: event.Check(m_profileWindow->IsShown()); break;
  }
}

void VexdralFrame::OnNewConfiguration() {
  m_configurationDocument->New();
  // Cleared whatever the user answered: start-up reopens no file.
  GetAppSettings()->SetDefaultConfigFile(wxString());
  RefreshAllChildFrames(false);
}

void VexdralFrame::OnOpenConfiguration() {
  const wxString path = AskFileKindPath(this, FileKind::Configuration, _("Open Configuration"), false);
  if (path.empty()) return;
  m_configurationDocument->Open(path);
  GetAppSettings()->SetDefaultConfigFile(path);
  RefreshAllChildFrames(false);
}

void VexdralFrame::OnPageSetup() {
  wxPageSetupDialog dialog(this, m_pageSetupData.get());
  dialog.ShowModal();
  *m_pageSetupData = dialog.GetPageSetupDialogData();
}

bool VexdralFrame::AskDashboardPrintOptions(wxWindow* tab) {
  if (::GetDashboardTabType(tab) != DASHBOARD_TAB_CLASSIC) return true;
  DialogRequest request;
  request.className = "DashPrintOptionsDialog";
  request.parent = this;
  request.id = 10361;
  request.title = _("Dashboard Print Options");
  request.size = wxSize(400, 300);
  request.style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
  request.subject = tab;
  return RunDialog(request).code == wxID_OK;
}

void VexdralFrame::OnPrintPreview() {
  wxWindow* tab = GetNotebook()->GetCurrentPage();
  if (!CanWindowPrint(tab) || !AskDashboardPrintOptions(tab)) return;
  wxPrintDialogData printData(m_pageSetupData->GetPrintData());
  std::unique_ptr<wxPrintout> shown(CreateWindowPrintout(tab));
  std::unique_ptr<wxPrintout> printed(CreateWindowPrintout(tab));
  if (!shown || !printed) return;
  // The preview owns both printouts from here.
  auto* preview = new wxPrintPreview(shown.release(), printed.release(), &printData);
  if (!preview->IsOk()) {
    delete preview;
    wxMessageBox(_("The print preview could not be created."), _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
    return;
  }
  auto* frame = new wxPreviewFrame(preview, this, wxString::Format(_("%s Print Preview"), GetApplicationTitle()),
                                   wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame");
  frame->Centre(wxBOTH);
  frame->Maximize(true);
  frame->Initialize();
  frame->Show(true);
}

void VexdralFrame::OnPrint() {
  wxWindow* tab = GetNotebook()->GetCurrentPage();
  if (!CanWindowPrint(tab) || !AskDashboardPrintOptions(tab)) return;
  wxPrintDialogData printData(m_pageSetupData->GetPrintData());
  wxPrinter printer(&printData);
  std::unique_ptr<wxPrintout> printout(CreateWindowPrintout(tab));
  if (!printout) return;
  if (m_printSink)
    m_printSink(*printout);
  else
    printer.Print(this, printout.get(), true);
}

void VexdralFrame::OnPreferences() {
  PreferencesDialog dialog(this, *GetAppSettings(), 10000, _("Preferences"));
  dialog.ShowModal();
}

void VexdralFrame::TogglePane(wxWindow* window) {
  wxAuiPaneInfo& pane = m_auiManager.GetPane(window);
  pane.Show(!pane.IsShown());
  m_auiManager.Update();
}

void VexdralFrame::OnToggleStatusBar() {
  m_statusBar->Show(!m_statusBar->IsShown());
  SendSizeEvent();
  Refresh();
  Update();
}

void VexdralFrame::OnSwitchWindow() {
  PaneSwitcherItems items;
  items.SetRowCount(12);
  items.AddGroup(_("Tab Windows"), "pages");
  std::vector<wxAuiNotebook*> notebooks;
  wxAuiPaneInfoArray& panes = m_auiManager.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) {
    auto* notebook = dynamic_cast<wxAuiNotebook*>(panes[i].window);
    if (!notebook || std::find(notebooks.begin(), notebooks.end(), notebook) != notebooks.end()) continue;
    notebooks.push_back(notebook);
    for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
      wxWindow* window = notebook->GetPage(page);
      items.AddItem(notebook->GetPageText(page), window->GetName(), int(page), notebook->GetPageBitmap(page), window);
    }
  }
  wxWindow* focus = wxWindow::FindFocus();
  while (focus && items.FindItem(focus) < 0) focus = focus->GetParent();
  items.PreselectAfter(focus);

  PaneSwitcherDialog dialog(items, wxTheApp->GetTopWindow(), wxID_ANY, _("Pane Switcher"));
  if (dialog.ShowModal() != wxID_OK || items.GetSelection() < 0) return;
  const PaneSwitcherItem& chosen = items.GetItems()[size_t(items.GetSelection())];
  for (wxWindow* parent = chosen.window ? chosen.window->GetParent() : nullptr; parent; parent = parent->GetParent()) {
    if (auto* notebook = dynamic_cast<wxAuiNotebook*>(parent)) {
      notebook->SetSelection(size_t(chosen.id));
      chosen.window->SetFocus();
      return;
    }
  }
}

void VexdralFrame::OnFullScreen() {
  if (IsFullScreen()) {
    ShowFullScreen(false, wxFULLSCREEN_ALL);
    m_auiManager.GetPane(m_toolBar).Show();
    m_auiManager.GetPane(m_dataControlPanel).Show();
    m_auiManager.GetPane(m_fullScreenToolBar).Hide();
    m_auiManager.Update();
    return;
  }
  ShowFullScreen(true, wxFULLSCREEN_ALL);
  m_auiManager.GetPane(m_toolBar).Hide();
  m_auiManager.GetPane(m_dataControlPanel).Hide();
  m_auiManager.Update();
  const int displayWidth = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND
                                         ? 0u
                                         : unsigned(wxDisplay::GetFromWindow(this)))
                               .GetGeometry()
                               .GetWidth();
  // Sized from what its tools and slider need: the toolbar has been hidden,
  // so its current size says nothing.
  const int height = m_fullScreenToolBar->GetBestSize().GetHeight();
  m_auiManager.GetPane(m_fullScreenToolBar).BestSize(displayWidth, height).MinSize(wxSize(-1, height)).Show();
  m_auiManager.Update();
}

void VexdralFrame::OnConnect() {
  DialogRequest request;
  request.className = "ConnectDialog";
  request.parent = this;
  request.title = _("Connect...");
  request.style = wxCAPTION | wxSYSTEM_MENU;
  const DialogResult result = RunDialog(request);
  switch (result.code) {
    case wxID_OK:
      PostOpenConnection(result.flag);
      break;
    case ID_ADJUST_SETTINGS:
      ShowConnectionInfo();
      break;
    case ID_CHANGE_VEHICLE:
      ProcessCommand(ID_VEHICLE_MANAGER);
      ProcessCommand(ID_CONNECT);
      break;
    default:
      break;
  }
}

void VexdralFrame::PostOpenConnection(bool auxInputsOnly) {
  YString system;
  if (m_vehicleManager) {
    const int32_t key = m_vehicleManager->GetCurrentVehicleKey();
    if (key >= 0) m_vehicleManager->GetDatabase().GetDefaultDiagnosticSystem(uint32_t(key), system);
  }
  Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(system, auxInputsOnly));
}

bool VexdralFrame::CheckConnectionForOperation(bool proceedAfterConnect) {
  if (Obd2Thread::IsConnected()) {
    if (!Obd2Thread::IsLoggingActive()) return true;
    wxMessageBox(_("You cannot perform this operation while data logging is active!"), _("Error"),
                 wxOK | wxICON_ERROR | wxCENTRE, this);
    return false;
  }
  if (RunModal("ConnectionRequiredDialog", this, 10391, _("Connection Required"),
               wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL)
          .code != wxID_OK)
    return false;
  ProcessCommand(ID_CONNECT);
  return proceedAfterConnect;
}

void VexdralFrame::ShowDataViewPrompt() {
  if (!Obd2Thread::IsConnected() || Obd2Thread::IsLoggingActive()) return;
  auto* dataView = dynamic_cast<DataViewWindow*>(GetToolWindow(ToolWindowKind::DataView));
  if (dataView && dataView->HasValueRows()) return;
  switch (RunModal("DataViewPromptDialog", this, 10387, _("Data View"),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
              .code) {
    case ID_SELECT_PIDS:
      ShowChildFrame(GetPidConfigFrame());
      break;
    case ID_MONITOR_DATA:
      RunCommand(ID_MONITOR);
      break;
    case ID_RECORD_DATA:
      RunCommand(ID_RECORD);
      break;
    default:
      break;
  }
}

void VexdralFrame::OnDisconnect() {
  if (Obd2Thread::IsConnected()) Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
}

// Every command opens a new calculator of its own and returns.
void VexdralFrame::OnCalculator() {
  WindowRequest request;
  request.className = "YCalc";
  request.parent = this;
  request.id = 28000;
  request.title = wxString::Format(_("%s Calculator"), GetProductTitle());
  request.size = wxSize(400, 300);
  request.style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;
  OpenWindow(request);
}

// One designer at most: a second command brings the open one forward.
void VexdralFrame::OnVortyxEditor() {
  WindowRequest request;
  request.className = "DashEditFrame";
  OpenWindow(request);
}

void VexdralFrame::OnScriptEditor() {
  RunModal("ScriptListDialog", this, 10346, _("Script List"), wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

void VexdralFrame::OnPluginManager() {
  RunModal("PluginManagerDialog", this, 10097, _("Plugin Manager"), wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

void VexdralFrame::OnVehicleManager() {
  if (m_vehicleManager) m_vehicleManager->ShowVehicleManagerDialog(true);
}

void VexdralFrame::OnLanguage(const wxString& code) {
  GetAppSettings()->SetLocale(code);
  if (auto* app = dynamic_cast<VexdralApp*>(wxTheApp)) app->SetLanguage(code);
  ShowLanguageChangeNotice();
}

void VexdralFrame::ShowLanguageChangeNotice() {
  wxMessageBox(_("You have just changed the language. You will need to restart this application for this change "
                 "to fully take effect."),
               _("Language Change"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
}

void VexdralFrame::OnHelp() {
  if (m_productHelp) m_productHelp->DisplayContents();
}

void VexdralFrame::OnScriptApiReference() {
  if (m_scriptApiHelp) m_scriptApiHelp->DisplayContents();
}

void VexdralFrame::OnOnlineSupport() { OpenWebLink(GetHelpContentsAddress()); }

void VexdralFrame::OnToggleProfileWindow() { m_profileWindow->Show(!m_profileWindow->IsShown()); }

wxString VexdralFrame::AskTechnicalReportPath() {
  return AskFileKindPath(this, FileKind::TechnicalReport, _("Save Technical Report"), true,
                         VehicleFileName(m_vehicleManager.get()));
}

void VexdralFrame::OnStartSequentialWriting() {
  const wxString path = AskTechnicalReportPath();
  auto* app = dynamic_cast<VexdralApp*>(wxTheApp);
  if (app && !path.empty()) app->StartSequentialWriting(path);
}

void VexdralFrame::OnSaveTechLog() {
  const wxString path = AskTechnicalReportPath();
  auto* app = dynamic_cast<VexdralApp*>(wxTheApp);
  if (app && !path.empty()) app->SaveTechReport(path, false);
}

void VexdralFrame::OnAbout() {
  AboutDialog dialog(this, wxID_ANY, _("About..."), wxDefaultPosition, wxSize(400, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  dialog.ShowModal();
}
