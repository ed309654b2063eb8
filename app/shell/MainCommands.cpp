/*
 * Runs the main window's commands and keeps their entries enabled and ticked. Bind connects the
 * rows to two shared handlers: OnCommand looks up the row by id and calls its function, and
 * OnUpdateCommand applies its rule to the state of the window, document, connection or playback.
 * The command methods mostly gather a dialog's answer and pass it on to the settings, the tabs,
 * the shell or the application. The objects given to the constructor are held by reference and
 * shared with the rest of the program. The destructor undoes Bind, so the window's frame must
 * still exist then.
 */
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
#include "app/shell/MainWindowInterfaces.h"
#include "app/toolwindows/ShellContext.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/shell/VehicleFileName.h"
#include "app/shell/VexdralApp.h"
#include "app/status/ProfileWindow.h"
#include "app/status/VexdralStatusBar.h"
#include "app/toolwindows/ConsoleFrame.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/toolwindows/WindowOpeners.h"
#include "foundation/YFolders.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

// Fills a request for the dialogs that need no subject and waits for the result; callers here look
// at its code, if at anything.
DialogResult RunModal(ShellContext& shell, DialogKind kind, wxWindow* parent, wxWindowID id, const wxString& title, long style,
                      const wxSize& size = wxSize(400, 300)) {
  DialogRequest request(kind);
  request.parent = parent;
  request.id = id;
  request.title = title;
  request.size = size;
  request.style = style;
  return RunDialog(shell, request);
}

}  // namespace

// Stores the references and connects nothing: no command runs until Bind is called.
MainCommands::MainCommands(MainWindow& window, MainWindowTabs& tabs, MainWindowDocuments& documents,
                           ShellContext& shell, PlaybackController& playback)
    : m_window(window), m_tabs(tabs), m_documents(documents), m_shell(shell), m_playback(playback) {}

// The window outlives its commands by its own destruction: nothing of it
// may reach them then.
MainCommands::~MainCommands() {
  // Mirrors Bind: Unbind finds a handler by the same event type, method, object and id, so a
  // condition changed in one loop must change in the other. A handler left behind would call a
  // destroyed object.
  for (const CommandRow& row : GetCommandRows()) {
    if (!row.run) continue;
    m_window.GetFrame().Unbind(wxEVT_MENU, &MainCommands::OnCommand, this, row.id);
    if (row.rule != CommandRule::Always) m_window.GetFrame().Unbind(wxEVT_UPDATE_UI, &MainCommands::OnUpdateCommand, this, row.id);
  }
  // Both pointers are null if CreateHelpControllers was not called. Quit closes a help window that
  // is still open.
  for (auto* help : {m_productHelp.get(), m_scriptApiHelp.get()}) {
    if (help) help->Quit();
  }
}

// Linear search; the first row with the id wins, so ids have to be unique. The result points into
// the rows and is null for an unknown id.
const CommandRow* MainCommands::FindCommandRow(int id) {
  for (const CommandRow& row : GetCommandRows())
    if (row.id == id) return &row;
  return nullptr;
}

// Call it once: a second call would add the handlers again, and the destructor removes one of
// each. Rows without a function, such as submenus, get no handler.
void MainCommands::Bind() {
  for (const CommandRow& row : GetCommandRows()) {
    if (!row.run) continue;
    m_window.GetFrame().Bind(wxEVT_MENU, &MainCommands::OnCommand, this, row.id);
    if (row.rule != CommandRule::Always) m_window.GetFrame().Bind(wxEVT_UPDATE_UI, &MainCommands::OnUpdateCommand, this, row.id);
  }
}

// The event is not skipped here, so handling ends with the row's function unless that skips it.
void MainCommands::OnCommand(wxCommandEvent& event) {
  if (const CommandRow* row = FindCommandRow(event.GetId())) row->run(*this, event);
}

bool MainCommands::IsPaneShown(wxWindow* window) { return m_window.GetAuiManager().GetPane(window).IsShown(); }

void MainCommands::OnUpdateCommand(wxUpdateUIEvent& event) {
  const CommandRow* row = FindCommandRow(event.GetId());
  if (!row) return;
  // A control that only shares the command's id is its own window's.
  if (!IsCommandEntryUpdate(event, m_window.GetFrame().GetMenuBar())) return event.Skip();
  // Must come before the switch: the state set on the event is applied after this handler returns,
  // and is drawn only where it differs from the toolkit's record.
  if (row->kind == CommandKind::Check) AdoptShownMenuCheck(m_window.GetFrame().GetMenuBar(), row->id);
  using R = CommandRule;
  // A rule sets either the enabled state or the tick, and leaves the other as it is. There is no
  // default, so compilers can warn when a new rule lacks a case.
  switch (row->rule) {
    case R::Always: break;
    case R::Modified: event.Enable(m_documents.GetConfigurationDocument().IsModified()); break;
    case R::CanPrint: event.Enable(m_tabs.CanWindowPrint(m_tabs.GetCurrentTab())); break;
    case R::ToolbarShown: event.Check(IsPaneShown(m_window.GetMainToolBar())); break;
    case R::DataPanelShown: event.Check(IsPaneShown(m_window.GetDataControlPanel())); break;
    case R::StatusBarShown: event.Check(m_window.GetVexdralStatusBar()->IsShown()); break;
    case R::FullScreen: event.Check(m_window.GetFrame().IsFullScreen()); break;
    case R::NotConnected: event.Enable(!m_shell.IsConnected()); break;
    case R::Connected: event.Enable(m_shell.IsConnected()); break;
    case R::NotLogging: event.Enable(!m_shell.IsLoggingActive()); break;
    case R::ProfileShown: event.Check(m_window.GetProfileWindow()->IsShown()); break;
    case R::LoggingRules: m_playback.OnUpdateLoggingCommand(event); break;
    case R::Bookmark: m_playback.OnUpdateAddBookmark(event); break;
  }
}

void MainCommands::OnNewConfiguration() {
  m_documents.GetConfigurationDocument().New();
  // Cleared whatever the user answered: start-up reopens no file.
  m_shell.GetSettings()->SetDefaultConfigFile(wxString());
  m_tabs.RefreshAllChildFrames(false);
}

// A cancelled file dialog gives an empty path. Then, as after a failed Open, the start-up file and
// the child frames stay as they were.
void MainCommands::OnOpenConfiguration() {
  const wxString path = AskFileKindPath(&m_window.GetFrame(), FileKind::Configuration, _("Open Configuration"), false);
  if (path.empty()) return;
  // A file that could not be opened is not the one to reopen at start-up.
  if (!m_documents.GetConfigurationDocument().Open(path)) return;
  m_shell.GetSettings()->SetDefaultConfigFile(path);
  m_tabs.RefreshAllChildFrames(false);
}

void MainCommands::OnPageSetup() {
  wxPageSetupDialog dialog(&m_window.GetFrame(), &m_tabs.GetPageSetupData());
  dialog.ShowModal();
  // The dialog edits its own copy, so the data is assigned back. OnPrint and OnPrintPreview take
  // their print data from it.
  m_tabs.GetPageSetupData() = dialog.GetPageSetupDialogData();
}

// True means go on with printing. Tabs other than classic dashboards have no options to ask for
// and pass at once; for a classic one, anything but OK stops the print or preview.
bool MainCommands::AskDashboardPrintOptions(wxWindow* tab) {
  if (::GetDashboardTabKind(tab) != DashboardTabKind::Classic) return true;
  DialogRequest request(DialogKind::DashPrintOptions);
  request.parent = &m_window.GetFrame();
  request.id = 10361;
  request.title = _("Dashboard Print Options");
  request.size = wxSize(400, 300);
  request.style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
  // Tells the dialog which dashboard it is about. RunModal has no parameter for this, so the
  // request is filled here.
  request.subject = tab;
  return RunDialog(m_shell, request).code == wxID_OK;
}

void MainCommands::OnPrintPreview() {
  wxWindow* tab = m_tabs.GetCurrentTab();
  // The order matters: a tab that cannot print must not bring up the options dialog.
  if (!m_tabs.CanWindowPrint(tab) || !AskDashboardPrintOptions(tab)) return;
  wxPrintDialogData printData(m_tabs.GetPageSetupData().GetPrintData());
  // wxPrintPreview needs two printouts, one to draw on screen and one for printing from the
  // preview. If either is missing, the unique_ptrs free the other on return.
  std::unique_ptr<wxPrintout> shown(m_tabs.CreateWindowPrintout(tab));
  std::unique_ptr<wxPrintout> printed(m_tabs.CreateWindowPrintout(tab));
  if (!shown || !printed) return;
  // Has to precede the preview, which copies the print data when it is constructed; later changes
  // to printData would not reach it.
  StartPrintToFileInKindFolder(printData.GetPrintData(), printed->GetTitle());
  // The preview owns both printouts from here.
  auto* preview = new wxPrintPreview(shown.release(), printed.release(), &printData);
  // Deleting the preview frees both printouts as well, since they were released to it above.
  if (!preview->IsOk()) {
    delete preview;
    wxMessageBox(_("The print preview could not be created."), _("Error"), wxOK | wxICON_ERROR | wxCENTRE,
                 &m_window.GetFrame());
    return;
  }
  // The frame takes over the preview and deletes it when it closes.
  auto* frame = new wxPreviewFrame(preview, &m_window.GetFrame(), wxString::Format(_("%s Print Preview"), GetApplicationTitle()),
                                   wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame");
  frame->Centre(wxBOTH);
  frame->Maximize(true);
  // Creates the canvas and the control bar, so it has to run before Show.
  frame->Initialize();
  frame->Show(true);
  // Kept so that ClosePrintPreview can reach the frame.
  m_preview = frame;
}

void MainCommands::ClosePrintPreview() {
  // True forces the close: the frame cannot veto it.
  if (m_preview) m_preview->Close(true);
}

void MainCommands::OnPrint() {
  wxWindow* tab = m_tabs.GetCurrentTab();
  if (!m_tabs.CanWindowPrint(tab) || !AskDashboardPrintOptions(tab)) return;
  std::unique_ptr<wxPrintout> printout(m_tabs.CreateWindowPrintout(tab));
  if (!printout) return;
  // Starts from the page setup's print data; changes made for this print stay in the local copy.
  wxPrintDialogData printData(m_tabs.GetPageSetupData().GetPrintData());
  StartPrintToFileInKindFolder(printData.GetPrintData(), printout->GetTitle());
  // A sink, when set, receives the printout instead of a printer, and no print dialog is shown
  // from here. It gets a reference: the printout is destroyed when this method returns.
  if (m_printSink) {
    m_printSink(*printout, printData.GetPrintData());
    return;
  }
  wxPrinter printer(&printData);
  // True shows the print dialog first. Print returns when the job has been handed over, so the
  // printout can stay owned by this method.
  printer.Print(&m_window.GetFrame(), printout.get(), true);
}

void MainCommands::OnPreferences() {
  PreferencesDialog dialog(&m_window.GetFrame(), *m_shell.GetSettings(), 10000, _("Preferences"));
  dialog.ShowModal();
}

// Show only changes the pane's flag; the manager moves and hides windows in Update. The menu tick
// needs no change here, as OnUpdateCommand reads the same flag.
void MainCommands::TogglePane(wxWindow* window) {
  wxAuiPaneInfo& pane = m_window.GetAuiManager().GetPane(window);
  pane.Show(!pane.IsShown());
  m_window.GetAuiManager().Update();
}

void MainCommands::OnToggleStatusBar() {
  VexdralStatusBar* statusBar = m_window.GetVexdralStatusBar();
  statusBar->Show(!statusBar->IsShown());
  wxFrame& frame = m_window.GetFrame();
  // Hiding or showing the bar does not by itself lay out the frame again; the size event does, so
  // the panes take up or give back its space. Refresh marks the frame for painting and Update
  // paints it at once.
  frame.SendSizeEvent();
  frame.Refresh();
  frame.Update();
}

// Lists the pages of all managed notebooks, lets the user pick one and brings it to the front. The
// items are gathered anew for each call, so opened and closed tabs need no bookkeeping.
void MainCommands::OnSwitchWindow() {
  PaneSwitcherItems items;
  items.SetRowCount(12);
  items.AddGroup(_("Tab Windows"), "pages");
  std::vector<wxAuiNotebook*> notebooks;
  wxAuiPaneInfoArray& panes = m_window.GetAuiManager().GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) {
    auto* notebook = dynamic_cast<wxAuiNotebook*>(panes[i].window);
    // The cast drops panes that are no notebooks; the search keeps one found under two panes from
    // listing its pages twice.
    if (!notebook || std::find(notebooks.begin(), notebooks.end(), notebook) != notebooks.end()) continue;
    notebooks.push_back(notebook);
    for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
      wxWindow* window = notebook->GetPage(page);
      // The id is the page's index in its own notebook, so ids repeat: the first pages of two
      // notebooks both have 0. The window pointer tells them apart.
      items.AddItem(notebook->GetPageText(page), window->GetName(), int(page), notebook->GetPageBitmap(page), window);
    }
  }
  // The focus is usually on a control inside a page, so the search climbs its parents to the
  // listed page. It ends with null if the focus lies outside all pages.
  wxWindow* focus = wxWindow::FindFocus();
  while (focus && items.FindItem(focus) < 0) focus = focus->GetParent();
  items.PreselectAfter(focus);

  PaneSwitcherDialog dialog(items, wxTheApp->GetTopWindow(), wxID_ANY, _("Pane Switcher"));
  // OK can come without a selection; a negative index must not reach the lookup below.
  if (dialog.ShowModal() != wxID_OK || items.GetSelection() < 0) return;
  const PaneSwitcherItem& chosen = items.GetItems()[size_t(items.GetSelection())];
  // Climbs from the page to the nearest notebook above it, the one its index belongs to. An item
  // without a window skips the loop, and nothing happens.
  for (wxWindow* parent = chosen.window ? chosen.window->GetParent() : nullptr; parent; parent = parent->GetParent()) {
    if (auto* notebook = dynamic_cast<wxAuiNotebook*>(parent)) {
      // Selected before it is focused, because a page still hidden behind another cannot take the
      // focus.
      notebook->SetSelection(size_t(chosen.id));
      chosen.window->SetFocus();
      return;
    }
  }
}

// Swaps the two regular tool panes for the full-screen toolbar, or back. The frame's own state
// decides the direction, so no flag has to be kept in step.
void MainCommands::OnFullScreen() {
  wxFrame& frame = m_window.GetFrame();
  wxAuiManager& panes = m_window.GetAuiManager();
  wxToolBar* fullScreenToolBar = m_window.GetFullScreenToolBar();
  if (frame.IsFullScreen()) {
    frame.ShowFullScreen(false, wxFULLSCREEN_ALL);
    panes.GetPane(m_window.GetMainToolBar()).Show();
    panes.GetPane(m_window.GetDataControlPanel()).Show();
    panes.GetPane(fullScreenToolBar).Hide();
    panes.Update();
    return;
  }
  frame.ShowFullScreen(true, wxFULLSCREEN_ALL);
  panes.GetPane(m_window.GetMainToolBar()).Hide();
  panes.GetPane(m_window.GetDataControlPanel()).Hide();
  panes.Update();
  const int display = wxDisplay::GetFromWindow(&frame);
  // A frame that lies on no display gives wxNOT_FOUND, which as an unsigned index would be out of
  // range; display 0 is used instead.
  const int displayWidth = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetGeometry().GetWidth();
  // Sized from what its tools and slider need: the toolbar has been hidden,
  // so its current size says nothing.
  const int height = fullScreenToolBar->GetBestSize().GetHeight();
  // On a display 1920 wide with a best height of 40, the pane asks for 1920 by 40 and accepts no
  // less than 40 in height; the -1 leaves its width without a minimum.
  panes.GetPane(fullScreenToolBar).BestSize(displayWidth, height).MinSize(wxSize(-1, height)).Show();
  panes.Update();
}

// The dialog only reports a choice; the work is done here after it has closed. Any code not
// listed, such as a cancel, leaves everything as it is.
void MainCommands::OnConnect() {
  DialogRequest request(DialogKind::Connect);
  request.parent = &m_window.GetFrame();
  request.title = _("Connect...");
  request.style = wxCAPTION | wxSYSTEM_MENU;
  const DialogResult result = RunDialog(m_shell, request);
  switch (result.code) {
    case wxID_OK:
      // The result's flag is passed on as auxInputsOnly.
      PostOpenConnection(result.flag);
      break;
    case ID_ADJUST_SETTINGS:
      m_tabs.ShowChildFrame(m_tabs.GetToolWindow(ToolWindowKind::ConnectionInfo));
      break;
    case ID_CHANGE_VEHICLE:
      // Both commands go through the frame as if chosen from the menu. The second is sent after
      // the first has been handled, so a new attempt to connect starts with the vehicle chosen
      // there.
      m_window.GetFrame().ProcessCommand(ID_VEHICLE_MANAGER);
      m_window.GetFrame().ProcessCommand(ID_CONNECT);
      break;
    default:
      break;
  }
}

// Only posts the request; whether the connection opens is not known on return. Without a vehicle
// manager or a current vehicle the event carries an empty diagnostic system.
void MainCommands::PostOpenConnection(bool auxInputsOnly) {
  YString system;
  if (VehicleManagerInterface* manager = m_shell.GetVehicleManager()) {
    const int32_t key = manager->GetCurrentVehicleKey();
    // Key 0 is a valid vehicle, negative means none. Without the test, -1 would be looked up as
    // 4294967295.
    if (key >= 0) manager->GetDatabase().GetDefaultDiagnosticSystem(uint32_t(key), system);
  }
  m_shell.PostCommand(ObdCmdOpenConnectionEvent(system, auxInputsOnly));
}

// True lets the caller go on now. When connected, that depends on logging being idle; when not,
// the user is first offered to connect, and the caller's own argument is the answer after that.
bool MainCommands::CheckConnectionForOperation(bool proceedAfterConnect) {
  if (m_shell.IsConnected()) {
    if (!m_shell.IsLoggingActive()) return true;
    wxMessageBox(_("You cannot perform this operation while data logging is active!"), _("Error"),
                 wxOK | wxICON_ERROR | wxCENTRE, &m_window.GetFrame());
    return false;
  }
  if (RunModal(m_shell, DialogKind::ConnectionRequired, &m_window.GetFrame(), 10391, _("Connection Required"),
               wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL)
          .code != wxID_OK)
    return false;
  m_window.GetFrame().ProcessCommand(ID_CONNECT);
  // The connection is not tested again: opening it is merely posted, so it may still be pending
  // here. Callers that need it open pass false.
  return proceedAfterConnect;
}

void MainCommands::ShowDataViewPrompt() {
  if (!m_shell.IsConnected() || m_shell.IsLoggingActive()) return;
  auto* dataView = dynamic_cast<DataViewWindow*>(m_tabs.GetToolWindow(ToolWindowKind::DataView));
  // A missing data view counts like an empty one: the prompt appears in both cases.
  if (dataView && dataView->HasValueRows()) return;
  switch (RunModal(m_shell, DialogKind::DataViewPrompt, &m_window.GetFrame(), 10387, _("Data View"),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
              .code) {
    case ID_SELECT_PIDS:
      m_tabs.ShowChildFrame(m_tabs.GetToolWindow(ToolWindowKind::PidConfig));
      break;
    case ID_MONITOR_DATA:
      m_window.RunCommand(ID_MONITOR);
      break;
    case ID_RECORD_DATA:
      m_window.RunCommand(ID_RECORD);
      break;
    default:
      break;
  }
}

// Every command opens a new calculator of its own and returns.
void MainCommands::OnCalculator() {
  WindowRequest request(WindowKind::Calculator);
  request.parent = &m_window.GetFrame();
  request.id = 28000;
  request.title = wxString::Format(_("%s Calculator"), GetProductTitle());
  request.size = wxSize(400, 300);
  // wxFRAME_FLOAT_ON_PARENT requires a parent, so request.parent must stay set.
  request.style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;
  OpenWindow(m_shell, request);
}

// One designer at most: a second command brings the open one forward.
void MainCommands::OnVortyxEditor() {
  WindowRequest request(WindowKind::DashboardDesigner);
  OpenWindow(m_shell, request);
}

void MainCommands::OnScriptEditor() {
  RunModal(m_shell, DialogKind::ScriptList, &m_window.GetFrame(), 10346, _("Script List"), wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

void MainCommands::OnPluginManager() {
  RunModal(m_shell, DialogKind::PluginManager, &m_window.GetFrame(), 10097, _("Plugin Manager"), wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

// Saves the choice first, then switches the running application. The notice comes last, so its
// texts are looked up after the switch.
void MainCommands::OnLanguage(int id) {
  const CommandRow* row = FindCommandRow(id);
  // An unknown id or a row without a language code gives an empty code, which is stored and
  // applied like the others.
  const wxString code = row && row->languageCode ? row->languageCode : "";
  m_shell.GetSettings()->SetLocale(code);
  if (auto* app = dynamic_cast<VexdralApp*>(wxTheApp)) app->SetLanguage(code);
  ShowLanguageChangeNotice();
}

void MainCommands::ShowLanguageChangeNotice() {
  wxMessageBox(_("You have just changed the language. You will need to restart this application for this change "
                 "to fully take effect."),
               _("Language Change"), wxOK | wxICON_INFORMATION | wxCENTRE, &m_window.GetFrame());
}

// Shared by OnStartSequentialWriting and OnSaveTechLog, which both take an empty path as a cancel
// and write nothing.
wxString MainCommands::AskTechnicalReportPath() {
  return AskFileKindPath(&m_window.GetFrame(), FileKind::TechnicalReport, _("Save Technical Report"), true,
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
  AboutDialog dialog(&m_window.GetFrame(), wxID_ANY, _("About..."), wxDefaultPosition, wxSize(400, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  dialog.ShowModal();
}

void MainCommands::ClearConsole() {
  // There may be no console; then there is nothing to clear.
  if (ConsoleFrame* console = m_tabs.GetConsole()) console->Clear();
}

// Reads the locale once, so a language chosen later does not change the books until this runs
// again. A repeated call replaces both controllers.
void MainCommands::CreateHelpControllers() {
  const wxString dataFolder = wxString::FromUTF8(YGetProgramDataFolder(true).c_str());
  const wxString locale = m_shell.GetSettings()->GetLocale();
  m_productHelp = std::make_unique<wxHtmlHelpController>();
  // The two parts are joined as they are: one of them has to bring the path separator.
  m_productHelp->Initialize(dataFolder + GetHelpBookPath(locale));
  m_scriptApiHelp = std::make_unique<wxHtmlHelpController>();
  m_scriptApiHelp->Initialize(dataFolder + GetScriptApiHelpBookPath(locale));
}
