#include "app/shell/MainCommandTable.h"

#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/translation.h>

#include "app/base/ImageArchive.h"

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

#define SEPARATOR(place) {place, -1, nullptr, nullptr, K::Separator, false, false}

const CommandEntry kCommandEntries[] = {
    {P::FileMenu, 10371, wxTRANSLATE("&Vehicle Manager"), wxTRANSLATE("Opens the vehicle manager"), K::Normal, false, false},
    {P::FileMenu, 10274, wxTRANSLATE("&New Configuration\tCtrl+Alt+N"), wxTRANSLATE("Creates a new empty configuration file"), K::Normal, false, false},
    {P::FileMenu, 10275, wxTRANSLATE("&Open Configuration\tCtrl+Alt+O"), wxTRANSLATE("Opens an existing configuration file"), K::Normal, false, false},
    {P::FileMenu, 10276, wxTRANSLATE("&Save Configuration\tCtrl+Alt+S"), wxTRANSLATE("Saves the current configuration file"), K::Normal, true, false},
    {P::FileMenu, 10277, wxTRANSLATE("Save Configuration &As..."), wxTRANSLATE("Saves the current configuration file with a new name"), K::Normal, false, false},
    SEPARATOR(P::FileMenu),
    {P::FileMenu, 10357, wxTRANSLATE("Page Set&up..."), wxTRANSLATE("Changes paper, headers and footers, orientation, and margins for this document"), K::Normal, true, false},
    {P::FileMenu, 10358, wxTRANSLATE("Print Previe&w..."), wxTRANSLATE("Previews how this document will print"), K::Normal, true, false},
    {P::FileMenu, 10359, wxTRANSLATE("&Print...\tCtrl+P"), wxTRANSLATE("Prints this document"), K::Normal, true, false},
    SEPARATOR(P::FileMenu),
    {P::FileMenu, 10043, wxTRANSLATE("P&references"), wxTRANSLATE("View or change application settings"), K::Normal, false, false},
    SEPARATOR(P::FileMenu),
    {P::FileMenu, 10282, wxTRANSLATE("&Exit\tAlt+F4"), wxTRANSLATE("Quit the program"), K::Normal, false, false},

    {P::ViewMenu, 10032, wxTRANSLATE("&Tool Bar"), wxTRANSLATE("Shows or hides the toolbar"), K::Check, true, true},
    {P::ViewMenu, 10036, wxTRANSLATE("&Status Bar"), wxTRANSLATE("Shows or hides the status bar"), K::Check, true, true},
    {P::ViewMenu, 10035, wxTRANSLATE("&Data Control Panel"), wxTRANSLATE("Shows or hides the data control panel"), K::Check, true, true},
    SEPARATOR(P::ViewMenu),
    {P::ViewMenu, ID_SWITCH_WINDOW, wxTRANSLATE("S&witch Window..."), "", K::Normal, false, false},
    SEPARATOR(P::ViewMenu),
    {P::ViewMenu, 10087, wxTRANSLATE("&Full Screen\tShift+F11"), wxTRANSLATE("Toggles between normal and full screen mode"), K::Check, true, false},

    {P::ObdiiMenu, 10022, wxTRANSLATE("&Connect"), wxTRANSLATE("Attempts to establish an OBD-II connection with the vehicle"), K::Normal, true, false},
    {P::ObdiiMenu, 10023, wxTRANSLATE("&Disconnect"), wxTRANSLATE("Disconnects the OBD-II connection from the vehicle"), K::Normal, true, false},

    {P::LoggingMenu, 10365, wxTRANSLATE("Move to Start\tAlt+Home"), wxTRANSLATE("Move to the start of the log file"), K::Normal, true, false},
    {P::LoggingMenu, 10368, wxTRANSLATE("Move Backward Multiple Frames\tAlt+PgUp"), wxTRANSLATE("Move backward multiple frames in the log file"), K::Normal, true, false},
    {P::LoggingMenu, 10366, wxTRANSLATE("Move to Previous Frame\tAlt+Left"), wxTRANSLATE("Move to the previous frame in the log file"), K::Normal, true, false},
    {P::LoggingMenu, 10049, wxTRANSLATE("&Monitor\tF2"), wxTRANSLATE("Starts monitoring real-time data"), K::Check, true, false},
    {P::LoggingMenu, 10026, wxTRANSLATE("&Record\tF3"), wxTRANSLATE("Starts recording real-time data to the end of the log file"), K::Check, true, false},
    {P::LoggingMenu, 10051, wxTRANSLATE("P&ause\tCtrl+Space"), wxTRANSLATE("Pauses or resumes recording, monitoring, or playback of real-time data"), K::Check, true, false},
    {P::LoggingMenu, 10024, wxTRANSLATE("&Play"), wxTRANSLATE("Plays back the real-time data starting from the current frame"), K::Check, true, false},
    {P::LoggingMenu, 10025, wxTRANSLATE("&Stop\tF4"), wxTRANSLATE("Stops recording, monitoring, or playback of real-time data"), K::Check, true, false},
    {P::LoggingMenu, 10004, wxTRANSLATE("Move to Next Frame\tAlt+Right"), wxTRANSLATE("Move to the next frame in the log file"), K::Normal, true, false},
    {P::LoggingMenu, 10003, wxTRANSLATE("Move Forward Multiple Frames\tAlt+PgDn"), wxTRANSLATE("Moves forward multiple frames in the log file"), K::Normal, true, false},
    {P::LoggingMenu, 10002, wxTRANSLATE("Move to End\tAlt+End"), wxTRANSLATE("Move to the end of the log file"), K::Normal, true, false},
    SEPARATOR(P::LoggingMenu),
    {P::LoggingMenu, 10278, wxTRANSLATE("Ne&w Log File\tCtrl+N"), wxTRANSLATE("Creates a new empty log file"), K::Normal, false, false},
    {P::LoggingMenu, 10279, wxTRANSLATE("Open &Log File\tCtrl+O"), wxTRANSLATE("Opens an existing log file for playback"), K::Normal, false, false},
    {P::LoggingMenu, 10280, wxTRANSLATE("Save Log &File\tCtrl+S"), wxTRANSLATE("Saves the current log file"), K::Normal, true, false},
    {P::LoggingMenu, 10281, wxTRANSLATE("Save Lo&g File As..."), wxTRANSLATE("Saves the current log file with a new name"), K::Normal, false, false},
    SEPARATOR(P::LoggingMenu),
    {P::LoggingMenu, 10188, wxTRANSLATE("Add &Bookmark\tF6"), wxTRANSLATE("Adds a bookmark to the log file"), K::Normal, true, false},
    {P::LoggingMenu, 10299, wxTRANSLATE("&Export"), wxTRANSLATE("Exports data from the log file"), K::Normal, false, false},
    {P::LoggingMenu, 10027, wxTRANSLATE("Proper&ties"), wxTRANSLATE("Shows the current log file's properties"), K::Normal, false, false},
    {P::LoggingMenu, 10420, wxTRANSLATE("Import &Data..."), wxTRANSLATE("Imports data recorded by an external data logger"), K::Normal, false, false},

    {P::ToolsMenu, 10353, wxTRANSLATE("&Calculator"), wxTRANSLATE("Opens the calculator tool"), K::Normal, false, false},
    SEPARATOR(P::ToolsMenu),
    {P::ToolsMenu, 10342, wxTRANSLATE("Vortyx &Editor"), wxTRANSLATE("Opens the Vortyx dashboard editor"), K::Normal, false, false},
    {P::ToolsMenu, 10377, wxTRANSLATE("&Script Editor"), wxTRANSLATE("Opens the script editor"), K::Normal, true, false},
    {P::ToolsMenu, 10096, wxTRANSLATE("&Plugin Manager"), wxTRANSLATE("Opens the plugin manager"), K::Normal, false, false},
    {P::ToolsMenu, 10371, wxTRANSLATE("&Vehicle Manager"), wxTRANSLATE("Opens the vehicle manager"), K::Normal, false, false},
    {P::ToolsMenu, 10009, wxTRANSLATE("&Log File Manager"), wxTRANSLATE("Opens the log file manager"), K::Normal, false, false},

    {P::LanguageMenu, 10081, wxTRANSLATE("&English"), wxTRANSLATE("Displays text strings using the English language"), K::Radio, false, true},
    {P::LanguageMenu, 10082, wxTRANSLATE("&German"), wxTRANSLATE("Displays text strings using the German language"), K::Radio, false, false},
    {P::LanguageMenu, 10168, wxTRANSLATE("P&ortuguese"), wxTRANSLATE("Displays text strings using the Portuguese language"), K::Radio, false, false},
    {P::LanguageMenu, 10169, wxTRANSLATE("&Dutch"), wxTRANSLATE("Displays text strings using the Dutch language"), K::Radio, false, false},
    {P::LanguageMenu, 10000, wxTRANSLATE("&Polish"), wxTRANSLATE("Displays text strings using the Polish language"), K::Radio, false, false},
    {P::LanguageMenu, 10006, wxTRANSLATE("&Italian"), wxTRANSLATE("Displays text strings using the Italian language"), K::Radio, false, false},
    {P::LanguageMenu, 10393, wxTRANSLATE("&Spanish"), wxTRANSLATE("Displays text strings using the Spanish language"), K::Radio, false, false},
    {P::LanguageMenu, 10394, wxTRANSLATE("Gree&k"), wxTRANSLATE("Displays text strings using the Greek language"), K::Radio, false, false},
    {P::LanguageMenu, 10008, wxTRANSLATE("S&wedish"), wxTRANSLATE("Displays text strings using the Swedish language"), K::Radio, false, false},

    {P::HelpMenu, 10356, wxTRANSLATE("Help\tF1"), wxTRANSLATE("Opens the product documentation"), K::Normal, false, false},
    {P::HelpMenu, 10005, wxTRANSLATE("Script API Reference"), wxTRANSLATE("Opens the Javascript API documentation"), K::Normal, false, false},
    {P::HelpMenu, 10355, wxTRANSLATE("Online Support"), wxTRANSLATE("Launches your web browser and connects you to the product website"), K::Normal, false, false},
    SEPARATOR(P::HelpMenu),
    {P::HelpMenu, 10283, wxTRANSLATE("&Clear Console Text"), wxTRANSLATE("Clears out the contents of the console window"), K::Normal, false, false},
    {P::HelpMenu, ID_DEBUG_OPTIONS_MENU, wxTRANSLATE("&Debug Options"), "", K::Submenu, false, false},
    SEPARATOR(P::HelpMenu),
    {P::HelpMenu, 10287, wxTRANSLATE("&About..."), wxTRANSLATE("Displays program information, version number, and copyright"), K::Normal, false, false},

    {P::DebugOptionsMenu, 10285, wxTRANSLATE("Debugging &Off"), wxTRANSLATE("Turns all debugging off"), K::Radio, false, false},
    {P::DebugOptionsMenu, ID_DEBUG_LEVEL_1, wxTRANSLATE("Debug Level &1 (Info)"), wxTRANSLATE("Sets the debug level to 1"), K::Radio, false, true},
    {P::DebugOptionsMenu, 10048, wxTRANSLATE("Debug Level &3"), wxTRANSLATE("Sets the debug level to 3"), K::Radio, false, false},
    {P::DebugOptionsMenu, 10017, wxTRANSLATE("Debug Level &5 (OBD-II)"), wxTRANSLATE("Sets the debug level to 5"), K::Radio, false, false},
    {P::DebugOptionsMenu, 10018, wxTRANSLATE("Debug Level &7 (Interface)"), wxTRANSLATE("Sets the debug level to 7"), K::Radio, false, false},
    {P::DebugOptionsMenu, 10019, wxTRANSLATE("Debug Level &9 (Data Port)"), wxTRANSLATE("Sets the debug level to 9"), K::Radio, false, false},
    SEPARATOR(P::DebugOptionsMenu),
    {P::DebugOptionsMenu, 10020, wxTRANSLATE("Enable Debug &Tracing"), wxTRANSLATE("Toggles debug tracing on and off"), K::Check, false, false},
    SEPARATOR(P::DebugOptionsMenu),
    {P::DebugOptionsMenu, 10286, wxTRANSLATE("&Profile Window"), wxTRANSLATE("Shows or hides the profile window"), K::Check, true, false},
    SEPARATOR(P::DebugOptionsMenu),
    {P::DebugOptionsMenu, 10172, wxTRANSLATE("Start Sequential Writing"), "", K::Normal, false, false},
    SEPARATOR(P::DebugOptionsMenu),
    {P::DebugOptionsMenu, 10021, wxTRANSLATE("&Save Tech Log"), wxTRANSLATE("Saves a technical report file that can be sent to support"), K::Normal, false, false},

    {P::MainToolbar, 10274, wxTRANSLATE("New Configuration"), wxTRANSLATE("Creates a new empty configuration file"), K::Normal, false, false, wxTRANSLATE("New Configuration"), "images/document_plain.png"},
    {P::MainToolbar, 10275, wxTRANSLATE("Open Configuration"), wxTRANSLATE("Opens an existing configuration file"), K::Normal, false, false, wxTRANSLATE("Open Configuration"), "images/folder.png"},
    {P::MainToolbar, 10276, wxTRANSLATE("Save Configuration"), wxTRANSLATE("Saves the current configuration file"), K::Normal, false, false, wxTRANSLATE("Save Configuration"), "images/disk_blue.png"},
    SEPARATOR(P::MainToolbar),
    {P::MainToolbar, 10371, wxTRANSLATE("Vehicle Manager"), wxTRANSLATE("Opens the vehicle manager"), K::Normal, false, false, wxTRANSLATE("Vehicle Manager"), "images/car_compact_orange_24x24.png"},
    SEPARATOR(P::MainToolbar),
    {P::MainToolbar, 10022, wxTRANSLATE("Connect"), wxTRANSLATE("Attempts to establish an OBD-II connection with the vehicle"), K::Normal, false, false, wxTRANSLATE("Connect"), "images/connect_24.png"},
    {P::MainToolbar, 10023, wxTRANSLATE("Disconnect"), wxTRANSLATE("Disconnects the OBD-II connection from the vehicle"), K::Normal, false, false, wxTRANSLATE("Disconnect"), "images/disconnect_24.png"},
    SEPARATOR(P::MainToolbar),
    {P::MainToolbar, 10087, wxTRANSLATE("Full Screen"), wxTRANSLATE("Toggles between normal and full screen mode"), K::Check, false, false, wxTRANSLATE("Full Screen Mode"), "images/fit_to_size.png"},
    SEPARATOR(P::MainToolbar),
    {P::MainToolbar, 10287, wxTRANSLATE("About"), wxTRANSLATE("Displays program information, version number, and copyright"), K::Normal, false, false, wxTRANSLATE("About"), "images/about.png"},

    {P::FullScreenToolbar, 10274, wxTRANSLATE("New Configuration"), wxTRANSLATE("Creates a new empty configuration file"), K::Normal, false, false, wxTRANSLATE("New Configuration"), "images/document_plain_16x16.png"},
    {P::FullScreenToolbar, 10275, wxTRANSLATE("Open Configuration"), wxTRANSLATE("Opens an existing configuration file"), K::Normal, false, false, wxTRANSLATE("Open Configuration"), "images/folder_small_16x16.png"},
    {P::FullScreenToolbar, 10276, wxTRANSLATE("Save Configuration"), wxTRANSLATE("Saves the current configuration file"), K::Normal, false, false, wxTRANSLATE("Save Configuration"), "images/disk_blue_16x16.png"},
    SEPARATOR(P::FullScreenToolbar),
    {P::FullScreenToolbar, 10371, wxTRANSLATE("Vehicle Manager"), wxTRANSLATE("Opens the vehicle manager"), K::Normal, false, false, wxTRANSLATE("Vehicle Manager"), "images/car_compact_orange_16x16.png"},
    SEPARATOR(P::FullScreenToolbar),
    {P::FullScreenToolbar, 10022, wxTRANSLATE("Connect"), wxTRANSLATE("Attempts to establish an OBD-II connection with the vehicle"), K::Normal, false, false, wxTRANSLATE("Connect"), "images/connect_16.png"},
    {P::FullScreenToolbar, 10023, wxTRANSLATE("Disconnect"), wxTRANSLATE("Disconnects the OBD-II connection from the vehicle"), K::Normal, false, false, wxTRANSLATE("Disconnect"), "images/disconnect_16.png"},
    SEPARATOR(P::FullScreenToolbar),
    {P::FullScreenToolbar, 10087, wxTRANSLATE("Full Screen"), wxTRANSLATE("Toggles between normal and full screen mode"), K::Check, false, false, wxTRANSLATE("Full Screen Mode"), "images/fit_to_size_16x16.png"},
    SEPARATOR(P::FullScreenToolbar),
    {P::FullScreenToolbar, 10365, wxTRANSLATE("Move to Start"), wxTRANSLATE("Move to the start of the log file"), K::Normal, false, false, wxTRANSLATE("Move to Start (Alt+Home)"), "images/media_beginning.png"},
    {P::FullScreenToolbar, 10368, wxTRANSLATE("Move Backward Multiple Frames"), wxTRANSLATE("Move backward multiple frames in the log file"), K::Normal, false, false, wxTRANSLATE("Move Backward Multiple Frames (Alt+PgUp)"), "images/media_rewind.png"},
    {P::FullScreenToolbar, 10366, wxTRANSLATE("Move to Previous Frame"), wxTRANSLATE("Move to the previous frame in the log file"), K::Normal, false, false, wxTRANSLATE("Move to Previous Frame (Alt+Left)"), "images/media_step_back.png"},
    {P::FullScreenToolbar, 10049, wxTRANSLATE("Monitor"), wxTRANSLATE("Starts monitoring real-time data"), K::Check, false, false, wxTRANSLATE("Monitor (F2)"), "images/bullet_ball_green.png"},
    {P::FullScreenToolbar, 10026, wxTRANSLATE("Record"), wxTRANSLATE("Starts recording log data to the end of the log file"), K::Check, false, false, wxTRANSLATE("Record (F3)"), "images/bullet_ball_red.png"},
    {P::FullScreenToolbar, 10051, wxTRANSLATE("Pause"), wxTRANSLATE("Pauses or resumes recording, monitoring, or playback of real-time data"), K::Check, false, false, wxTRANSLATE("Pause (Ctrl+Space)"), "images/media_pause.png"},
    {P::FullScreenToolbar, 10024, wxTRANSLATE("Play"), wxTRANSLATE("Plays back the log data starting from the current frame"), K::Check, false, false, wxTRANSLATE("Play"), "images/media_play_green.png"},
    {P::FullScreenToolbar, 10025, wxTRANSLATE("Stop"), wxTRANSLATE("Stops recording or playback of log data"), K::Check, false, false, wxTRANSLATE("Stop (F4)"), "images/media_stop_red.png"},
    {P::FullScreenToolbar, 10004, wxTRANSLATE("Move to Next Frame"), wxTRANSLATE("Move to the next frame in the log file"), K::Normal, false, false, wxTRANSLATE("Move to Next Frame (Alt+Right)"), "images/media_step_forward.png"},
    {P::FullScreenToolbar, 10003, wxTRANSLATE("Move Forward Multiple Frames"), wxTRANSLATE("Moves forward multiple frames in the log file"), K::Normal, false, false, wxTRANSLATE("Move Forward Multiple Frames (Alt+PgDn)"), "images/media_fast_forward.png"},
    {P::FullScreenToolbar, 10002, wxTRANSLATE("Move to End"), wxTRANSLATE("Move to the end of the log file"), K::Normal, false, false, wxTRANSLATE("Move to End (Alt+End)"), "images/media_end.png"},
    SEPARATOR(P::FullScreenToolbar),
    {P::FullScreenToolbar, 10278, wxTRANSLATE("New Log File"), wxTRANSLATE("Creates a new empty log file"), K::Normal, false, false, wxTRANSLATE("New Log File"), "images/document_plain_green.png"},
    {P::FullScreenToolbar, 10279, wxTRANSLATE("Open Log File"), wxTRANSLATE("Opens an existing log file for playback"), K::Normal, false, false, wxTRANSLATE("Open Log File"), "images/folder_green.png"},
    {P::FullScreenToolbar, 10280, wxTRANSLATE("Save Log File"), wxTRANSLATE("Saves the current log file"), K::Normal, false, false, wxTRANSLATE("Save Log File"), "images/disk_green.png"},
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

int GetLanguageMenuId(const wxString& code) {
  static const struct {
    const char* code;
    int id;
  } kEntries[] = {
      {"EN", ID_LANGUAGE_ENGLISH}, {"DE", 10082}, {"RU", 0},     {"PT", 10168}, {"NL", 10169},
      {"PL", 10000},               {"IT", 10006}, {"ES", 10393}, {"EL", 10394}, {"SV", 10008},
  };
  for (const auto& entry : kEntries)
    if (code == entry.code) return entry.id;
  return ID_LANGUAGE_ENGLISH;
}

void CheckLanguageMenuItem(wxMenuBar* menuBar, const wxString& code) {
  const int id = GetLanguageMenuId(code);
  if (!menuBar || !id) return;
  if (wxMenuItem* item = menuBar->FindItem(id)) item->Check(true);
}
