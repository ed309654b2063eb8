// The map item with its grid window under the display: the grid's shape and
// labels from the settings, the cells and cursor as frames come in, the box
// brought in front by a click but not by a value, copies that start empty,
// the description, and the map printed to a PDF file as its picture.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/PdfFile.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "ui/dashboards/DashboardMap.h"

namespace {

// The item's box: counts how often it is brought in front.
class RaiseCountingBox : public wxPanel {
 public:
  explicit RaiseCountingBox(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}
  void Raise() override {
    ++raises;
    wxPanel::Raise();
  }
  int raises = 0;
};

// A page that draws the map as a printout does.
class MapPrintout : public wxPrintout {
 public:
  explicit MapPrintout(DashboardMap& map) : wxPrintout("map"), m_map(map) {}
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *maxPage = *from = *to = 1;
  }
  bool OnPrintPage(int) override {
    m_map.Draw(*GetDC(), true, false, false);
    return true;
  }

 private:
  DashboardMap& m_map;
};

wxRect ColourBounds(const PdfPagePixels& page, uint32_t colour) {
  wxRect bounds;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.At(x, y) == colour) bounds = bounds.IsEmpty() ? wxRect(x, y, 1, 1) : bounds.Union(wxRect(x, y, 1, 1));
  return bounds;
}

int DarkPixels(const PdfPagePixels& page, const wxRect& area) {
  int dark = 0;
  for (int y = area.y; y < area.GetBottom(); ++y)
    for (int x = area.x; x < area.GetRight(); ++x)
      if ((page.At(x, y) & 0xFF) < 0x60 && ((page.At(x, y) >> 8) & 0xFF) < 0x60) ++dark;
  return dark;
}

class MapItemTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const wxSize size(620, 460);
    m_frame = new wxFrame(nullptr, wxID_ANY, "Map", OutOfTheWay(size), size);
    m_box = new RaiseCountingBox(m_frame);
    m_map = std::make_unique<DashboardMap>(m_box);
    m_map->SetParameterSource({&m_log.GetDocument(), &m_selection});
    m_map->SetArea(wxRect(0, 0, 600, 440));
    m_frame->Show();
    PumpGui();
  }
  void TearDown() override {
    m_map.reset();
    if (m_frame) m_frame->Destroy();
    PumpGui();
    if (!m_pdf.empty()) std::remove(m_pdf.c_str());
  }

  wxGrid& Grid() { return *m_map->GetWindow()->GetGrid(); }

  // The map on the three parameters with the columns and rows, its cursor
  // 3 pixels wide.
  void UseGrid(const MapAxis& columns, const MapAxis& rows) {
    DashboardMap edited(*m_map);
    MapInfo& info = edited.GetInfo();
    UseParameters(info);
    info.columns = columns;
    info.rows = rows;
    info.cursorSize = 3;
    *m_map = edited;
  }

  // The map drawn for a page as a printout draws it, printed to a PDF file
  // and read back at the printout's resolution; its top left part kept.
  PdfPagePixels PrintMap(const wxString& shot) {
    MapPrintout printout(*m_map);
    m_pdf = wxFileName::CreateTempFileName("mappdf").utf8_string();
    if (!YGPrintToPdf(printout, wxString::FromUTF8(m_pdf), wxSize(216, 279), 100)) return PdfPagePixels();
    const PdfPagePixels page = PdfPageImage(m_pdf, 1, 100);
    if (page.Empty()) return page;
    wxImage picture(page.width, page.height);
    std::copy(page.rgb.begin(), page.rgb.end(), picture.GetData());
    EXPECT_TRUE(KeepScreenshot(picture.GetSubImage(wxRect(0, 0, 500, 300)), shot));
    return page;
  }

  // One frame of engine speed, load and coolant temperature, taken in.
  void Frame(double rpm, double load, double coolant) {
    LogFileDocument& document = m_log.GetDocument();
    document.BeginFrame(++m_time);
    for (const PidValue& value :
         {Number("SAE.RPM", rpm, rpm), Number("SAE.MAP", load, load), Number("SAE.ECT", coolant, coolant)})
      document.AddFrameValue(value);
    ASSERT_TRUE(document.EndFrame());
    m_map->UpdateValues();
  }

  void UseParameters(MapInfo& info) {
    info.columnParameter = {"SAE.RPM", 0};
    info.rowParameter = {"SAE.MAP", 0};
    info.cellParameter = {"SAE.ECT", 0};
  }

  wxFrame* m_frame = nullptr;
  RaiseCountingBox* m_box = nullptr;
  std::unique_ptr<DashboardMap> m_map;
  LogFileController m_log;
  PidSelection m_selection;
  uint64_t m_time = 0;
  std::string m_pdf;
};

// The width a text needs in the font, as the grid measures it.
int TextWidth(wxGrid& grid, const wxString& text, const wxFont& font) {
  int width = 0, height = 0;
  grid.GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
  return width;
}

TEST_F(MapItemTest, TheDefaultGridLabelsEachColumnAndRowWithItsLowerBound) {
  ASSERT_EQ(Grid().GetNumberCols(), 19);
  ASSERT_EQ(Grid().GetNumberRows(), 20);
  for (int c = 0; c < 19; ++c) EXPECT_EQ(Grid().GetColLabelValue(c), wxString::Format("%1.1f", 0.4 * (c + 1))) << c;
  for (int r = 0; r < 20; ++r) EXPECT_EQ(Grid().GetRowLabelValue(r), wxString::Format("%d", 5 * r)) << r;
  EXPECT_FALSE(Grid().IsEditable());
  EXPECT_EQ(m_map->GetBestSize(), wxSize(20 * 25 + 1, 21 * 15 + 1));
}

// The stored sizes are the smallest: a label or a cell's text wider than its
// column widens it, every label reads apart from its neighbours, and the
// grid spreads over its box.
TEST_F(MapItemTest, TheColumnsFitTheirLabelsAndTheGridFillsItsBox) {
  const wxFont labels = Grid().GetLabelFont();
  for (int c = 0; c < 19; ++c) {
    EXPECT_GE(Grid().GetColSize(c), 25) << c;
    EXPECT_GT(Grid().GetColSize(c), TextWidth(Grid(), Grid().GetColLabelValue(c), labels) + 4) << c;
  }
  // Ten columns and rows leave room: they spread over the box's 600 x 440
  // pixels, less than a column or a row left over.
  DashboardMap fewer(*m_map);
  fewer.GetInfo().columns.count = 10;
  fewer.GetInfo().rows.count = 10;
  *m_map = fewer;
  PumpGui();
  for (int c = 0; c < 10; ++c) {
    EXPECT_GE(Grid().GetColSize(c), 25) << c;
    EXPECT_GT(Grid().GetColSize(c), TextWidth(Grid(), Grid().GetColLabelValue(c), labels) + 4) << c;
  }
  for (int r = 0; r < 10; ++r) {
    EXPECT_GE(Grid().GetRowLabelSize(), TextWidth(Grid(), Grid().GetRowLabelValue(r), labels) + 4) << r;
    EXPECT_GE(Grid().GetRowSize(r), 15) << r;
  }
  EXPECT_GE(Grid().GetColLabelSize(), 15);
  EXPECT_GE(Grid().GetColLabelSize(), Grid().GetCharHeight());
  int width = Grid().GetRowLabelSize(), height = Grid().GetColLabelSize();
  for (int c = 0; c < 10; ++c) width += Grid().GetColSize(c);
  for (int r = 0; r < 10; ++r) height += Grid().GetRowSize(r);
  const wxSize room = m_map->GetWindow()->GetClientSize();
  EXPECT_LE(width, room.x);
  EXPECT_GT(width, room.x - Grid().GetColSize(0));
  EXPECT_LE(height, room.y);
  EXPECT_GT(height, room.y - Grid().GetRowSize(0));
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_map->GetWindow()), "MapGridFilled"));

  // A text wider than the columns widens them when it comes.
  DashboardMap edited(*m_map);
  UseParameters(edited.GetInfo());
  edited.GetInfo().cellFormat = "%.6f";
  *m_map = edited;
  Frame(400, 0, 1234567.5);
  const wxFont cells = Grid().GetDefaultCellFont();
  EXPECT_GT(Grid().GetColSize(0), TextWidth(Grid(), Grid().GetCellValue(0, 0), cells)) << Grid().GetCellValue(0, 0);
}

// More rows than the box holds: the rows keep a legible height and the grid
// scrolls to the last of them.
TEST_F(MapItemTest, RowsBeyondTheBoxScrollIntoView) {
  DashboardMap edited(*m_map);
  edited.GetInfo().rows.count = 60;
  *m_map = edited;
  PumpGui();
  ASSERT_EQ(Grid().GetNumberRows(), 60);
  EXPECT_GE(Grid().GetRowSize(59), Grid().GetCharHeight());
  Grid().MakeCellVisible(59, 18);
  PumpGui();
  EXPECT_TRUE(Grid().IsVisible(59, 18, true));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_map->GetWindow()), "MapGridScrolled"));
}

TEST_F(MapItemTest, ARowSizeSetsTheSmallestRowHeight) {
  DashboardMap edited(*m_map);
  edited.GetInfo().rows.size = 40;
  *m_map = edited;
  EXPECT_EQ(Grid().GetRowSize(0), 40);
  EXPECT_EQ(Grid().GetRowSize(19), 40);
  EXPECT_GE(Grid().GetColLabelSize(), 40);
  EXPECT_EQ(Grid().GetRowMinimalAcceptableHeight(), 40);
}

TEST_F(MapItemTest, EachValueFillsItsCellAndMovesTheCursorThereWithoutRaisingTheBox) {
  DashboardMap edited(*m_map);
  UseParameters(edited.GetInfo());
  *m_map = edited;
  Frame(400, 0, 20);
  Frame(400, 0, 30);
  Frame(7999.9, 99.9, 50);
  Frame(8000, 50, 10);  // outside
  EXPECT_EQ(Grid().GetCellValue(0, 0), "25.0");
  EXPECT_EQ(Grid().GetCellBackgroundColour(0, 0), wxColour(255, 153, 0));
  EXPECT_EQ(Grid().GetCellValue(19, 18), "50.0");
  EXPECT_EQ(Grid().GetCellBackgroundColour(19, 18), *wxRED);
  EXPECT_EQ(Grid().GetCellValue(10, 9), "");
  EXPECT_EQ(Grid().GetGridCursorRow(), 19);
  EXPECT_EQ(Grid().GetGridCursorCol(), 18);
  EXPECT_EQ(m_box->raises, 0);

  PumpGui();
  const wxImage shot = GrabWindow(Grid().GetGridWindow());
  ASSERT_TRUE(shot.IsOk());
  EXPECT_TRUE(KeepScreenshot(shot, "MapGrid"));
  const wxRect cell = Grid().CellToRect(0, 0);
  const wxPoint centre(cell.x + cell.width / 2, cell.y + cell.height / 2 - 3);
  const int x = centre.x;
  EXPECT_EQ(wxColour(shot.GetRed(x, centre.y), shot.GetGreen(x, centre.y), shot.GetBlue(x, centre.y)),
            wxColour(255, 153, 0));
}

TEST_F(MapItemTest, AClickOnTheGridBringsTheBoxInFront) {
  for (wxEventType type : {wxEVT_GRID_CELL_LEFT_CLICK, wxEVT_GRID_LABEL_RIGHT_CLICK}) {
    wxGridEvent click(Grid().GetId(), type, &Grid(), 2, 3);
    Grid().ProcessWindowEvent(click);
  }
  EXPECT_EQ(m_box->raises, 2);
}

TEST_F(MapItemTest, TheCursorSurvivesARebuildOnlyWhileItsCellExists) {
  DashboardMap edited(*m_map);
  UseParameters(edited.GetInfo());
  *m_map = edited;
  Frame(4000, 50, 20);
  ASSERT_EQ(Grid().GetGridCursorRow(), 10);
  ASSERT_EQ(Grid().GetGridCursorCol(), 9);
  m_map->ResetValues();
  EXPECT_EQ(Grid().GetGridCursorRow(), 10);
  EXPECT_EQ(Grid().GetGridCursorCol(), 9);
  EXPECT_EQ(Grid().GetCellValue(10, 9), "");
  edited.GetInfo().columns.count = 5;
  *m_map = edited;
  EXPECT_EQ(Grid().GetNumberCols(), 5);
  EXPECT_FALSE(Grid().GetGridCursorRow() == 10 && Grid().GetGridCursorCol() == 9);
}

TEST_F(MapItemTest, CopiesAndAssignedMapsStartEmptyAndCopiesHaveNoWindow) {
  DashboardMap edited(*m_map);
  UseParameters(edited.GetInfo());
  *m_map = edited;
  Frame(400, 0, 20);
  ASSERT_EQ(m_map->GetCells().GetHits(0), 1.0);
  const DashboardMap copy(*m_map);
  EXPECT_EQ(copy.GetWindow(), nullptr);
  EXPECT_EQ(copy.GetCells().GetHits(0), 0.0);
  EXPECT_EQ(copy.GetInfo().cellParameter.uniqueId, "SAE.ECT");
  *m_map = copy;
  EXPECT_EQ(m_map->GetCells().GetHits(0), 0.0);
  EXPECT_NE(m_map->GetWindow(), nullptr);
  EXPECT_EQ(Grid().GetCellValue(0, 0), "");
}

TEST_F(MapItemTest, TheDescriptionNamesTheThreeParametersOrNone) {
  DashboardMap empty;
  empty.SetParameterSource({nullptr, nullptr});
  EXPECT_EQ(empty.GetDescription(), "(none) x (none) x (none) [(none) x (none) x (none)]");
  auto records = std::make_unique<PidInfoRecord[]>(1);
  records[0] = PidInfoRecord{};
  SetPidInfoText(records[0].uniqueId, "SAE.RPM");
  SetPidInfoText(records[0].name, "Engine RPM");
  m_selection.SetPidInfoList(1, std::move(records));
  DashboardMap named;
  named.SetParameterSource({nullptr, &m_selection});
  named.GetInfo().columnParameter = {"SAE.RPM", 0};
  named.GetInfo().cellParameter = {"SAE.ECT", 0};
  EXPECT_EQ(named.GetDescription(), "SAE.ECT x SAE.RPM x (none) [ x Engine RPM x (none)]");
  const wxArrayString ids = named.GetParameterIds();
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], "SAE.RPM");
  EXPECT_EQ(ids[1], "");
  EXPECT_EQ(ids[2], "SAE.ECT");
}

// Printed as the screen shows it, at its place on the page, but without the
// grid's cursor: on paper its frame would read as part of the map.
TEST_F(MapItemTest, APrintedMapShowsItsCellColoursAndLabelsAtItsPlaceOnThePageWithoutTheCursor) {
  UseGrid({5, 40, 0.0, 5.0, 1, "%g"}, {4, 30, 0.0, 4.0, 1, "%g"});
  Frame(0.5, 0.5, 0);    // green, row 0 column 0
  Frame(2.5, 1.5, 40);   // red, row 1 column 2, under the cursor
  Grid().SetCellHighlightColour(*wxBLUE);
  m_map->SetArea(wxRect(100, 50, 300, 200));
  PumpGui();
  // The grid as the window shows it: its cells spread over the area.
  const int labelWidth = Grid().GetRowLabelSize(), labelHeight = Grid().GetColLabelSize();
  const int cellWidth = Grid().GetColSize(0), cellHeight = Grid().GetRowSize(0);
  EXPECT_GE(cellWidth, 40);
  EXPECT_GE(cellHeight, 30);
  const PdfPagePixels page = PrintMap("MapPrinted");
  ASSERT_FALSE(page.Empty());
  // Page pixels are the printout's dots: the cells start after the label
  // column and the label row.
  const wxRect green = ColourBounds(page, 0x00FF00), red = ColourBounds(page, 0xFF0000);
  ASSERT_FALSE(green.IsEmpty());
  ASSERT_FALSE(red.IsEmpty());
  const int cellsX = 100 + labelWidth, cellsY = 50 + labelHeight;
  EXPECT_NEAR(green.x, cellsX, 2);
  EXPECT_NEAR(green.y, cellsY, 2);
  EXPECT_NEAR(green.width, cellWidth, 3);
  EXPECT_NEAR(red.x, cellsX + 2 * cellWidth, 2);
  EXPECT_NEAR(red.y, cellsY + cellHeight, 2);
  EXPECT_NEAR(red.width, cellWidth, 3);
  EXPECT_NEAR(red.height, cellHeight, 3);
  EXPECT_TRUE(ColourBounds(page, 0x0000FF).IsEmpty()) << "the cursor's frame is printed";
  // Label texts in the label row and column; nothing beyond the area.
  EXPECT_GT(DarkPixels(page, wxRect(cellsX, 50, 200, labelHeight)), 5);
  EXPECT_GT(DarkPixels(page, wxRect(100, cellsY, labelWidth, 120)), 5);
  EXPECT_EQ(DarkPixels(page, wxRect(400, 50, 100, 200)), 0);
}

// A grid larger than its window scrolls on screen; on paper it shows whole,
// shrunk into the area with its shape kept.
TEST_F(MapItemTest, APrintedMapShowsEveryRowAndColumnOfAGridLargerThanItsWindow) {
  UseGrid({12, 40, 0.0, 12.0, 1, "%g"}, {10, 30, 0.0, 10.0, 1, "%g"});
  Frame(0.5, 0.5, 0);     // green, the first row and column
  Frame(11.5, 9.5, 40);   // red, the last row and column
  m_map->SetArea(wxRect(100, 50, 300, 200));
  PumpGui();
  const wxSize grid = m_map->GetWindow()->GetGridExtent();
  ASSERT_GT(grid.x, 300);
  ASSERT_GT(grid.y, 200);
  const PdfPagePixels page = PrintMap("MapPrintedWhole");
  ASSERT_FALSE(page.Empty());
  const wxRect green = ColourBounds(page, 0x00FF00), red = ColourBounds(page, 0xFF0000);
  ASSERT_FALSE(green.IsEmpty());
  ASSERT_FALSE(red.IsEmpty()) << "the last cell is cut off";
  const double scale = std::min(300.0 / grid.x, 200.0 / grid.y);
  EXPECT_NEAR(red.GetRight(), 100 + grid.x * scale, 3);
  EXPECT_NEAR(red.GetBottom(), 50 + grid.y * scale, 3);
  EXPECT_NEAR(red.width, Grid().GetColSize(11) * scale, 2);
  EXPECT_LE(red.GetRight(), 400);
  EXPECT_LE(red.GetBottom(), 250);
}

}  // namespace
