// The PID configuration tab and its validation dialog under the display,
// with a recording shell context in place of the main window and the worker: what
// each button, key, menu item and icon click posts, in order, and what the
// list shows.
#include "ui/parameters/PidConfigFrame.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/WindowShot.h"
#include "tests/support/ComboTabStops.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "tests/ui/parameters/ParameterTestRecords.h"
#include "tests/ui/parameters/RecordingPidConfigShell.h"
#include "ui/parameters/PidConfigCheckedListCtrl.h"
#include "ui/parameters/ValidatePidsDialog.h"
#include "ui/parameters/YWSearchControl.h"
#include "ui/parameters/YWSearchControlPopup.h"

namespace {

using Strs = std::vector<std::string>;

// Image handlers are global to the process, so the PNG handler is added just once, however many
// tests call this; wxWidgets then owns it.
bool StartParametersGui() {
  if (!StartGuiForTests()) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return true;
}

// A macro rather than a function, because GTEST_SKIP returns from the function it is written in.
// Used in SetUp it keeps the test body from running.
#define SKIP_WITHOUT_PARAMETERS_GUI() \
  if (!StartParametersGui()) GTEST_SKIP() << "no display"

std::string S(const wxString& text) { return text.utf8_string(); }

Strs Entries(const wxComboBox* box) {
  Strs entries;
  for (unsigned i = 0; i < box->GetCount(); ++i) entries.push_back(S(box->GetString(i)));
  return entries;
}

// Copies the records into a heap array and hands its ownership to the selection. Nothing here
// tells the tab about the new list; DeliverList does that with OnPidListChanged.
void Deliver(PidSelection& selection, const std::vector<PidInfoRecord>& records) {
  std::unique_ptr<PidInfoRecord[]> copy(new PidInfoRecord[records.size()]);
  for (size_t i = 0; i < records.size(); ++i) copy[i] = records[i];
  selection.SetPidInfoList(uint32_t(records.size()), std::move(copy));
}

// ProcessEvent runs the handlers before it returns, so a test can look at the recorded calls right
// after this. It is also needed after a filter or radio button is set from code, since wxWidgets
// sends no event for that.
void SendCommand(wxWindow* target, wxEventType type, int id) {
  wxCommandEvent event(type, id);
  event.SetEventObject(target);
  target->GetEventHandler()->ProcessEvent(event);
}

class PidConfigFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_PARAMETERS_GUI();
    // The frame gets the recording shell by reference to the fixture's member, so what it posts
    // ends up in shell_.calls.
    frame_ = window_.Open<PidConfigFrame>("PID configuration test", wxSize(1100, 620), 13000, "PID Config",
                                          wxSize(1000, 560), shell_);
    parent_ = window_.Show();
    // The parent window is known only once the tab is shown, so the shell learns of it last.
    shell_.mainWindow = parent_;
  }
  // Runs after a skipped SetUp too, when no window has been opened.
  void TearDown() override { window_.Close(); }

  // The worker's PID list arrives.
  void DeliverList(const std::vector<PidInfoRecord>& records = SamplePidRecords()) {
    // The selection has to hold the new records before the frame is told, because the frame reads
    // them from there.
    Deliver(shell_.selection, records);
    frame_->OnPidListChanged();
    PumpGui();
  }
  wxListCtrl* List() const { return frame_->GetList(); }
  // Rows move with sorting and filtering, so tests look a row up by its id each time instead of
  // keeping its number.
  long Row(const char* id) const { return frame_->GetModel().FindRow(id); }
  void SelectOnly(const std::vector<const char*>& ids) {
    // Item -1 stands for every row, so the old highlight is gone before the new one is set; an
    // empty id list just clears it.
    List()->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    for (const char* id : ids) List()->SetItemState(Row(id), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  // The PIDs chosen for logging, which is a different thing from the rows highlighted in the list.
  // Sorted, so that expectations don't depend on the order in which PIDs were chosen.
  Strs Ids() const {
    Strs ids;
    const YArrayString list = shell_.selection.GetSelectedPidList();
    for (uint32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i).c_str());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The four panes in order: visible, total, supported and selected. The last counts PIDs chosen
  // for logging, not highlighted rows.
  Strs StatusTexts() const {
    Strs texts;
    for (int i = 0; i < 4; ++i) texts.push_back(S(frame_->GetCountsBar()->GetStatusText(i)));
    return texts;
  }
  // The ids of the highlighted rows, in the order the frame returns them.
  Strs SelectedRows() const {
    Strs ids;
    for (long row : frame_->GetSelectedRows()) ids.push_back(S(frame_->GetModel().GetRowId(size_t(row))));
    return ids;
  }
  // The list gives the icon's rectangle in its client coordinates, while the mouse simulator wants
  // screen coordinates. An icon 16 wide at x 4 is clicked at client x 12.
  wxPoint IconCentreOnScreen(long row) const {
    wxRect icon;
    EXPECT_TRUE(List()->GetSubItemRect(row, 0, icon, wxLIST_RECT_ICON));
    return List()->ClientToScreen(wxPoint(icon.x + icon.width / 2, icon.y + icon.height / 2));
  }
  void ClickAt(const wxPoint& screen) {
    wxUIActionSimulator mouse;
    // Moves the real pointer. The move is pumped before the click so that the window under the
    // pointer has seen it, and pending events are drained afterwards so that the click's effects
    // are there when the caller checks.
    mouse.MouseMove(screen);
    PumpGui();
    mouse.MouseClick();
    PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
    PumpGui();
  }

  // Declared before window_, hence destroyed after it: the frame refers to the shell for as long
  // as it lives.
  RecordingPidConfigShell shell_;
  TabInParent window_;
  // Plain pointers into the window tree; the fixture doesn't delete what they point to.
  wxAuiMDIParentFrame* parent_ = nullptr;
  PidConfigFrame* frame_ = nullptr;
};

TEST_F(PidConfigFrameTest, StartsEmptyWithItsColumnsFiltersAndCounts) {
  ASSERT_EQ(List()->GetColumnCount(), 7);
  const struct {
    const char* heading;
    int width;
  } columns[] = {{"PID", 185},      {"Name", 300}, {"Units", 120},       {"Category", 120},
                 {"Type", 80},      {"Manufacturer", 120}, {"Priority", 50}};
  for (int i = 0; i < 7; ++i) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    List()->GetColumn(i, item);
    EXPECT_EQ(S(item.GetText()), columns[i].heading);
    // At least its width, and wider where the heading and the header's
    // padding need it ("Priority").
    EXPECT_GE(List()->GetColumnWidth(i), columns[i].width) << columns[i].heading;
    // The heading's own width plus 8 is the least that shows it uncut.
    EXPECT_GE(List()->GetColumnWidth(i), List()->GetTextExtent(item.GetText()).x + 8) << columns[i].heading;
    // The exact width is checked just where the heading is clearly narrow: in a column of 120 the
    // heading must take less than 60. Column 1, the names, is left out because it stretches with
    // the window.
    if (List()->GetTextExtent(item.GetText()).x < columns[i].width / 2 && i != 1) {
      EXPECT_EQ(List()->GetColumnWidth(i), columns[i].width) << columns[i].heading;
    }
  }
  EXPECT_EQ(List()->GetItemCount(), 0);
  EXPECT_EQ(S(List()->GetName()), "listCtrl");
  EXPECT_TRUE(frame_->GetSupportedOnly()->GetValue());
  EXPECT_TRUE(frame_->GetSearchAll()->GetValue());
  EXPECT_FALSE(frame_->GetSearchShown()->GetValue());
  // Before a list arrives there are no values to offer, so each filter holds "All" alone and has
  // it chosen.
  for (wxComboBox* filter : {frame_->GetCategoryFilter(), frame_->GetTypeFilter(), frame_->GetManufacturerFilter()}) {
    EXPECT_EQ(Entries(filter), Strs{"All"});
    EXPECT_EQ(S(filter->GetStringSelection()), "All");
  }
  // The last two panes are worded differently before the first list: "Supported PIDs" here, "Total
  // Supported PIDs" once records have come.
  EXPECT_EQ(StatusTexts(), (Strs{"Visible PIDs: 0", "Total PIDs: 0", "Supported PIDs: 0", "Selected PIDs: 0"}));
}

// The names take the room a wide window has instead of leaving it empty
// beside the last column.
TEST_F(PidConfigFrameTest, TheNamesTakeTheRoomOfAWideWindow) {
  DeliverList();
  const auto columnsWidth = [this] {
    int total = 0;
    for (int i = 0; i < List()->GetColumnCount(); ++i) total += List()->GetColumnWidth(i);
    return total;
  };
  const int name = List()->GetColumnWidth(1);
  // The units column stands for the columns that must keep their width while the names grow.
  const int units = List()->GetColumnWidth(2);
  parent_->SetSize(parent_->GetSize() + wxSize(400, 0));
  PumpGui();
  // At least 300 of the 400 added pixels must go to the names; the last check then pins the whole
  // width.
  EXPECT_GE(List()->GetColumnWidth(1), name + 300);
  EXPECT_EQ(List()->GetColumnWidth(2), units);
  // An exact fit: no empty strip beside the last column and nothing to scroll sideways.
  EXPECT_EQ(columnsWidth(), List()->GetClientSize().x);
}

TEST_F(PidConfigFrameTest, APidListFillsTheListCountsFiltersAndSearchChoices) {
  // Chosen before any record is known; the choice must survive the delivery and show up in the
  // selected count.
  shell_.selection.SelectPid("SAE.VSS");
  DeliverList();
  // Eight records come in. INT.CLOCK is internal and GM.OIL is hidden as unsupported, which leaves
  // 6 rows; the total of 7 below leaves out the internal one alone.
  EXPECT_EQ(List()->GetItemCount(), 6);
  EXPECT_EQ(S(List()->GetItemText(Row("SAE.VSS"), 2)), "mph  (mph,km/h)");
  EXPECT_EQ(StatusTexts(), (Strs{"Visible PIDs: 6", "Total PIDs: 7", "Total Supported PIDs: 6",
                                 "Total Selected PIDs: 1"}));
  EXPECT_EQ(Entries(frame_->GetCategoryFilter()), (Strs{"All", "Engine", "SCRIPT", "Transmission", "Vehicle"}));
  // The type Engine is missing because only INT.CLOCK and GM.OIL have it, and neither is listed.
  // The boxes hold values of listed rows, sorted, while the model reports them in record order.
  EXPECT_EQ(Entries(frame_->GetTypeFilter()), (Strs{"All", "Generic", "Script", "Transmission"}));
  EXPECT_EQ(Entries(frame_->GetManufacturerFilter()), (Strs{"All", "GM", "Other"}));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "pid_config_list"));

  // A filter choice lists what passes and counts again.
  frame_->GetCategoryFilter()->SetStringSelection("Engine");
  // Setting the box from code sends no event, so the choice is announced by hand; without this the
  // list would keep its old rows.
  SendCommand(frame_->GetCategoryFilter(), wxEVT_COMBOBOX, PidConfigFrame::kCategoryId);
  EXPECT_EQ(List()->GetItemCount(), 2);
  EXPECT_EQ(StatusTexts()[0], "Visible PIDs: 2");
  // The unsupported engine PID shows once "supported only" is off.
  ClickCheckBox(frame_->GetSupportedOnly(), false);
  // SAE.RPM and ODD.PID have "Engine" and GM.OIL has "engine"; the filter ignores case, so all
  // three pass.
  EXPECT_EQ(List()->GetItemCount(), 3);
  // GM.OIL's "engine" joins as an entry of its own beside "Engine", which makes five categories
  // and "All".
  EXPECT_EQ(Entries(frame_->GetCategoryFilter()).size(), 6u);
}

TEST_F(PidConfigFrameTest, ColumnClicksSortTheList) {
  DeliverList();
  // A header click is built by hand, with the column in m_col, and handled before ProcessEvent
  // returns.
  wxListEvent click(wxEVT_LIST_COL_CLICK, PidConfigFrame::kListId);
  click.SetEventObject(List());
  click.m_col = PidConfigList::kCategoryColumn;
  List()->GetEventHandler()->ProcessEvent(click);
  Strs categories;
  for (long row = 0; row < List()->GetItemCount(); ++row) categories.push_back(S(List()->GetItemText(row, 3)));
  // The empty category of SAE.MIL sorts ahead of all names.
  EXPECT_EQ(categories, (Strs{"", "Engine", "Engine", "SCRIPT", "Transmission", "Vehicle"}));
}

// Each action over the rows of SAE.RPM (not logged) and SAE.VSS (logged).
TEST_F(PidConfigFrameTest, EveryActionPostsItsCommandsInOrder) {
  // A unit change posts one command per highlighted row and keeps each row's priority. The
  // follow-up calls come once for the whole batch, and logging is not restarted.
  const Strs unitsTo0 = {"SetPidConfig SAE.RPM unit 0 priority 1", "SetPidConfig SAE.VSS unit 0 priority 1",
                         "modified", "refresh windows", "RefreshPidList"};
  const Strs unitsTo1 = {"SetPidConfig SAE.RPM unit 1 priority 1", "SetPidConfig SAE.VSS unit 1 priority 1",
                         "modified", "refresh windows", "RefreshPidList"};
  // A priority change keeps the unit system and, unlike a unit change, ends by restarting logging.
  const auto priority = [](int n) {
    const std::string p = std::to_string(n);
    return Strs{"SetPidConfig SAE.RPM unit 0 priority " + p, "SetPidConfig SAE.VSS unit 0 priority " + p, "modified",
                "refresh windows", "RefreshPidList", "RestartLogging"};
  };
  // Checking or unchecking several rows restarts logging once. Space below toggles row by row
  // instead, so two rows give two restarts and no "modified".
  const Strs check = {"modified", "RestartLogging"};
  const Strs both = {"SAE.RPM", "SAE.VSS"}, vssOnly = {"SAE.VSS"}, rpmOnly = {"SAE.RPM"}, none = {};
  // Each factory returns a closure that runs later, so the id is captured by value; a reference to
  // the parameter would dangle by then. Button events start at the button and travel up to the
  // frame, while menu events are sent to the frame itself.
  const auto button = [&](int id) { return [this, id] { SendCommand(frame_->FindWindow(id), wxEVT_BUTTON, id); }; };
  const auto menu = [&](int id) { return [this, id] { SendCommand(frame_, wxEVT_MENU, id); }; };
  const auto key = [&](int code) { return [this, code] { TypeKeys(List(), {code}); }; };
  // What to do, the calls it must record in order, and the PIDs chosen for logging afterwards.
  struct Case {
    const char* name;
    std::function<void()> act;
    Strs calls;
    Strs logged;
  } cases[] = {
      {"English", button(PidConfigFrame::kEnglishId), unitsTo0, vssOnly},
      {"Metric", button(PidConfigFrame::kMetricId), unitsTo1, vssOnly},
      {"Check", button(PidConfigFrame::kCheckId), check, both},
      {"Uncheck", button(PidConfigFrame::kUncheckId), check, none},
      {"menu English", menu(PidConfigFrame::kMenuEnglishId), unitsTo0, vssOnly},
      {"menu Metric", menu(PidConfigFrame::kMenuMetricId), unitsTo1, vssOnly},
      {"menu Check", menu(PidConfigFrame::kMenuCheckId), check, both},
      {"menu Uncheck", menu(PidConfigFrame::kMenuUncheckId), check, none},
      {"Priority 1", menu(PidConfigFrame::kMenuPriority1Id), priority(1), vssOnly},
      {"Priority 2", menu(PidConfigFrame::kMenuPriority2Id), priority(2), vssOnly},
      {"Priority 3", menu(PidConfigFrame::kMenuPriority3Id), priority(3), vssOnly},
      {"Space", key(WXK_SPACE), {"RestartLogging", "RestartLogging"}, rpmOnly},
      {"Left", key(WXK_LEFT), check, none},
      {"Right", key(WXK_RIGHT), check, both},
      {"icon click", [this] { ClickAt(IconCentreOnScreen(Row("SAE.RPM"))); }, {"RestartLogging"}, both},
  };
  DeliverList();
  // Every case starts from the same choice and highlight. The shell just records the commands
  // without changing the records, which is why Priority 1 still expects unit 0 although Metric ran
  // before it.
  for (const Case& c : cases) {
    shell_.selection.UnselectPid("SAE.RPM");
    shell_.selection.SelectPid("SAE.VSS");
    SelectOnly({"SAE.RPM", "SAE.VSS"});
    // Cleared last, so that the calls compared below are those of the action alone.
    shell_.calls.clear();
    c.act();
    EXPECT_EQ(shell_.calls, c.calls) << c.name;
    EXPECT_EQ(Ids(), c.logged) << c.name;
    // No action may disturb the highlight, not even the icon click on one of the two rows.
    EXPECT_EQ(SelectedRows(), both) << c.name;
  }
}

TEST_F(PidConfigFrameTest, AnIconClickTogglesOnlyItsRowAndAClickBesideItSelects) {
  DeliverList();
  SelectOnly({"GM.TFT", "ODD.PID"});
  List()->SetFocus();
  // SAE.MIL is not highlighted, so this shows that the icon acts on the row under the pointer and
  // not on the highlighted ones.
  ClickAt(IconCentreOnScreen(Row("SAE.MIL")));
  EXPECT_EQ(Ids(), Strs{"SAE.MIL"});
  EXPECT_EQ(SelectedRows(), (Strs{"GM.TFT", "ODD.PID"}));
  EXPECT_EQ(frame_->GetItemImage(Row("SAE.MIL"), 0), PidConfigList::kSelectedSupported);
  EXPECT_EQ(StatusTexts()[3], "Total Selected PIDs: 1");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "pid_config_icon_click"));

  wxRect name;
  ASSERT_TRUE(List()->GetSubItemRect(Row("SAE.VSS"), 1, name));
  // A point 20 pixels into the name column lies well away from the icon, so this is an ordinary
  // click: it moves the highlight and leaves the logged PIDs as they were.
  ClickAt(List()->ClientToScreen(name.GetPosition() + wxPoint(20, name.height / 2)));
  EXPECT_EQ(SelectedRows(), Strs{"SAE.VSS"});
  EXPECT_EQ(Ids(), Strs{"SAE.MIL"});
}

TEST_F(PidConfigFrameTest, MenuMarksFollowTheSelectionAndEverythingIsDisabledWithoutOne) {
  std::vector<PidInfoRecord> records = SamplePidRecords();
  records[0].unitSystem = 1;  // SAE.RPM metric
  records[1].priority = 3;    // SAE.VSS English, priority 3
  DeliverList(records);
  // Same order as marks and checkable below; the three arrays are read with one index.
  const int ids[] = {PidConfigFrame::kMenuEnglishId,    PidConfigFrame::kMenuMetricId,
                     PidConfigFrame::kMenuCheckId,      PidConfigFrame::kMenuUncheckId,
                     PidConfigFrame::kMenuPriority1Id,  PidConfigFrame::kMenuPriority2Id,
                     PidConfigFrame::kMenuPriority3Id};
  SelectOnly({"SAE.RPM", "SAE.VSS"});
  // The caller owns the menu that BuildItemMenu returns.
  std::unique_ptr<wxMenu> menu(frame_->BuildItemMenu());
  // Check and Uncheck are plain actions, drawn without a check box.
  const bool marks[] = {true, true, false, false, true, false, true};
  const bool checkable[] = {true, true, false, false, true, true, true};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(menu->FindItem(ids[i])->IsCheckable(), checkable[i]) << ids[i];
    // The false entries for Check and Uncheck are fillers: the mark is asked just of items that
    // can carry one.
    if (checkable[i]) {
      EXPECT_EQ(menu->IsChecked(ids[i]), marks[i]) << ids[i];
    }
    EXPECT_TRUE(menu->IsEnabled(ids[i])) << ids[i];
  }
  EXPECT_EQ(S(menu->GetHelpString(PidConfigFrame::kMenuPriority2Id)), "Set this parameter's priority to 2");
  // Runs the update handlers now instead of at the next idle time; the recursion reaches buttons
  // that sit inside other windows.
  frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (int id : {PidConfigFrame::kEnglishId, PidConfigFrame::kMetricId, PidConfigFrame::kCheckId,
                 PidConfigFrame::kUncheckId, PidConfigFrame::kValidateId})
    EXPECT_TRUE(frame_->FindWindow(id)->IsEnabled()) << id;

  SelectOnly({});
  // The menu is built from the highlight of the moment, so a changed highlight needs a new menu.
  menu.reset(frame_->BuildItemMenu());
  for (int id : ids) EXPECT_FALSE(menu->IsEnabled(id)) << id;
  frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (int id : {PidConfigFrame::kEnglishId, PidConfigFrame::kMetricId, PidConfigFrame::kCheckId,
                 PidConfigFrame::kUncheckId})
    EXPECT_FALSE(frame_->FindWindow(id)->IsEnabled()) << id;
  // Validation concerns the vehicle and not single rows, so its button works without a highlight.
  EXPECT_TRUE(frame_->FindWindow(PidConfigFrame::kValidateId)->IsEnabled());

  SendCommand(frame_->FindWindow(PidConfigFrame::kSelectAllId), wxEVT_BUTTON, PidConfigFrame::kSelectAllId);
  // Select All takes the visible rows: 6, with the unsupported GM.OIL still hidden.
  EXPECT_EQ(frame_->GetSelectedRows().size(), 6u);
}

TEST_F(PidConfigFrameTest, FindingAPidSelectsItsRowOrSaysWhy) {
  DeliverList();
  // Another row is highlighted first, to show that finding a PID replaces the highlight instead of
  // adding to it.
  SelectOnly({"GM.TFT"});
  // Hidden by "supported only": the check box goes off, the row is selected and focused.
  frame_->FindPid("GM.OIL");
  EXPECT_FALSE(frame_->GetSupportedOnly()->GetValue());
  EXPECT_EQ(SelectedRows(), Strs{"GM.OIL"});
  EXPECT_EQ(List()->GetItemState(Row("GM.OIL"), wxLIST_STATE_FOCUSED), wxLIST_STATE_FOCUSED);
  EXPECT_EQ(StatusTexts()[0], "Visible PIDs: 7");
  // Hidden by a filter: all three go back to "All".
  frame_->GetCategoryFilter()->SetStringSelection("Vehicle");
  SendCommand(frame_->GetCategoryFilter(), wxEVT_COMBOBOX, PidConfigFrame::kCategoryId);
  // Stops here unless SAE.RPM is really hidden, since otherwise the search below would prove
  // nothing about resetting filters.
  ASSERT_EQ(List()->GetItemCount(), 1);
  // Calls what a picked suggestion calls, with the id and its full text, so that the search
  // control's path to FindPid is covered as well.
  frame_->GetSearchControl()->OnSelect("SAE.RPM", "SAE.RPM: Engine RPM (rpm)");
  EXPECT_EQ(S(frame_->GetCategoryFilter()->GetStringSelection()), "All");
  EXPECT_EQ(SelectedRows(), Strs{"SAE.RPM"});

  // Each message box is answered with OK, so it can't block the test. The first message is for an
  // id the selection doesn't know, the second for one that is known but internal and so has no
  // row.
  ModalDialogAnswers answers({{"Invaid PID!", wxID_OK}, {"Could not find PID!", wxID_OK}});
  frame_->FindPid("NO.SUCH");
  frame_->FindPid("INT.CLOCK");
  ASSERT_EQ(answers.Seen().size(), 2u);
  EXPECT_EQ(answers.Seen()[0], "Error\nInvaid PID!");
  EXPECT_EQ(answers.Seen()[1], "Error\nCould not find PID!");
  // A failed search also takes away the highlight left by the search before it.
  EXPECT_TRUE(SelectedRows().empty());
}

// Typed as a person types: Down highlights the first suggestion, Enter
// finds its PID.
TEST_F(PidConfigFrameTest, DownThenEnterInTheSearchFindsThePid) {
  DeliverList();
  YWSearchControl* search = frame_->GetSearchControl();
  TypeKeys(search, {'s', 'a', 'e'});
  ASSERT_GE(search->GetPopup()->GetRowCount(), 2u);
  // Read before Enter, because accepting a suggestion closes the popup.
  const std::string first = S(search->GetPopup()->GetRowData(0));
  TypeKeys(search, {WXK_DOWN, WXK_RETURN});
  EXPECT_EQ(SelectedRows(), Strs{first});
  EXPECT_FALSE(search->GetPopup()->IsShown());
}

TEST_F(PidConfigFrameTest, SearchScopeChoosesWhichPidsAreOffered) {
  DeliverList();
  frame_->GetSearchControl()->SetValue("clock");
  // With "search all" the internal clock is offered; within the list it is not.
  frame_->GetSearchShown()->SetValue(true);
  // Setting the radio button from code sends no event, so the change is announced by hand.
  SendCommand(frame_->GetSearchShown(), wxEVT_RADIOBUTTON, PidConfigFrame::kSearchShownId);
  // Changing the scope empties the search text, so no suggestion from the old scope stays behind.
  EXPECT_EQ(S(frame_->GetSearchControl()->GetValue()), "");
  EXPECT_FALSE(frame_->GetModel().IsSearchAll());
}

TEST_F(PidConfigFrameTest, ValidationAsksTheConnectionThenTheDialog) {
  DeliverList();
  const auto validate = [this] {
    SendCommand(frame_->FindWindow(PidConfigFrame::kValidateId), wxEVT_BUTTON, PidConfigFrame::kValidateId);
  };
  {
    // Not connected: no dialog, nothing posted.
    shell_.connected = false;
    // With no answers prepared, this stretch expects no dialog at all.
    ModalDialogAnswers answers({});
    validate();
    EXPECT_EQ(shell_.connectionChecks.size(), 1u);
    EXPECT_TRUE(shell_.calls.empty());
    shell_.connected = true;
  }
  {
    // Cancelling the dialog must leave the worker without a command.
    ModalDialogAnswers answers({{"Validate Parameters", wxID_CANCEL}});
    validate();
    EXPECT_EQ(answers.Seen(), Strs{"Validate Parameters"});
    EXPECT_TRUE(shell_.calls.empty());
  }
  // A person picks the aggressive scan and presses Validate.
  wxTheApp->CallAfter([] {
    // Queued before validate() is called, since that blocks in the modal dialog; the dialog's own
    // event loop then runs this and finds the dialog by its id.
    auto* dialog = wxDynamicCast(wxWindow::FindWindowById(ValidatePidsDialog::kDialogId), ValidatePidsDialog);
    ASSERT_NE(dialog, nullptr);
    dialog->GetScanType()->SetSelection(1);
    SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON, wxID_OK);
  });
  validate();
  // The second choice, index 1, is posted as 2, so the number sent is not the radio box index.
  EXPECT_EQ(shell_.calls, Strs{"DetectSupportedPids 2 <vehicle_pid_info/>"});
}

TEST_F(PidConfigFrameTest, TabOrderFollowsTheLayout) {
  std::vector<int> order;
  // A std::function, because the lambda calls itself to go down the window tree.
  std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
      // Containers and the search popup have ids of their own below zero.
      if (child->GetId() >= 0 && child->GetId() != wxID_STATIC && child->IsShown() &&
          child->AcceptsFocusFromKeyboard())
        order.push_back(child->GetId());
      // Goes down just into static boxes and windows named "panel", so that the inner windows of
      // composite controls don't count as stops of their own.
      if (dynamic_cast<wxStaticBox*>(child) || child->GetName() == "panel") walk(child);
    }
  };
  walk(frame_);
  EXPECT_EQ(order, (std::vector<int>{PidConfigFrame::kEnglishId, PidConfigFrame::kMetricId,
                                     PidConfigFrame::kSelectAllId, PidConfigFrame::kValidateId,
                                     PidConfigFrame::kCheckId, PidConfigFrame::kUncheckId,
                                     PidConfigFrame::kSupportedOnlyId, PidConfigFrame::kSearchId,
                                     PidConfigFrame::kSearchAllId, PidConfigFrame::kSearchShownId,
                                     PidConfigFrame::kCategoryId, PidConfigFrame::kTypeId,
                                     PidConfigFrame::kManufacturerId, PidConfigFrame::kListId}));
  EXPECT_EQ(CheckComboBoxTabStops(frame_), 3) << "each filter is one stop";
}

TEST_F(PidConfigFrameTest, PidInformationUpdatesGoToTheWorker) {
  // The two flags are posted as digits in argument order: false and true give 01, true and false
  // give 10.
  frame_->PostUpdatePidInfoCommand(false, true);
  frame_->PostUpdatePidInfoCommand(true, false);
  // Without a vehicle the information text is empty.
  EXPECT_EQ(shell_.calls, (Strs{"DumpPidInfo '' 01", "DumpPidInfo '' 10"}));
}

class ValidatePidsDialogTest : public testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_PARAMETERS_GUI(); }
  // Runs the dialog modally while act does what a person does.
  // A key that never arrives ends the dialog with wxID_ABORT after a while.
  int Run(const std::function<void(ValidatePidsDialog&)>& act, int* scanMode) {
    ValidatePidsDialog dialog(nullptr, ValidatePidsDialog::kDialogId, "Validate Parameters", wxDefaultPosition,
                              wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // Ends a dialog that is still open after 10 seconds, so a lost key fails the test instead of
    // hanging it. Declared after the dialog, the timer is destroyed first and can't fire on a
    // dialog that is gone.
    wxTimer giveUp;
    giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_ABORT); });
    giveUp.StartOnce(10000);
    // Queued before ShowModal and run by its event loop. Capturing by reference works because
    // ShowModal returns before the captured objects go out of scope.
    dialog.CallAfter([&] { act(dialog); });
    const int code = dialog.ShowModal();
    *scanMode = dialog.GetScanMode();
    return code;
  }
};

TEST_F(ValidatePidsDialogTest, ShowsItsTextsAndScanTypes) {
  ValidatePidsDialog dialog(nullptr, ValidatePidsDialog::kDialogId, "Validate Parameters", wxDefaultPosition,
                            wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  Strs texts;
  // Looks at direct children alone and takes them in child order, so texts[0] is the explanation
  // and texts[1] the question.
  for (wxWindow* child : dialog.GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(S(text->GetLabel()));
  ASSERT_EQ(texts.size(), 2u);
  // rfind with start position 0 can match just at the beginning, so a result of 0 means that the
  // text starts with this line.
  EXPECT_EQ(texts[0].rfind("You are about to scan this vehicle for the parameters it supports.\n", 0), 0u);
  EXPECT_NE(texts[0].find("  5. You are connecting on a different diagnostic system that requires re-validation."),
            std::string::npos);
  EXPECT_EQ(texts[1], "Are you sure you want to validate the parameters available for this vehicle?");
  wxRadioBox* scanType = dialog.GetScanType();
  EXPECT_EQ(S(scanType->GetLabel()), "Scan Type");
  ASSERT_EQ(scanType->GetCount(), 2u);
  // The radio box answers its labels without their mnemonics.
  EXPECT_EQ(S(scanType->GetString(0)), "Normal (Faster)");
  EXPECT_EQ(S(scanType->GetString(1)), "Aggressive (Slower)");
  EXPECT_EQ(scanType->GetSelection(), 0);
  EXPECT_EQ(S(dialog.FindWindow(wxID_OK)->GetLabel()), "&Validate");
  EXPECT_EQ(S(dialog.FindWindow(wxID_CANCEL)->GetLabel()), "&Cancel");
  // The scan mode is still 0 although a scan type is already chosen; the choice turns into a mode
  // when the dialog is accepted.
  EXPECT_EQ(dialog.GetScanMode(), 0);
  dialog.Show();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "validate_pids_dialog"));
}

// The key goes to the dialog as a person types it; the dialog may close
// before the key is released, so only its press is waited for.
void PressKey(wxDialog& dialog, int key) {
  // The simulated key goes to whatever window has the keyboard, so the dialog must be active
  // before it is sent.
  dialog.Raise();
  EXPECT_TRUE(PumpUntil([&] { return dialog.IsActive(); })) << "no keyboard focus";
  wxUIActionSimulator().Char(key);
}

TEST_F(ValidatePidsDialogTest, EnterValidatesAndEscapeCancels) {
  // A start value that differs from every mode expected below, so a mode that is not written back
  // shows.
  int mode = -1;
  EXPECT_EQ(Run([](ValidatePidsDialog& dialog) { PressKey(dialog, WXK_RETURN); }, &mode), wxID_OK);
  EXPECT_EQ(mode, ValidatePidsDialog::kNormalScan);
  EXPECT_EQ(Run(
                [](ValidatePidsDialog& dialog) {
                  // The choice is made before Enter, which reads it as it closes the dialog.
                  dialog.GetScanType()->SetSelection(1);
                  PressKey(dialog, WXK_RETURN);
                },
                &mode),
            wxID_OK);
  EXPECT_EQ(mode, ValidatePidsDialog::kAggressiveScan);
  EXPECT_EQ(Run([](ValidatePidsDialog& dialog) { PressKey(dialog, WXK_ESCAPE); }, &mode), wxID_CANCEL);
  // Escape gives no scan even though the radio box still shows the normal one.
  EXPECT_EQ(mode, ValidatePidsDialog::kNoScan);
}

}  // namespace
