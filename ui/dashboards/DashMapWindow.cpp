/*
 * Fills and sizes the grid that shows a map's cells. Rebuild sets the look, labels and cells from
 * the map's settings and measures the column width and row height the texts need. UpdateCell then
 * changes single cells and can raise that width. FitCells turns the two measured sizes into the
 * sizes in use, after a rebuild, after a wider text and on each resize of the window. Until the
 * first Rebuild the measured width is 0, and resizing leaves the grid alone.
 */
#include "ui/dashboards/DashMapWindow.h"

#include <algorithm>

#include "foundation/YFormatValue.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/TextAreaPainter.h"

namespace {

// Any code other than 0 and 2, an unknown one included, centres the text.
int VerticalAlignment(uint32_t code) {
  if (code == 0) return wxALIGN_TOP;
  return code == 2 ? wxALIGN_BOTTOM : wxALIGN_CENTRE;
}

wxSize TextSize(const wxWindow& window, const wxString& text, const wxFont& font) {
  int width = 0, height = 0;
  window.GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
  return wxSize(width, height);
}

}  // namespace

DashMapWindow::DashMapWindow(DashboardMap& map, wxWindow* parent) : DashboardGridWindow(parent), m_map(map) {
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    // Size events also arrive before the first Rebuild, when there is no measured width to fit to.
    if (m_contentColumnWidth > 0) FitCells();
  });
}

int DashMapWindow::CellWidth(const wxString& text) const {
  return TextWidth(text, GetGrid()->GetDefaultCellFont()) + kTextPadding;
}

void DashMapWindow::FitCells() {
  wxGrid& grid = *GetGrid();
  const int columns = grid.GetNumberCols();
  const int rows = grid.GetNumberRows();
  // What the label row and label column leave for the cells.
  const wxSize room = GetClientSize() - wxSize(grid.GetRowLabelSize(), grid.GetColLabelSize());
  // Spread without a scroll bar: a grid that fills its room on one side
  // would otherwise need one on the other.
  const int width = columns > 0 ? std::max(m_contentColumnWidth, (room.x - 1) / columns) : m_contentColumnWidth;
  // The content size is the lower limit, so a small or even negative room cannot shrink the cells.
  // With 401 pixels for 4 rows a row gets (401 - 1) / 4 = 100; if the content needs 120, it stays
  // 120 and the grid scrolls. The check for rows avoids dividing by zero.
  const int height = rows > 0 ? std::max(m_contentRowHeight, (room.y - 1) / rows) : m_contentRowHeight;
  if (width == grid.GetDefaultColSize() && height == grid.GetDefaultRowSize()) return;
  grid.BeginBatch();
  // True resizes the existing columns too, not just those added later.
  grid.SetDefaultColSize(width, true);
  grid.SetDefaultRowSize(height, true);
  grid.EndBatch();
}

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
  // The limit is applied to the unsigned number before the cast, so that a huge stored value
  // cannot become a negative pen width.
  const int cursor = int(std::min<uint32_t>(info.cursorSize, kMapMaxCellSize));
  grid.SetCellHighlightPenWidth(cursor);
  grid.SetCellHighlightROPenWidth(cursor);
  const int rowSize = UsedMapCellSize(info.rows.size);
  const int columnSize = UsedMapCellSize(info.columns.size);
  const int columns = UsedMapCount(info.columns.count);
  const int rows = UsedMapCount(info.rows.count);
  if (columns > 0) grid.AppendCols(columns);
  if (rows > 0) grid.AppendRows(rows);
  // The stored sizes are the smallest; the texts, measured in the fonts the
  // grid draws with, may need more.
  const wxFont labelFont = grid.GetLabelFont();
  int columnWidth = columnSize;
  // The label column starts from the columns' stored size, not the rows', since it is a width.
  int rowLabelWidth = columnSize;
  for (int c = 0; c < columns; ++c) {
    const wxString label = wxString::FromUTF8(MapAxisLabel(info.columns, c));
    grid.SetColLabelValue(c, label);
    columnWidth = std::max(columnWidth, TextWidth(label, labelFont) + kTextPadding);
  }
  for (int r = 0; r < rows; ++r) {
    const wxString label = wxString::FromUTF8(MapAxisLabel(info.rows, r));
    grid.SetRowLabelValue(r, label);
    rowLabelWidth = std::max(rowLabelWidth, TextWidth(label, labelFont) + kTextPadding);
  }
  // A cell shows a statistic of values, which mostly lie on the colour scale.
  for (const double value : {info.minimumValue, info.medianValue, info.maximumValue})
    columnWidth = std::max(columnWidth, CellWidth(wxString::FromUTF8(YFormatValue(info.cellFormat.c_str(), value))));
  // All columns share one width, so the widest text anywhere decides it: a stored size of 40, a
  // label needing 52 and a cell needing 61 give 61.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const wxString text = m_map.GetCellText(r, c);
      grid.SetCellValue(r, c, text);
      grid.SetCellBackgroundColour(r, c, m_map.GetCellColour(r, c));
      if (!text.empty()) columnWidth = std::max(columnWidth, CellWidth(text));
    }
  const int lineHeight =
      std::max(TextSize(grid, "0", labelFont).y, TextSize(grid, "0", grid.GetDefaultCellFont()).y);
  m_contentColumnWidth = columnWidth;
  m_contentRowHeight = std::max(rowSize, lineHeight + 4);
  // The minimums go first because wxGrid raises a default size to the minimum in force: one left
  // from an earlier rebuild would keep smaller content from taking effect.
  grid.SetRowMinimalAcceptableHeight(m_contentRowHeight);
  grid.SetColMinimalAcceptableWidth(m_contentColumnWidth);
  grid.SetColLabelSize(std::max(rowSize, lineHeight + 8));
  grid.SetRowLabelSize(rowLabelWidth);
  grid.SetDefaultRowSize(m_contentRowHeight, true);
  grid.SetDefaultColSize(m_contentColumnWidth, true);
  // Comes after the label sizes are set, since FitCells subtracts them from the window.
  FitCells();
  FinishRebuild();
}

wxSize DashMapWindow::GetFittingSize() const {
  const wxGrid& grid = *GetGrid();
  // One pixel more than the cells: the spread leaves it (FitCells).
  return wxSize(grid.GetRowLabelSize() + grid.GetNumberCols() * m_contentColumnWidth + 1,
                grid.GetColLabelSize() + grid.GetNumberRows() * m_contentRowHeight + 1);
}

// A cell outside the grid's present shape is ignored. The row and column must not be negative.
void DashMapWindow::UpdateCell(int row, int column) {
  wxGrid& grid = *GetGrid();
  if (row >= grid.GetNumberRows() || column >= grid.GetNumberCols()) return;
  const wxString text = m_map.GetCellText(row, column);
  grid.SetCellValue(row, column, text);
  grid.SetCellBackgroundColour(row, column, m_map.GetCellColour(row, column));
  // The width only grows here, and for every column, as FitCells applies one width to all; the
  // next Rebuild measures it anew.
  if (CellWidth(text) > m_contentColumnWidth) {
    m_contentColumnWidth = CellWidth(text);
    grid.SetColMinimalAcceptableWidth(m_contentColumnWidth);
    FitCells();
  }
  // Moving the cursor also scrolls the cell into view.
  grid.SetGridCursor(row, column);
}
