#pragma once
// The map item's grid: a label row of column lower bounds, a label column
// of row lower bounds, and one cell per map cell with its text and colour.
// The grid cursor marks the cell that took the last value.
#include "ui/dashboards/DashboardGridWindow.h"

class DashboardMap;

class DashMapWindow : public DashboardGridWindow {
 public:
  DashMapWindow(DashboardMap& map, wxWindow* parent);

  // The grid's shape, look, labels and cells from the map's settings.
  void Rebuild();
  // The cell's text and colour, and the cursor on it.
  void UpdateCell(int row, int column);

 private:
  DashboardMap& m_map;
};
