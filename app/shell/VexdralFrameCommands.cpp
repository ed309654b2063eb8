// The main window's command rows, which give every command of the menus and
// toolbars its texts and places and bind it with its enable rule (the logging ones call the playback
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
#include "app/shell/MainCommandTable.h"
#include "app/shell/PaneSwitcher.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"

#include "app/base/DialogResultIds.h"
#include "app/base/FileKinds.h"
#include "app/base/PrintToFile.h"
#include "app/shell/VehicleFileName.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

// The base style of the dialogs run through RunLogDialog. Rows add to it where a dialog needs
// more: the export adds wxMAXIMIZE_BOX and the properties add wxCLIP_CHILDREN. The data import
// alone does without it and takes the default dialog style.
const long kLogDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

// Open Log File and the Log File Manager of Tools both open the manager.
void RunLogFileManager(VexdralFrame& frame, wxCommandEvent&) {
  // The title is only marked by wxTRANSLATE, which leaves the English text as it is, so the text
  // handed over here is still the untranslated key. The handlers of this frame that call RunModal
  // pass titles already translated with _().
  frame.GetPlaybackController().RunLogDialog(DialogKind::LogFileManager, 10345, wxTRANSLATE("Log File Manager"),
                                             kLogDialogStyle);
}

// Fills a request from its arguments and runs the dialog to its end. Callers that act on the
// outcome read the code of the returned result, others drop it. The request's subject is not set
// here, so a dialog that needs one, such as the dashboard print options, has to build its own
// request.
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

// A command's place in a menu, with the row's texts.
CommandPlacement Menu(CommandPlace place, int position, bool separatorBefore = false) {
  // The fields after separatorBefore keep their defaults, since a menu entry shows the label and
  // help of its row. The braces fill the placement by position, so the order of its fields matters
  // here and in Tool.
  return {place, position, separatorBefore};
}

// A command's place in a toolbar, with its own label, tip and image, and
// its own long help where it differs from the row's help.
CommandPlacement Tool(CommandPlace place, int position, const char* label, const char* shortHelp, const char* bitmap,
                      bool separatorBefore = false, const char* help = nullptr) {
  // A null help stands for the row's own help. Because help comes last, a row that sets it must
  // spell out separatorBefore too: Record passes false and then its text about log data, while its
  // menu entry speaks of real-time data.
  return {place, position, separatorBefore, label, shortHelp, bitmap, help};
}

}  // namespace

// The table is built on the first call and then lives until the program ends, so references and
// row pointers taken from it stay valid. The handlers are lambdas written inside a member
// function, which is what lets them reach the frame's private members and methods; moved to a free
// function, they would lose that access.
const std::vector<CommandRow>& VexdralFrame::GetCommandRows() {
  using R = CommandRule;
  using E = wxCommandEvent;
  using K = CommandKind;
  using P = CommandPlace;
  // Each placement carries its own position, counted from 0 within its menu or toolbar, so the
  // order of the rows is not the order on screen: the status bar toggle follows the data panel's
  // here but has position 1 against 2. A new command needs a position not yet taken in each place
  // it appears. Submenu rows have no handler and name the place their entries go to, and only the
  // language rows carry a language code.
  static const std::vector<CommandRow> rows = {
      {ID_FILE_MENU, wxTRANSLATE("&File"), "", K::Submenu, false, {Menu(P::MenuBar, 0)}, nullptr, R::Always, P::FileMenu},
      {ID_VIEW_MENU, wxTRANSLATE("&View"), "", K::Submenu, false, {Menu(P::MenuBar, 1)}, nullptr, R::Always, P::ViewMenu},
      {ID_OBDII_MENU, wxTRANSLATE("&OBD-II"), "", K::Submenu, false, {Menu(P::MenuBar, 2)}, nullptr, R::Always, P::ObdiiMenu},
      {ID_LOGGING_MENU, wxTRANSLATE("&Logging"), "", K::Submenu, false, {Menu(P::MenuBar, 3)}, nullptr, R::Always,
       P::LoggingMenu},
      {ID_TOOLS_MENU, wxTRANSLATE("&Tools"), "", K::Submenu, false, {Menu(P::MenuBar, 4)}, nullptr, R::Always, P::ToolsMenu},
      {ID_LANGUAGE_MENU, wxTRANSLATE("La&nguage"), "", K::Submenu, false, {Menu(P::MenuBar, 5)}, nullptr, R::Always,
       P::LanguageMenu},
      {ID_HELP_MENU, wxTRANSLATE("&Help"), "", K::Submenu, false, {Menu(P::MenuBar, 6)}, nullptr, R::Always, P::HelpMenu},

      {ID_NEW_CONFIGURATION, wxTRANSLATE("&New Configuration\tCtrl+Alt+N"), wxTRANSLATE("Creates a new empty configuration file"), K::Normal, false,
       {Menu(P::FileMenu, 1),
        Tool(P::MainToolbar, 0, wxTRANSLATE("New Configuration"), wxTRANSLATE("New Configuration"), "images/document_plain.png"),
        Tool(P::FullScreenToolbar, 0, wxTRANSLATE("New Configuration"), wxTRANSLATE("New Configuration"), "images/document_plain_16x16.png")},
       [](VexdralFrame& f, E&) { f.OnNewConfiguration(); }, R::Always},
      {ID_OPEN_CONFIGURATION, wxTRANSLATE("&Open Configuration\tCtrl+Alt+O"), wxTRANSLATE("Opens an existing configuration file"), K::Normal, false,
       {Menu(P::FileMenu, 2),
        Tool(P::MainToolbar, 1, wxTRANSLATE("Open Configuration"), wxTRANSLATE("Open Configuration"), "images/folder.png"),
        Tool(P::FullScreenToolbar, 1, wxTRANSLATE("Open Configuration"), wxTRANSLATE("Open Configuration"), "images/folder_small_16x16.png")},
       [](VexdralFrame& f, E&) { f.OnOpenConfiguration(); }, R::Always},
      {ID_SAVE_CONFIGURATION, wxTRANSLATE("&Save Configuration\tCtrl+Alt+S"), wxTRANSLATE("Saves the current configuration file"), K::Normal, false,
       {Menu(P::FileMenu, 3),
        Tool(P::MainToolbar, 2, wxTRANSLATE("Save Configuration"), wxTRANSLATE("Save Configuration"), "images/disk_blue.png"),
        Tool(P::FullScreenToolbar, 2, wxTRANSLATE("Save Configuration"), wxTRANSLATE("Save Configuration"), "images/disk_blue_16x16.png")},
       [](VexdralFrame& f, E&) { f.RunSaveCommand(false); }, R::Modified},
      {ID_SAVE_CONFIGURATION_AS, wxTRANSLATE("Save Configuration &As..."), wxTRANSLATE("Saves the current configuration file with a new name"), K::Normal, false,
       {Menu(P::FileMenu, 4)},
       [](VexdralFrame& f, E&) { f.RunSaveCommand(true); }, R::Always},
      {ID_PAGE_SETUP, wxTRANSLATE("Page Set&up..."), wxTRANSLATE("Changes paper, headers and footers, orientation, and margins for this document"), K::Normal, false,
       {Menu(P::FileMenu, 5, true)},
       [](VexdralFrame& f, E&) { f.OnPageSetup(); }, R::Always},
      {ID_PRINT_PREVIEW, wxTRANSLATE("Print Previe&w..."), wxTRANSLATE("Previews how this document will print"), K::Normal, false,
       {Menu(P::FileMenu, 6)},
       [](VexdralFrame& f, E&) { f.OnPrintPreview(); }, R::CanPrint},
      {ID_PRINT, wxTRANSLATE("&Print...\tCtrl+P"), wxTRANSLATE("Prints this document"), K::Normal, false,
       {Menu(P::FileMenu, 7)},
       [](VexdralFrame& f, E&) { f.OnPrint(); }, R::CanPrint},
      {ID_PREFERENCES, wxTRANSLATE("P&references"), wxTRANSLATE("View or change application settings"), K::Normal, false,
       {Menu(P::FileMenu, 8, true)},
       [](VexdralFrame& f, E&) { f.OnPreferences(); }, R::Always},
      {ID_EXIT, wxTRANSLATE("&Exit\tAlt+F4"), wxTRANSLATE("Quit the program"), K::Normal, false,
       {Menu(P::FileMenu, 9, true)},
       [](VexdralFrame& f, E& e) { f.OnExitCommand(e); }, R::Always},
      {ID_TOGGLE_TOOLBAR, wxTRANSLATE("&Tool Bar"), wxTRANSLATE("Shows or hides the toolbar"), K::Check, true,
       {Menu(P::ViewMenu, 0)},
       [](VexdralFrame& f, E&) { f.TogglePane(f.m_toolBar); }, R::ToolbarShown},
      {ID_TOGGLE_DATA_CONTROL_PANEL, wxTRANSLATE("&Data Control Panel"), wxTRANSLATE("Shows or hides the data control panel"), K::Check, true,
       {Menu(P::ViewMenu, 2)},
       [](VexdralFrame& f, E&) { f.TogglePane(f.m_dataControlPanel); }, R::DataPanelShown},
      {ID_TOGGLE_STATUS_BAR, wxTRANSLATE("&Status Bar"), wxTRANSLATE("Shows or hides the status bar"), K::Check, true,
       {Menu(P::ViewMenu, 1)},
       [](VexdralFrame& f, E&) { f.OnToggleStatusBar(); }, R::StatusBarShown},
      {ID_SWITCH_WINDOW, wxTRANSLATE("S&witch Window..."), "", K::Normal, false,
       {Menu(P::ViewMenu, 3, true)},
       [](VexdralFrame& f, E&) { f.OnSwitchWindow(); }, R::Always},
      {ID_FULL_SCREEN, wxTRANSLATE("&Full Screen\tShift+F11"), wxTRANSLATE("Toggles between normal and full screen mode"), K::Check, false,
       {Menu(P::ViewMenu, 4, true),
        Tool(P::MainToolbar, 6, wxTRANSLATE("Full Screen"), wxTRANSLATE("Full Screen Mode"), "images/fit_to_size.png", true),
        Tool(P::FullScreenToolbar, 6, wxTRANSLATE("Full Screen"), wxTRANSLATE("Full Screen Mode"), "images/fit_to_size_16x16.png", true)},
       [](VexdralFrame& f, E&) { f.OnFullScreen(); }, R::FullScreen},
      {ID_CONNECT, wxTRANSLATE("&Connect"), wxTRANSLATE("Attempts to establish an OBD-II connection with the vehicle"), K::Normal, false,
       {Menu(P::ObdiiMenu, 0),
        Tool(P::MainToolbar, 4, wxTRANSLATE("Connect"), wxTRANSLATE("Connect"), "images/connect_24.png", true),
        Tool(P::FullScreenToolbar, 4, wxTRANSLATE("Connect"), wxTRANSLATE("Connect"), "images/connect_16.png", true)},
       [](VexdralFrame& f, E&) { f.OnConnect(); }, R::NotConnected},
      {ID_DISCONNECT, wxTRANSLATE("&Disconnect"), wxTRANSLATE("Disconnects the OBD-II connection from the vehicle"), K::Normal, false,
       {Menu(P::ObdiiMenu, 1),
        Tool(P::MainToolbar, 5, wxTRANSLATE("Disconnect"), wxTRANSLATE("Disconnect"), "images/disconnect_24.png"),
        Tool(P::FullScreenToolbar, 5, wxTRANSLATE("Disconnect"), wxTRANSLATE("Disconnect"), "images/disconnect_16.png")},
       [](VexdralFrame&, E&) { if (Obd2Thread::IsConnected()) Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent()); }, R::Connected},

      {ID_MOVE_TO_START, wxTRANSLATE("Move to Start\tAlt+Home"), wxTRANSLATE("Move to the start of the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 0),
        Tool(P::FullScreenToolbar, 7, wxTRANSLATE("Move to Start"), wxTRANSLATE("Move to Start (Alt+Home)"), "images/media_beginning.png", true)},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving to first frame of log file.")); }, R::LoggingRules},
      {ID_MOVE_BACKWARD_MULTIPLE_FRAMES, wxTRANSLATE("Move Backward Multiple Frames\tAlt+PgUp"), wxTRANSLATE("Move backward multiple frames in the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 1),
        Tool(P::FullScreenToolbar, 8, wxTRANSLATE("Move Backward Multiple Frames"), wxTRANSLATE("Move Backward Multiple Frames (Alt+PgUp)"), "images/media_rewind.png")},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving backward multiple frames.")); }, R::LoggingRules},
      {ID_MOVE_TO_PREVIOUS_FRAME, wxTRANSLATE("Move to Previous Frame\tAlt+Left"), wxTRANSLATE("Move to the previous frame in the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 2),
        Tool(P::FullScreenToolbar, 9, wxTRANSLATE("Move to Previous Frame"), wxTRANSLATE("Move to Previous Frame (Alt+Left)"), "images/media_step_back.png")},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving to previous frame.")); }, R::LoggingRules},
      {ID_MONITOR, wxTRANSLATE("&Monitor\tF2"), wxTRANSLATE("Starts monitoring real-time data"), K::Check, false,
       {Menu(P::LoggingMenu, 3),
        Tool(P::FullScreenToolbar, 10, wxTRANSLATE("Monitor"), wxTRANSLATE("Monitor (F2)"), "images/bullet_ball_green.png")},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMonitor(e); }, R::LoggingRules},
      {ID_RECORD, wxTRANSLATE("&Record\tF3"), wxTRANSLATE("Starts recording real-time data to the end of the log file"), K::Check, false,
       {Menu(P::LoggingMenu, 4),
        Tool(P::FullScreenToolbar, 11, wxTRANSLATE("Record"), wxTRANSLATE("Record (F3)"), "images/bullet_ball_red.png", false, wxTRANSLATE("Starts recording log data to the end of the log file"))},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnRecord(e); }, R::LoggingRules},
      {ID_PAUSE, wxTRANSLATE("P&ause\tCtrl+Space"), wxTRANSLATE("Pauses or resumes recording, monitoring, or playback of real-time data"), K::Check, false,
       {Menu(P::LoggingMenu, 5),
        Tool(P::FullScreenToolbar, 12, wxTRANSLATE("Pause"), wxTRANSLATE("Pause (Ctrl+Space)"), "images/media_pause.png")},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnPause(e); }, R::LoggingRules},
      {ID_PLAY, wxTRANSLATE("&Play"), wxTRANSLATE("Plays back the real-time data starting from the current frame"), K::Check, false,
       {Menu(P::LoggingMenu, 6),
        Tool(P::FullScreenToolbar, 13, wxTRANSLATE("Play"), wxTRANSLATE("Play"), "images/media_play_green.png", false, wxTRANSLATE("Plays back the log data starting from the current frame"))},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnPlay(e); }, R::LoggingRules},
      {ID_STOP, wxTRANSLATE("&Stop\tF4"), wxTRANSLATE("Stops recording, monitoring, or playback of real-time data"), K::Check, false,
       {Menu(P::LoggingMenu, 7),
        Tool(P::FullScreenToolbar, 14, wxTRANSLATE("Stop"), wxTRANSLATE("Stop (F4)"), "images/media_stop_red.png", false, wxTRANSLATE("Stops recording or playback of log data"))},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnStop(e); }, R::LoggingRules},
      {ID_MOVE_TO_NEXT_FRAME, wxTRANSLATE("Move to Next Frame\tAlt+Right"), wxTRANSLATE("Move to the next frame in the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 8),
        Tool(P::FullScreenToolbar, 15, wxTRANSLATE("Move to Next Frame"), wxTRANSLATE("Move to Next Frame (Alt+Right)"), "images/media_step_forward.png")},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving to next frame.")); }, R::LoggingRules},
      {ID_MOVE_FORWARD_MULTIPLE_FRAMES, wxTRANSLATE("Move Forward Multiple Frames\tAlt+PgDn"), wxTRANSLATE("Moves forward multiple frames in the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 9),
        Tool(P::FullScreenToolbar, 16, wxTRANSLATE("Move Forward Multiple Frames"), wxTRANSLATE("Move Forward Multiple Frames (Alt+PgDn)"), "images/media_fast_forward.png")},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving forward multiple frames.")); }, R::LoggingRules},
      {ID_MOVE_TO_END, wxTRANSLATE("Move to End\tAlt+End"), wxTRANSLATE("Move to the end of the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 10),
        Tool(P::FullScreenToolbar, 17, wxTRANSLATE("Move to End"), wxTRANSLATE("Move to End (Alt+End)"), "images/media_end.png")},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnMoveFrame(e, wxTRANSLATE("Moving to end of log file.")); }, R::LoggingRules},
      {ID_NEW_LOG_FILE, wxTRANSLATE("Ne&w Log File\tCtrl+N"), wxTRANSLATE("Creates a new empty log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 11, true),
        Tool(P::FullScreenToolbar, 18, wxTRANSLATE("New Log File"), wxTRANSLATE("New Log File"), "images/document_plain_green.png", true)},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnNewLogFile(e); }, R::Always},
      {ID_OPEN_LOG_FILE, wxTRANSLATE("Open &Log File\tCtrl+O"), wxTRANSLATE("Opens an existing log file for playback"), K::Normal, false,
       {Menu(P::LoggingMenu, 12),
        Tool(P::FullScreenToolbar, 19, wxTRANSLATE("Open Log File"), wxTRANSLATE("Open Log File"), "images/folder_green.png")},
       RunLogFileManager, R::Always},
      {ID_SAVE_LOG_FILE, wxTRANSLATE("Save Log &File\tCtrl+S"), wxTRANSLATE("Saves the current log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 13),
        Tool(P::FullScreenToolbar, 20, wxTRANSLATE("Save Log File"), wxTRANSLATE("Save Log File"), "images/disk_green.png")},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnSaveLogFile(e); }, R::LoggingRules},
      {ID_SAVE_LOG_FILE_AS, wxTRANSLATE("Save Lo&g File As..."), wxTRANSLATE("Saves the current log file with a new name"), K::Normal, false,
       {Menu(P::LoggingMenu, 14)},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnSaveLogFileAs(e); }, R::Always},
      {ID_ADD_BOOKMARK, wxTRANSLATE("Add &Bookmark\tF6"), wxTRANSLATE("Adds a bookmark to the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 15, true)},
       [](VexdralFrame& f, E& e) { f.GetPlaybackController().OnAddBookmark(e); }, R::Bookmark},
      {ID_LOG_EXPORT, wxTRANSLATE("&Export"), wxTRANSLATE("Exports data from the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 16)},
       [](VexdralFrame& f, E&) { f.GetPlaybackController().RunLogDialog(DialogKind::LogFileExport, 10296, wxTRANSLATE("Log File Export"), kLogDialogStyle | wxMAXIMIZE_BOX); }, R::Always},
      {ID_LOG_PROPERTIES, wxTRANSLATE("Proper&ties"), wxTRANSLATE("Shows the current log file's properties"), K::Normal, false,
       {Menu(P::LoggingMenu, 17)},
       [](VexdralFrame& f, E&) { f.GetPlaybackController().RunLogDialog(DialogKind::LogFileProperties, 10080, wxTRANSLATE("Log File Properties"), kLogDialogStyle | wxCLIP_CHILDREN); }, R::Always},
      // The data import records into the log: not while a session runs.
      {ID_IMPORT_DATA, wxTRANSLATE("Import &Data..."), wxTRANSLATE("Imports data recorded by an external data logger"), K::Normal, false,
       {Menu(P::LoggingMenu, 18)},
       [](VexdralFrame& f, E&) { f.GetPlaybackController().RunLogDialog(DialogKind::DataImportWizard, 10401, wxTRANSLATE("Import Data"), wxDEFAULT_DIALOG_STYLE); }, R::NotLogging},

      {ID_CALCULATOR, wxTRANSLATE("&Calculator"), wxTRANSLATE("Opens the calculator tool"), K::Normal, false,
       {Menu(P::ToolsMenu, 0)},
       [](VexdralFrame& f, E&) { f.OnCalculator(); }, R::Always},
      {ID_VORTYX_EDITOR, wxTRANSLATE("Vortyx &Editor"), wxTRANSLATE("Opens the Vortyx dashboard editor"), K::Normal, false,
       {Menu(P::ToolsMenu, 1, true)},
       [](VexdralFrame& f, E&) { f.OnVortyxEditor(); }, R::Always},
      {ID_SCRIPT_EDITOR, wxTRANSLATE("&Script Editor"), wxTRANSLATE("Opens the script editor"), K::Normal, false,
       {Menu(P::ToolsMenu, 2)},
       [](VexdralFrame& f, E&) { f.OnScriptEditor(); }, R::NotLogging},
      {ID_PLUGIN_MANAGER, wxTRANSLATE("&Plugin Manager"), wxTRANSLATE("Opens the plugin manager"), K::Normal, false,
       {Menu(P::ToolsMenu, 3)},
       [](VexdralFrame& f, E&) { f.OnPluginManager(); }, R::Always},
      {ID_VEHICLE_MANAGER, wxTRANSLATE("&Vehicle Manager"), wxTRANSLATE("Opens the vehicle manager"), K::Normal, false,
       {Menu(P::FileMenu, 0),
        Menu(P::ToolsMenu, 4),
        Tool(P::MainToolbar, 3, wxTRANSLATE("Vehicle Manager"), wxTRANSLATE("Vehicle Manager"), "images/car_compact_orange_24x24.png", true),
        Tool(P::FullScreenToolbar, 3, wxTRANSLATE("Vehicle Manager"), wxTRANSLATE("Vehicle Manager"), "images/car_compact_orange_16x16.png", true)},
       [](VexdralFrame& f, E&) { if (f.m_vehicleManager) f.m_vehicleManager->ShowVehicleManagerDialog(true); }, R::Always},
      {ID_LOG_FILE_MANAGER, wxTRANSLATE("&Log File Manager"), wxTRANSLATE("Opens the log file manager"), K::Normal, false,
       {Menu(P::ToolsMenu, 5)},
       RunLogFileManager, R::Always},

      {ID_LANGUAGE_ENGLISH, wxTRANSLATE("&English"), wxTRANSLATE("Displays text strings using the English language"), K::Radio, true,
       {Menu(P::LanguageMenu, 0)},
       [](VexdralFrame& f, E& e) { f.OnLanguage(e.GetId()); }, R::Always, P::None, "EN"},
      {ID_LANGUAGE_GERMAN, wxTRANSLATE("&German"), wxTRANSLATE("Displays text strings using the German language"), K::Radio, false,
       {Menu(P::LanguageMenu, 1)},
       [](VexdralFrame& f, E& e) { f.OnLanguage(e.GetId()); }, R::Always, P::None, "DE"},
      {ID_LANGUAGE_PORTUGUESE, wxTRANSLATE("P&ortuguese"), wxTRANSLATE("Displays text strings using the Portuguese language"), K::Radio, false,
       {Menu(P::LanguageMenu, 2)},
       [](VexdralFrame& f, E& e) { f.OnLanguage(e.GetId()); }, R::Always, P::None, "PT"},
      {ID_LANGUAGE_DUTCH, wxTRANSLATE("&Dutch"), wxTRANSLATE("Displays text strings using the Dutch language"), K::Radio, false,
       {Menu(P::LanguageMenu, 3)},
       [](VexdralFrame& f, E& e) { f.OnLanguage(e.GetId()); }, R::Always, P::None, "NL"},
      {ID_LANGUAGE_POLISH, wxTRANSLATE("&Polish"), wxTRANSLATE("Displays text strings using the Polish language"), K::Radio, false,
       {Menu(P::LanguageMenu, 4)},
       [](VexdralFrame& f, E& e) { f.OnLanguage(e.GetId()); }, R::Always, P::None, "PL"},
      {ID_LANGUAGE_ITALIAN, wxTRANSLATE("&Italian"), wxTRANSLATE("Displays text strings using the Italian language"), K::Radio, false,
       {Menu(P::LanguageMenu, 5)},
       [](VexdralFrame& f, E& e) { f.OnLanguage(e.GetId()); }, R::Always, P::None, "IT"},
      {ID_LANGUAGE_SPANISH, wxTRANSLATE("&Spanish"), wxTRANSLATE("Displays text strings using the Spanish language"), K::Radio, false,
       {Menu(P::LanguageMenu, 6)},
       [](VexdralFrame& f, E& e) { f.OnLanguage(e.GetId()); }, R::Always, P::None, "ES"},
      {ID_LANGUAGE_GREEK, wxTRANSLATE("Gree&k"), wxTRANSLATE("Displays text strings using the Greek language"), K::Radio, false,
       {Menu(P::LanguageMenu, 7)},
       [](VexdralFrame& f, E& e) { f.OnLanguage(e.GetId()); }, R::Always, P::None, "EL"},
      {ID_LANGUAGE_SWEDISH, wxTRANSLATE("S&wedish"), wxTRANSLATE("Displays text strings using the Swedish language"), K::Radio, false,
       {Menu(P::LanguageMenu, 8)},
       [](VexdralFrame& f, E& e) { f.OnLanguage(e.GetId()); }, R::Always, P::None, "SV"},

      {ID_HELP_CONTENTS, wxTRANSLATE("Help\tF1"), wxTRANSLATE("Opens the product documentation"), K::Normal, false,
       {Menu(P::HelpMenu, 0)},
       [](VexdralFrame& f, E&) { if (f.m_productHelp) f.m_productHelp->DisplayContents(); }, R::Always},
      {ID_SCRIPT_API_REFERENCE, wxTRANSLATE("Script API Reference"), wxTRANSLATE("Opens the Javascript API documentation"), K::Normal, false,
       {Menu(P::HelpMenu, 1)},
       [](VexdralFrame& f, E&) { if (f.m_scriptApiHelp) f.m_scriptApiHelp->DisplayContents(); }, R::Always},
      {ID_ONLINE_SUPPORT, wxTRANSLATE("Online Support"), wxTRANSLATE("Launches your web browser and connects you to the product website"), K::Normal, false,
       {Menu(P::HelpMenu, 2)},
       [](VexdralFrame&, E&) { OpenWebLink(GetHelpContentsAddress()); }, R::Always},
      {ID_CLEAR_CONSOLE, wxTRANSLATE("&Clear Console Text"), wxTRANSLATE("Clears out the contents of the console window"), K::Normal, false,
       {Menu(P::HelpMenu, 3, true)},
       [](VexdralFrame& f, E&) { f.ClearConsole(); }, R::Always},
      {ID_ABOUT, wxTRANSLATE("&About..."), wxTRANSLATE("Displays program information, version number, and copyright"), K::Normal, false,
       {Menu(P::HelpMenu, 5, true),
        Tool(P::MainToolbar, 7, wxTRANSLATE("About"), wxTRANSLATE("About"), "images/about.png", true)},
       [](VexdralFrame& f, E&) { f.OnAbout(); }, R::Always},
      {ID_DEBUG_OPTIONS_MENU, wxTRANSLATE("&Debug Options"), "", K::Submenu, false,
       {Menu(P::HelpMenu, 4)},
       nullptr, R::Always, P::DebugOptionsMenu},

      {ID_DEBUG_OFF, wxTRANSLATE("Debugging &Off"), wxTRANSLATE("Turns all debugging off"), K::Radio, false,
       {Menu(P::DebugOptionsMenu, 0)},
       [](VexdralFrame&, E&) { SetDebugLevelOff(); }, R::Always},
      {ID_DEBUG_LEVEL_1, wxTRANSLATE("Debug Level &1 (Info)"), wxTRANSLATE("Sets the debug level to 1"), K::Radio, true,
       {Menu(P::DebugOptionsMenu, 1)},
       [](VexdralFrame&, E&) { SetDebugLevel1(); }, R::Always},
      {ID_DEBUG_LEVEL_3, wxTRANSLATE("Debug Level &3"), wxTRANSLATE("Sets the debug level to 3"), K::Radio, false,
       {Menu(P::DebugOptionsMenu, 2)},
       [](VexdralFrame&, E&) { SetDebugLevel3(); }, R::Always},
      {ID_DEBUG_LEVEL_5, wxTRANSLATE("Debug Level &5 (OBD-II)"), wxTRANSLATE("Sets the debug level to 5"), K::Radio, false,
       {Menu(P::DebugOptionsMenu, 3)},
       [](VexdralFrame&, E&) { SetDebugLevel5(); }, R::Always},
      {ID_DEBUG_LEVEL_7, wxTRANSLATE("Debug Level &7 (Interface)"), wxTRANSLATE("Sets the debug level to 7"), K::Radio, false,
       {Menu(P::DebugOptionsMenu, 4)},
       [](VexdralFrame&, E&) { SetDebugLevel7(); }, R::Always},
      {ID_DEBUG_LEVEL_9, wxTRANSLATE("Debug Level &9 (Data Port)"), wxTRANSLATE("Sets the debug level to 9"), K::Radio, false,
       {Menu(P::DebugOptionsMenu, 5)},
       [](VexdralFrame&, E&) { SetDebugLevel9(); }, R::Always},
      {ID_ENABLE_DEBUG_TRACING, wxTRANSLATE("Enable Debug &Tracing"), wxTRANSLATE("Toggles debug tracing on and off"), K::Check, false,
       {Menu(P::DebugOptionsMenu, 6, true)},
       [](VexdralFrame&, E& e) { EnableDebugTracing(e.IsChecked()); }, R::Always},
      {ID_PROFILE_WINDOW, wxTRANSLATE("&Profile Window"), wxTRANSLATE("Shows or hides the profile window"), K::Check, false,
       {Menu(P::DebugOptionsMenu, 7, true)},
       [](VexdralFrame& f, E&) { f.m_profileWindow->Show(!f.m_profileWindow->IsShown()); }, R::ProfileShown},
      {ID_START_SEQUENTIAL_WRITING, wxTRANSLATE("Start Sequential Writing"), "", K::Normal, false,
       {Menu(P::DebugOptionsMenu, 8, true)},
       [](VexdralFrame& f, E&) { f.OnStartSequentialWriting(); }, R::Always},
      {ID_SAVE_TECH_LOG, wxTRANSLATE("&Save Tech Log"), wxTRANSLATE("Saves a technical report file that can be sent to support"), K::Normal, false,
       {Menu(P::DebugOptionsMenu, 9, true)},
       [](VexdralFrame& f, E&) { f.OnSaveTechLog(); }, R::Always},
  };
  return rows;
}

// Walks the table and returns the first row with this id, so a second row with the same id would
// never be found. An unknown id gives null, which callers must test. The pointer refers into the
// static table and needs no release.
const CommandRow* VexdralFrame::FindCommandRow(int id) {
  for (const CommandRow& row : GetCommandRows())
    if (row.id == id) return &row;
  return nullptr;
}

// Ties the table to the frame's events. Toolbar tools send the same event type as menu items in
// wxWidgets, so one binding per id serves the menu entry and the tools on both toolbars. The bound
// methods are the same for all rows and find their row again by the event's id.
void VexdralFrame::BindCommands() {
  for (const CommandRow& row : GetCommandRows()) {
    // Submenu rows stop here. OnCommand calls run without testing it, so a row without a handler
    // must not be bound.
    if (!row.run) continue;
    Bind(wxEVT_MENU, &VexdralFrame::OnCommand, this, row.id);
    // Rows under Always get no update handler, so nothing in this class changes their state while
    // the program idles. A command that has to be greyed or ticked by state therefore needs
    // another rule, not just a case in the switch.
    if (row.rule != CommandRule::Always) Bind(wxEVT_UPDATE_UI, &VexdralFrame::OnUpdateCommand, this, row.id);
  }
}

// Hands the event on to the row's handler, because some need more than the click: the language
// rows read its id, debug tracing reads whether the item is checked, and the playback commands
// pass it to their controller. The event is not skipped, so handling ends here.
void VexdralFrame::OnCommand(wxCommandEvent& event) {
  if (const CommandRow* row = FindCommandRow(event.GetId())) row->run(*this, event);
}

// Asks the AUI manager, not the window, since TogglePane and OnFullScreen change the pane's entry
// there. Both the toggles' check marks and the real layout thus follow one state.
bool VexdralFrame::IsPaneShown(wxWindow* window) { return m_auiManager.GetPane(window).IsShown(); }

// Turns a row's rule into the state of its menu item and tools. wxWidgets sends these events again
// and again in idle time, so whatever a rule calls must be quick and must not change anything or
// open a window.
void VexdralFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
  const CommandRow* row = FindCommandRow(event.GetId());
  if (!row) return;
  // Only check rows need this step. It comes before the switch, so the check state that a rule
  // sets through the event is the last word.
  if (row->kind == CommandKind::Check) AdoptShownMenuCheck(GetMenuBar(), row->id);
  using R = CommandRule;
  // There is no default branch: a rule added to the enumeration without a case here would leave
  // its commands in whatever state they were in.
  switch (row->rule) {
    case R::Always: break;
    // Greys out Save while the document has no changes. Save As runs under Always, so an unchanged
    // configuration can still be written under another name.
    case R::Modified: event.Enable(m_configurationDocument->IsModified()); break;
    // The same test that OnPrint and OnPrintPreview make again when they run. Switching tabs
    // changes the answer at the next update event, with no call needed from the notebook.
    case R::CanPrint: event.Enable(CanWindowPrint(GetNotebook()->GetCurrentPage())); break;
    // The rules ending in Shown, and FullScreen, set only the check mark and leave the command
    // enabled, so the user can always toggle back.
    case R::ToolbarShown: event.Check(IsPaneShown(m_toolBar)); break;
    case R::DataPanelShown: event.Check(IsPaneShown(m_dataControlPanel)); break;
    case R::StatusBarShown: event.Check(m_statusBar->IsShown()); break;
    case R::FullScreen: event.Check(IsFullScreen()); break;
    // This rule and Connected are exact opposites, so of Connect and Disconnect one is enabled and
    // the other grey at each update.
    case R::NotConnected: event.Enable(!Obd2Thread::IsConnected()); break;
    case R::Connected: event.Enable(Obd2Thread::IsConnected()); break;
    // Blocks the data import and the script editor during a logging session. An open connection
    // alone does not block them, and neither does having none.
    case R::NotLogging: event.Enable(!Obd2Thread::IsLoggingActive()); break;
    case R::ProfileShown: event.Check(m_profileWindow->IsShown()); break;
    // Twelve rows share this rule, so it cannot decide by itself: the controller gets the event
    // and has to tell the commands apart by its id.
    case R::LoggingRules: GetPlaybackController().OnUpdateLoggingCommand(event); break;
    case R::Bookmark: GetPlaybackController().OnUpdateAddBookmark(event); break;
  }
}

// Starts an empty configuration, then brings the stored start-up file and the child windows in
// line with it. The refresh comes last, after the document has been replaced, or the windows would
// draw the old contents.
void VexdralFrame::OnNewConfiguration() {
  m_configurationDocument->New();
  // Cleared whatever the user answered: start-up reopens no file.
  GetAppSettings()->SetDefaultConfigFile(wxString());
  // OnOpenConfiguration ends with the same call. Any other way of replacing the document needs it
  // too, because nothing else here tells the child frames.
  RefreshAllChildFrames(false);
}

void VexdralFrame::OnOpenConfiguration() {
  // The last argument separates opening from saving: false here, true where the technical report
  // asks for a file to write.
  const wxString path = AskFileKindPath(this, FileKind::Configuration, _("Open Configuration"), false);
  // An empty path means that the user cancelled. Leaving now keeps both the current document and
  // the stored start-up file as they were.
  if (path.empty()) return;
  m_configurationDocument->Open(path);
  // Remembers this file as the one to reopen at start-up, the setting that OnNewConfiguration
  // clears.
  GetAppSettings()->SetDefaultConfigFile(path);
  RefreshAllChildFrames(false);
}

void VexdralFrame::OnPageSetup() {
  // The dialog works on its own copy of the data it is given, so the result has to be copied back
  // into m_pageSetupData afterwards. OnPrint and OnPrintPreview start from that member, which is
  // how paper and margins chosen here reach the next job.
  wxPageSetupDialog dialog(this, m_pageSetupData.get());
  dialog.ShowModal();
  *m_pageSetupData = dialog.GetPageSetupDialogData();
}

// Returns whether printing may go on. Only a classic dashboard tab has options to ask for; for
// other tabs the answer is true without a dialog, and false comes only from a dialog not closed
// with OK. Both print handlers call it before they create a printout.
bool VexdralFrame::AskDashboardPrintOptions(wxWindow* tab) {
  if (::GetDashboardTabType(tab) != DASHBOARD_TAB_CLASSIC) return true;
  DialogRequest request(DialogKind::DashPrintOptions);
  request.parent = this;
  request.id = 10361;
  request.title = _("Dashboard Print Options");
  request.size = wxSize(400, 300);
  request.style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
  // Tells the dialog which dashboard its options are for. This field is the reason for building
  // the request by hand, as RunModal has no argument for it.
  request.subject = tab;
  return RunDialog(request).code == wxID_OK;
}

// Shows the current tab in a preview frame from which it can also be printed. Until the preview
// object exists each early return frees what was made so far; after that, ownership moves first to
// the preview and then to its frame.
void VexdralFrame::OnPrintPreview() {
  wxWindow* tab = GetNotebook()->GetCurrentPage();
  // The enable rule is only refreshed now and then, so the tab is tested again at the moment of
  // use. The order matters: the options dialog opens only for a tab that can print.
  if (!CanWindowPrint(tab) || !AskDashboardPrintOptions(tab)) return;
  // A copy made for this job. What is changed in it below does not flow back into the stored page
  // setup.
  wxPrintDialogData printData(m_pageSetupData->GetPrintData());
  std::unique_ptr<wxPrintout> shown(CreateWindowPrintout(tab));
  // wxPrintPreview wants two separate printouts: one draws the pages on screen, the other serves
  // the preview's Print button. They cannot be the same object, since the preview deletes both.
  std::unique_ptr<wxPrintout> printed(CreateWindowPrintout(tab));
  if (!shown || !printed) return;
  // Has to run before the preview is made, because wxPrintPreview copies the print data in its
  // constructor and later changes to this local would not reach it. That copy is also why the
  // local may go out of scope while the preview stays open.
  StartPrintToFileInKindFolder(printData.GetPrintData(), printed->GetTitle());
  // The preview owns both printouts from here.
  auto* preview = new wxPrintPreview(shown.release(), printed.release(), &printData);
  if (!preview->IsOk()) {
    // Deleting the preview also deletes the two printouts released to it, so they must not be
    // freed again here.
    delete preview;
    wxMessageBox(_("The print preview could not be created."), _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
    return;
  }
  // From here the frame owns the preview and destroys it, and itself, when the user closes it.
  // That is why neither is kept in a member or deleted in this method.
  auto* frame = new wxPreviewFrame(preview, this, wxString::Format(_("%s Print Preview"), GetApplicationTitle()),
                                   wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame");
  frame->Centre(wxBOTH);
  frame->Maximize(true);
  // Builds the canvas and the control bar of the frame. wxWidgets requires this call before the
  // frame is shown.
  frame->Initialize();
  frame->Show(true);
}

// Prints the current tab after the same checks as the preview, but with a single printout, and
// sends it either to the print sink or to the system's printer dialog.
void VexdralFrame::OnPrint() {
  wxWindow* tab = GetNotebook()->GetCurrentPage();
  if (!CanWindowPrint(tab) || !AskDashboardPrintOptions(tab)) return;
  // Stays owned here to the end: wxPrinter and the sink only borrow the printout, unlike the
  // preview, which takes it over.
  std::unique_ptr<wxPrintout> printout(CreateWindowPrintout(tab));
  if (!printout) return;
  wxPrintDialogData printData(m_pageSetupData->GetPrintData());
  StartPrintToFileInKindFolder(printData.GetPrintData(), printout->GetTitle());
  // A sink, when set, replaces the printer altogether. It gets the printout and the prepared print
  // data, and the return keeps the job from going to wxPrinter as well.
  if (m_printSink) {
    m_printSink(*printout, printData.GetPrintData());
    return;
  }
  wxPrinter printer(&printData);
  // The last argument asks for the print dialog first, so the user can still pick a printer or
  // cancel.
  printer.Print(this, printout.get(), true);
}

void VexdralFrame::OnPreferences() {
  // The dialog gets the settings by reference and its return code is not read, so storing and
  // applying changes is the dialog's own work.
  PreferencesDialog dialog(this, *GetAppSettings(), 10000, _("Preferences"));
  dialog.ShowModal();
}

void VexdralFrame::TogglePane(wxWindow* window) {
  // This must be a reference. GetPane returns the manager's own entry, and a copy would be changed
  // without any effect on the layout.
  wxAuiPaneInfo& pane = m_auiManager.GetPane(window);
  pane.Show(!pane.IsShown());
  // Show only sets a flag; the window appears or vanishes when the manager lays out again. For a
  // shown toolbar the flag turns to hidden, this call removes it, and the next update event
  // unticks the menu item through IsPaneShown.
  m_auiManager.Update();
}

void VexdralFrame::OnToggleStatusBar() {
  // The status bar is shown and hidden directly, as a window and not as an AUI pane, so TogglePane
  // does not fit it.
  m_statusBar->Show(!m_statusBar->IsShown());
  // Makes the frame lay itself out again. Without it the hidden bar's strip would stay empty, or a
  // bar shown again would have no room. Refresh and Update then repaint at once instead of at the
  // next idle moment.
  SendSizeEvent();
  Refresh();
  Update();
}

// Lets the user jump to any tab of the docked notebooks. It lists their pages, sets the
// preselection from the page that has the focus, runs the switcher and then activates the chosen
// page in the notebook that holds it.
void VexdralFrame::OnSwitchWindow() {
  PaneSwitcherItems items;
  items.SetRowCount(12);
  items.AddGroup(_("Tab Windows"), "pages");
  std::vector<wxAuiNotebook*> notebooks;
  wxAuiPaneInfoArray& panes = m_auiManager.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) {
    auto* notebook = dynamic_cast<wxAuiNotebook*>(panes[i].window);
    // Passes over panes that hold something other than a notebook, and a notebook already
    // collected, whose pages would otherwise be listed twice.
    if (!notebook || std::find(notebooks.begin(), notebooks.end(), notebook) != notebooks.end()) continue;
    notebooks.push_back(notebook);
    for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
      wxWindow* window = notebook->GetPage(page);
      // The item's id is the page's index within its own notebook, so it is not unique: with two
      // notebooks there are two items with id 0. The window pointer is what identifies the page,
      // both for finding the focus and for finding the right notebook later.
      items.AddItem(notebook->GetPageText(page), window->GetName(), int(page), notebook->GetPageBitmap(page), window);
    }
  }
  // Read before the dialog exists, as the dialog would take the focus. The focus mostly sits on a
  // control deep inside a page, so the loop climbs from parent to parent until it meets a listed
  // window; it ends with null if the focus lies outside every page.
  wxWindow* focus = wxWindow::FindFocus();
  while (focus && items.FindItem(focus) < 0) focus = focus->GetParent();
  items.PreselectAfter(focus);

  PaneSwitcherDialog dialog(items, wxTheApp->GetTopWindow(), wxID_ANY, _("Pane Switcher"));
  // The choice is read back from items once the dialog has closed. The test for a negative
  // selection protects the next line, where -1 cast to size_t would become a huge index.
  if (dialog.ShowModal() != wxID_OK || items.GetSelection() < 0) return;
  const PaneSwitcherItem& chosen = items.GetItems()[size_t(items.GetSelection())];
  // Climbs from the chosen page to the nearest notebook around it. This is how the index in id is
  // matched with the notebook it was counted in.
  for (wxWindow* parent = chosen.window ? chosen.window->GetParent() : nullptr; parent; parent = parent->GetParent()) {
    if (auto* notebook = dynamic_cast<wxAuiNotebook*>(parent)) {
      // Select first, then focus: a page behind another tab is hidden and could not take the
      // focus. The index dates from when the list was built, so it relies on no tab being added,
      // closed or moved while the dialog is open.
      notebook->SetSelection(size_t(chosen.id));
      chosen.window->SetFocus();
      return;
    }
  }
}

// One command for both directions, decided by the frame's present state. It swaps the main toolbar
// and the data panel for the full-screen toolbar, and back.
void VexdralFrame::OnFullScreen() {
  if (IsFullScreen()) {
    ShowFullScreen(false, wxFULLSCREEN_ALL);
    // Leaving full screen ends in one fixed layout, with the main toolbar and the data panel shown
    // and the full-screen toolbar hidden. What was shown before entering is not stored anywhere in
    // this method.
    m_auiManager.GetPane(m_toolBar).Show();
    m_auiManager.GetPane(m_dataControlPanel).Show();
    m_auiManager.GetPane(m_fullScreenToolBar).Hide();
    m_auiManager.Update();
    return;
  }
  // The flag hides the menu bar along with the frame's caption and border. The commands needed in
  // this mode therefore have places of their own in the full-screen toolbar, among them Full
  // Screen itself as the way back.
  ShowFullScreen(true, wxFULLSCREEN_ALL);
  // These two are AUI panes, which wxWidgets does not hide by itself in full screen, so they are
  // hidden by hand.
  m_auiManager.GetPane(m_toolBar).Hide();
  m_auiManager.GetPane(m_dataControlPanel).Hide();
  m_auiManager.Update();
  // Takes the width of the display the frame is on, so that with several monitors the toolbar
  // spans the right one. GetFromWindow gives wxNOT_FOUND, which is -1, when the frame lies on no
  // display; display 0 is used then, as -1 is no valid index. On a display 1920 pixels wide the
  // toolbar asks for 1920.
  const int displayWidth = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND
                                         ? 0u
                                         : unsigned(wxDisplay::GetFromWindow(this)))
                               .GetGeometry()
                               .GetWidth();
  // Sized from what its tools and slider need: the toolbar has been hidden,
  // so its current size says nothing.
  const int height = m_fullScreenToolBar->GetBestSize().GetHeight();
  // The minimum fixes only the height, so the bar cannot be squeezed flat when space is short; -1
  // leaves its width free to shrink.
  m_auiManager.GetPane(m_fullScreenToolBar).BestSize(displayWidth, height).MinSize(wxSize(-1, height)).Show();
  // A second layout pass is needed, because the toolbar's size and visibility were set after the
  // first one.
  m_auiManager.Update();
}

// Runs the Connect dialog and acts on the button that closed it. Only OK asks for a connection;
// the other choices lead to the settings or the vehicles, and anything else leaves things as they
// are.
void VexdralFrame::OnConnect() {
  DialogRequest request(DialogKind::Connect);
  request.parent = this;
  request.title = _("Connect...");
  request.style = wxCAPTION | wxSYSTEM_MENU;
  const DialogResult result = RunDialog(request);
  switch (result.code) {
    case wxID_OK:
      // The dialog's flag becomes auxInputsOnly. The request is only posted, so the connection is
      // not yet open when this handler returns.
      PostOpenConnection(result.flag);
      break;
    case ID_ADJUST_SETTINGS:
      // Shows the connection window and ends there. The user has to give the Connect command again
      // after changing the settings.
      ShowChildFrame(GetToolWindow(ToolWindowKind::ConnectionInfo));
      break;
    case ID_CHANGE_VEHICLE:
      ProcessCommand(ID_VEHICLE_MANAGER);
      // Brings the Connect dialog back once the vehicle manager's command has returned. The call
      // is nested in this one, so each further change of vehicle goes one level deeper, and all
      // levels unwind when the last dialog ends with another choice.
      ProcessCommand(ID_CONNECT);
      break;
    default:
      break;
  }
}

// Adds the current vehicle's default diagnostic system to the request. With no vehicle manager, or
// no current vehicle, the system stays empty and the request is posted all the same.
void VexdralFrame::PostOpenConnection(bool auxInputsOnly) {
  YString system;
  if (m_vehicleManager) {
    const int32_t key = m_vehicleManager->GetCurrentVehicleKey();
    // A negative key means that no vehicle is current. The test must come before the cast, as -1
    // would turn into 4294967295 and be looked up as a real key.
    if (key >= 0) m_vehicleManager->GetDatabase().GetDefaultDiagnosticSystem(uint32_t(key), system);
  }
  Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(system, auxInputsOnly));
}

// Tells a caller whether an operation on the vehicle may start now. Connected and idle gives true;
// connected but logging gives an error message and false. Without a connection the user is asked
// first, and refusing gives false.
bool VexdralFrame::CheckConnectionForOperation(bool proceedAfterConnect) {
  if (Obd2Thread::IsConnected()) {
    if (!Obd2Thread::IsLoggingActive()) return true;
    wxMessageBox(_("You cannot perform this operation while data logging is active!"), _("Error"),
                 wxOK | wxICON_ERROR | wxCENTRE, this);
    return false;
  }
  if (RunModal(DialogKind::ConnectionRequired, this, 10391, _("Connection Required"),
               wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL)
          .code != wxID_OK)
    return false;
  ProcessCommand(ID_CONNECT);
  // This is the caller's own choice, not the outcome of connecting. Connect only posts its request
  // and the user may cancel its dialog, so a caller that passes true must cope with a connection
  // that is not there yet.
  return proceedAfterConnect;
}

// Offers the next step when there is a connection but no data to look at: choosing PIDs,
// monitoring or recording. Closing the dialog any other way does nothing.
void VexdralFrame::ShowDataViewPrompt() {
  // Without a connection the offers could not be carried out, and during logging they are not
  // needed.
  if (!Obd2Thread::IsConnected() || Obd2Thread::IsLoggingActive()) return;
  auto* dataView = dynamic_cast<DataViewWindow*>(GetToolWindow(ToolWindowKind::DataView));
  // Value rows already in the data view make the prompt pointless. If there is no data view
  // window, or it is of another type, the cast gives null and the prompt is shown.
  if (dataView && dataView->HasValueRows()) return;
  switch (RunModal(DialogKind::DataViewPrompt, this, 10387, _("Data View"),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
              .code) {
    case ID_SELECT_PIDS:
      ShowChildFrame(GetToolWindow(ToolWindowKind::PidConfig));
      break;
    case ID_MONITOR_DATA:
      // Uses the id of the Logging menu's command, so monitoring started here takes the same path
      // as from the menu; recording below does likewise.
      RunCommand(ID_MONITOR);
      break;
    case ID_RECORD_DATA:
      RunCommand(ID_RECORD);
      break;
    default:
      break;
  }
}

// Every command opens a new calculator of its own and returns.
void VexdralFrame::OnCalculator() {
  // Unlike the dialogs above, this is a request for a window, which stays open beside the main one
  // after the command has ended.
  WindowRequest request(WindowKind::Calculator);
  request.parent = this;
  request.id = 28000;
  request.title = wxString::Format(_("%s Calculator"), GetProductTitle());
  request.size = wxSize(400, 300);
  // wxFRAME_FLOAT_ON_PARENT keeps the calculator above the main window and requires a parent, so
  // the parent set above must not be dropped. wxFRAME_TOOL_WINDOW gives it a small caption and
  // keeps it off the taskbar.
  request.style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;
  OpenWindow(request);
}

// One designer at most: a second command brings the open one forward.
void VexdralFrame::OnVortyxEditor() {
  // Only the kind is given; parent, title, size and style keep the request's defaults.
  WindowRequest request(WindowKind::DashboardDesigner);
  OpenWindow(request);
}

void VexdralFrame::OnScriptEditor() {
  // The result is not needed. The command's rule, NotLogging, keeps the list from being opened
  // from the menu while a session runs.
  RunModal(DialogKind::ScriptList, this, 10346, _("Script List"), wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

void VexdralFrame::OnPluginManager() {
  RunModal(DialogKind::PluginManager, this, 10097, _("Plugin Manager"), wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
}

// Serves all the language rows, which differ only in id and code: the German item's id leads to
// its row and so to "DE". A new language needs just a row with its code, and no change here.
void VexdralFrame::OnLanguage(int id) {
  const CommandRow* row = FindCommandRow(id);
  // Both the row and its code may be null, and a string must not be built from a null pointer, so
  // either case ends in an empty code.
  const wxString code = row && row->languageCode ? row->languageCode : "";
  // Stores the choice for later starts before the running program switches. The setting is thus
  // written even if the application object is not a VexdralApp and the switch below is passed
  // over.
  GetAppSettings()->SetLocale(code);
  if (auto* app = dynamic_cast<VexdralApp*>(wxTheApp)) app->SetLanguage(code);
  // Comes after the switch, so the notice's texts are looked up with the new language set. Windows
  // already open keep the strings they were built with, which is why it asks for a restart.
  ShowLanguageChangeNotice();
}

void VexdralFrame::ShowLanguageChangeNotice() {
  wxMessageBox(_("You have just changed the language. You will need to restart this application for this change "
                 "to fully take effect."),
               _("Language Change"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
}

// Asks where to write a technical report, offering a name made from the vehicle manager. Returns
// an empty path when the user cancels, which both callers test before they write anything.
wxString VexdralFrame::AskTechnicalReportPath() {
  return AskFileKindPath(this, FileKind::TechnicalReport, _("Save Technical Report"), true,
                         VehicleFileName(m_vehicleManager.get()));
}

void VexdralFrame::OnStartSequentialWriting() {
  const wxString path = AskTechnicalReportPath();
  auto* app = dynamic_cast<VexdralApp*>(wxTheApp);
  // Nothing starts after a cancelled dialog, or when the running application object is not a
  // VexdralApp. The writing itself belongs to the application, so it does not depend on this
  // handler staying alive.
  if (app && !path.empty()) app->StartSequentialWriting(path);
}

void VexdralFrame::OnSaveTechLog() {
  const wxString path = AskTechnicalReportPath();
  auto* app = dynamic_cast<VexdralApp*>(wxTheApp);
  // Writes one report to the chosen file, where sequential writing above hands the path to the
  // application to start with.
  if (app && !path.empty()) app->SaveTechReport(path, false);
}

void VexdralFrame::OnAbout() {
  // Lives on the stack, which is fine for a modal dialog: ShowModal returns only after it is
  // closed, and the dialog is destroyed as the method ends.
  AboutDialog dialog(this, wxID_ANY, _("About..."), wxDefaultPosition, wxSize(400, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  dialog.ShowModal();
}
