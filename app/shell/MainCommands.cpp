#include "app/shell/MainCommands.h"

#include <wx/display.h>
#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/print.h>

#include "app/base/AboutDialog.h"
#include "app/base/AppIdentity.h"
#include "app/base/DialogResultIds.h"
#include "app/base/FileKinds.h"
#include "app/base/PrintToFile.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/PreferencesDialog.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/DashboardTabs.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/PaneSwitcher.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/shell/VehicleFileName.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/ProfileWindow.h"
#include "app/status/VexdralStatusBar.h"
#include "app/toolwindows/ConsoleFrame.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/WindowOpeners.h"
#include "app/worker/Obd2Thread.h"
#include "foundation/YFolders.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

DialogResult RunModal(DialogKind kind, wxWindow* parent, wxWindowID id, const wxString& title, long style,
                      const wxSize& size = wxSize(400, 300)) {
  DialogRequest request(kind);
  request.parent = parent;
  request.id = id;
  request.title = title;
  request.size = size;
  request.style = style;
  return RunDialog(request);
}

}  // namespace

MainCommands::MainCommands(VexdralFrame& frame, ShellContext& shell) : m_frame(frame), m_shell(shell) {}

// The window outlives its commands by its own destruction: nothing of it
// may reach them then.
MainCommands::~MainCommands() {
  for (const CommandRow& row : GetCommandRows()) {
    if (!row.run) continue;
    m_frame.Unbind(wxEVT_MENU, &MainCommands::OnCommand, this, row.id);
    if (row.rule != CommandRule::Always) m_frame.Unbind(wxEVT_UPDATE_UI, &MainCommands::OnUpdateCommand, this, row.id);
  }
  for (auto* help : {m_productHelp.get(), m_scriptApiHelp.get()}) {
    if (help) help->Quit();
  }
}

PlaybackController& MainCommands::Playback() { return m_frame.GetPlaybackController(); }

const CommandRow* MainCommands::FindCommandRow(int id) {
  for (const CommandRow& row : GetCommandRows())
    if (row.id == id) return &row;
  return nullptr;
}

void MainCommands::Bind() {
  for (const CommandRow& row : GetCommandRows()) {
    if (!row.run) continue;
    m_frame.Bind(wxEVT_MENU, &MainCommands::OnCommand, this, row.id);
    if (row.rule != CommandRule::Always) m_frame.Bind(wxEVT_UPDATE_UI, &MainCommands::OnUpdateCommand, this, row.id);
  }
}

void MainCommands::OnCommand(wxCommandEvent& event) {
  if (const CommandRow* row = FindCommandRow(event.GetId())) row->run(*this, event);
}

bool MainCommands::IsPaneShown(wxWindow* window) { return m_frame.GetAuiManager().GetPane(window).IsShown(); }

void MainCommands::OnUpdateCommand(wxUpdateUIEvent& event) {
  const CommandRow* row = FindCommandRow(event.GetId());
  if (!row) return;
  // A control that only shares the command's id is its own window's.
  if (!IsCommandEntryUpdate(event, m_frame.GetMenuBar())) return event.Skip();
  if (row->kind == CommandKind::Check) AdoptShownMenuCheck(m_frame.GetMenuBar(), row->id);
  using R = CommandRule;
  switch (row->rule) {
    case R::Always: break;
    case R::Modified: event.Enable(m_frame.GetConfigurationDocument()->IsModified()); break;
    case R::CanPrint: event.Enable(m_frame.CanWindowPrint(m_frame.GetNotebook()->GetCurrentPage())); break;
    case R::ToolbarShown: event.Check(IsPaneShown(m_frame.GetMainToolBar())); break;
    case R::DataPanelShown: event.Check(IsPaneShown(m_frame.GetDataControlPanel())); break;
    case R::StatusBarShown: event.Check(m_frame.GetVexdralStatusBar()->IsShown()); break;
    case R::FullScreen: event.Check(m_frame.IsFullScreen()); break;
    case R::NotConnected: event.Enable(!m_shell.IsConnected()); break;
    case R::Connected: event.Enable(m_shell.IsConnected()); break;
    case R::NotLogging: event.Enable(!Obd2Thread::IsLoggingActive()); break;
    case R::ProfileShown: event.Check(m_frame.GetProfileWindow()->IsShown()); break;
    case R::LoggingRules: Playback().OnUpdateLoggingCommand(event); break;
    case R::Bookmark: Playback().OnUpdateAddBookmark(event); break;
  }
}

void MainCommands::OnNewConfiguration() {
  m_frame.GetConfigurationDocument()->New();
  // Cleared whatever the user answered: start-up reopens no file.
  m_shell.GetSettings()->SetDefaultConfigFile(wxString());
  m_frame.RefreshAllChildFrames(false);
}

void MainCommands::OnOpenConfiguration() {
  const wxString path = AskFileKindPath(&m_frame, FileKind::Configuration, _("Open Configuration"), false);
  if (path.empty()) return;
  // A file that could not be opened is not the one to reopen at start-up.
  if (!m_frame.GetConfigurationDocument()->Open(path)) return;
  m_shell.GetSettings()->SetDefaultConfigFile(path);
  m_frame.RefreshAllChildFrames(false);
}

void MainCommands::OnPageSetup() {
  wxPageSetupDialog dialog(&m_frame, m_frame.GetPageSetupData());
  dialog.ShowModal();
  *m_frame.GetPageSetupData() = dialog.GetPageSetupDialogData();
}

bool MainCommands::AskDashboardPrintOptions(wxWindow* tab) {
  if (::GetDashboardTabKind(tab) != DashboardTabKind::Classic) return true;
  DialogRequest request(DialogKind::DashPrintOptions);
  request.parent = &m_frame;
  request.id = 10361;
  request.title = _("Dashboard Print Options");
  request.size = wxSize(400, 300);
  request.style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
  request.subject = tab;
  return RunDialog(request).code == wxID_OK;
}

void MainCommands::OnPrintPreview() {
  wxWindow* tab = m_frame.GetNotebook()->GetCurrentPage();
  if (!m_frame.CanWindowPrint(tab) || !AskDashboardPrintOptions(tab)) return;
  wxPrintDialogData printData(m_frame.GetPageSetupData()->GetPrintData());
  std::unique_ptr<wxPrintout> shown(m_frame.CreateWindowPrintout(tab));
  std::unique_ptr<wxPrintout> printed(m_frame.CreateWindowPrintout(tab));
  if (!shown || !printed) return;
  StartPrintToFileInKindFolder(printData.GetPrintData(), printed->GetTitle());
  // The preview owns both printouts from here.
  auto* preview = new wxPrintPreview(shown.release(), printed.release(), &printData);
  if (!preview->IsOk()) {
    delete preview;
    wxMessageBox(_("The print preview could not be created."), _("Error"), wxOK | wxICON_ERROR | wxCENTRE, &m_frame);
    return;
  }
  auto* frame = new wxPreviewFrame(preview, &m_frame, wxString::Format(_("%s Print Preview"), GetApplicationTitle()),
                                   wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame");
  frame->Centre(wxBOTH);
  frame->Maximize(true);
  frame->Initialize();
  frame->Show(true);
  m_preview = frame;
}

void MainCommands::ClosePrintPreview() {
  if (m_preview) m_preview->Close(true);
}

void MainCommands::OnPrint() {
  wxWindow* tab = m_frame.GetNotebook()->GetCurrentPage();
  if (!m_frame.CanWindowPrint(tab) || !AskDashboardPrintOptions(tab)) return;
  std::unique_ptr<wxPrintout> printout(m_frame.CreateWindowPrintout(tab));
  if (!printout) return;
  wxPrintDialogData printData(m_frame.GetPageSetupData()->GetPrintData());
  StartPrintToFileInKindFolder(printData.GetPrintData(), printout->GetTitle());
  if (m_printSink) {
    m_printSink(*printout, printData.GetPrintData());
    return;
  }
  wxPrinter printer(&printData);
  printer.Print(&m_frame, printout.get(), true);
}

void MainCommands::OnPreferences() {
  PreferencesDialog dialog(&m_frame, *m_shell.GetSettings(), 10000, _("Preferences"));
  dialog.ShowModal();
}

void MainCommands::TogglePane(wxWindow* window) {
  wxAuiPaneInfo& pane = m_frame.GetAuiManager().GetPane(window);
  pane.Show(!pane.IsShown());
  m_frame.GetAuiManager().Update();
}

void MainCommands::OnToggleStatusBar() {
  m_frame.GetVexdralStatusBar()->Show(!m_frame.GetVexdralStatusBar()->IsShown());
  m_frame.SendSizeEvent();
  m_frame.Refresh();
  m_frame.Update();
}

void MainCommands::OnSwitchWindow() {
  PaneSwitcherItems items;
  items.SetRowCount(12);
  items.AddGroup(_("Tab Windows"), "pages");
  std::vector<wxAuiNotebook*> notebooks;
  wxAuiPaneInfoArray& panes = m_frame.GetAuiManager().GetAllPanes();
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

void MainCommands::OnFullScreen() {
  if (m_frame.IsFullScreen()) {
    m_frame.ShowFullScreen(false, wxFULLSCREEN_ALL);
    m_frame.GetAuiManager().GetPane(m_frame.GetMainToolBar()).Show();
    m_frame.GetAuiManager().GetPane(m_frame.GetDataControlPanel()).Show();
    m_frame.GetAuiManager().GetPane(m_frame.GetFullScreenToolBar()).Hide();
    m_frame.GetAuiManager().Update();
    return;
  }
  m_frame.ShowFullScreen(true, wxFULLSCREEN_ALL);
  m_frame.GetAuiManager().GetPane(m_frame.GetMainToolBar()).Hide();
  m_frame.GetAuiManager().GetPane(m_frame.GetDataControlPanel()).Hide();
  m_frame.GetAuiManager().Update();
  const int displayWidth = wxDisplay(wxDisplay::GetFromWindow(&m_frame) == wxNOT_FOUND
                                         ? 0u
                                         : unsigned(wxDisplay::GetFromWindow(&m_frame)))
                               .GetGeometry()
                               .GetWidth();
  // Sized from what its tools and slider need: the toolbar has been hidden,
  // so its current size says nothing.
  const int height = m_frame.GetFullScreenToolBar()->GetBestSize().GetHeight();
  m_frame.GetAuiManager().GetPane(m_frame.GetFullScreenToolBar()).BestSize(displayWidth, height).MinSize(wxSize(-1, height)).Show();
  m_frame.GetAuiManager().Update();
}

void MainCommands::OnConnect() {
  DialogRequest request(DialogKind::Connect);
  request.parent = &m_frame;
  request.title = _("Connect...");
  request.style = wxCAPTION | wxSYSTEM_MENU;
  const DialogResult result = RunDialog(request);
  switch (result.code) {
    case wxID_OK:
      PostOpenConnection(result.flag);
      break;
    case ID_ADJUST_SETTINGS:
      m_frame.ShowChildFrame(m_frame.GetToolWindow(ToolWindowKind::ConnectionInfo));
      break;
    case ID_CHANGE_VEHICLE:
      m_frame.ProcessCommand(ID_VEHICLE_MANAGER);
      m_frame.ProcessCommand(ID_CONNECT);
      break;
    default:
      break;
  }
}

void MainCommands::PostOpenConnection(bool auxInputsOnly) {
  YString system;
  if (VehicleManagerInterface* manager = m_shell.GetVehicleManager()) {
    const int32_t key = manager->GetCurrentVehicleKey();
    if (key >= 0) manager->GetDatabase().GetDefaultDiagnosticSystem(uint32_t(key), system);
  }
  m_shell.PostCommand(ObdCmdOpenConnectionEvent(system, auxInputsOnly));
}

bool MainCommands::CheckConnectionForOperation(bool proceedAfterConnect) {
  if (m_shell.IsConnected()) {
    if (!Obd2Thread::IsLoggingActive()) return true;
    wxMessageBox(_("You cannot perform this operation while data logging is active!"), _("Error"),
                 wxOK | wxICON_ERROR | wxCENTRE, &m_frame);
    return false;
  }
  if (RunModal(DialogKind::ConnectionRequired, &m_frame, 10391, _("Connection Required"),
               wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL)
          .code != wxID_OK)
    return false;
  m_frame.ProcessCommand(ID_CONNECT);
  return proceedAfterConnect;
}

void MainCommands::ShowDataViewPrompt() {
  if (!m_shell.IsConnected() || Obd2Thread::IsLoggingActive()) return;
  auto* dataView = dynamic_cast<DataViewWindow*>(m_frame.GetToolWindow(ToolWindowKind::DataView));
  if (dataView && dataView->HasValueRows()) return;
  switch (RunModal(DialogKind::DataViewPrompt, &m_frame, 10387, _("Data View"),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
              .code) {
    case ID_SELECT_PIDS:
      m_frame.ShowChildFrame(m_frame.GetToolWindow(ToolWindowKind::PidConfig));
      break;
    case ID_MONITOR_DATA:
      m_frame.RunCommand(ID_MONITOR);
      break;
    case ID_RECORD_DATA:
      m_frame.RunCommand(ID_RECORD);
      break;
    default:
      break;
  }
}

// Every command opens a new calculator of its own and returns.
void MainCommands::OnCalculator() {
  WindowRequest request(WindowKind::Calculator);
  request.parent = &m_frame;
  request.id = 28000;
  request.title = wxString::Format(_("%s Calculator"), GetProductTitle());
  request.size = wxSize(400, 300);
  request.style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;
  OpenWindow(request);
}

// One designer at most: a second command brings the open one forward.
void MainCommands::OnVortyxEditor() {
  WindowRequest request(WindowKind::DashboardDesigner);
  OpenWindow(request);
}

void MainCommands::OnScriptEditor() {
  RunModal(DialogKind::ScriptList, &m_frame, 10346, _("Script List"), wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

void MainCommands::OnPluginManager() {
  RunModal(DialogKind::PluginManager, &m_frame, 10097, _("Plugin Manager"), wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

void MainCommands::OnLanguage(int id) {
  const CommandRow* row = FindCommandRow(id);
  const wxString code = row && row->languageCode ? row->languageCode : "";
  m_shell.GetSettings()->SetLocale(code);
  if (auto* app = dynamic_cast<VexdralApp*>(wxTheApp)) app->SetLanguage(code);
  ShowLanguageChangeNotice();
}

void MainCommands::ShowLanguageChangeNotice() {
  wxMessageBox(_("You have just changed the language. You will need to restart this application for this change "
                 "to fully take effect."),
               _("Language Change"), wxOK | wxICON_INFORMATION | wxCENTRE, &m_frame);
}

wxString MainCommands::AskTechnicalReportPath() {
  return AskFileKindPath(&m_frame, FileKind::TechnicalReport, _("Save Technical Report"), true,
                         VehicleFileName(m_shell.GetVehicleManager()));
}

void MainCommands::OnStartSequentialWriting() {
  const wxString path = AskTechnicalReportPath();
  auto* app = dynamic_cast<VexdralApp*>(wxTheApp);
  if (app && !path.empty()) app->StartSequentialWriting(path);
}

void MainCommands::OnSaveTechLog() {
  const wxString path = AskTechnicalReportPath();
  auto* app = dynamic_cast<VexdralApp*>(wxTheApp);
  if (app && !path.empty()) app->SaveTechReport(path, false);
}

void MainCommands::OnAbout() {
  AboutDialog dialog(&m_frame, wxID_ANY, _("About..."), wxDefaultPosition, wxSize(400, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  dialog.ShowModal();
}

void MainCommands::ClearConsole() {
  if (ConsoleFrame* console = m_frame.GetConsole()) console->Clear();
}

void MainCommands::CreateHelpControllers() {
  const wxString dataFolder = wxString::FromUTF8(YGetProgramDataFolder(true).c_str());
  const wxString locale = m_shell.GetSettings()->GetLocale();
  m_productHelp = std::make_unique<wxHtmlHelpController>();
  m_productHelp->Initialize(dataFolder + GetHelpBookPath(locale));
  m_scriptApiHelp = std::make_unique<wxHtmlHelpController>();
  m_scriptApiHelp->Initialize(dataFolder + GetScriptApiHelpBookPath(locale));
}
