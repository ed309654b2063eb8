#include "app/shell/MainCommandTable.h"

#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/translation.h>

#include "app/base/ImageArchive.h"
#include "app/shell/LoggingCommandIds.h"

namespace {

using P = CommandPlace;
using K = CommandKind;

wxItemKind ToItemKind(CommandKind kind) {
  switch (kind) {
    case K::Check: return wxITEM_CHECK;
    case K::Radio: return wxITEM_RADIO;
    default: return wxITEM_NORMAL;
  }
}

wxString Tr(const char* text) { return text && *text ? wxGetTranslation(wxString::FromUTF8(text)) : wxString(); }

wxMenu* BuildMenu(CommandPlace place) {
  auto* menu = new wxMenu;
  for (size_t i = 0; i < kCommandEntryCount; ++i) {
    const CommandEntry& entry = kCommandEntries[i];
    if (entry.place != place) continue;
    if (entry.kind == K::Separator) {
      menu->AppendSeparator();
    } else if (entry.kind == K::Submenu) {
      menu->Append(entry.id, Tr(entry.label), BuildMenu(P::DebugOptionsMenu), Tr(entry.help));
    } else {
      wxMenuItem* item = menu->Append(entry.id, Tr(entry.label), Tr(entry.help), ToItemKind(entry.kind));
      if (entry.kind != K::Normal) item->Check(entry.checkedAtStart);
    }
  }
  return menu;
}

}  // namespace

#define SEPARATOR(place) {place, -1, nullptr, nullptr, K::Separator, false}

const CommandEntry kCommandEntries[] = {
    {P::FileMenu, ID_VEHICLE_MANAGER, wxTRANSLATE("&Vehicle Manager"), wxTRANSLATE("Opens the vehicle manager"), K::Normal, false},
    {P::FileMenu, ID_NEW_CONFIGURATION, wxTRANSLATE("&New Configuration\tCtrl+Alt+N"), wxTRANSLATE("Creates a new empty configuration file"), K::Normal, false},
    {P::FileMenu, ID_OPEN_CONFIGURATION, wxTRANSLATE("&Open Configuration\tCtrl+Alt+O"), wxTRANSLATE("Opens an existing configuration file"), K::Normal, false},
    {P::FileMenu, ID_SAVE_CONFIGURATION, wxTRANSLATE("&Save Configuration\tCtrl+Alt+S"), wxTRANSLATE("Saves the current configuration file"), K::Normal, false},
    {P::FileMenu, ID_SAVE_CONFIGURATION_AS, wxTRANSLATE("Save Configuration &As..."), wxTRANSLATE("Saves the current configuration file with a new name"), K::Normal, false},
    SEPARATOR(P::FileMenu),
    {P::FileMenu, ID_PAGE_SETUP, wxTRANSLATE("Page Set&up..."), wxTRANSLATE("Changes paper, headers and footers, orientation, and margins for this document"), K::Normal, false},
    {P::FileMenu, ID_PRINT_PREVIEW, wxTRANSLATE("Print Previe&w..."), wxTRANSLATE("Previews how this document will print"), K::Normal, false},
    {P::FileMenu, ID_PRINT, wxTRANSLATE("&Print...\tCtrl+P"), wxTRANSLATE("Prints this document"), K::Normal, false},
    SEPARATOR(P::FileMenu),
    {P::FileMenu, ID_PREFERENCES, wxTRANSLATE("P&references"), wxTRANSLATE("View or change application settings"), K::Normal, false},
    SEPARATOR(P::FileMenu),
    {P::FileMenu, ID_EXIT, wxTRANSLATE("&Exit\tAlt+F4"), wxTRANSLATE("Quit the program"), K::Normal, false},

    {P::ViewMenu, ID_TOGGLE_TOOLBAR, wxTRANSLATE("&Tool Bar"), wxTRANSLATE("Shows or hides the toolbar"), K::Check, true},
    {P::ViewMenu, ID_TOGGLE_STATUS_BAR, wxTRANSLATE("&Status Bar"), wxTRANSLATE("Shows or hides the status bar"), K::Check, true},
    {P::ViewMenu, ID_TOGGLE_DATA_CONTROL_PANEL, wxTRANSLATE("&Data Control Panel"), wxTRANSLATE("Shows or hides the data control panel"), K::Check, true},
    SEPARATOR(P::ViewMenu),
    {P::ViewMenu, ID_SWITCH_WINDOW, wxTRANSLATE("S&witch Window..."), "", K::Normal, false},
    SEPARATOR(P::ViewMenu),
    {P::ViewMenu, ID_FULL_SCREEN, wxTRANSLATE("&Full Screen\tShift+F11"), wxTRANSLATE("Toggles between normal and full screen mode"), K::Check, false},

    {P::ObdiiMenu, ID_CONNECT, wxTRANSLATE("&Connect"), wxTRANSLATE("Attempts to establish an OBD-II connection with the vehicle"), K::Normal, false},
    {P::ObdiiMenu, ID_DISCONNECT, wxTRANSLATE("&Disconnect"), wxTRANSLATE("Disconnects the OBD-II connection from the vehicle"), K::Normal, false},

    {P::LoggingMenu, ID_MOVE_TO_START, wxTRANSLATE("Move to Start\tAlt+Home"), wxTRANSLATE("Move to the start of the log file"), K::Normal, false},
    {P::LoggingMenu, ID_MOVE_BACKWARD_MULTIPLE_FRAMES, wxTRANSLATE("Move Backward Multiple Frames\tAlt+PgUp"), wxTRANSLATE("Move backward multiple frames in the log file"), K::Normal, false},
    {P::LoggingMenu, ID_MOVE_TO_PREVIOUS_FRAME, wxTRANSLATE("Move to Previous Frame\tAlt+Left"), wxTRANSLATE("Move to the previous frame in the log file"), K::Normal, false},
    {P::LoggingMenu, ID_MONITOR, wxTRANSLATE("&Monitor\tF2"), wxTRANSLATE("Starts monitoring real-time data"), K::Check, false},
    {P::LoggingMenu, ID_RECORD, wxTRANSLATE("&Record\tF3"), wxTRANSLATE("Starts recording real-time data to the end of the log file"), K::Check, false},
    {P::LoggingMenu, ID_PAUSE, wxTRANSLATE("P&ause\tCtrl+Space"), wxTRANSLATE("Pauses or resumes recording, monitoring, or playback of real-time data"), K::Check, false},
    {P::LoggingMenu, ID_PLAY, wxTRANSLATE("&Play"), wxTRANSLATE("Plays back the real-time data starting from the current frame"), K::Check, false},
    {P::LoggingMenu, ID_STOP, wxTRANSLATE("&Stop\tF4"), wxTRANSLATE("Stops recording, monitoring, or playback of real-time data"), K::Check, false},
    {P::LoggingMenu, ID_MOVE_TO_NEXT_FRAME, wxTRANSLATE("Move to Next Frame\tAlt+Right"), wxTRANSLATE("Move to the next frame in the log file"), K::Normal, false},
    {P::LoggingMenu, ID_MOVE_FORWARD_MULTIPLE_FRAMES, wxTRANSLATE("Move Forward Multiple Frames\tAlt+PgDn"), wxTRANSLATE("Moves forward multiple frames in the log file"), K::Normal, false},
    {P::LoggingMenu, ID_MOVE_TO_END, wxTRANSLATE("Move to End\tAlt+End"), wxTRANSLATE("Move to the end of the log file"), K::Normal, false},
    SEPARATOR(P::LoggingMenu),
    {P::LoggingMenu, ID_NEW_LOG_FILE, wxTRANSLATE("Ne&w Log File\tCtrl+N"), wxTRANSLATE("Creates a new empty log file"), K::Normal, false},
    {P::LoggingMenu, ID_OPEN_LOG_FILE, wxTRANSLATE("Open &Log File\tCtrl+O"), wxTRANSLATE("Opens an existing log file for playback"), K::Normal, false},
    {P::LoggingMenu, ID_SAVE_LOG_FILE, wxTRANSLATE("Save Log &File\tCtrl+S"), wxTRANSLATE("Saves the current log file"), K::Normal, false},
    {P::LoggingMenu, ID_SAVE_LOG_FILE_AS, wxTRANSLATE("Save Lo&g File As..."), wxTRANSLATE("Saves the current log file with a new name"), K::Normal, false},
    SEPARATOR(P::LoggingMenu),
    {P::LoggingMenu, ID_ADD_BOOKMARK, wxTRANSLATE("Add &Bookmark\tF6"), wxTRANSLATE("Adds a bookmark to the log file"), K::Normal, false},
    {P::LoggingMenu, ID_LOG_EXPORT, wxTRANSLATE("&Export"), wxTRANSLATE("Exports data from the log file"), K::Normal, false},
    {P::LoggingMenu, ID_LOG_PROPERTIES, wxTRANSLATE("Proper&ties"), wxTRANSLATE("Shows the current log file's properties"), K::Normal, false},
    {P::LoggingMenu, ID_IMPORT_DATA, wxTRANSLATE("Import &Data..."), wxTRANSLATE("Imports data recorded by an external data logger"), K::Normal, false},

    {P::ToolsMenu, ID_CALCULATOR, wxTRANSLATE("&Calculator"), wxTRANSLATE("Opens the calculator tool"), K::Normal, false},
    SEPARATOR(P::ToolsMenu),
    {P::ToolsMenu, ID_VORTYX_EDITOR, wxTRANSLATE("Vortyx &Editor"), wxTRANSLATE("Opens the Vortyx dashboard editor"), K::Normal, false},
    {P::ToolsMenu, ID_SCRIPT_EDITOR, wxTRANSLATE("&Script Editor"), wxTRANSLATE("Opens the script editor"), K::Normal, false},
    {P::ToolsMenu, ID_PLUGIN_MANAGER, wxTRANSLATE("&Plugin Manager"), wxTRANSLATE("Opens the plugin manager"), K::Normal, false},
    {P::ToolsMenu, ID_VEHICLE_MANAGER, wxTRANSLATE("&Vehicle Manager"), wxTRANSLATE("Opens the vehicle manager"), K::Normal, false},
    {P::ToolsMenu, ID_LOG_FILE_MANAGER, wxTRANSLATE("&Log File Manager"), wxTRANSLATE("Opens the log file manager"), K::Normal, false},

    {P::LanguageMenu, ID_LANGUAGE_ENGLISH, wxTRANSLATE("&English"), wxTRANSLATE("Displays text strings using the English language"), K::Radio, true},
    {P::LanguageMenu, ID_LANGUAGE_GERMAN, wxTRANSLATE("&German"), wxTRANSLATE("Displays text strings using the German language"), K::Radio, false},
    {P::LanguageMenu, ID_LANGUAGE_PORTUGUESE, wxTRANSLATE("P&ortuguese"), wxTRANSLATE("Displays text strings using the Portuguese language"), K::Radio, false},
    {P::LanguageMenu, ID_LANGUAGE_DUTCH, wxTRANSLATE("&Dutch"), wxTRANSLATE("Displays text strings using the Dutch language"), K::Radio, false},
    {P::LanguageMenu, ID_LANGUAGE_POLISH, wxTRANSLATE("&Polish"), wxTRANSLATE("Displays text strings using the Polish language"), K::Radio, false},
    {P::LanguageMenu, ID_LANGUAGE_ITALIAN, wxTRANSLATE("&Italian"), wxTRANSLATE("Displays text strings using the Italian language"), K::Radio, false},
    {P::LanguageMenu, ID_LANGUAGE_SPANISH, wxTRANSLATE("&Spanish"), wxTRANSLATE("Displays text strings using the Spanish language"), K::Radio, false},
    {P::LanguageMenu, ID_LANGUAGE_GREEK, wxTRANSLATE("Gree&k"), wxTRANSLATE("Displays text strings using the Greek language"), K::Radio, false},
    {P::LanguageMenu, ID_LANGUAGE_SWEDISH, wxTRANSLATE("S&wedish"), wxTRANSLATE("Displays text strings using the Swedish language"), K::Radio, false},

    {P::HelpMenu, ID_HELP_CONTENTS, wxTRANSLATE("Help\tF1"), wxTRANSLATE("Opens the product documentation"), K::Normal, false},
    {P::HelpMenu, ID_SCRIPT_API_REFERENCE, wxTRANSLATE("Script API Reference"), wxTRANSLATE("Opens the Javascript API documentation"), K::Normal, false},
    {P::HelpMenu, ID_ONLINE_SUPPORT, wxTRANSLATE("Online Support"), wxTRANSLATE("Launches your web browser and connects you to the product website"), K::Normal, false},
    SEPARATOR(P::HelpMenu),
    {P::HelpMenu, ID_CLEAR_CONSOLE, wxTRANSLATE("&Clear Console Text"), wxTRANSLATE("Clears out the contents of the console window"), K::Normal, false},
    {P::HelpMenu, ID_DEBUG_OPTIONS_MENU, wxTRANSLATE("&Debug Options"), "", K::Submenu, false},
    SEPARATOR(P::HelpMenu),
    {P::HelpMenu, ID_ABOUT, wxTRANSLATE("&About..."), wxTRANSLATE("Displays program information, version number, and copyright"), K::Normal, false},

    {P::DebugOptionsMenu, ID_DEBUG_OFF, wxTRANSLATE("Debugging &Off"), wxTRANSLATE("Turns all debugging off"), K::Radio, false},
    {P::DebugOptionsMenu, ID_DEBUG_LEVEL_1, wxTRANSLATE("Debug Level &1 (Info)"), wxTRANSLATE("Sets the debug level to 1"), K::Radio, true},
    {P::DebugOptionsMenu, ID_DEBUG_LEVEL_3, wxTRANSLATE("Debug Level &3"), wxTRANSLATE("Sets the debug level to 3"), K::Radio, false},
    {P::DebugOptionsMenu, ID_DEBUG_LEVEL_5, wxTRANSLATE("Debug Level &5 (OBD-II)"), wxTRANSLATE("Sets the debug level to 5"), K::Radio, false},
    {P::DebugOptionsMenu, ID_DEBUG_LEVEL_7, wxTRANSLATE("Debug Level &7 (Interface)"), wxTRANSLATE("Sets the debug level to 7"), K::Radio, false},
    {P::DebugOptionsMenu, ID_DEBUG_LEVEL_9, wxTRANSLATE("Debug Level &9 (Data Port)"), wxTRANSLATE("Sets the debug level to 9"), K::Radio, false},
    SEPARATOR(P::DebugOptionsMenu),
    {P::DebugOptionsMenu, ID_ENABLE_DEBUG_TRACING, wxTRANSLATE("Enable Debug &Tracing"), wxTRANSLATE("Toggles debug tracing on and off"), K::Check, false},
    SEPARATOR(P::DebugOptionsMenu),
    {P::DebugOptionsMenu, ID_PROFILE_WINDOW, wxTRANSLATE("&Profile Window"), wxTRANSLATE("Shows or hides the profile window"), K::Check, false},
    SEPARATOR(P::DebugOptionsMenu),
    {P::DebugOptionsMenu, ID_START_SEQUENTIAL_WRITING, wxTRANSLATE("Start Sequential Writing"), "", K::Normal, false},
    SEPARATOR(P::DebugOptionsMenu),
    {P::DebugOptionsMenu, ID_SAVE_TECH_LOG, wxTRANSLATE("&Save Tech Log"), wxTRANSLATE("Saves a technical report file that can be sent to support"), K::Normal, false},

    {P::MainToolbar, ID_NEW_CONFIGURATION, wxTRANSLATE("New Configuration"), wxTRANSLATE("Creates a new empty configuration file"), K::Normal, false, wxTRANSLATE("New Configuration"), "images/document_plain.png"},
    {P::MainToolbar, ID_OPEN_CONFIGURATION, wxTRANSLATE("Open Configuration"), wxTRANSLATE("Opens an existing configuration file"), K::Normal, false, wxTRANSLATE("Open Configuration"), "images/folder.png"},
    {P::MainToolbar, ID_SAVE_CONFIGURATION, wxTRANSLATE("Save Configuration"), wxTRANSLATE("Saves the current configuration file"), K::Normal, false, wxTRANSLATE("Save Configuration"), "images/disk_blue.png"},
    SEPARATOR(P::MainToolbar),
    {P::MainToolbar, ID_VEHICLE_MANAGER, wxTRANSLATE("Vehicle Manager"), wxTRANSLATE("Opens the vehicle manager"), K::Normal, false, wxTRANSLATE("Vehicle Manager"), "images/car_compact_orange_24x24.png"},
    SEPARATOR(P::MainToolbar),
    {P::MainToolbar, ID_CONNECT, wxTRANSLATE("Connect"), wxTRANSLATE("Attempts to establish an OBD-II connection with the vehicle"), K::Normal, false, wxTRANSLATE("Connect"), "images/connect_24.png"},
    {P::MainToolbar, ID_DISCONNECT, wxTRANSLATE("Disconnect"), wxTRANSLATE("Disconnects the OBD-II connection from the vehicle"), K::Normal, false, wxTRANSLATE("Disconnect"), "images/disconnect_24.png"},
    SEPARATOR(P::MainToolbar),
    {P::MainToolbar, ID_FULL_SCREEN, wxTRANSLATE("Full Screen"), wxTRANSLATE("Toggles between normal and full screen mode"), K::Check, false, wxTRANSLATE("Full Screen Mode"), "images/fit_to_size.png"},
    SEPARATOR(P::MainToolbar),
    {P::MainToolbar, ID_ABOUT, wxTRANSLATE("About"), wxTRANSLATE("Displays program information, version number, and copyright"), K::Normal, false, wxTRANSLATE("About"), "images/about.png"},

    {P::FullScreenToolbar, ID_NEW_CONFIGURATION, wxTRANSLATE("New Configuration"), wxTRANSLATE("Creates a new empty configuration file"), K::Normal, false, wxTRANSLATE("New Configuration"), "images/document_plain_16x16.png"},
    {P::FullScreenToolbar, ID_OPEN_CONFIGURATION, wxTRANSLATE("Open Configuration"), wxTRANSLATE("Opens an existing configuration file"), K::Normal, false, wxTRANSLATE("Open Configuration"), "images/folder_small_16x16.png"},
    {P::FullScreenToolbar, ID_SAVE_CONFIGURATION, wxTRANSLATE("Save Configuration"), wxTRANSLATE("Saves the current configuration file"), K::Normal, false, wxTRANSLATE("Save Configuration"), "images/disk_blue_16x16.png"},
    SEPARATOR(P::FullScreenToolbar),
    {P::FullScreenToolbar, ID_VEHICLE_MANAGER, wxTRANSLATE("Vehicle Manager"), wxTRANSLATE("Opens the vehicle manager"), K::Normal, false, wxTRANSLATE("Vehicle Manager"), "images/car_compact_orange_16x16.png"},
    SEPARATOR(P::FullScreenToolbar),
    {P::FullScreenToolbar, ID_CONNECT, wxTRANSLATE("Connect"), wxTRANSLATE("Attempts to establish an OBD-II connection with the vehicle"), K::Normal, false, wxTRANSLATE("Connect"), "images/connect_16.png"},
    {P::FullScreenToolbar, ID_DISCONNECT, wxTRANSLATE("Disconnect"), wxTRANSLATE("Disconnects the OBD-II connection from the vehicle"), K::Normal, false, wxTRANSLATE("Disconnect"), "images/disconnect_16.png"},
    SEPARATOR(P::FullScreenToolbar),
    {P::FullScreenToolbar, ID_FULL_SCREEN, wxTRANSLATE("Full Screen"), wxTRANSLATE("Toggles between normal and full screen mode"), K::Check, false, wxTRANSLATE("Full Screen Mode"), "images/fit_to_size_16x16.png"},
    SEPARATOR(P::FullScreenToolbar),
    {P::FullScreenToolbar, ID_MOVE_TO_START, wxTRANSLATE("Move to Start"), wxTRANSLATE("Move to the start of the log file"), K::Normal, false, wxTRANSLATE("Move to Start (Alt+Home)"), "images/media_beginning.png"},
    {P::FullScreenToolbar, ID_MOVE_BACKWARD_MULTIPLE_FRAMES, wxTRANSLATE("Move Backward Multiple Frames"), wxTRANSLATE("Move backward multiple frames in the log file"), K::Normal, false, wxTRANSLATE("Move Backward Multiple Frames (Alt+PgUp)"), "images/media_rewind.png"},
    {P::FullScreenToolbar, ID_MOVE_TO_PREVIOUS_FRAME, wxTRANSLATE("Move to Previous Frame"), wxTRANSLATE("Move to the previous frame in the log file"), K::Normal, false, wxTRANSLATE("Move to Previous Frame (Alt+Left)"), "images/media_step_back.png"},
    {P::FullScreenToolbar, ID_MONITOR, wxTRANSLATE("Monitor"), wxTRANSLATE("Starts monitoring real-time data"), K::Check, false, wxTRANSLATE("Monitor (F2)"), "images/bullet_ball_green.png"},
    {P::FullScreenToolbar, ID_RECORD, wxTRANSLATE("Record"), wxTRANSLATE("Starts recording log data to the end of the log file"), K::Check, false, wxTRANSLATE("Record (F3)"), "images/bullet_ball_red.png"},
    {P::FullScreenToolbar, ID_PAUSE, wxTRANSLATE("Pause"), wxTRANSLATE("Pauses or resumes recording, monitoring, or playback of real-time data"), K::Check, false, wxTRANSLATE("Pause (Ctrl+Space)"), "images/media_pause.png"},
    {P::FullScreenToolbar, ID_PLAY, wxTRANSLATE("Play"), wxTRANSLATE("Plays back the log data starting from the current frame"), K::Check, false, wxTRANSLATE("Play"), "images/media_play_green.png"},
    {P::FullScreenToolbar, ID_STOP, wxTRANSLATE("Stop"), wxTRANSLATE("Stops recording or playback of log data"), K::Check, false, wxTRANSLATE("Stop (F4)"), "images/media_stop_red.png"},
    {P::FullScreenToolbar, ID_MOVE_TO_NEXT_FRAME, wxTRANSLATE("Move to Next Frame"), wxTRANSLATE("Move to the next frame in the log file"), K::Normal, false, wxTRANSLATE("Move to Next Frame (Alt+Right)"), "images/media_step_forward.png"},
    {P::FullScreenToolbar, ID_MOVE_FORWARD_MULTIPLE_FRAMES, wxTRANSLATE("Move Forward Multiple Frames"), wxTRANSLATE("Moves forward multiple frames in the log file"), K::Normal, false, wxTRANSLATE("Move Forward Multiple Frames (Alt+PgDn)"), "images/media_fast_forward.png"},
    {P::FullScreenToolbar, ID_MOVE_TO_END, wxTRANSLATE("Move to End"), wxTRANSLATE("Move to the end of the log file"), K::Normal, false, wxTRANSLATE("Move to End (Alt+End)"), "images/media_end.png"},
    SEPARATOR(P::FullScreenToolbar),
    {P::FullScreenToolbar, ID_NEW_LOG_FILE, wxTRANSLATE("New Log File"), wxTRANSLATE("Creates a new empty log file"), K::Normal, false, wxTRANSLATE("New Log File"), "images/document_plain_green.png"},
    {P::FullScreenToolbar, ID_OPEN_LOG_FILE, wxTRANSLATE("Open Log File"), wxTRANSLATE("Opens an existing log file for playback"), K::Normal, false, wxTRANSLATE("Open Log File"), "images/folder_green.png"},
    {P::FullScreenToolbar, ID_SAVE_LOG_FILE, wxTRANSLATE("Save Log File"), wxTRANSLATE("Saves the current log file"), K::Normal, false, wxTRANSLATE("Save Log File"), "images/disk_green.png"},
};
const size_t kCommandEntryCount = sizeof kCommandEntries / sizeof kCommandEntries[0];

#undef SEPARATOR

const MenuTitle kMenuTitles[] = {
    {P::FileMenu, wxTRANSLATE("&File")},       {P::ViewMenu, wxTRANSLATE("&View")},
    {P::ObdiiMenu, wxTRANSLATE("&OBD-II")},    {P::LoggingMenu, wxTRANSLATE("&Logging")},
    {P::ToolsMenu, wxTRANSLATE("&Tools")},     {P::LanguageMenu, wxTRANSLATE("La&nguage")},
    {P::HelpMenu, wxTRANSLATE("&Help")},
};
const size_t kMenuTitleCount = sizeof kMenuTitles / sizeof kMenuTitles[0];

wxMenuBar* BuildMenuBar() {
  auto* bar = new wxMenuBar;
  for (size_t i = 0; i < kMenuTitleCount; ++i) bar->Append(BuildMenu(kMenuTitles[i].place), Tr(kMenuTitles[i].title));
  return bar;
}

void AddTableTools(wxToolBar* bar, CommandPlace place) {
  for (size_t i = 0; i < kCommandEntryCount; ++i) {
    const CommandEntry& entry = kCommandEntries[i];
    if (entry.place != place) continue;
    if (entry.kind == K::Separator) {
      bar->AddSeparator();
      continue;
    }
    bar->AddTool(entry.id, Tr(entry.label), LoadArchiveBitmap(entry.bitmap, wxBITMAP_TYPE_PNG), wxNullBitmap,
                 ToItemKind(entry.kind), Tr(entry.shortHelp), Tr(entry.help));
  }
}

const LanguageCommand kLanguageCommands[] = {
    {"EN", ID_LANGUAGE_ENGLISH}, {"DE", ID_LANGUAGE_GERMAN},  {"RU", 0},
    {"PT", ID_LANGUAGE_PORTUGUESE}, {"NL", ID_LANGUAGE_DUTCH}, {"PL", ID_LANGUAGE_POLISH},
    {"IT", ID_LANGUAGE_ITALIAN}, {"ES", ID_LANGUAGE_SPANISH}, {"EL", ID_LANGUAGE_GREEK},
    {"SV", ID_LANGUAGE_SWEDISH},
};
const size_t kLanguageCommandCount = sizeof kLanguageCommands / sizeof kLanguageCommands[0];

int GetLanguageMenuId(const wxString& code) {
  for (size_t i = 0; i < kLanguageCommandCount; ++i)
    if (code == kLanguageCommands[i].code) return kLanguageCommands[i].id;
  return ID_LANGUAGE_ENGLISH;
}

void CheckLanguageMenuItem(wxMenuBar* menuBar, const wxString& code) {
  const int id = GetLanguageMenuId(code);
  if (!menuBar || !id) return;
  if (wxMenuItem* item = menuBar->FindItem(id)) item->Check(true);
}
