#pragma once
// What a person reads off a classic dashboard's items after a recording in
// the program's walks: a table's values and statistics, a map's cell under
// its cursor, and a graph's line inside its plot.
#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DataViewCells.h"
#include "tests/ui/dashboards/DashboardCanvas.h"
#include "ui/dashboards/DashTableWindow.h"
#include "ui/dashboards/DashMapWindow.h"
#include "ui/dashboards/DashboardGraph.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"
#include "dashboard-model/TextAreaLayout.h"

// A statistic cell's number, whatever the decimal mark; false when the text
// is no number.
inline bool CellNumber(std::string text, double& number) {
  for (char& c : text)
    if (c == ',') c = '.';
  char* end = nullptr;
  number = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

// Every one of the table's rows shows a value, and a minimum, average and
// maximum in that order.
inline void ExpectTableValuesAndStatistics(DashboardTable& table, size_t rows) {
  ASSERT_NE(table.GetWindow(), nullptr);
  const CellTexts cells = GridCells(table.GetWindow()->GetGrid());
  ASSERT_EQ(cells.size(), rows);
  const size_t value = size_t(table.GetColumnIndexOfType(kTableValue));
  const size_t minimum = size_t(table.GetColumnIndexOfType(kTableMinimum));
  const size_t average = size_t(table.GetColumnIndexOfType(kTableAverage));
  const size_t maximum = size_t(table.GetColumnIndexOfType(kTableMaximum));
  for (const std::vector<std::string>& row : cells) {
    SCOPED_TRACE(row[0]);
    EXPECT_FALSE(row[value].empty());
    double min = 0, avg = 0, max = 0;
    ASSERT_TRUE(CellNumber(row[minimum], min)) << row[minimum];
    ASSERT_TRUE(CellNumber(row[average], avg)) << row[average];
    ASSERT_TRUE(CellNumber(row[maximum], max)) << row[maximum];
    EXPECT_LE(min, avg);
    EXPECT_LE(avg, max);
  }
}

// Some cell took frames; the grid's cursor stands on the newest frame's
// cell, which has hits and shows its statistic.
inline void ExpectMapCursorOnACellWithHits(DashboardMap& map) {
  ASSERT_NE(map.GetWindow(), nullptr);
  const MapCells& statistics = map.GetCells();
  double hits = 0;
  for (size_t i = 0; i < statistics.GetCellCount(); ++i) hits += statistics.GetHits(i);
  EXPECT_GT(hits, 0);
  const wxPoint last = map.GetCellIndex();
  ASSERT_GE(last.x, 0);
  ASSERT_GE(last.y, 0);
  EXPECT_GT(statistics.GetHits(size_t(last.x) + size_t(last.y) * size_t(map.GetInfo().columns.count)), 0);
  const wxGrid* grid = map.GetWindow()->GetGrid();
  EXPECT_EQ(grid->GetGridCursorRow(), last.y);
  EXPECT_EQ(grid->GetGridCursorCol(), last.x);
  EXPECT_FALSE(grid->GetCellValue(last.y, last.x).empty());
}

// The pixels of the colour (or its antialiased edges) inside the graph's
// plot, on a picture of its box.
inline int LinePixelsInPlot(const wxImage& shot, const DashboardGraph& graph, const wxColour& colour) {
  const DashboardRect plot = GetPercentRect(graph.GetInfo().area, graph.GetInfo().graphAreaPercent);
  int line = 0;
  for (int y = plot.y; y < plot.y + plot.height; ++y)
    for (int x = plot.x; x < plot.x + plot.width; ++x) line += LooksLike(shot, x, y, colour);
  return line;
}
