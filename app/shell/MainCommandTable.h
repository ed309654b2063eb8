#pragma once
// The main window's commands as one table of rows: each with its named id,
// texts, places (menus and toolbars, each with its own texts where they
// differ), handler and enable rule. The rows are MainCommands::GetCommandRows;
// the ids are named in app/base/CommandIds.h. The main window builds
// its menu bar, both toolbars and its bindings from them.
#include <cstddef>
#include <vector>

#include "app/base/CommandIds.h"

class MainCommands;
class wxCommandEvent;
class wxMenuBar;
class wxString;
class wxToolBar;
class wxUpdateUIEvent;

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
  DataControlPanel,  // the tools of the "Data Control Panel" pane
  None,              // a row that opens no submenu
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
// texts it has there when they differ from its row's, or the place of the
// row whose texts it shows too.
struct CommandPlacement {
  CommandPlace place;
  int position;  // the order within the place
  bool separatorBefore = false;
  const char* label = nullptr;      // the place's own label, else the row's
  const char* shortHelp = nullptr;  // tools only
  const char* bitmap = nullptr;     // tools only
  const char* help = nullptr;       // the place's own help, else the row's
  CommandPlace textsOf = CommandPlace::None;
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
  void (*run)(MainCommands& commands, wxCommandEvent& event);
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

// The command whose row's accelerator (the label's part after "\t") is the
// key with exactly these modifiers (wxMOD_ flags); wxID_NONE for none.
int FindAcceleratorCommand(int keyCode, int modifiers);

// A menu bar of the table's menus, texts translated.
wxMenuBar* BuildMenuBar();
// Adds the table's tools of place (a toolbar) to bar, texts translated; the
// caller realizes the bar. Its tools are then their commands' own: the
// commands' enable rules reach them (IsCommandEntryUpdate).
void AddCommandTools(wxToolBar* bar, CommandPlace place);
// AddCommandTools, each tool also showing its help in the status bar while
// the pointer is over it, enabled or not.
void AddTableTools(wxToolBar* bar, CommandPlace place);
// Whether an update-UI event is for an entry of the command table: an item
// of menuBar's menus or a tool that AddCommandTools added. Any other window
// or tool that has a command's id (the Alerts tab's colour swatches have
// 10000 to 10002, 10002 being Move to End's) is not the command's, and its
// enable rule leaves it alone.
bool IsCommandEntryUpdate(const wxUpdateUIEvent& event, const wxMenuBar* menuBar);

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
