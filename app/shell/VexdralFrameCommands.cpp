// The main window's command rows, which bind every command of the menus and
// toolbars with its enable rule (the logging ones call the playback
// controller), and the handlers of the commands outside the Logging menu:
// the configuration file, printing, preferences, the View toggles, the pane
// switcher and full screen, Connect and Disconnect, the tools, the
// languages, help, the debug options and the technical log.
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
#include "app/shell/PlaybackController.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"

#include "app/base/FileKinds.h"
#include "app/shell/VehicleFileName.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

// Results of the connect dialog and the data view prompt.
enum : int {
  ID_ADJUST_SETTINGS = 10030,
  ID_CHANGE_VEHICLE = 10002,
  ID_SELECT_PIDS = 10388,
  ID_MONITOR_DATA = 10389,
  ID_RECORD_DATA = 10390,
};

const long kLogDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

// Open Log File and the Log File Manager of Tools both open the manager.
void RunLogFileManager(VexdralFrame& frame, wxCommandEvent&) {
  frame.GetPlaybackController().RunLogDialog("LogFileManagerDialog", 10345, wxTRANSLATE("Log File Manager"),
                                             kLogDialogStyle);
}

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

const std::vector<CommandRow>& VexdralFrame::GetCommandRows() {
  using R = CommandRule;
  using E = wxCommandEvent;
  static const std::vector<CommandRow> rows = [] {
    std::vector<CommandRow> built = {
        {ID_NEW_CONFIGURATION, [](VexdralFrame& f, E&) { f.OnNewConfiguration(); }, R::Always},
        {ID_OPEN_CONFIGURATION, [](VexdralFrame& f, E&) { f.OnOpenConfiguration(); }, R::Always},
        {ID_SAVE_CONFIGURATION, [](VexdralFrame& f, E&) { f.SaveConfiguration(false); }, R::Modified},
        {ID_SAVE_CONFIGURATION_AS, [](VexdralFrame& f, E&) { f.SaveConfiguration(true); }, R::Always},
        {ID_PAGE_SETUP, [](VexdralFrame& f, E&) { f.OnPageSetup(); }, R::Always},
        {ID_PRINT_PREVIEW, [](VexdralFrame& f, E&) { f.OnPrintPreview(); }, R::CanPrint},
        {ID_PRINT, [](VexdralFrame& f, E&) { f.OnPrint(); }, R::CanPrint},
        {ID_PREFERENCES, [](VexdralFrame& f, E&) { f.OnPreferences(); }, R::Always},
        {ID_EXIT, [](VexdralFrame& f, E& e) { f.OnExitCommand(e); }, R::Always},
        {ID_TOGGLE_TOOLBAR, [](VexdralFrame& f, E&) { f.TogglePane(f.m_toolBar); }, R::ToolbarShown},
        {ID_TOGGLE_DATA_CONTROL_PANEL, [](VexdralFrame& f, E&) { f.TogglePane(f.m_dataControlPanel); }, R::DataPanelShown},
        {ID_TOGGLE_STATUS_BAR, [](VexdralFrame& f, E&) { f.OnToggleStatusBar(); }, R::StatusBarShown},
        {ID_SWITCH_WINDOW, [](VexdralFrame& f, E&) { f.OnSwitchWindow(); }, R::Always},
        {ID_FULL_SCREEN, [](VexdralFrame& f, E&) { f.OnFullScreen(); }, R::FullScreen},
        {ID_CONNECT, [](VexdralFrame& f, E&) { f.OnConnect(); }, R::NotConnected},
        {ID_DISCONNECT, [](VexdralFrame& f, E&) { f.OnDisconnect(); }, R::Connected},

        {ID_MOVE_TO_START, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving to first frame of log file.")); }, R::LoggingRules},
        {ID_MOVE_BACKWARD_MULTIPLE_FRAMES, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving backward multiple frames.")); }, R::LoggingRules},
        {ID_MOVE_TO_PREVIOUS_FRAME, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving to previous frame.")); }, R::LoggingRules},
        {ID_MONITOR, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMonitor(e); }, R::LoggingRules},
        {ID_RECORD, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnRecord(e); }, R::LoggingRules},
        {ID_PAUSE, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnPause(e); }, R::LoggingRules},
        {ID_PLAY, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnPlay(e); }, R::LoggingRules},
        {ID_STOP, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnStop(e); }, R::LoggingRules},
        {ID_MOVE_TO_NEXT_FRAME, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving to next frame.")); }, R::LoggingRules},
        {ID_MOVE_FORWARD_MULTIPLE_FRAMES, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving forward multiple frames.")); }, R::LoggingRules},
        {ID_MOVE_TO_END, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving to end of log file.")); }, R::LoggingRules},
        {ID_NEW_LOG_FILE, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnNewLogFile(e); }, R::Always},
        {ID_OPEN_LOG_FILE, RunLogFileManager, R::Always},
        {ID_SAVE_LOG_FILE, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnSaveLogFile(e); }, R::LoggingRules},
        {ID_SAVE_LOG_FILE_AS, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnSaveLogFileAs(e); }, R::Always},
        {ID_ADD_BOOKMARK, [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnAddBookmark(e); }, R::Bookmark},
        {ID_LOG_EXPORT, [](VexdralFrame& f, E&) { f.GetPlaybackController().RunLogDialog("LogFileExportDialog", 10296, wxTRANSLATE("Log File Export"), kLogDialogStyle | wxMAXIMIZE_BOX); }, R::Always},
        {ID_LOG_PROPERTIES, [](VexdralFrame& f, E&) { f.GetPlaybackController().RunLogDialog("LogFilePropertiesDialog", 10080, wxTRANSLATE("Log File Properties"), kLogDialogStyle | wxCLIP_CHILDREN); }, R::Always},
        // The data import records into the log: not while a session runs.
        {ID_IMPORT_DATA, [](VexdralFrame& f, E&) { f.GetPlaybackController().RunLogDialog("DataImportWizard", 10401, wxTRANSLATE("Import Data"), wxDEFAULT_DIALOG_STYLE); }, R::NotLogging},

        {ID_CALCULATOR, [](VexdralFrame& f, E&) { f.OnCalculator(); }, R::Always},
        {ID_VORTYX_EDITOR, [](VexdralFrame& f, E&) { f.OnVortyxEditor(); }, R::Always},
        {ID_SCRIPT_EDITOR, [](VexdralFrame& f, E&) { f.OnScriptEditor(); }, R::NotLogging},
        {ID_PLUGIN_MANAGER, [](VexdralFrame& f, E&) { f.OnPluginManager(); }, R::Always},
        {ID_VEHICLE_MANAGER, [](VexdralFrame& f, E&) { f.OnVehicleManager(); }, R::Always},
        {ID_LOG_FILE_MANAGER, RunLogFileManager, R::Always},

        {ID_HELP_CONTENTS, [](VexdralFrame& f, E&) { f.OnHelp(); }, R::Always},
        {ID_SCRIPT_API_REFERENCE, [](VexdralFrame& f, E&) { f.OnScriptApiReference(); }, R::Always},
        {ID_ONLINE_SUPPORT, [](VexdralFrame& f, E&) { f.OnOnlineSupport(); }, R::Always},
        {ID_CLEAR_CONSOLE, [](VexdralFrame& f, E&) { f.ClearConsole(); }, R::Always},
        {ID_ABOUT, [](VexdralFrame& f, E&) { f.OnAbout(); }, R::Always},

        {ID_DEBUG_OFF, [](VexdralFrame&, E&) { SetDebugLevelOff(); }, R::Always},
        {ID_DEBUG_LEVEL_1, [](VexdralFrame&, E&) { SetDebugLevel1(); }, R::Always},
        {ID_DEBUG_LEVEL_3, [](VexdralFrame&, E&) { SetDebugLevel3(); }, R::Always},
        {ID_DEBUG_LEVEL_5, [](VexdralFrame&, E&) { SetDebugLevel5(); }, R::Always},
        {ID_DEBUG_LEVEL_7, [](VexdralFrame&, E&) { SetDebugLevel7(); }, R::Always},
        {ID_DEBUG_LEVEL_9, [](VexdralFrame&, E&) { SetDebugLevel9(); }, R::Always},
        {ID_ENABLE_DEBUG_TRACING, [](VexdralFrame&, E& e) { EnableDebugTracing(e.IsChecked()); }, R::Always},
        {ID_PROFILE_WINDOW, [](VexdralFrame& f, E&) { f.OnToggleProfileWindow(); }, R::ProfileShown},
        {ID_START_SEQUENTIAL_WRITING, [](VexdralFrame& f, E&) { f.OnStartSequentialWriting(); }, R::Always},
        {ID_SAVE_TECH_LOG, [](VexdralFrame& f, E&) { f.OnSaveTechLog(); }, R::Always},
    };
    // The languages' rows, from the languages list.
    for (size_t i = 0; i < kLanguageCommandCount; ++i) {
      if (!kLanguageCommands[i].id) continue;
      built.push_back({kLanguageCommands[i].id, [](VexdralFrame& f, E& e) { f.OnLanguage(e.GetId()); }, R::Always});
    }
    return built;
  }();
  return rows;
}

const CommandRow* VexdralFrame::FindCommandRow(int id) {
  for (const CommandRow& row : GetCommandRows())
    if (row.id == id) return &row;
  return nullptr;
}

void VexdralFrame::BindCommands() {
  for (const CommandRow& row : GetCommandRows()) {
    Bind(wxEVT_MENU, &VexdralFrame::OnCommand, this, row.id);
    if (row.rule != CommandRule::Always) Bind(wxEVT_UPDATE_UI, &VexdralFrame::OnUpdateCommand, this, row.id);
  }
}

void VexdralFrame::OnCommand(wxCommandEvent& event) {
  if (const CommandRow* row = FindCommandRow(event.GetId())) row->run(*this, event);
}

bool VexdralFrame::IsPaneShown(wxWindow* window) { return m_auiManager.GetPane(window).IsShown(); }

void VexdralFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
  const CommandRow* row = FindCommandRow(event.GetId());
  if (!row) return;
  using R = CommandRule;
  switch (row->rule) {
    case R::Always: break;
    case R::Modified: event.Enable(m_configurationDocument->IsModified()); break;
    case R::CanPrint: event.Enable(CanWindowPrint(GetNotebook()->GetCurrentPage())); break;
    case R::ToolbarShown: event.Check(IsPaneShown(m_toolBar)); break;
    case R::DataPanelShown: event.Check(IsPaneShown(m_dataControlPanel)); break;
    case R::StatusBarShown: event.Check(m_statusBar->IsShown()); break;
    case R::FullScreen: event.Check(IsFullScreen()); break;
    case R::NotConnected: event.Enable(!Obd2Thread::IsConnected()); break;
    case R::Connected: event.Enable(Obd2Thread::IsConnected()); break;
    case R::NotLogging: event.Enable(!Obd2Thread::IsLoggingActive()); break;
    case R::ProfileShown: event.Check(m_profileWindow->IsShown()); break;
    case R::LoggingRules: GetPlaybackController().OnUpdateLoggingCommand(event); break;
    case R::Bookmark: GetPlaybackController().OnUpdateAddBookmark(event); break;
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

void VexdralFrame::OnLanguage(int id) {
  wxString code;
  for (size_t i = 0; i < kLanguageCommandCount; ++i)
    if (kLanguageCommands[i].id == id) code = kLanguageCommands[i].code;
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
