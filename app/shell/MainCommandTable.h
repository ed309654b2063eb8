#pragma once
// The main window's menus and toolbars as one table: every menu entry and
// every tool in display order, with its command id, texts, kind and, for
// tools, the image-archive entry. The ids are named here and in
// LoggingCommandIds.h.
// The main window builds its menu bar and both toolbars from it.
#include <cstddef>

class VexdralFrame;
class wxCommandEvent;
class wxMenuBar;
class wxString;
class wxToolBar;

enum class CommandPlace {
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
};

enum class CommandKind { Normal, Check, Radio, Separator, Submenu };

struct CommandEntry {
  CommandPlace place;
  int id;
  const char* label;  // English: a menu label with its "\t" accelerator, or a tool label
  const char* help;   // the menu help text, or the tool's long help
  CommandKind kind;
  bool checkedAtStart;  // a check or radio entry checked when built
  const char* shortHelp = nullptr;  // tools only
  const char* bitmap = nullptr;     // tools only
};

extern const CommandEntry kCommandEntries[];
extern const size_t kCommandEntryCount;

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

// A command of the main window: its id (the entries above give its texts
// and places), what it runs and its enable rule. The main window binds its
// commands from these rows (VexdralFrame::GetCommandRows).
struct CommandRow {
  int id;
  void (*run)(VexdralFrame& frame, wxCommandEvent& event);
  CommandRule rule;
};

struct MenuTitle {
  CommandPlace place;
  const char* title;  // English
};
// The menus of the menu bar, in order.
extern const MenuTitle kMenuTitles[];
extern const size_t kMenuTitleCount;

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

// A menu bar of the table's menus, texts translated.
wxMenuBar* BuildMenuBar();
// Adds the table's tools of place (a toolbar) to bar, texts translated; the
// caller realizes the bar.
void AddTableTools(wxToolBar* bar, CommandPlace place);

// The languages by two-letter code and the "La&nguage" entry of each; 0
// for "RU", which has no entry.
struct LanguageCommand {
  const char* code;
  int id;
};
extern const LanguageCommand kLanguageCommands[];
extern const size_t kLanguageCommandCount;

// The "La&nguage" entry checked for a two-letter code: English for a code
// outside the table; 0 for "RU", which has no entry.
int GetLanguageMenuId(const wxString& code);
// Checks the code's entry in the main window's menu bar (one radio group);
// does nothing without a menu bar or for a code without an entry.
void CheckLanguageMenuItem(wxMenuBar* menuBar, const wxString& code);
