/*
 * Checks how list and grid columns are sized to their headings and cells, and which column takes
 * the spare width when the window changes. A typical test puts a control in a frame, applies a
 * fitting function, resizes the frame and compares widths before and after. Many expectations are
 * differences or measured texts, so they do not depend on one font. The Keep functions are called
 * once and must hold through later resizes; the Fit functions are checked right after their call.
 */
#include "app/toolwindows/ColumnFit.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "tests/app/ColumnChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"

namespace {

// A list or grid filling a frame of its own, which the tests resize.
class ColumnFitTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame_ = new wxFrame(nullptr, wxID_ANY, "columns", wxDefaultPosition, wxSize(700, 300));
    frame_->SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  void TearDown() override {
    // The frame is null when SetUp was skipped. The lists and grids are its children and are
    // destroyed with it.
    if (frame_) frame_->Destroy();
    PumpGui();
  }
  // In the first column the cells are wider than the heading, in the last the heading is wider
  // than the cells, so a fit that measured only one of the two would clip a text.
  wxListCtrl* NewList(long style = wxLC_REPORT) {
    auto* list = new wxListCtrl(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    frame_->GetSizer()->Add(list, 1, wxEXPAND);
    list->InsertColumn(0, "Description");
    list->InsertColumn(1, "Value", wxLIST_FORMAT_RIGHT);
    list->InsertColumn(2, "Priority");
    const char* rows[][3] = {{"Minutes run by the engine while MIL is activated:", "1535 min", "1"},
                             {"Distance travelled since DTCs cleared:", "40 km", "2"}};
    for (const auto& row : rows) {
      const long item = list->InsertItem(list->GetItemCount(), row[0]);
      list->SetItem(item, 1, row[1]);
      list->SetItem(item, 2, row[2]);
    }
    return list;
  }
  // Only column 0 has cell texts, so the headings alone decide the other two. Without row labels
  // the whole width belongs to the columns.
  wxGrid* NewGrid(int rows) {
    auto* grid = new wxGrid(frame_, wxID_ANY);
    grid->CreateGrid(rows, 3);
    grid->SetRowLabelSize(0);
    frame_->GetSizer()->Add(grid, 1, wxEXPAND);
    grid->SetColLabelValue(0, "English Units");
    grid->SetColLabelValue(1, "Metric Units");
    grid->SetColLabelValue(2, "Temperature");
    for (int row = 0; row < rows; ++row) grid->SetCellValue(row, 0, "Spark ignition engine");
    return grid;
  }
  void Resize(int width) {
    frame_->SetSize(wxSize(width, 300));
    // A frame that already has this size may send no size event, so the layout is asked for
    // explicitly. Pumping then lets pending resize handling finish before widths are read.
    frame_->Layout();
    PumpGui();
  }
  int TextWidth(wxWindow* window, const wxString& text) { return window->GetTextExtent(text).x; }

  wxFrame* frame_ = nullptr;
};

TEST_F(ColumnFitTest, ListColumnsFitHeadersAndCellsAndTheLastFollowsTheWindow) {
  wxListCtrl* list = NewList();
  frame_->Show();
  Resize(700);
  KeepListColumnsFitted(list);
  PumpGui();
  EXPECT_EQ(ClippedListTexts(list), "");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "column_fit_list"));
  const int description = list->GetColumnWidth(0);
  const int last = list->GetColumnWidth(2);
  Resize(900);
  EXPECT_EQ(list->GetColumnWidth(0), description) << "only the last column takes the room";
  // The frame grew from 700 to 900, and the last column takes all 200.
  EXPECT_EQ(list->GetColumnWidth(2), last + 200);
  // Narrower than its content, the window scrolls: no column shrinks below its texts.
  Resize(200);
  EXPECT_EQ(list->GetColumnWidth(0), description);
  EXPECT_GT(list->GetColumnWidth(2), TextWidth(list, "Priority"));
  // With no room to spare, the last column gives back the extra width it had at 700.
  EXPECT_LT(list->GetColumnWidth(2), last);
}

// The description column takes the spare width: the figures of a row stay
// beside each other instead of one of them standing at the window's edge.
TEST_F(ColumnFitTest, TheNamedColumnTakesTheRoomAndTheFiguresStayTogether) {
  wxListCtrl* list = NewList();
  frame_->Show();
  Resize(700);
  KeepListColumnsFitted(list, 0);
  PumpGui();
  const int value = list->GetColumnWidth(1);
  const int priority = list->GetColumnWidth(2);
  const int description = list->GetColumnWidth(0);
  EXPECT_EQ(ClippedListTexts(list), "");
  // Being last no longer earns this column the spare width: it stays close to what its heading
  // needs.
  EXPECT_LT(priority, 2 * TextWidth(list, "Priority"));
  Resize(900);
  EXPECT_EQ(list->GetColumnWidth(0), description + 200);
  EXPECT_EQ(list->GetColumnWidth(1), value);
  EXPECT_EQ(list->GetColumnWidth(2), priority);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "column_fit_list_description_stretches"));

  wxGrid* grid = NewGrid(3);
  // A sizer passes over hidden windows, so after the layout the grid has the whole frame.
  list->Hide();
  frame_->Layout();
  KeepGridColumnsFitted(grid, -1, 0);
  Resize(1000);
  const int units = grid->GetColSize(1);
  const int temperature = grid->GetColSize(2);
  const int name = grid->GetColSize(0);
  Resize(1100);
  EXPECT_EQ(grid->GetColSize(0), name + 100);
  EXPECT_EQ(grid->GetColSize(1), units);
  EXPECT_EQ(grid->GetColSize(2), temperature);
  // Refitted after its cells change, the same column keeps the room.
  FitGridColumns(grid, -1, 0);
  EXPECT_EQ(grid->GetColSize(2), temperature);
}

TEST_F(ColumnFitTest, AStretchedColumnTakesWhatTheOthersLeaveDownToItsLeastWidth) {
  wxListCtrl* list = NewList();
  list->SetColumnWidth(0, 150);
  list->SetColumnWidth(1, 80);
  list->SetColumnWidth(2, 60);
  frame_->Show();
  Resize(700);
  KeepListColumnStretched(list, 0, 150);
  PumpGui();
  // The other two columns hold 80 + 60 = 140, and the stretched one gets the rest of the client
  // width.
  EXPECT_EQ(list->GetColumnWidth(0), list->GetClientSize().x - 140);
  EXPECT_EQ(ClippedListTexts(list), "");
  Resize(900);
  EXPECT_EQ(list->GetColumnWidth(0), list->GetClientSize().x - 140);
  EXPECT_EQ(list->GetColumnWidth(1), 80);
  EXPECT_EQ(list->GetColumnWidth(2), 60);
  Resize(200);
  // A window 200 wide leaves at most 200 - 140 = 60, less than 150, so the least width wins.
  EXPECT_EQ(list->GetColumnWidth(0), 150) << "never narrower than its least width";
}

TEST_F(ColumnFitTest, AWidenedListAsksForItsColumnsWholeWidth) {
  wxListCtrl* list = NewList();
  // Far too narrow for the columns, so the width has to be raised; the height of 100 must come
  // through unchanged.
  list->SetMinSize(wxSize(100, 100));
  WidenListToColumns(list);
  int columns = 0;
  for (int column = 0; column < 3; ++column) columns += list->GetColumnWidth(column);
  EXPECT_GT(list->GetMinSize().x, columns);
  EXPECT_EQ(list->GetMinSize().y, 100);
  // A window fitted to it shows every column whole, without scrolling sideways.
  frame_->GetSizer()->SetSizeHints(frame_);
  frame_->Show();
  PumpGui();
  EXPECT_LE(columns, list->GetClientSize().x);
}

// Only columns narrower than their headings widen: the others keep the
// widths the user or the window gave them.
TEST_F(ColumnFitTest, HeadersWidenOnlyTheColumnsTooNarrowForThem) {
  wxListCtrl* list = NewList(wxLC_REPORT);
  list->SetColumnWidth(0, 300);
  list->SetColumnWidth(1, 10);
  list->SetColumnWidth(2, 10);
  FitListHeaders(list);
  EXPECT_EQ(list->GetColumnWidth(0), 300);
  EXPECT_GT(list->GetColumnWidth(1), TextWidth(list, "Value"));
  EXPECT_GT(list->GetColumnWidth(2), TextWidth(list, "Priority"));
}

TEST_F(ColumnFitTest, GridColumnsKeepTheirLeastWidthAndMeasureTheRowsAsked) {
  wxGrid* grid = NewGrid(3);
  // More than "Metric Units" needs, so the minimum and not the text decides this column's width.
  grid->SetColMinimalWidth(1, 250);
  frame_->Show();
  Resize(800);
  KeepGridColumnsFitted(grid);
  PumpGui();
  EXPECT_EQ(ClippedGridTexts(grid), "");
  EXPECT_EQ(grid->GetColSize(1), 250) << "wider than its heading needs: its least width";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "column_fit_grid"));
  const int last = grid->GetColSize(2);
  Resize(1000);
  EXPECT_EQ(grid->GetColSize(2), last + 200);

  // Measured by its heading alone, the first column is narrower than its cells.
  FitGridColumns(grid, 0);
  // The second argument is the number of rows measured. With 0 only "English Units" counts; with 1
  // the first row's longer text does too, and since the rows hold the same text, one is enough.
  EXPECT_LT(grid->GetColSize(0), grid->GetTextExtent("Spark ignition engine").x);
  FitGridColumns(grid, 1);
  EXPECT_GT(grid->GetColSize(0), grid->GetTextExtent("Spark ignition engine").x);
}

TEST_F(ColumnFitTest, EmptyControlsAreLeftAlone) {
  auto* list = new wxListCtrl(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
  // A list without columns has nothing to fit, and the result is 0; the grid below, with no rows
  // or columns, gives the same.
  EXPECT_EQ(FitListColumns(list), 0);
  auto* grid = new wxGrid(frame_, wxID_ANY);
  grid->CreateGrid(0, 0);
  EXPECT_EQ(FitGridColumns(grid), 0);
}

}  // namespace
