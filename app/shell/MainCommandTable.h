#pragma once
// The main window's menus and toolbars as one table: every menu entry and
// every tool in display order, with its command id, texts, kind, whether an
// update-UI handler sets its state, and, for tools, the image-archive entry.
// The main window builds its menu bar and both toolbars from it.
#include <cstddef>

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
  bool updateUi;        // an update-UI handler sets its enabled or checked state
  bool checkedAtStart;  // a check or radio entry checked when built
  const char* shortHelp = nullptr;  // tools only
  const char* bitmap = nullptr;     // tools only
};

extern const CommandEntry kCommandEntries[];
extern const size_t kCommandEntryCount;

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
};

// A menu bar of the table's menus, texts translated.
wxMenuBar* BuildMenuBar();
// Adds the table's tools of place (a toolbar) to bar, texts translated; the
// caller realizes the bar.
void AddTableTools(wxToolBar* bar, CommandPlace place);

// The "La&nguage" entry checked for a two-letter code: English for a code
// outside the table; 0 for "RU", which has no entry.
int GetLanguageMenuId(const wxString& code);
// Checks the code's entry in the main window's menu bar (one radio group);
// does nothing without a menu bar or for a code without an entry.
void CheckLanguageMenuItem(wxMenuBar* menuBar, const wxString& code);
