// The main window's command rows: every command of the menus and toolbars
// with its texts, places, handler and enable rule.
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/toolbar.h>

#include "app/base/AppIdentity.h"
#include "app/base/WebLink.h"
#include "app/config/ConfigurationHost.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/MainCommands.h"
#include "app/shell/MainWindowInterfaces.h"
#include "app/shell/PlaybackController.h"
#include "app/toolwindows/ShellContext.h"
#include "app/status/DebugLog.h"
#include "app/status/ProfileWindow.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/VehicleManagerInterface.h"

namespace {

// Base style of three log dialogs: Log File Manager takes it as it is, Log File Export adds
// wxMAXIMIZE_BOX and Log File Properties adds wxCLIP_CHILDREN, so a bit changed here changes all
// three. The resize border has to stay for the export's maximize box, which GTK ignores on a
// window that cannot be resized. Import Data does not use this value; it passes
// wxDEFAULT_DIALOG_STYLE.
const long kLogDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

// A command's place in a menu, with the row's texts.
CommandPlacement Menu(CommandPlace place, int position, bool separatorBefore = false) {
  // Fills only the first three fields; label, tip, image and help keep their defaults. The row's
  // label is written for menus: in "&Monitor\tF2" the ampersand marks the mnemonic and the part
  // after the tab is the shortcut. The position counts from 0 within one place and need not follow
  // the order of the rows: Data Control Panel is listed before Status Bar but has position 2 in
  // the View menu against 1. A command may have several menu places, as Vehicle Manager has with
  // File 0 and Tools 4.
  return {place, position, separatorBefore};
}

// A command's place in a toolbar, with its own label, tip and image, and
// its own long help where it differs from the row's help.
CommandPlacement Tool(CommandPlace place, int position, const char* label, const char* shortHelp, const char* bitmap,
                      bool separatorBefore = false, const char* help = nullptr) {
  // The separator flag comes third in the placement but after the image in the parameters, so most
  // calls can leave it out. A tool with its own long help must therefore write the flag as well,
  // as Record does with false before its help text. Label, tip and image are neighbours of the
  // same type, so two of them swapped would still compile. Where a tip names the shortcut, as in
  // "Monitor (F2)", it repeats the key from the row's menu label, and a changed key has to be
  // changed in both.
  return {place, position, separatorBefore, label, shortHelp, bitmap, help};
}

// A command's place in the data control panel, with the texts and image it
// has on the full-screen toolbar.
CommandPlacement PanelTool(int position, bool separatorBefore = false) {
  // Usable only in a row that also has a full-screen toolbar place, since that is where the texts
  // and image come from. Move to Start, for example, gets panel position 0 here and takes its tip
  // "Move to Start (Alt+Home)" and its image from toolbar position 7. Add Bookmark, Export and
  // Properties have no place on that toolbar, so they enter the panel through Tool with texts of
  // their own.
  CommandPlacement placement{CommandPlace::DataControlPanel, position, separatorBefore};
  // Set by name after the braces because the label, tip, image and help fields lie between the
  // first three fields and this one; they stay at their defaults. A text or image edited in the
  // toolbar entry thus applies to the panel too, without a second copy to keep in step.
  placement.textsOf = CommandPlace::FullScreenToolbar;
  // The separator is not borrowed: Move to Start has one before it on the full-screen toolbar but
  // none in the panel, where it comes first, while New Log File asks for one in both places.
  return placement;
}

}  // namespace

// Builds the table on the first call and returns the same const vector from then on, so a
// reference to it stays good until static objects are destroyed at exit. The rows can outlive the
// object that built them, so the handlers capture nothing and receive the MainCommands object and
// the event as arguments; a captured this would tie later calls to that first object. Because the
// lambdas stand inside a member function, they have the access rights of the class and can use
// members such as m_playback directly.
const std::vector<CommandRow>& MainCommands::GetCommandRows() {
  using R = CommandRule;
  using E = wxCommandEvent;
  using K = CommandKind;
  using P = CommandPlace;
  // A row gives id, label, help, kind, a flag, places, handler and enable rule, then where needed
  // the place a submenu fills and a language code. Submenu rows have a null handler, which must
  // not be called. Their last place links them to their entries: Debug Options sits at Help 4 and
  // fills DebugOptionsMenu, where Debugging Off is entry 0. The flag is true only on check and
  // radio rows, and on one row of each radio group: English and Debug Level 1. Language rows write
  // P::None for the submenu place because the code, such as "DE", comes after it.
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
       [](MainCommands& c, E&) { c.OnNewConfiguration(); }, R::Always},
      {ID_OPEN_CONFIGURATION, wxTRANSLATE("&Open Configuration\tCtrl+Alt+O"), wxTRANSLATE("Opens an existing configuration file"), K::Normal, false,
       {Menu(P::FileMenu, 2),
        Tool(P::MainToolbar, 1, wxTRANSLATE("Open Configuration"), wxTRANSLATE("Open Configuration"), "images/folder.png"),
        Tool(P::FullScreenToolbar, 1, wxTRANSLATE("Open Configuration"), wxTRANSLATE("Open Configuration"), "images/folder_small_16x16.png")},
       [](MainCommands& c, E&) { c.OnOpenConfiguration(); }, R::Always},
      {ID_SAVE_CONFIGURATION, wxTRANSLATE("&Save Configuration\tCtrl+Alt+S"), wxTRANSLATE("Saves the current configuration file"), K::Normal, false,
       {Menu(P::FileMenu, 3),
        Tool(P::MainToolbar, 2, wxTRANSLATE("Save Configuration"), wxTRANSLATE("Save Configuration"), "images/disk_blue.png"),
        Tool(P::FullScreenToolbar, 2, wxTRANSLATE("Save Configuration"), wxTRANSLATE("Save Configuration"), "images/disk_blue_16x16.png")},
       [](MainCommands& c, E&) { c.m_documents.GetConfigurationHost().RunSaveCommand(false); }, R::Modified},
      {ID_SAVE_CONFIGURATION_AS, wxTRANSLATE("Save Configuration &As..."), wxTRANSLATE("Saves the current configuration file with a new name"), K::Normal, false,
       {Menu(P::FileMenu, 4)},
       [](MainCommands& c, E&) { c.m_documents.GetConfigurationHost().RunSaveCommand(true); }, R::Always},
      {ID_PAGE_SETUP, wxTRANSLATE("Page Set&up..."), wxTRANSLATE("Changes paper, headers and footers, orientation, and margins for this document"), K::Normal, false,
       {Menu(P::FileMenu, 5, true)},
       [](MainCommands& c, E&) { c.OnPageSetup(); }, R::Always},
      {ID_PRINT_PREVIEW, wxTRANSLATE("Print Previe&w..."), wxTRANSLATE("Previews how this document will print"), K::Normal, false,
       {Menu(P::FileMenu, 6)},
       [](MainCommands& c, E&) { c.OnPrintPreview(); }, R::CanPrint},
      {ID_PRINT, wxTRANSLATE("&Print...\tCtrl+P"), wxTRANSLATE("Prints this document"), K::Normal, false,
       {Menu(P::FileMenu, 7)},
       [](MainCommands& c, E&) { c.OnPrint(); }, R::CanPrint},
      {ID_PREFERENCES, wxTRANSLATE("P&references"), wxTRANSLATE("View or change application settings"), K::Normal, false,
       {Menu(P::FileMenu, 8, true)},
       [](MainCommands& c, E&) { c.OnPreferences(); }, R::Always},
      {ID_EXIT, wxTRANSLATE("&Exit\tAlt+F4"), wxTRANSLATE("Quit the program"), K::Normal, false,
       {Menu(P::FileMenu, 9, true)},
       [](MainCommands& c, E&) { c.m_window.GetFrame().Close(false); }, R::Always},
      {ID_TOGGLE_TOOLBAR, wxTRANSLATE("&Tool Bar"), wxTRANSLATE("Shows or hides the toolbar"), K::Check, true,
       {Menu(P::ViewMenu, 0)},
       [](MainCommands& c, E&) { c.TogglePane(c.m_window.GetMainToolBar()); }, R::ToolbarShown},
      {ID_TOGGLE_DATA_CONTROL_PANEL, wxTRANSLATE("&Data Control Panel"), wxTRANSLATE("Shows or hides the data control panel"), K::Check, true,
       {Menu(P::ViewMenu, 2)},
       [](MainCommands& c, E&) { c.TogglePane(c.m_window.GetDataControlPanel()); }, R::DataPanelShown},
      {ID_TOGGLE_STATUS_BAR, wxTRANSLATE("&Status Bar"), wxTRANSLATE("Shows or hides the status bar"), K::Check, true,
       {Menu(P::ViewMenu, 1)},
       [](MainCommands& c, E&) { c.OnToggleStatusBar(); }, R::StatusBarShown},
      {ID_SWITCH_WINDOW, wxTRANSLATE("S&witch Window..."), "", K::Normal, false,
       {Menu(P::ViewMenu, 3, true)},
       [](MainCommands& c, E&) { c.OnSwitchWindow(); }, R::Always},
      {ID_FULL_SCREEN, wxTRANSLATE("&Full Screen\tShift+F11"), wxTRANSLATE("Toggles between normal and full screen mode"), K::Check, false,
       {Menu(P::ViewMenu, 4, true),
        Tool(P::MainToolbar, 6, wxTRANSLATE("Full Screen"), wxTRANSLATE("Full Screen Mode"), "images/fit_to_size.png", true),
        Tool(P::FullScreenToolbar, 6, wxTRANSLATE("Full Screen"), wxTRANSLATE("Full Screen Mode"), "images/fit_to_size_16x16.png", true)},
       [](MainCommands& c, E&) { c.OnFullScreen(); }, R::FullScreen},
      {ID_CONNECT, wxTRANSLATE("&Connect"), wxTRANSLATE("Attempts to establish an OBD-II connection with the vehicle"), K::Normal, false,
       {Menu(P::ObdiiMenu, 0),
        Tool(P::MainToolbar, 4, wxTRANSLATE("Connect"), wxTRANSLATE("Connect"), "images/connect_24.png", true),
        Tool(P::FullScreenToolbar, 4, wxTRANSLATE("Connect"), wxTRANSLATE("Connect"), "images/connect_16.png", true)},
       [](MainCommands& c, E&) { c.OnConnect(); }, R::NotConnected},
      {ID_DISCONNECT, wxTRANSLATE("&Disconnect"), wxTRANSLATE("Disconnects the OBD-II connection from the vehicle"), K::Normal, false,
       {Menu(P::ObdiiMenu, 1),
        Tool(P::MainToolbar, 5, wxTRANSLATE("Disconnect"), wxTRANSLATE("Disconnect"), "images/disconnect_24.png"),
        Tool(P::FullScreenToolbar, 5, wxTRANSLATE("Disconnect"), wxTRANSLATE("Disconnect"), "images/disconnect_16.png")},
       [](MainCommands& c, E&) { if (c.m_shell.IsConnected()) c.m_shell.PostCommand(ObdCmdCloseConnectionEvent()); }, R::Connected},

      {ID_MOVE_TO_START, wxTRANSLATE("Move to Start\tAlt+Home"), wxTRANSLATE("Move to the start of the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 0),
        Tool(P::FullScreenToolbar, 7, wxTRANSLATE("Move to Start"), wxTRANSLATE("Move to Start (Alt+Home)"), "images/media_beginning.png", true),
        PanelTool(0)},
       [](MainCommands& c, E& e) { c.m_playback.OnMoveFrame(e, wxTRANSLATE("Moving to first frame of log file.")); }, R::LoggingRules},
      {ID_MOVE_BACKWARD_MULTIPLE_FRAMES, wxTRANSLATE("Move Backward Multiple Frames\tAlt+PgUp"), wxTRANSLATE("Move backward multiple frames in the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 1),
        Tool(P::FullScreenToolbar, 8, wxTRANSLATE("Move Backward Multiple Frames"), wxTRANSLATE("Move Backward Multiple Frames (Alt+PgUp)"), "images/media_rewind.png"),
        PanelTool(1)},
       [](MainCommands& c, E& e) { c.m_playback.OnMoveFrame(e, wxTRANSLATE("Moving backward multiple frames.")); }, R::LoggingRules},
      {ID_MOVE_TO_PREVIOUS_FRAME, wxTRANSLATE("Move to Previous Frame\tAlt+Left"), wxTRANSLATE("Move to the previous frame in the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 2),
        Tool(P::FullScreenToolbar, 9, wxTRANSLATE("Move to Previous Frame"), wxTRANSLATE("Move to Previous Frame (Alt+Left)"), "images/media_step_back.png"),
        PanelTool(2)},
       [](MainCommands& c, E& e) { c.m_playback.OnMoveFrame(e, wxTRANSLATE("Moving to previous frame.")); }, R::LoggingRules},
      {ID_MONITOR, wxTRANSLATE("&Monitor\tF2"), wxTRANSLATE("Starts monitoring real-time data"), K::Check, false,
       {Menu(P::LoggingMenu, 3),
        Tool(P::FullScreenToolbar, 10, wxTRANSLATE("Monitor"), wxTRANSLATE("Monitor (F2)"), "images/bullet_ball_green.png"),
        PanelTool(3)},
       [](MainCommands& c, E& e) { c.m_playback.OnMonitor(e); }, R::LoggingRules},
      {ID_RECORD, wxTRANSLATE("&Record\tF3"), wxTRANSLATE("Starts recording real-time data to the end of the log file"), K::Check, false,
       {Menu(P::LoggingMenu, 4),
        Tool(P::FullScreenToolbar, 11, wxTRANSLATE("Record"), wxTRANSLATE("Record (F3)"), "images/bullet_ball_red.png", false, wxTRANSLATE("Starts recording log data to the end of the log file")),
        PanelTool(4)},
       [](MainCommands& c, E& e) { c.m_playback.OnRecord(e); }, R::LoggingRules},
      {ID_PAUSE, wxTRANSLATE("P&ause\tCtrl+Space"), wxTRANSLATE("Pauses or resumes recording, monitoring, or playback of real-time data"), K::Check, false,
       {Menu(P::LoggingMenu, 5),
        Tool(P::FullScreenToolbar, 12, wxTRANSLATE("Pause"), wxTRANSLATE("Pause (Ctrl+Space)"), "images/media_pause.png"),
        PanelTool(5)},
       [](MainCommands& c, E& e) { c.m_playback.OnPause(e); }, R::LoggingRules},
      {ID_PLAY, wxTRANSLATE("&Play"), wxTRANSLATE("Plays back the real-time data starting from the current frame"), K::Check, false,
       {Menu(P::LoggingMenu, 6),
        Tool(P::FullScreenToolbar, 13, wxTRANSLATE("Play"), wxTRANSLATE("Play"), "images/media_play_green.png", false, wxTRANSLATE("Plays back the log data starting from the current frame")),
        PanelTool(6)},
       [](MainCommands& c, E& e) { c.m_playback.OnPlay(e); }, R::LoggingRules},
      {ID_STOP, wxTRANSLATE("&Stop\tF4"), wxTRANSLATE("Stops recording, monitoring, or playback of real-time data"), K::Check, false,
       {Menu(P::LoggingMenu, 7),
        Tool(P::FullScreenToolbar, 14, wxTRANSLATE("Stop"), wxTRANSLATE("Stop (F4)"), "images/media_stop_red.png", false, wxTRANSLATE("Stops recording or playback of log data")),
        PanelTool(7)},
       [](MainCommands& c, E& e) { c.m_playback.OnStop(e); }, R::LoggingRules},
      {ID_MOVE_TO_NEXT_FRAME, wxTRANSLATE("Move to Next Frame\tAlt+Right"), wxTRANSLATE("Move to the next frame in the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 8),
        Tool(P::FullScreenToolbar, 15, wxTRANSLATE("Move to Next Frame"), wxTRANSLATE("Move to Next Frame (Alt+Right)"), "images/media_step_forward.png"),
        PanelTool(8)},
       [](MainCommands& c, E& e) { c.m_playback.OnMoveFrame(e, wxTRANSLATE("Moving to next frame.")); }, R::LoggingRules},
      {ID_MOVE_FORWARD_MULTIPLE_FRAMES, wxTRANSLATE("Move Forward Multiple Frames\tAlt+PgDn"), wxTRANSLATE("Moves forward multiple frames in the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 9),
        Tool(P::FullScreenToolbar, 16, wxTRANSLATE("Move Forward Multiple Frames"), wxTRANSLATE("Move Forward Multiple Frames (Alt+PgDn)"), "images/media_fast_forward.png"),
        PanelTool(9)},
       [](MainCommands& c, E& e) { c.m_playback.OnMoveFrame(e, wxTRANSLATE("Moving forward multiple frames.")); }, R::LoggingRules},
      {ID_MOVE_TO_END, wxTRANSLATE("Move to End\tAlt+End"), wxTRANSLATE("Move to the end of the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 10),
        Tool(P::FullScreenToolbar, 17, wxTRANSLATE("Move to End"), wxTRANSLATE("Move to End (Alt+End)"), "images/media_end.png"),
        PanelTool(10)},
       [](MainCommands& c, E& e) { c.m_playback.OnMoveFrame(e, wxTRANSLATE("Moving to end of log file.")); }, R::LoggingRules},
      {ID_NEW_LOG_FILE, wxTRANSLATE("Ne&w Log File\tCtrl+N"), wxTRANSLATE("Creates a new empty log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 11, true),
        Tool(P::FullScreenToolbar, 18, wxTRANSLATE("New Log File"), wxTRANSLATE("New Log File"), "images/document_plain_green.png", true),
        PanelTool(11, true)},
       [](MainCommands& c, E& e) { c.m_playback.OnNewLogFile(e); }, R::Always},
      {ID_OPEN_LOG_FILE, wxTRANSLATE("Open &Log File\tCtrl+O"), wxTRANSLATE("Opens an existing log file for playback"), K::Normal, false,
       {Menu(P::LoggingMenu, 12),
        Tool(P::FullScreenToolbar, 19, wxTRANSLATE("Open Log File"), wxTRANSLATE("Open Log File"), "images/folder_green.png"),
        PanelTool(12)},
       [](MainCommands& c, E&) { c.RunLogFileManager(); }, R::Always},
      {ID_SAVE_LOG_FILE, wxTRANSLATE("Save Log &File\tCtrl+S"), wxTRANSLATE("Saves the current log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 13),
        Tool(P::FullScreenToolbar, 20, wxTRANSLATE("Save Log File"), wxTRANSLATE("Save Log File"), "images/disk_green.png"),
        PanelTool(13)},
       [](MainCommands& c, E& e) { c.m_playback.OnSaveLogFile(e); }, R::LoggingRules},
      {ID_SAVE_LOG_FILE_AS, wxTRANSLATE("Save Lo&g File As..."), wxTRANSLATE("Saves the current log file with a new name"), K::Normal, false,
       {Menu(P::LoggingMenu, 14)},
       [](MainCommands& c, E& e) { c.m_playback.OnSaveLogFileAs(e); }, R::Always},
      {ID_ADD_BOOKMARK, wxTRANSLATE("Add &Bookmark\tF6"), wxTRANSLATE("Adds a bookmark to the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 15, true),
        Tool(P::DataControlPanel, 14, wxTRANSLATE("Add Bookmark"), wxTRANSLATE("Add Bookmark (F6)"), "images/bookmark_add.png", true)},
       [](MainCommands& c, E& e) { c.m_playback.OnAddBookmark(e); }, R::Bookmark},
      {ID_LOG_EXPORT, wxTRANSLATE("&Export"), wxTRANSLATE("Exports data from the log file"), K::Normal, false,
       {Menu(P::LoggingMenu, 16),
        Tool(P::DataControlPanel, 15, "", wxTRANSLATE("Export"), "images/export1.png")},
       [](MainCommands& c, E&) { c.m_playback.RunLogDialog(DialogKind::LogFileExport, 10296, wxTRANSLATE("Log File Export"), kLogDialogStyle | wxMAXIMIZE_BOX); }, R::Always},
      {ID_LOG_PROPERTIES, wxTRANSLATE("Proper&ties"), wxTRANSLATE("Shows the current log file's properties"), K::Normal, false,
       {Menu(P::LoggingMenu, 17),
        Tool(P::DataControlPanel, 16, wxTRANSLATE("Properties"), wxTRANSLATE("Log File Properties"), "images/table_view.png")},
       [](MainCommands& c, E&) { c.m_playback.RunLogDialog(DialogKind::LogFileProperties, 10080, wxTRANSLATE("Log File Properties"), kLogDialogStyle | wxCLIP_CHILDREN); }, R::Always},
      // The data import records into the log: not while a session runs.
      {ID_IMPORT_DATA, wxTRANSLATE("Import &Data..."), wxTRANSLATE("Imports data recorded by an external data logger"), K::Normal, false,
       {Menu(P::LoggingMenu, 18)},
       [](MainCommands& c, E&) { c.m_playback.RunLogDialog(DialogKind::DataImportWizard, 10401, wxTRANSLATE("Import Data"), wxDEFAULT_DIALOG_STYLE); }, R::NotLogging},

      {ID_CALCULATOR, wxTRANSLATE("&Calculator"), wxTRANSLATE("Opens the calculator tool"), K::Normal, false,
       {Menu(P::ToolsMenu, 0)},
       [](MainCommands& c, E&) { c.OnCalculator(); }, R::Always},
      {ID_VORTYX_EDITOR, wxTRANSLATE("Vortyx &Editor"), wxTRANSLATE("Opens the Vortyx dashboard editor"), K::Normal, false,
       {Menu(P::ToolsMenu, 1, true)},
       [](MainCommands& c, E&) { c.OnVortyxEditor(); }, R::Always},
      {ID_SCRIPT_EDITOR, wxTRANSLATE("&Script Editor"), wxTRANSLATE("Opens the script editor"), K::Normal, false,
       {Menu(P::ToolsMenu, 2)},
       [](MainCommands& c, E&) { c.OnScriptEditor(); }, R::NotLogging},
      {ID_PLUGIN_MANAGER, wxTRANSLATE("&Plugin Manager"), wxTRANSLATE("Opens the plugin manager"), K::Normal, false,
       {Menu(P::ToolsMenu, 3)},
       [](MainCommands& c, E&) { c.OnPluginManager(); }, R::Always},
      {ID_VEHICLE_MANAGER, wxTRANSLATE("&Vehicle Manager"), wxTRANSLATE("Opens the vehicle manager"), K::Normal, false,
       {Menu(P::FileMenu, 0),
        Menu(P::ToolsMenu, 4),
        Tool(P::MainToolbar, 3, wxTRANSLATE("Vehicle Manager"), wxTRANSLATE("Vehicle Manager"), "images/car_compact_orange_24x24.png", true),
        Tool(P::FullScreenToolbar, 3, wxTRANSLATE("Vehicle Manager"), wxTRANSLATE("Vehicle Manager"), "images/car_compact_orange_16x16.png", true)},
       [](MainCommands& c, E&) { if (VehicleManagerInterface* manager = c.m_shell.GetVehicleManager()) manager->ShowVehicleManagerDialog(true); }, R::Always},
      {ID_LOG_FILE_MANAGER, wxTRANSLATE("&Log File Manager"), wxTRANSLATE("Opens the log file manager"), K::Normal, false,
       {Menu(P::ToolsMenu, 5)},
       [](MainCommands& c, E&) { c.RunLogFileManager(); }, R::Always},

      {ID_LANGUAGE_ENGLISH, wxTRANSLATE("&English"), wxTRANSLATE("Displays text strings using the English language"), K::Radio, true,
       {Menu(P::LanguageMenu, 0)},
       [](MainCommands& c, E& e) { c.OnLanguage(e.GetId()); }, R::Always, P::None, "EN"},
      {ID_LANGUAGE_GERMAN, wxTRANSLATE("&German"), wxTRANSLATE("Displays text strings using the German language"), K::Radio, false,
       {Menu(P::LanguageMenu, 1)},
       [](MainCommands& c, E& e) { c.OnLanguage(e.GetId()); }, R::Always, P::None, "DE"},
      {ID_LANGUAGE_PORTUGUESE, wxTRANSLATE("P&ortuguese"), wxTRANSLATE("Displays text strings using the Portuguese language"), K::Radio, false,
       {Menu(P::LanguageMenu, 2)},
       [](MainCommands& c, E& e) { c.OnLanguage(e.GetId()); }, R::Always, P::None, "PT"},
      {ID_LANGUAGE_DUTCH, wxTRANSLATE("&Dutch"), wxTRANSLATE("Displays text strings using the Dutch language"), K::Radio, false,
       {Menu(P::LanguageMenu, 3)},
       [](MainCommands& c, E& e) { c.OnLanguage(e.GetId()); }, R::Always, P::None, "NL"},
      {ID_LANGUAGE_POLISH, wxTRANSLATE("&Polish"), wxTRANSLATE("Displays text strings using the Polish language"), K::Radio, false,
       {Menu(P::LanguageMenu, 4)},
       [](MainCommands& c, E& e) { c.OnLanguage(e.GetId()); }, R::Always, P::None, "PL"},
      {ID_LANGUAGE_ITALIAN, wxTRANSLATE("&Italian"), wxTRANSLATE("Displays text strings using the Italian language"), K::Radio, false,
       {Menu(P::LanguageMenu, 5)},
       [](MainCommands& c, E& e) { c.OnLanguage(e.GetId()); }, R::Always, P::None, "IT"},
      {ID_LANGUAGE_SPANISH, wxTRANSLATE("&Spanish"), wxTRANSLATE("Displays text strings using the Spanish language"), K::Radio, false,
       {Menu(P::LanguageMenu, 6)},
       [](MainCommands& c, E& e) { c.OnLanguage(e.GetId()); }, R::Always, P::None, "ES"},
      {ID_LANGUAGE_GREEK, wxTRANSLATE("Gree&k"), wxTRANSLATE("Displays text strings using the Greek language"), K::Radio, false,
       {Menu(P::LanguageMenu, 7)},
       [](MainCommands& c, E& e) { c.OnLanguage(e.GetId()); }, R::Always, P::None, "EL"},
      {ID_LANGUAGE_SWEDISH, wxTRANSLATE("S&wedish"), wxTRANSLATE("Displays text strings using the Swedish language"), K::Radio, false,
       {Menu(P::LanguageMenu, 8)},
       [](MainCommands& c, E& e) { c.OnLanguage(e.GetId()); }, R::Always, P::None, "SV"},

      {ID_HELP_CONTENTS, wxTRANSLATE("Help\tF1"), wxTRANSLATE("Opens the product documentation"), K::Normal, false,
       {Menu(P::HelpMenu, 0)},
       [](MainCommands& c, E&) { if (c.m_productHelp) c.m_productHelp->DisplayContents(); }, R::Always},
      {ID_SCRIPT_API_REFERENCE, wxTRANSLATE("Script API Reference"), wxTRANSLATE("Opens the Javascript API documentation"), K::Normal, false,
       {Menu(P::HelpMenu, 1)},
       [](MainCommands& c, E&) { if (c.m_scriptApiHelp) c.m_scriptApiHelp->DisplayContents(); }, R::Always},
      {ID_ONLINE_SUPPORT, wxTRANSLATE("Online Support"), wxTRANSLATE("Launches your web browser and connects you to the product website"), K::Normal, false,
       {Menu(P::HelpMenu, 2)},
       [](MainCommands&, E&) { OpenWebLink(GetHelpContentsAddress()); }, R::Always},
      {ID_CLEAR_CONSOLE, wxTRANSLATE("&Clear Console Text"), wxTRANSLATE("Clears out the contents of the console window"), K::Normal, false,
       {Menu(P::HelpMenu, 3, true)},
       [](MainCommands& c, E&) { c.ClearConsole(); }, R::Always},
      {ID_ABOUT, wxTRANSLATE("&About..."), wxTRANSLATE("Displays program information, version number, and copyright"), K::Normal, false,
       {Menu(P::HelpMenu, 5, true),
        Tool(P::MainToolbar, 7, wxTRANSLATE("About"), wxTRANSLATE("About"), "images/about.png", true)},
       [](MainCommands& c, E&) { c.OnAbout(); }, R::Always},
      {ID_DEBUG_OPTIONS_MENU, wxTRANSLATE("&Debug Options"), "", K::Submenu, false,
       {Menu(P::HelpMenu, 4)},
       nullptr, R::Always, P::DebugOptionsMenu},

      {ID_DEBUG_OFF, wxTRANSLATE("Debugging &Off"), wxTRANSLATE("Turns all debugging off"), K::Radio, false,
       {Menu(P::DebugOptionsMenu, 0)},
       [](MainCommands&, E&) { SetDebugLevelOff(); }, R::Always},
      {ID_DEBUG_LEVEL_1, wxTRANSLATE("Debug Level &1 (Info)"), wxTRANSLATE("Sets the debug level to 1"), K::Radio, true,
       {Menu(P::DebugOptionsMenu, 1)},
       [](MainCommands&, E&) { SetDebugLevel1(); }, R::Always},
      {ID_DEBUG_LEVEL_3, wxTRANSLATE("Debug Level &3"), wxTRANSLATE("Sets the debug level to 3"), K::Radio, false,
       {Menu(P::DebugOptionsMenu, 2)},
       [](MainCommands&, E&) { SetDebugLevel3(); }, R::Always},
      {ID_DEBUG_LEVEL_5, wxTRANSLATE("Debug Level &5 (OBD-II)"), wxTRANSLATE("Sets the debug level to 5"), K::Radio, false,
       {Menu(P::DebugOptionsMenu, 3)},
       [](MainCommands&, E&) { SetDebugLevel5(); }, R::Always},
      {ID_DEBUG_LEVEL_7, wxTRANSLATE("Debug Level &7 (Interface)"), wxTRANSLATE("Sets the debug level to 7"), K::Radio, false,
       {Menu(P::DebugOptionsMenu, 4)},
       [](MainCommands&, E&) { SetDebugLevel7(); }, R::Always},
      {ID_DEBUG_LEVEL_9, wxTRANSLATE("Debug Level &9 (Data Port)"), wxTRANSLATE("Sets the debug level to 9"), K::Radio, false,
       {Menu(P::DebugOptionsMenu, 5)},
       [](MainCommands&, E&) { SetDebugLevel9(); }, R::Always},
      {ID_ENABLE_DEBUG_TRACING, wxTRANSLATE("Enable Debug &Tracing"), wxTRANSLATE("Toggles debug tracing on and off"), K::Check, false,
       {Menu(P::DebugOptionsMenu, 6, true)},
       [](MainCommands&, E& e) { EnableDebugTracing(e.IsChecked()); }, R::Always},
      {ID_PROFILE_WINDOW, wxTRANSLATE("&Profile Window"), wxTRANSLATE("Shows or hides the profile window"), K::Check, false,
       {Menu(P::DebugOptionsMenu, 7, true)},
       [](MainCommands& c, E&) { c.m_window.GetProfileWindow()->Show(!c.m_window.GetProfileWindow()->IsShown()); }, R::ProfileShown},
      {ID_START_SEQUENTIAL_WRITING, wxTRANSLATE("Start Sequential Writing"), "", K::Normal, false,
       {Menu(P::DebugOptionsMenu, 8, true)},
       [](MainCommands& c, E&) { c.OnStartSequentialWriting(); }, R::Always},
      {ID_SAVE_TECH_LOG, wxTRANSLATE("&Save Tech Log"), wxTRANSLATE("Saves a technical report file that can be sent to support"), K::Normal, false,
       {Menu(P::DebugOptionsMenu, 9, true)},
       [](MainCommands& c, E&) { c.OnSaveTechLog(); }, R::Always},
  };
  // Within each place the positions run from 0 without a gap or duplicate, 0 to 20 on the
  // full-screen toolbar for example, so a command inserted in the middle means renumbering those
  // after it. GetLoggingCommandUi has a case for every id whose rule is LoggingRules; an id
  // without one would get Keep for both states. Some handlers test again for themselves:
  // Disconnect asks IsConnected before it posts the event, and the two help commands do nothing
  // without their help controller. Exit calls Close(false), which leaves the frame's close handler
  // free to veto.
  return rows;
}

// Shared by two commands, Open Log File with Ctrl+O and its toolbar and panel buttons, and Log
// File Manager in the Tools menu, so both open the same dialog with the same arguments. The
// export, properties and import dialogs each have a single command and call RunLogDialog from
// their row. Both rows here use the rule Always, where Import Data uses NotLogging.
void MainCommands::RunLogFileManager() {
  // The title is passed in English: wxTRANSLATE only marks the literal for the message catalogue
  // and yields it unchanged, as in the rows of the table. A translation made in those rows would
  // freeze the language of the first call, because the table is built once. The number differs
  // from those of the other log dialogs, 10296, 10080 and 10401. The style is used without
  // additions, so this dialog has a resize border but does not ask for the maximize box that the
  // export has.
  m_playback.RunLogDialog(DialogKind::LogFileManager, 10345, wxTRANSLATE("Log File Manager"), kLogDialogStyle);
}
