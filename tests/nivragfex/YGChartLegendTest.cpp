// Chart legends: the grid of cells, swatch and label rectangles, label
// fitting with an injected measure, and drawn legends on image surfaces.
#include <gtest/gtest.h>

#include <string>

#include "ChartTestSupport.h"
#include "nivragfex/YGChart.h"

namespace {

// Entries are handed over to the legend, and the callers do not delete them.
void AddEntries(YGChartLegend& legend, int count, bool swatch) {
  for (int i = 0; i < count; ++i) {
    YGChartLegendEntry* entry = new YGChartLegendEntry;
    entry->swatchShown = swatch;
    entry->label = "Entry";
    legend.AddEntry(entry);
  }
}

// The box is divided by the grid and each cell then loses 0.5 on every side: one row and two
// columns make 10 × 10 parts, so cells of 9 × 9 at x 0.5 and 10.5. In the 2 × 2 grid the third
// entry starts the second column. Entries beyond the grid get no cell, and a grid without rows or
// columns has none.
TEST(ChartLegendLayout, CellsFillDownThenAcrossUpToTheGrid) {
  struct Case {
    int rows, columns, entries;
    std::vector<YGRect> cells;
  };
  // Box (0, 0, 20, 10), inset 0.5.
  const Case cases[] = {
      {1, 2, 3, {YGRect(0.5, 0.5, 9, 9), YGRect(10.5, 0.5, 9, 9)}},
      {2, 1, 2, {YGRect(0.5, 0.5, 19, 4), YGRect(0.5, 5.5, 19, 4)}},
      {2, 2, 3, {YGRect(0.5, 0.5, 9, 4), YGRect(0.5, 5.5, 9, 4), YGRect(10.5, 0.5, 9, 4)}},
      {0, 2, 3, {}},
      {2, 0, 3, {}},
      {-1, -1, 3, {}},
  };
  for (const Case& c : cases) {
    YGChartLegend legend;
    legend.SetX(0);
    legend.SetY(0);
    legend.SetWidth(20);
    legend.SetHeight(10);
    legend.SetRowCount(c.rows);
    legend.SetColumnCount(c.columns);
    AddEntries(legend, c.entries, true);
    const std::vector<YGChartLegendCell> cells = legend.Layout();
    // This must stop the test on a mismatch, because the loop below indexes both vectors with one
    // count.
    ASSERT_EQ(c.cells.size(), cells.size()) << c.rows << " x " << c.columns;
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(c.cells[i], cells[i].cell) << i;
  }
}

// The swatch is 1.4 × 3 = 4.2 wide. The label begins where it ends, at 0.5 + 4.2 = 4.7, and keeps
// the remaining 10 − 4.2 = 5.8.
TEST(ChartLegendLayout, WideCellsGiveASwatchOfOnePointFourHeights) {
  YGChartLegend legend;
  legend.SetX(0);
  legend.SetY(0);
  legend.SetWidth(11);
  legend.SetHeight(8);
  legend.SetRowCount(2);
  AddEntries(legend, 1, true);
  AddEntries(legend, 1, false);
  const std::vector<YGChartLegendCell> cells = legend.Layout();
  ASSERT_EQ(2u, cells.size());
  // Cells of 10 × 3 after the inset.
  EXPECT_EQ(YGRect(0.5, 0.5, 10, 3), cells[0].cell);
  EXPECT_DOUBLE_EQ(4.2, cells[0].swatch.width);
  EXPECT_EQ(YGRect(4.7, 0.5, 5.8, 3), cells[0].label);
  EXPECT_EQ(cells[1].cell, cells[1].label) << "no swatch: the label takes the cell";
}

// The three dots count towards the width. In 5.5, "To..." measures 5 and fits while "Tor..."
// measures 6 and does not. A width equal to the text still fits. At least one character is kept
// even when the result is too wide, as with width 2, and a label of one character gets no dots.
TEST(ChartLegendLabel, LongLabelsAreCutToTheLongestFittingPrefix) {
  // One unit per character.
  const auto measure = [](const YString& text) { return double(text.Length()); };
  struct Case {
    const char* label;
    double width;
    const char* shown;
  };
  const Case cases[] = {
      {"Torque", 6, "Torque"},  {"Torque", 5.5, "To..."}, {"Torque", 7, "Torque"},
      {"Torque", 2, "T..."},    {"T", 0.1, "T"},          {"", 0, ""},
      {"Max Power", 8, "Max P..."},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.shown, YGFitLabel(c.label, c.width, measure).c_str()) << c.label << " in " << c.width;
  }
}

TEST(ChartLegendDraw, EmptyGridDrawsTheBoxOnly) {
  YGChart chart;
  YGChartLegend* legend = new YGChartLegend;
  // Mode 2 keeps the entries added by hand, so it is the missing rows and not a missing entry that
  // leaves the box empty.
  legend->SetAutoEntries(2);
  legend->SetRowCount(0);
  AddEntries(*legend, 2, false);
  chart.AddLegend(legend);
  gfxtest::Canvas canvas(200, 200);
  chart.Draw(canvas.cr(), 200, 200);
  // The box (75, 5, 20, 15) % is white inside.
  EXPECT_EQ((charttest::Rgb{255, 255, 255}), charttest::ColorAt(canvas, 170, 25));
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
}

// A swatch of 1.4 heights would be wider than this square cell, so it is limited to the cell's
// width. Shrinking by 20 % puts its top at about 20 %, which leaves the probe at 10 % white. No
// colour is set, so red is the style's default.
TEST(ChartLegendDraw, SwatchAndLabelInk) {
  YGChart chart;
  YGChartLegend* legend = new YGChartLegend;
  legend->SetAutoEntries(2);
  legend->SetX(0);
  legend->SetY(0);
  legend->SetWidth(100);
  legend->SetHeight(100);
  legend->SetRowCount(1);
  // The entry holds a plain pointer to this local, which therefore has to live until the chart has
  // been drawn and must not be deleted through the entry.
  YGChartSeriesStyle style;
  style.GetLinePen().SetWidth(2);
  YGChartLegendEntry* entry = new YGChartLegendEntry;
  entry->swatchShown = true;
  entry->swatchKind = YGChartLegendEntry::kSwatchBox;
  entry->style = &style;
  entry->label = "W";
  legend->AddEntry(entry);
  chart.AddLegend(legend);
  gfxtest::Canvas canvas(200, 100);
  chart.Draw(canvas.cr(), 200, 100);
  // Cell 99 × 99 from 0.5: the swatch is the whole (square) cell, shrunk
  // by 20 % on each side: a red box around (50 %, 50 %).
  EXPECT_EQ((charttest::Rgb{255, 0, 0}), charttest::ColorAt(canvas, 100, 50));
  EXPECT_EQ((charttest::Rgb{255, 255, 255}), charttest::ColorAt(canvas, 100, 10));
}

}  // namespace
