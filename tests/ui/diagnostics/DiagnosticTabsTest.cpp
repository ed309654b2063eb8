// The freeze frame, monitor status and tire management tabs and the car
// picture under the display, with a recording shell context in place of the
// main window and the worker.
#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "app/shell/VexdralApp.h"
#include "tests/app/ColumnChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/ui/diagnostics/DiagnosticTabShell.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/support/GuiTest.h"
#include "ui/diagnostics/FreezeFrameDataFrame.h"
#include "ui/diagnostics/MonitorStatusFrame.h"
#include "ui/diagnostics/TireManagementFrame.h"
#include "ui/diagnostics/TirePressureDisplayPanel.h"
#include "tests/support/ProgramObjects.h"

namespace {

// UTF-8 text lets the expectations below compare and print plain std::string values.
std::string S(const wxString& text) { return text.utf8_string(); }

// Reads a column from top to bottom. The vector is as long as the grid has rows, so comparing it
// checks the row count too.
std::vector<std::string> Column(wxGrid* grid, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid->GetNumberRows(); ++row) texts.push_back(S(grid->GetCellValue(row, column)));
  return texts;
}

// Tab visits these windows of the panel, in this order; a static box is
// passed through to the windows inside it.
std::vector<wxWindowID> TabStops(wxWindow* panel) {
  std::vector<wxWindowID> stops;
  // wxWidgets moves the keyboard focus among siblings in the order of this child list, so walking
  // it gives the order a user meets.
  for (wxWindow* child : panel->GetChildren()) {
    // The box itself is no stop; the ids inside it take its place in the sequence.
    if (child->IsKindOf(wxCLASSINFO(wxStaticBox))) {
      for (const wxWindowID id : TabStops(child)) stops.push_back(id);
    } else if (child->CanAcceptFocusFromKeyboard()) {
      stops.push_back(child->GetId());
    }
  }
  return stops;
}

// The fixture shared by the three tabs. It opens a tab of the given type inside a parent window,
// with shell_ recording what the tab asks and posts, so the Tab type must accept the arguments
// that SetUp passes to Open. gtest makes a new fixture for each test, so nothing recorded carries
// over.
template <typename Tab>
class TabTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // Adding the handler only when none is found avoids registering it again for each test in the
    // process; wxImage owns it afterwards.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    tab_ = window_.template Open<Tab>("Diagnostic tab test", wxSize(760, 560), wxID_ANY, "Tab", wxSize(400, 300),
                                      shell_);
    parent_ = window_.Show();
  }
  // gtest calls TearDown even when SetUp stopped early, so Close can be reached with no tab
  // opened.
  void TearDown() override { window_.Close(); }
  // Sends a button event as a real click would, and it travels up from the button to the tab.
  // ProcessEvent returns after the handlers have run, so posted commands can be checked at once,
  // while answers for a dialog must be set up before the call. The assertion leaves only this
  // helper; the test itself goes on.
  void Click(wxWindowID id) {
    wxWindow* button = tab_->FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }
  // Hands the tab a result as if the worker had sent it, and returns once it is handled. It takes
  // a non-const reference, so callers keep the event in a named variable and can deliver it twice.
  void Deliver(wxEvent& event) { tab_->GetEventHandler()->ProcessEvent(event); }
  // Lays the tab out and pumps the GUI before the grab, so that the picture holds the state the
  // test has just set.
  void Shoot(const char* name) {
    tab_->Layout();
    PumpGui();
    EXPECT_TRUE(KeepScreenshot(GrabWindow(tab_), name));
  }

  // Declared before window_ and therefore destroyed after it: the tab uses this context and must
  // not outlive it.
  DiagnosticTabShell shell_;
  TabInParent window_;
  // This and tab_ are plain pointers that SetUp fills in; they stay null when it is skipped.
  wxAuiMDIParentFrame* parent_ = nullptr;
  Tab* tab_ = nullptr;
};

using FreezeFrameTabTest = TabTest<FreezeFrameDataFrame>;
using MonitorStatusTabTest = TabTest<MonitorStatusFrame>;
using TireTabTest = TabTest<TireManagementFrame>;

// One long sequence in which each step starts from the state the last one left: empty grid, read,
// refused read, values, empty result, values again.
TEST_F(FreezeFrameTabTest, ReadsTheChosenFrameAndShowsItsValues) {
  wxGrid* grid = tab_->GetGrid();
  EXPECT_EQ(grid->GetNumberRows(), 0);
  EXPECT_EQ(grid->GetNumberCols(), 6);
  EXPECT_EQ(S(grid->GetColLabelValue(2)), "English Value");
  Shoot("freeze_frame_empty");
  EXPECT_EQ(ClippedGridTexts(grid), "") << "the headers show whole";

  // The control keeps to 0..255.
  wxSpinCtrl* number = tab_->GetFrameNumber();
  EXPECT_EQ(number->GetMin(), 0);
  EXPECT_EQ(number->GetMax(), 255);
  // 300 is above the maximum, so the control holds 255, and that is the number the command must
  // carry.
  number->SetValue(300);
  EXPECT_EQ(number->GetValue(), 255);
  Click(FreezeFrameDataFrame::kReadId);
  // The cast below is unchecked and indexes the first command, so the test has to stop here if
  // there is none.
  ASSERT_EQ(shell_.posted.size(), 1u);
  EXPECT_EQ(static_cast<ObdCmdReadFreezeFrameEvent&>(*shell_.posted[0]).GetFrameNumber(), 255);
  EXPECT_EQ(shell_.connectionChecks, std::vector<bool>{false}) << "connecting from the prompt does not read";

  // Refused (not connected, or logging): nothing is posted.
  shell_.connected = false;
  Click(FreezeFrameDataFrame::kReadId);
  // The count is still that of the first click.
  EXPECT_EQ(shell_.posted.size(), 1u);

  EXPECT_FALSE(tab_->GetNoFrameNote()->IsShown()) << "nothing read yet";
  ObdFreezeFrameDataEvent result;
  result.AddValue(Number("SAE.RPM", 1500, 1500));
  result.AddValue(Number("SAE.VSS", 31, 50));
  result.AddValue(Number("SAE.ECT", 194, 90));
  Deliver(result);
  // The rows keep the order in which the values were added to the event.
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"SAE.RPM", "SAE.VSS", "SAE.ECT"}));
  int horizontal = 0;
  int vertical = 0;
  // Columns 2 and 4 hold the English and the metric values, which are set to the right like
  // numbers.
  grid->GetCellAlignment(0, 2, &horizontal, &vertical);
  EXPECT_EQ(horizontal, wxALIGN_RIGHT);
  grid->GetCellAlignment(0, 4, &horizontal, &vertical);
  EXPECT_EQ(horizontal, wxALIGN_RIGHT);
  Shoot("freeze_frame_filled");
  EXPECT_EQ(ClippedGridTexts(grid), "");
  EXPECT_NE(S(tab_->BuildReportBody()).find("&nbsp;SAE.ECT"), std::string::npos);
  // CreatePrintout hands over a new object, and the unique_ptr deletes it.
  std::unique_ptr<wxPrintout> printout(tab_->CreatePrintout());
  ASSERT_TRUE(printout);
  EXPECT_NE(S(printout->GetTitle()).find(" - Freeze Frame Data"), std::string::npos);

  EXPECT_FALSE(tab_->GetNoFrameNote()->IsShown());

  // An empty result (after the codes were cleared) empties the grid and says
  // that no freeze frame is stored; the next values take the note away.
  ObdFreezeFrameDataEvent none;
  Deliver(none);
  EXPECT_EQ(grid->GetNumberRows(), 0);
  EXPECT_TRUE(tab_->GetNoFrameNote()->IsShown());
  EXPECT_EQ(S(tab_->GetNoFrameNote()->GetLabel()), "No freeze frame is stored for this frame number.");
  Shoot("freeze_frame_none_stored");
  // A label that was hidden when the tab was laid out could keep too small a size once shown; its
  // best size is what the whole text needs.
  EXPECT_GE(tab_->GetNoFrameNote()->GetSize().x, tab_->GetNoFrameNote()->GetBestSize().x) << "the note shows whole";
  Deliver(result);
  EXPECT_FALSE(tab_->GetNoFrameNote()->IsShown());
}

// The list is compared as a whole, so an added control that takes the focus fails this test as
// well as a changed order.
TEST_F(FreezeFrameTabTest, TabGoesThroughButtonFrameNumberAndGrid) {
  EXPECT_EQ(TabStops(tab_->FindWindow(FreezeFrameDataFrame::kPanelId)),
            (std::vector<wxWindowID>{FreezeFrameDataFrame::kReadId, FreezeFrameDataFrame::kFrameNumberId,
                                     FreezeFrameDataFrame::kGridId}));
}

// Column 1 is the status column, the one that gets a colour.
wxColour Background(wxGrid* grid, int row) { return grid->GetCellBackgroundColour(row, 1); }

TEST_F(MonitorStatusTabTest, ShowsEachMonitorsStateAndNotApplicableAfterAFailedRead) {
  wxGrid* continuous = tab_->GetContinuousGrid();
  wxGrid* nonContinuous = tab_->GetNonContinuousGrid();
  EXPECT_EQ(Column(continuous, 1), std::vector<std::string>(4, "N/A"));
  EXPECT_EQ(Column(nonContinuous, 1), std::vector<std::string>(8, "N/A"));
  Shoot("monitor_status_empty");

  // The engine's record for PID $01 bytes B 0x07, C 0x65, D 0x21.
  const ObdiiMonitorStatus read = {{2, 2, 2, 1, 3, 1, 2, 1, 1, 3, 2, 1}};
  ObdMonitorStatusEvent result(read);
  Deliver(result);
  EXPECT_EQ(Column(continuous, 1),
            (std::vector<std::string>{"Complete", "Complete", "Complete", "Not Supported"}));
  EXPECT_EQ(Column(nonContinuous, 1),
            (std::vector<std::string>{"Incomplete", "Not Supported", "Complete", "Not Supported", "Not Supported",
                                      "Incomplete", "Complete", "Not Supported"}));
  // Complete is green, not supported white and incomplete red, as in the rules' own table.
  EXPECT_EQ(Background(continuous, 0), wxColour(96, 255, 96));
  EXPECT_EQ(Background(continuous, 3), wxColour(255, 255, 255));
  EXPECT_EQ(Background(nonContinuous, 0), wxColour(255, 96, 96));
  int horizontal = 0;
  int vertical = 0;
  continuous->GetCellAlignment(0, 1, &horizontal, &vertical);
  EXPECT_EQ(horizontal, wxALIGN_RIGHT) << "the colour replaces the cell's attribute, not the column's";
  Shoot("monitor_status_filled");
  EXPECT_EQ(ClippedGridTexts(continuous), "");
  EXPECT_EQ(ClippedGridTexts(nonContinuous), "");
  const std::string report = S(tab_->BuildReportBody());
  EXPECT_NE(report.find("&nbsp;Incomplete"), std::string::npos);

  // The empty braces set each state to 0, which is none of the three known states and so shows as
  // "N/A".
  const ObdiiMonitorStatus failed = {};
  ObdMonitorStatusEvent none(failed);
  Deliver(none);
  EXPECT_EQ(Column(continuous, 1), std::vector<std::string>(4, "N/A"));
  EXPECT_EQ(Column(nonContinuous, 1), std::vector<std::string>(8, "N/A"));
  // Row 0 was red after the last result, so white here shows that the old colours are taken back
  // along with the texts.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(Background(nonContinuous, row), wxColour(255, 255, 255)) << row;
}

// The grids are as tall as their rows: the fonts' row heights would not
// fit the grids' first sizes, and a grid's own scroll bar hid the last rows.
TEST_F(MonitorStatusTabTest, EveryRowShowsWithoutTheGridScrolling) {
  // The window is made tall enough for both grids, so that a hidden row can only come from a
  // grid's own height.
  parent_->SetSize(wxSize(760, 900));
  PumpGui();
  for (wxGrid* grid : {tab_->GetContinuousGrid(), tab_->GetNonContinuousGrid()}) {
    // The last argument asks for the whole cell to be visible; a row cut off at the lower edge
    // does not count.
    for (int row = 0; row < grid->GetNumberRows(); ++row)
      EXPECT_TRUE(grid->IsVisible(row, 1, true)) << grid->GetCellValue(row, 0).utf8_string();
    int rows = 0;
    for (int row = 0; row < grid->GetNumberRows(); ++row) rows += grid->GetRowSize(row);
    // The grid window is the area of the cells alone, without the column headers, so its height
    // can be compared with the sum of the row heights.
    EXPECT_GE(grid->GetGridWindow()->GetClientSize().y, rows) << grid->GetNumberRows();
  }
  Shoot("monitor_status_every_row");
}

// The grids widen with the window, their last column taking the room, and
// narrow again with it.
TEST_F(MonitorStatusTabTest, TheGridsGrowWithTheWindow) {
  wxGrid* grid = tab_->GetNonContinuousGrid();
  PumpGui();
  // Measured after the pump, once the first layout has settled; the later checks are differences
  // from these three widths.
  const int narrow = grid->GetSize().x;
  const int name = grid->GetColSize(0);
  const int status = grid->GetColSize(1);
  parent_->SetSize(parent_->GetSize() + wxSize(400, 0));
  // The position is worked out from the new size, so this has to follow the resize.
  parent_->Move(OutOfTheWay(parent_->GetSize()));
  PumpGui();
  // The whole 400 pixels must reach the grid and then its name column, which leaves the status
  // column as wide as before.
  EXPECT_EQ(grid->GetSize().x, narrow + 400);
  // The names take the room; each status stays beside its name.
  EXPECT_EQ(grid->GetColSize(0), name + 400);
  EXPECT_EQ(grid->GetColSize(1), status);
  for (wxGrid* each : {tab_->GetContinuousGrid(), grid}) EXPECT_EQ(ClippedGridTexts(each), "");
  Shoot("monitor_status_wide");
  parent_->SetSize(parent_->GetSize() - wxSize(400, 0));
  PumpGui();
  // Going back must restore the exact widths: a column that kept its extra 400 pixels would push
  // the status out of view.
  EXPECT_EQ(grid->GetSize().x, narrow);
  EXPECT_EQ(grid->GetColSize(0), name);
  EXPECT_EQ(grid->GetColSize(1), status);
}

// Two clicks make two connection checks but only one command, since the second is refused. The
// false recorded for each means that connecting from the prompt does not go on to read.
TEST_F(MonitorStatusTabTest, ReadPostsOnlyWhenTheConnectionAllows) {
  Click(MonitorStatusFrame::kReadId);
  shell_.connected = false;
  Click(MonitorStatusFrame::kReadId);
  ASSERT_EQ(shell_.posted.size(), 1u);
  EXPECT_EQ(shell_.posted[0]->GetEventType(), EVT_OBD_CMD_READ_MONITOR_STATUS);
  EXPECT_EQ(shell_.connectionChecks, (std::vector<bool>{false, false}));
  EXPECT_EQ(TabStops(tab_->FindWindow(MonitorStatusFrame::kPanelId)),
            (std::vector<wxWindowID>{MonitorStatusFrame::kReadId, MonitorStatusFrame::kContinuousGridId,
                                     MonitorStatusFrame::kNonContinuousGridId}));
}

// Builds a scan result for all the ids the tab asks for. psi needs at least five values, in the
// order left front, right front, left rear, right rear, spare.
ObdPidScanByDataIdResultEvent TireResult(const std::vector<double>& psi, bool withIds) {
  ObdPidValueArray values;
  wxArrayString ids;
  YArrayBool flags;
  const wxArrayString all = GetTireDataIds();
  for (size_t i = 0; i < all.size(); ++i) {
    PidValue value;
    if (i < 5) {
      // The value's own id is just "P", the same for all five, so the tab has to find a pressure
      // by the data id in the parallel array.
      value = Number("P", psi[i], psi[i] * 6.894757);
    } else {
      // Index 5 gives 0A1B2C01 and index 9 gives 0A1B2C05. The string is named so that the
      // pointers taken from it stay valid through the call below.
      const std::string id = wxString::Format("0A1B2C0%zu", i - 4).utf8_string();
      value = Text("ID", id.c_str(), id.c_str());
    }
    values.Add(value);
    ids.Add(all[i]);
    // Pressures always count as read. Without ids the sensor texts are still in the event but
    // flagged as failed, so the tab must go by the flag.
    flags.Add(i < 5 || withIds);
  }
  return ObdPidScanByDataIdResultEvent(values, ids, flags);
}

// A tab made in a process whose application object is not the program's
// (as here) finds no main window and no PID descriptions, rather than
// reading them out of another object.
TEST_F(TireTabTest, OutsideTheProgramThereIsNoMainWindowToAsk) {
  EXPECT_EQ(GetMainFrame(), nullptr);
  EXPECT_EQ(GetPidSelection(), nullptr);
}

TEST_F(TireTabTest, RefreshPostsTheScanWithTheTabsHandle) {
  Click(TireManagementFrame::kRefreshId);
  shell_.connected = false;
  Click(TireManagementFrame::kRefreshId);
  // Unlike on the other two tabs, the check is made with true.
  EXPECT_EQ(shell_.connectionChecks, (std::vector<bool>{true, true})) << "connecting from the prompt goes on to read";
  ASSERT_EQ(shell_.posted.size(), 1u);
  auto& scan = static_cast<ObdCmdScanPidByDataIdEvent&>(*shell_.posted[0]);
  // Five pressures and five sensor ids.
  EXPECT_EQ(scan.GetCount(), 10u);
  EXPECT_EQ(S(scan.GetStatusText()), "Reading Tire Information...");
  // The reply must come back to this tab. Two empty targets would also compare equal, hence the
  // second check that the target is set.
  EXPECT_TRUE(scan.GetReplyTarget() == tab_->GetReplyTarget());
  EXPECT_TRUE(bool(scan.GetReplyTarget()));
}

// The connected vehicle's PIDs, by their unique ids.
void Describe(DiagnosticTabShell& shell, const std::vector<const char*>& ids) {
  // The new array is zeroed, so names and units stay empty; only the ids matter to the tests that
  // use this. Calling it again replaces the vehicle's whole list.
  auto records = std::make_unique<PidInfoRecord[]>(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) SetPidInfoText(records[i].uniqueId, ids[i]);
  shell.selection.SetPidInfoList(uint32_t(ids.size()), std::move(records));
}

// A vehicle whose database entry has no tyre parameters (one the user made)
// is told so at Refresh, and nothing is read; with them the scan goes out.
TEST_F(TireTabTest, AVehicleWithoutTyreParametersIsToldSo) {
  // The list must hold some PIDs for the message to appear: with the empty selection of
  // RefreshPostsTheScanWithTheTabsHandle the scan goes out.
  Describe(shell_, {"SAE.RPM", "SAE.VSS", "AUX.ULVOZ.CH1_V"});
  {
    // Must exist before the click, because the modal dialog opens inside the click's handler and
    // would otherwise wait for a user. The block ends its life before the second refresh, which
    // should ask nothing.
    ModalDialogAnswers answers({{"has no tire information", wxID_OK}});
    Click(TireManagementFrame::kRefreshId);
    ASSERT_EQ(answers.Seen().size(), 1u);
    // Title and message are recorded as one string with a line break between them.
    EXPECT_EQ(answers.Seen()[0],
              "Tire Management\nThe database entry of this vehicle has no tire information, so its tire pressures "
              "cannot be read.");
  }
  EXPECT_TRUE(shell_.posted.empty());
  EXPECT_EQ(Column(tab_->GetGrid(), TireManagementFrame::kPressureColumn), std::vector<std::string>(5, "N/A"));

  // In the description the data ids stand behind a prefix. One pressure and one sensor id are
  // enough for the scan to go out; not all ten have to be described.
  Describe(shell_, {"SAE.RPM", "VEXDRAL.TIRE_PRES_LF", "VEXDRAL.TIRE_TRANSID_SPR"});
  Click(TireManagementFrame::kRefreshId);
  EXPECT_EQ(shell_.posted.size(), 1u);
}

// Another vehicle's tyres read before: when this one's cannot be read, the
// tab shows what it shows before any read, not the other vehicle's values.
TEST_F(TireTabTest, AVehicleWithoutTyreParametersShowsNoneOfAnotherVehiclesValues) {
  ObdPidScanByDataIdResultEvent other = TireResult({35, 35, 33, 33, 60}, true);
  Deliver(other);
  wxGrid* grid = tab_->GetGrid();
  // Makes sure there are values to lose; otherwise the "N/A" checks below would pass without
  // showing anything.
  ASSERT_EQ(S(grid->GetCellValue(0, TireManagementFrame::kPressureColumn)), "35 psi");
  Describe(shell_, {"SAE.RPM", "SAE.VSS"});
  {
    ModalDialogAnswers answers({{"has no tire information", wxID_OK}});
    Click(TireManagementFrame::kRefreshId);
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  // The values appear in the grid, the boxes, the picture and the cache, and each is checked,
  // since clearing one does not prove the others were cleared.
  EXPECT_EQ(Column(grid, TireManagementFrame::kPressureColumn), std::vector<std::string>(5, "N/A"));
  EXPECT_EQ(Column(grid, TireManagementFrame::kSensorIdColumn), std::vector<std::string>(5, "N/A"));
  // The spare is left out because GetPressureText returns null for it.
  for (const Tire tire : {Tire::LeftFront, Tire::RightFront, Tire::LeftRear, Tire::RightRear}) {
    EXPECT_EQ(S(tab_->GetPressureText(tire)->GetLabel()), "N/A");
    EXPECT_EQ(S(tab_->GetSensorIdText(tire)->GetLabel()), "ID: <unknown>");
  }
  const TireColors colors = tab_->GetPicture()->GetTireColors();
  for (const YGColor& color : {colors.leftFront, colors.rightFront, colors.leftRear, colors.rightRear})
    EXPECT_TRUE(color == YGColor(192, 192, 192, 255));
  // A value left in the cache could come back at the next redraw even with the display cleared.
  PidValue kept;
  EXPECT_FALSE(tab_->GetCachedValue("TIRE_PRES_LF", kept));
  EXPECT_TRUE(shell_.posted.empty());
}

TEST_F(TireTabTest, ShowsPressuresIdsAndColours) {
  wxGrid* grid = tab_->GetGrid();
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"Left Front", "Right Front", "Left Rear", "Right Rear", "Spare"}))
      << "the rows follow the data ids, left before right";
  EXPECT_EQ(Column(grid, TireManagementFrame::kPressureColumn), std::vector<std::string>(5, "N/A"));
  EXPECT_EQ(Column(grid, TireManagementFrame::kSensorIdColumn), std::vector<std::string>(5, "N/A"));
  EXPECT_EQ(S(tab_->GetPressureText(Tire::LeftFront)->GetLabel()), "N/A");
  EXPECT_EQ(S(tab_->GetSensorIdText(Tire::RightRear)->GetLabel()), "ID: <unknown>");
  // Grey is the colour as long as not all four road wheels have a pressure.
  EXPECT_TRUE(tab_->GetPicture()->GetTireColors().leftFront == YGColor(192, 192, 192, 255));
  Shoot("tire_management_empty");

  // LF, RF, LR, RR, spare.
  ObdPidScanByDataIdResultEvent result = TireResult({35, 34, 33, 17, 60}, true);
  Deliver(result);
  EXPECT_EQ(Column(grid, TireManagementFrame::kPressureColumn),
            (std::vector<std::string>{"35 psi", "34 psi", "33 psi", "17 psi", "60 psi"}));
  EXPECT_EQ(Column(grid, TireManagementFrame::kSensorIdColumn),
            (std::vector<std::string>{"0A1B2C01", "0A1B2C02", "0A1B2C03", "0A1B2C04", "0A1B2C05"}));
  EXPECT_EQ(S(tab_->GetPressureText(Tire::RightRear)->GetLabel()), "17 psi");
  EXPECT_EQ(S(tab_->GetSensorIdText(Tire::LeftRear)->GetLabel()), "ID: 0A1B2C03");
  const TireColors colors = tab_->GetPicture()->GetTireColors();
  EXPECT_TRUE(colors.leftFront == YGColor(0, 255, 0, 255));
  EXPECT_EQ(colors.rightRear.GetRed(), 255);
  EXPECT_LT(colors.rightRear.GetGreen(), 255);
  EXPECT_EQ(tab_->GetPressureText(Tire::Spare), nullptr) << "the spare has no box";
  Shoot("tire_management_filled");
  EXPECT_EQ(ClippedGridTexts(grid), "") << "\"Temperature\" and the other headers show whole";

  // The ids fail now: their old values go, the pressures are replaced.
  ObdPidScanByDataIdResultEvent again = TireResult({36, 36, 36, 36, 61}, false);
  Deliver(again);
  EXPECT_EQ(Column(grid, TireManagementFrame::kSensorIdColumn), std::vector<std::string>(5, "N/A"));
  EXPECT_EQ(S(tab_->GetSensorIdText(Tire::LeftFront)->GetLabel()), "ID: <unknown>");
  EXPECT_EQ(S(grid->GetCellValue(4, TireManagementFrame::kPressureColumn)), "61 psi");
}

// The picture takes the focus as well and comes last; the boxes around it are passed over.
TEST_F(TireTabTest, TabGoesThroughRefreshGridAndPicture) {
  EXPECT_EQ(TabStops(tab_->FindWindow(TireManagementFrame::kPanelId)),
            (std::vector<wxWindowID>{TireManagementFrame::kRefreshId, TireManagementFrame::kGridId,
                                     TireManagementFrame::kPictureId}));
}

// Draws the panel into a bitmap of the given size.
wxImage Paint(const TirePressureDisplayPanel& panel, const wxSize& size) {
  wxBitmap bitmap(size);
  {
    // The DC lives in its own block so that the bitmap is released from it before being converted;
    // a bitmap still selected into a DC should not be read.
    wxMemoryDC dc(bitmap);
    panel.Draw(dc, size);
  }
  return bitmap.ConvertToImage();
}

// Allows each channel to be off by one, for rounding on the way through the bitmap. The channels
// are promoted to int before subtracting, so a negative difference does not wrap. The point must
// lie inside the image.
bool Near(const wxImage& image, wxPoint at, unsigned char r, unsigned char g, unsigned char b) {
  return std::abs(image.GetRed(at.x, at.y) - r) <= 1 && std::abs(image.GetGreen(at.x, at.y) - g) <= 1 &&
         std::abs(image.GetBlue(at.x, at.y) - b) <= 1;
}

// The first pixel of exactly the colour, scanning the quarter of the picture.
bool QuarterHolds(const wxImage& image, bool right, bool rear, const YGColor& color) {
  // Right means the right half and rear the lower half. At 200 by 140 the right rear quarter is x
  // 100 to 199 and y 70 to 139. With an odd size the last column or row is not scanned.
  const int w = image.GetWidth() / 2;
  const int h = image.GetHeight() / 2;
  for (int y = rear ? h : 0; y < (rear ? 2 * h : h); ++y)
    for (int x = right ? w : 0; x < (right ? 2 * w : w); ++x)
      if (Near(image, {x, y}, color.GetRed(), color.GetGreen(), color.GetBlue())) return true;
  return false;
}

TEST(TirePressureDisplayPanelTest, EachTyreHasItsColourOnTheDarkGround) {
  SKIP_WITHOUT_DISPLAY();
  // The frame is never shown; the panel is drawn straight into a bitmap and needs it only as a
  // parent.
  auto* frame = new wxFrame(nullptr, wxID_ANY, "picture");
  auto* panel = new TirePressureDisplayPanel(frame, wxID_ANY);
  const YGColor rightFront(200, 0, 0, 255), rightRear(0, 200, 0, 255), leftRear(0, 0, 200, 255),
      leftFront(200, 200, 0, 255);
  // The order is right front, right rear, left rear, left front. Four different colours are used
  // so that two swapped tyres cannot go unnoticed.
  panel->SetTireColors({rightFront, rightRear, leftRear, leftFront});
  const wxImage image = Paint(*panel, wxSize(200, 140));
  // Opposite corners lie outside the drawing and show the dark ground.
  EXPECT_TRUE(Near(image, {0, 0}, 32, 32, 32));
  EXPECT_TRUE(Near(image, {199, 139}, 32, 32, 32));
  EXPECT_TRUE(QuarterHolds(image, true, false, rightFront));
  EXPECT_TRUE(QuarterHolds(image, true, true, rightRear));
  EXPECT_TRUE(QuarterHolds(image, false, true, leftRear));
  EXPECT_TRUE(QuarterHolds(image, false, false, leftFront));
  EXPECT_FALSE(QuarterHolds(image, false, false, rightFront)) << "each colour on its own side";
  // A client area too small for a picture gets only the ground.
  const wxImage tiny = Paint(*panel, wxSize(1, 1));
  EXPECT_TRUE(Near(tiny, {0, 0}, 32, 32, 32));
  // Destroy takes the panel along as a child of the frame. A top-level window is deleted later,
  // from the event loop, so the pump lets that happen before the test ends.
  frame->Destroy();
  PumpGui();
}

}  // namespace
