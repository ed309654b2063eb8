#include "ui/dashboards/DashMapWindow.h"

#include <algorithm>

#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/TextAreaPainter.h"

namespace {

int VerticalAlignment(uint32_t code) {
  if (code == 0) return wxALIGN_TOP;
  return code == 2 ? wxALIGN_BOTTOM : wxALIGN_CENTRE;
}

}  // namespace

DashMapWindow::DashMapWindow(DashboardMap& map, wxWindow* parent) : DashboardGridWindow(parent), m_map(map) {}

void DashMapWindow::Rebuild() {
  const MapInfo& info = m_map.GetInfo();
  wxGrid& grid = *GetGrid();
  BeginRebuild();
  grid.EnableDragGridSize(false);
  grid.EnableDragColSize(false);
  grid.EnableDragRowSize(false);
  grid.SetDefaultCellAlignment(GridHorizontalAlignment(info.horizontalAlignment),
                               VerticalAlignment(info.verticalAlignment));
  grid.SetDefaultCellBackgroundColour(ToWxColour(info.emptyCellColour));
  grid.SetDefaultCellTextColour(ToWxColour(info.gridTextColour));
  const int cursor = int(std::min<uint32_t>(info.cursorSize, kMapMaxCellSize));
  grid.SetCellHighlightPenWidth(cursor);
  grid.SetCellHighlightROPenWidth(cursor);
  const int rowSize = UsedMapCellSize(info.rows.size);
  const int columnSize = UsedMapCellSize(info.columns.size);
  grid.SetRowMinimalAcceptableHeight(rowSize);
  grid.SetDefaultRowSize(rowSize, true);
  grid.SetColLabelSize(rowSize);
  grid.SetColMinimalAcceptableWidth(columnSize);
  grid.SetDefaultColSize(columnSize, true);
  grid.SetRowLabelSize(columnSize);
  const int columns = UsedMapCount(info.columns.count);
  const int rows = UsedMapCount(info.rows.count);
  if (columns > 0) grid.AppendCols(columns);
  for (int c = 0; c < columns; ++c) grid.SetColLabelValue(c, wxString::FromUTF8(MapAxisLabel(info.columns, c)));
  if (rows > 0) grid.AppendRows(rows);
  for (int r = 0; r < rows; ++r) grid.SetRowLabelValue(r, wxString::FromUTF8(MapAxisLabel(info.rows, r)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      grid.SetCellValue(r, c, m_map.GetCellText(r, c));
      grid.SetCellBackgroundColour(r, c, m_map.GetCellColour(r, c));
    }
  FinishRebuild();
}

void DashMapWindow::UpdateCell(int row, int column) {
  wxGrid& grid = *GetGrid();
  if (row >= grid.GetNumberRows() || column >= grid.GetNumberCols()) return;
  grid.SetCellValue(row, column, m_map.GetCellText(row, column));
  grid.SetCellBackgroundColour(row, column, m_map.GetCellColour(row, column));
  grid.SetGridCursor(row, column);
}
