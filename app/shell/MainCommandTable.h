#pragma once
// The main window's commands as one table of rows: each with its named id,
// texts, places (menus and toolbars, each with its own texts where they
// differ), handler and enable rule. The rows are VexdralFrame::GetCommandRows;
// the ids are named here and in LoggingCommandIds.h. The main window builds
// its menu bar, both toolbars and its bindings from them.
#include <cstddef>
#include <vector>

class VexdralFrame;
class wxCommandEvent;
class wxMenuBar;
class wxString;
class wxToolBar;

enum class CommandPlace {
  MenuBar,  // the menus, each a submenu row
  FileMenu,
  ViewMenu,
  ObdiiMenu,
  LoggingMenu,
  ToolsMenu,
  LanguageMenu,
  HelpMenu,
  DebugOptionsMenu,  // the submenu of "&Help"
  MainToolbar,
  FullScreenToolbar,
  None,  // a row that opens no submenu
};

enum class CommandKind { Normal, Check, Radio, Separator, Submenu };

// What a command's update-UI handler shows; Always binds none.
enum class CommandRule {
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
  LoggingRules,  // the logging and playback states (LoggingCommandRules.h)
  Bookmark,      // a log with frames whose current one is no bookmark
};

// One place of a command: a menu or toolbar, its position there, and the
// texts it has there when they differ from its row's.
struct CommandPlacement {
  CommandPlace place;
  int position;  // the order within the place
  bool separatorBefore = false;
  const char* label = nullptr;      // the place's own label, else the row's
  const char* shortHelp = nullptr;  // tools only
  const char* bitmap = nullptr;     // tools only
  const char* help = nullptr;       // the place's own help, else the row's
};

// A command of the main window: its id, texts and places, what it runs and
// its enable rule. A submenu's row (each menu of the menu bar is one) runs
// nothing and names the place of its entries; a language's row names the
// code of the setting "Locale" it chooses.
struct CommandRow {
  int id;
  const char* label;  // English: the menu label with its "\t" accelerator
  const char* help;   // the menu help text, and the tools' long help
  CommandKind kind;
  bool checkedAtStart;  // a check or radio entry checked when built
  std::vector<CommandPlacement> places;
  void (*run)(VexdralFrame& frame, wxCommandEvent& event);
  CommandRule rule;
  CommandPlace submenu = CommandPlace::None;
  const char* languageCode = nullptr;
};

// An entry of one place as built from the rows: a command's texts there, or
// a separator.
struct CommandEntry {
  int id;
  const char* label;
  const char* help;
  CommandKind kind;
  bool checkedAtStart;
  const char* shortHelp;
  const char* bitmap;
  CommandPlace submenu;
};
// The entries of the menu bar, a menu or a toolbar in display order.
std::vector<CommandEntry> GetPlaceEntries(CommandPlace place);

// Command ids the main window uses itself.
enum : int {
  ID_FRAME = 10249,
  ID_MAIN_TOOLBAR = 10251,
  ID_STATUS_BAR = 10263,
  ID_DATA_CONTROL_PANEL = 10038,
  ID_FULL_SCREEN_TOOLBAR = 10034,
  ID_FIRST_FRAME_TEXT = 5105,
  ID_FRAME_SLIDER = 10039,
  ID_FRAME_TEXT = 10001,
  ID_DEBUG_OPTIONS_MENU = 10284,
  // The menus of the menu bar.
  ID_FILE_MENU = 10600,
  ID_VIEW_MENU = 10601,
  ID_OBDII_MENU = 10602,
  ID_LOGGING_MENU = 10603,
  ID_TOOLS_MENU = 10604,
  ID_LANGUAGE_MENU = 10605,
  ID_HELP_MENU = 10606,
  ID_DEBUG_LEVEL_1 = 10016,
  ID_LANGUAGE_ENGLISH = 10081,
  ID_FULL_SCREEN = 10087,
  ID_EXIT = 10282,
  ID_SWITCH_WINDOW = 10399,
  // The commands of the menus and toolbars outside the logging ones.
  ID_VEHICLE_MANAGER = 10371,
  ID_NEW_CONFIGURATION = 10274,
  ID_OPEN_CONFIGURATION = 10275,
  ID_SAVE_CONFIGURATION = 10276,
  ID_SAVE_CONFIGURATION_AS = 10277,
  ID_PAGE_SETUP = 10357,
  ID_PRINT_PREVIEW = 10358,
  ID_PRINT = 10359,
  ID_PREFERENCES = 10043,
  ID_TOGGLE_TOOLBAR = 10032,
  ID_TOGGLE_STATUS_BAR = 10036,
  ID_TOGGLE_DATA_CONTROL_PANEL = 10035,
  ID_CONNECT = 10022,
  ID_DISCONNECT = 10023,
  ID_CALCULATOR = 10353,
  ID_VORTYX_EDITOR = 10342,
  ID_SCRIPT_EDITOR = 10377,
  ID_PLUGIN_MANAGER = 10096,
  ID_LANGUAGE_GERMAN = 10082,
  ID_LANGUAGE_PORTUGUESE = 10168,
  ID_LANGUAGE_DUTCH = 10169,
  ID_LANGUAGE_POLISH = 10000,
  ID_LANGUAGE_ITALIAN = 10006,
  ID_LANGUAGE_SPANISH = 10393,
  ID_LANGUAGE_GREEK = 10394,
  ID_LANGUAGE_SWEDISH = 10008,
  ID_HELP_CONTENTS = 10356,
  ID_SCRIPT_API_REFERENCE = 10005,
  ID_ONLINE_SUPPORT = 10355,
  ID_CLEAR_CONSOLE = 10283,
  ID_ABOUT = 10287,
  ID_DEBUG_OFF = 10285,
  ID_DEBUG_LEVEL_3 = 10048,
  ID_DEBUG_LEVEL_5 = 10017,
  ID_DEBUG_LEVEL_7 = 10018,
  ID_DEBUG_LEVEL_9 = 10019,
  ID_ENABLE_DEBUG_TRACING = 10020,
  ID_PROFILE_WINDOW = 10286,
  ID_START_SEQUENTIAL_WRITING = 10172,
  ID_SAVE_TECH_LOG = 10021,
};

// The command whose row's accelerator (the label's part after "\t") is the
// key with exactly these modifiers (wxMOD_ flags); wxID_NONE for none.
int FindAcceleratorCommand(int keyCode, int modifiers);

// A menu bar of the table's menus, texts translated.
wxMenuBar* BuildMenuBar();
// Adds the table's tools of place (a toolbar) to bar, texts translated, each
// showing its help in the status bar while the pointer is over it, enabled
// or not; the caller realizes the bar.
void AddTableTools(wxToolBar* bar, CommandPlace place);

// The "La&nguage" entry checked for a two-letter code: the row of that
// code; 0 for a language of the program without an entry ("RU"); English
// for any other code.
int GetLanguageMenuId(const wxString& code);
// GTK ticks or unticks a check entry whose accelerator is pressed even while
// the entry is disabled, behind the toolkit's record of the entry: the tick
// it shows then outlives an update that unticks it (the record already says
// unticked), and the next activation only takes the tick back instead of
// running the command. Before an update sets the entry, its record takes
// what it shows, so that the update's state is drawn.
void AdoptShownMenuCheck(wxMenuBar* menuBar, int id);
// Checks the code's entry in the main window's menu bar (one radio group);
// does nothing without a menu bar or for a code without an entry.
void CheckLanguageMenuItem(wxMenuBar* menuBar, const wxString& code);
