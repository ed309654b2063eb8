// The main window as the program starts it with an empty home folder: its
// tabs, menus, toolbars and panes, walked against the command table.
#include <gtest/gtest.h>

#include <wx/aui/aui.h>
#include <wx/statbmp.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShellTestEnvironment.h"
#include "tests/app/WindowShot.h"
#include "app/base/AppIdentity.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/MainCommands.h"
#include "app/shell/VexdralApp.h"
#include "app/status/ProfileWindow.h"
#include "app/base/SplashScreen.h"
#include "app/status/VexdralStatusBar.h"
#include "app/shell/VexdralFrame.h"
#include "tests/support/MainWindowPieces.h"
#include "tests/support/ProgramObjects.h"

namespace {

std::string Text(const wxString& text) { return text.utf8_string(); }
// A null or empty text gives "" without a catalogue lookup, so a table entry with no help compares
// equal to an item whose help is empty.
std::string Tr(const char* text) { return text && *text ? Text(wxGetTranslation(wxString::FromUTF8(text))) : ""; }

// Kinds other than Check and Radio map to a normal item; the callers deal with separators before
// they ask.
wxItemKind ItemKindOf(CommandKind kind) {
  return kind == CommandKind::Check ? wxITEM_CHECK : kind == CommandKind::Radio ? wxITEM_RADIO : wxITEM_NORMAL;
}

// Walks the menu and its table entries in step and calls itself for submenus, so one call covers
// the whole tree. A fatal assertion here returns from this level only; the calling level goes on
// with its next item.
void ExpectMenuMatches(wxMenu* menu, CommandPlace place, const std::string& where) {
  const std::vector<CommandEntry> entries = GetPlaceEntries(place);
  const wxMenuItemList& items = menu->GetMenuItems();
  ASSERT_EQ(entries.size(), items.GetCount()) << where;
  size_t i = 0;
  for (wxMenuItem* item : items) {
    const CommandEntry& entry = entries[i++];
    // The index has already moved on, so messages count from 1, and nested levels join up: the
    // first entry of a menu's third item reads "item 3 item 1" after the menu's name.
    const std::string at = where + " item " + std::to_string(i);
    if (entry.kind == CommandKind::Separator) {
      EXPECT_TRUE(item->IsSeparator()) << at;
      continue;
    }
    EXPECT_EQ(entry.id, item->GetId()) << at;
    // GetItemLabel keeps the "&" and the shortcut after the tab, so a wrong mnemonic or
    // accelerator fails here as well as wrong words.
    EXPECT_EQ(Tr(entry.label), Text(item->GetItemLabel())) << at;
    EXPECT_EQ(Tr(entry.help), Text(item->GetHelp())) << at;
    if (entry.kind == CommandKind::Submenu) {
      ASSERT_NE(nullptr, item->GetSubMenu()) << at;
      ExpectMenuMatches(item->GetSubMenu(), entry.submenu, at);
      continue;
    }
    EXPECT_EQ(ItemKindOf(entry.kind), item->GetKind()) << at;
    // Only check and radio items have a checked state to compare with the table.
    if (entry.kind != CommandKind::Normal) {
      EXPECT_EQ(entry.checkedAtStart, item->IsChecked()) << at;
    }
  }
}

// Compares the leading tools with the table. The number of extra controls only enters the total,
// and the caller checks those controls itself.
void ExpectToolsMatch(wxToolBar* bar, CommandPlace place, size_t controls) {
  const std::vector<CommandEntry> entries = GetPlaceEntries(place);
  // Fatal, because the loop below takes tools by position and dereferences them; a shorter bar
  // would give it null pointers.
  ASSERT_EQ(entries.size() + controls, size_t(bar->GetToolsCount()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const CommandEntry& entry = entries[i];
    const wxToolBarToolBase* tool = bar->GetToolByPos(int(i));
    const std::string at = "tool " + std::to_string(i);
    if (entry.kind == CommandKind::Separator) {
      EXPECT_TRUE(tool->IsSeparator()) << at;
      continue;
    }
    EXPECT_EQ(entry.id, tool->GetId()) << at;
    EXPECT_EQ(Tr(entry.label), Text(tool->GetLabel())) << at;
    EXPECT_EQ(Tr(entry.shortHelp), Text(tool->GetShortHelp())) << at;
    EXPECT_EQ(Tr(entry.help), Text(tool->GetLongHelp())) << at;
    EXPECT_EQ(ItemKindOf(entry.kind), tool->GetKind()) << at;
    EXPECT_TRUE(tool->GetNormalBitmap().IsOk()) << at << " " << entry.bitmap;
  }
}

// The fixture borrows the frame from GetMainFrame and neither creates nor destroys it, so a change
// made by one test can still be there for the next. A fatal failure in SetUp keeps the test body
// from running with a null frame.
class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SHELL();
    frame_ = GetMainFrame();
    ASSERT_NE(nullptr, frame_);
  }
  VexdralFrame* frame_ = nullptr;
};

TEST_F(MainWindow, StartsWithTheSixTabsAndDiagnosticsSelected) {
  wxAuiNotebook* notebook = frame_->GetNotebook();
  std::vector<std::string> tabs;
  for (size_t i = 0; i < notebook->GetPageCount(); ++i) tabs.push_back(Text(notebook->GetPageText(i)));
  EXPECT_EQ((std::vector<std::string>{"Diagnostics", "Performance", "Dashboards", "Tools", "Settings", "Console"}),
            tabs);
  EXPECT_EQ(0, notebook->GetSelection());
  // The other fourteen exist, hidden, and come back with their own captions.
  for (size_t i = 6; i < kToolWindowCount; ++i) {
    // Rows 6 to 19 of the table are the hidden windows, which relies on the six open tabs being
    // rows 0 to 5.
    VexdralChildFrame* window = frame_->GetToolWindow(kToolWindowRows[i].kind);
    ASSERT_NE(nullptr, window) << kToolWindowRows[i].className;
    EXPECT_FALSE(window->IsTabShown()) << kToolWindowRows[i].className;
    EXPECT_EQ(kToolWindowRows[i].title, Text(window->GetTitle()));
    EXPECT_EQ(kToolWindowRows[i].id, window->GetId());
  }
  // The start-up sequence titled the window after the new configuration.
  EXPECT_EQ(0u, Text(frame_->GetTitle()).find(Text(GetApplicationTitle()) + " - ")) << Text(frame_->GetTitle());
}

TEST_F(MainWindow, MenusMatchTheCommandTable) {
  wxMenuBar* bar = frame_->GetMenuBar();
  const std::vector<CommandEntry> menus = GetPlaceEntries(CommandPlace::MenuBar);
  ASSERT_EQ(menus.size(), bar->GetMenuCount());
  for (size_t i = 0; i < menus.size(); ++i) {
    // Top-level entries have to be submenus, since the recursive comparison below takes its place
    // from the submenu field.
    EXPECT_EQ(CommandKind::Submenu, menus[i].kind) << i;
    EXPECT_EQ(Tr(menus[i].label), Text(bar->GetMenuLabel(i)));
    ExpectMenuMatches(bar->GetMenu(i), menus[i].submenu, Tr(menus[i].label));
  }
}

// Every command row has a handler (a submenu's none), one row per id, and a
// place in a menu; every menu entry and tool is a row.
TEST(MainWindowCommandRows, EveryEntryHasOneRowWithAHandler) {
  // Ids may repeat here, because one command can stand in several places; only the rows must be
  // unique.
  std::vector<int> entryIds;
  // Walks the places by number, so it relies on the enumerators running without gaps from 0 and on
  // DataControlPanel being the last. A place added after it would not be visited.
  for (int place = 0; place <= int(CommandPlace::DataControlPanel); ++place)
    for (const CommandEntry& entry : GetPlaceEntries(CommandPlace(place)))
      if (entry.kind != CommandKind::Separator) entryIds.push_back(entry.id);
  std::vector<int> rowIds;
  for (const CommandRow& row : MainCommands::GetCommandRows()) {
    // Holds when exactly one of the two is true: the row is a submenu, or it has a handler.
    EXPECT_EQ(row.kind != CommandKind::Submenu, row.run != nullptr) << row.id;
    // The list holds only the rows before this one, so a hit is a duplicate; the id is added after
    // the check for that reason.
    EXPECT_EQ(rowIds.end(), std::find(rowIds.begin(), rowIds.end(), row.id)) << "twice: " << row.id;
    // Places up to DebugOptionsMenu count as menus, so the order of the enumerators matters. A row
    // with no places at all fails too.
    EXPECT_TRUE(std::any_of(row.places.begin(), row.places.end(), [](const CommandPlacement& placement) {
      return placement.place <= CommandPlace::DebugOptionsMenu;
    })) << "in no menu: " << row.id;
    rowIds.push_back(row.id);
  }
  for (int id : entryIds) EXPECT_NE(rowIds.end(), std::find(rowIds.begin(), rowIds.end(), id)) << "no row: " << id;
}

TEST_F(MainWindow, ToolbarsMatchTheCommandTable) {
  ExpectToolsMatch(MainToolBar(frame_), CommandPlace::MainToolbar, 0);
  wxToolBar* fullScreen = FullScreenToolBar(frame_);
  ExpectToolsMatch(fullScreen, CommandPlace::FullScreenToolbar, 3);
  // After the tools: the first frame's number, the frame slider, the last frame's number.
  const int controls[] = {ID_FIRST_FRAME_TEXT, ID_FRAME_SLIDER, ID_FRAME_TEXT};
  for (int i = 0; i < 3; ++i) {
    // Counts back from the end: with 10 tools the three controls are at positions 7, 8 and 9.
    const wxToolBarToolBase* tool = fullScreen->GetToolByPos(fullScreen->GetToolsCount() - 3 + i);
    EXPECT_TRUE(tool->IsControl());
    EXPECT_EQ(controls[i], tool->GetControl()->GetId());
  }
}

TEST_F(MainWindow, PanesShowTheToolbarAndDataPanelAndHideTheFullScreenBar) {
  wxAuiManager& manager = MainAuiManager(frame_);
  // GetPane returns an empty pane description for a window it does not manage, so a missing pane
  // shows up as failed expectations, not as a crash.
  const wxAuiPaneInfo& notebook = manager.GetPane(frame_->GetNotebook());
  EXPECT_EQ(wxAUI_DOCK_CENTER, notebook.dock_direction);
  EXPECT_FALSE(notebook.HasCaption());
  const wxAuiPaneInfo& panel = manager.GetPane(frame_->GetDataControlPanel());
  EXPECT_EQ("Data Control Panel", Text(panel.caption));
  EXPECT_EQ(wxAUI_DOCK_BOTTOM, panel.dock_direction);
  EXPECT_EQ(1, panel.dock_layer);
  EXPECT_TRUE(panel.IsShown());
  const wxAuiPaneInfo& toolbar = manager.GetPane(MainToolBar(frame_));
  EXPECT_EQ("Toolbar", Text(toolbar.caption));
  EXPECT_TRUE(toolbar.IsToolbar());
  EXPECT_EQ(wxAUI_DOCK_TOP, toolbar.dock_direction);
  // Higher dock layers lie further from the centre, so the toolbar at 10 is outside the data panel
  // at 1.
  EXPECT_EQ(10, toolbar.dock_layer);
  EXPECT_TRUE(toolbar.IsShown());
  const wxAuiPaneInfo& fullScreen = manager.GetPane(FullScreenToolBar(frame_));
  EXPECT_EQ("Full Screen Toolbar", Text(fullScreen.caption));
  EXPECT_FALSE(fullScreen.IsShown());
  EXPECT_FALSE(fullScreen.HasCloseButton());
  EXPECT_FALSE(fullScreen.IsFloatable());
  EXPECT_FALSE(fullScreen.IsMovable());
}

TEST_F(MainWindow, ScreenshotIsKept) {
  frame_->Raise();
  // What a window DC of the frame reads back: its client area.
  const wxImage shot = GrabWindow(frame_).GetSubImage(wxRect(frame_->GetClientSize()));
  ASSERT_TRUE(KeepScreenshot(shot, "MainWindow"));
  // Something was drawn: the picture is not one flat colour.
  bool varied = false;
  // Samples every fourth pixel each way against the top left one and stops at the first difference
  // in red or green.
  for (int y = 0; y < shot.GetHeight() && !varied; y += 4)
    for (int x = 0; x < shot.GetWidth() && !varied; x += 4)
      varied = shot.GetRed(x, y) != shot.GetRed(0, 0) || shot.GetGreen(x, y) != shot.GetGreen(0, 0);
  EXPECT_TRUE(varied);
}

TEST_F(MainWindow, VehicleManagerOfFileAndToolsIsOneCommand) {
  int count = 0;
  for (const CommandRow& row : MainCommands::GetCommandRows())
    for (const CommandPlacement& placement : row.places)
      if (row.id == ID_VEHICLE_MANAGER && placement.place <= CommandPlace::DebugOptionsMenu) ++count;
  EXPECT_EQ(2, count);
  wxMenuBar* bar = frame_->GetMenuBar();
  // FindItem also searches submenus, so the command may sit at any depth below the first and the
  // fifth menu.
  EXPECT_NE(nullptr, bar->GetMenu(0)->FindItem(ID_VEHICLE_MANAGER));
  EXPECT_NE(nullptr, bar->GetMenu(4)->FindItem(ID_VEHICLE_MANAGER));
}

// The letter after "&" in a label, lower case; 0 without one.
wxChar Mnemonic(const wxString& label) {
  // Comparing i + 1 with the length keeps an empty label or a final "&" from reading past the end.
  for (size_t i = 0; i + 1 < label.length(); ++i) {
    if (label[i] != '&') continue;
    if (label[i + 1] == '&') {
      // A doubled "&" is a literal ampersand, so both characters are passed over: "Save && E&xit"
      // gives x.
      ++i;
      continue;
    }
    return wxTolower(label[i + 1]);
  }
  return 0;
}

// Alt and a letter leads to one entry of an open menu, in every menu and
// submenu of the bar.
TEST_F(MainWindow, EachMnemonicLeadsToOneEntryOfItsMenu) {
  std::vector<std::pair<wxString, wxMenu*>> menus;
  wxMenuBar* bar = frame_->GetMenuBar();
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) menus.emplace_back(bar->GetMenuLabel(i), bar->GetMenu(i));
  // The list grows while it is walked, as submenus are appended for a later round. An index stays
  // valid when the vector reallocates, where an iterator would not.
  for (size_t next = 0; next < menus.size(); ++next) {
    SCOPED_TRACE(menus[next].first.utf8_string());
    std::vector<wxChar> seen;
    for (wxMenuItem* item : menus[next].second->GetMenuItems()) {
      if (item->IsSeparator()) continue;
      if (item->IsSubMenu()) menus.emplace_back(item->GetItemLabel(), item->GetSubMenu());
      const wxChar letter = Mnemonic(item->GetItemLabel());
      if (!letter) continue;
      // Letters were lowered by Mnemonic, so "&Open" and "C&opy" clash on o.
      EXPECT_EQ(std::count(seen.begin(), seen.end(), letter), 0) << item->GetItemLabel().utf8_string();
      seen.push_back(letter);
    }
  }
}

TEST_F(MainWindow, DebugLevelsAndLanguagesAreTwoRadioGroups) {
  wxMenuBar* bar = frame_->GetMenuBar();
  bar->FindItem(ID_DEBUG_LEVEL_5)->Check(true);
  EXPECT_FALSE(bar->FindItem(ID_DEBUG_LEVEL_1)->IsChecked());
  // Were the two sets one radio group, checking a debug level would have cleared the language.
  EXPECT_TRUE(bar->FindItem(ID_LANGUAGE_ENGLISH)->IsChecked());
  bar->FindItem(ID_DEBUG_LEVEL_1)->Check(true);
  EXPECT_FALSE(bar->FindItem(ID_DEBUG_LEVEL_5)->IsChecked());
}

// The status bar's two lamps, "Scan Tool" and "Vehicle", as shown: two runs
// of pure red pixels in the middle row of the lamps, no green.
TEST_F(MainWindow, BothLampsStartRed) {
  VexdralStatusBar* bar = MainStatusBar(frame_);
  ASSERT_EQ(bar, frame_->GetStatusBar());
  auto* lamps = dynamic_cast<wxStaticBitmapBase*>(wxWindow::FindWindowByName("staticBitmap", bar));
  ASSERT_NE(nullptr, lamps);
  // GetRect is relative to the parent, so this crop relies on the lamps being a direct child of
  // the bar.
  const wxImage shot = GrabWindow(bar).GetSubImage(lamps->GetRect());
  int redRuns = 0, green = 0;
  bool inRed = false;
  const int y = shot.GetHeight() / 2;
  for (int x = 0; x < shot.GetWidth(); ++x) {
    const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
    const bool red = r > 200 && g < 60 && b < 60;
    // A run starts where a red pixel follows one that is not: red, red, grey, red counts as two.
    if (red && !inRed) ++redRuns;
    if (g > 200 && r < 60 && b < 60) ++green;
    inRed = red;
  }
  EXPECT_EQ(2, redRuns);
  EXPECT_EQ(0, green);
  EXPECT_TRUE(KeepScreenshot(shot, "MainWindowLamps"));
}

TEST_F(MainWindow, SplashIsClosedAndTheProfileWindowHidden) {
  // wxWidgets deletes a destroyed top-level window during idle processing and keeps it in the list
  // until then, so idle comes before the search.
  RunIdle();
  for (wxWindow* window : wxTopLevelWindows) EXPECT_EQ(nullptr, dynamic_cast<SplashScreenFrame*>(window));
  ASSERT_NE(nullptr, MainProfileWindow(frame_));
  EXPECT_FALSE(MainProfileWindow(frame_)->IsShown());
  EXPECT_EQ(frame_, MainProfileWindow(frame_)->GetParent());
}

TEST_F(MainWindow, TitleIsTheProductTitleThenTheText) {
  frame_->SetTitle("New Configuration* - [New Log File]");
  EXPECT_EQ(Text(GetProductTitle()) + " - New Configuration* - [New Log File]", Text(frame_->GetTitle()));
  // The qualified call bypasses the frame's own SetTitle, which would put the product title in
  // front.
  frame_->wxFrame::SetTitle(GetApplicationTitle());
}

TEST(ToolWindowRows, FollowTheKindsInOrder) {
  ASSERT_EQ(20u, kToolWindowCount);
  // With row i holding kind i, a kind can be used directly as an index into the table.
  for (size_t i = 0; i < kToolWindowCount; ++i) EXPECT_EQ(i, size_t(kToolWindowRows[i].kind));
}

}  // namespace
