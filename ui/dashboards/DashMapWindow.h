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
  // The cell's text and colour, and the cursor on it; its column widens
  // when the text needs more room.
  void UpdateCell(int row, int column);
  // The window size at which every column and row shows at its content
  // size without scrolling.
  wxSize GetFittingSize() const;

 private:
  // The sizes from the content: every column as wide as its label and the
  // texts its cells show, every row as tall as a line of text, never below
  // the stored sizes; and spread over the window where it has more room,
  // so that the grid fills its box. The grid scrolls what does not fit.
  void FitCells();
  // The width a cell needs for the text, with the grid's padding.
  int CellWidth(const wxString& text) const;

  DashboardMap& m_map;
  // The narrowest columns and rows the content needs, found at the rebuild.
  int m_contentColumnWidth = 0;
  int m_contentRowHeight = 0;
};
