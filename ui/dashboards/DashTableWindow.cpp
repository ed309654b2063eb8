/*
 * Shows a table's parameters as rows of text in a grid. Rebuild makes the columns and one row per
 * parameter, and UpdateValues afterwards rewrites only the cells that new values can change. Row i
 * stands for parameter i, and hidden columns have no grid column, so Rebuild has to run again when
 * the parameters or columns change. Both methods ask the table for the grid column of each type
 * and skip a type whose index is negative.
 */
#include "ui/dashboards/DashTableWindow.h"

#include <algorithm>
#include <cmath>

#include "ui/dashboards/DashboardTable.h"

namespace {

// The columns a frame changes.
const TableColumnType kValueTypes[] = {kTableValue, kTableMinimum, kTableAverage, kTableMaximum};

}  // namespace

DashTableWindow::DashTableWindow(DashboardTable& table, wxWindow* parent)
    : DashboardGridWindow(parent), m_table(table) {
  wxGrid& grid = *GetGrid();
  const int height = grid.GetTextExtent("0000").y;
  grid.SetDefaultRowSize(height + 4, true);
  grid.SetColLabelSize(height + 4);
  // A width of 0 hides the row labels.
  grid.SetRowLabelSize(0);
  grid.SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
}

void DashTableWindow::SetupColumns() {
  wxGrid& grid = *GetGrid();
  const int width = GetSize().x;
  for (const TableColumnInfo& column : m_table.GetInfo().columns) {
    if (!column.show) continue;
    const int index = grid.GetNumberCols();
    grid.AppendCols(1);
    auto* attr = new wxGridCellAttr;
    attr->SetAlignment(GridHorizontalAlignment(column.alignment), wxALIGN_CENTRE);
    // The grid takes ownership of the attribute, so it must not be released here.
    grid.SetColAttr(index, attr);
    grid.SetColSize(index, GetTableColumnWidth(column, width));
  }
  // Headers belong to the column type, so they are set by type once all columns exist.
  for (int32_t type = 0; type < kTableColumnTypeCount; ++type) {
    const int index = m_table.GetColumnIndexOfType(type);
    if (index >= 0) grid.SetColLabelValue(index, GetTableColumnHeader(type));
  }
}

void DashTableWindow::Rebuild() {
  wxGrid& grid = *GetGrid();
  BeginRebuild();
  SetupColumns();
  int columns[kTableColumnTypeCount];
  for (int32_t type = 0; type < kTableColumnTypeCount; ++type) columns[type] = m_table.GetColumnIndexOfType(type);
  const ParameterSource source = m_table.GetParameterSource();
  for (const DashboardParameter& parameter : m_table.GetInfo().parameters) {
    const TableRowTexts texts = GetTableRowTexts(parameter, source);
    grid.AppendRows(1);
    const int row = grid.GetNumberRows() - 1;
    for (int32_t type = 0; type < kTableColumnTypeCount; ++type)
      if (columns[type] >= 0) grid.SetCellValue(row, columns[type], texts[size_t(type)]);
  }
  FinishRebuild();
}

void DashTableWindow::UpdateValues() {
  wxGrid& grid = *GetGrid();
  // Only the entries of kValueTypes are filled; the others hold no value and must not be read.
  int columns[kTableColumnTypeCount];
  for (TableColumnType type : kValueTypes) columns[type] = m_table.GetColumnIndexOfType(type);
  const ParameterSource source = m_table.GetParameterSource();
  const std::vector<DashboardParameter>& parameters = m_table.GetInfo().parameters;
  // Stops at the shorter of the two, so parameters added since the last Rebuild are left out until
  // the next one.
  for (size_t i = 0; i < parameters.size() && int(i) < grid.GetNumberRows(); ++i) {
    const TableRowTexts texts = GetTableRowTexts(parameters[i], source);
    for (TableColumnType type : kValueTypes) {
      const int column = columns[type];
      // Only a changed text is set: setting a cell repaints it.
      if (column >= 0 && grid.GetCellValue(int(i), column) != texts[type])
        grid.SetCellValue(int(i), column, texts[type]);
    }
  }
}

wxSize DashTableWindow::GetFittingSize() const {
  const wxGrid& grid = *GetGrid();
  int width = 0;
  // Counts shown columns only, in step with SetupColumns.
  int index = 0;
  for (const TableColumnInfo& column : m_table.GetInfo().columns) {
    if (!column.show) continue;
    int needed = TextWidth(grid.GetColLabelValue(index), grid.GetLabelFont());
    for (int row = 0; row < grid.GetNumberRows(); ++row)
      needed = std::max(needed, TextWidth(grid.GetCellValue(row, index), grid.GetDefaultCellFont()));
    needed += kTextPadding;
    // Works back from the column's share to the whole window: 70 pixels in a 30 percent column
    // need 70 * 100 / 30, rounded up to 234. The largest such demand wins, and a width of 0 is
    // left out to avoid dividing by zero.
    if (column.widthType == 0 && column.width > 0)
      width = std::max(width, int(std::ceil(needed * 100.0 / column.width)));
    ++index;
  }
  // Pixel-wide columns and percents beyond the whole need more than the
  // widest percent column asks for.
  int columns = 0;
  for (const TableColumnInfo& column : m_table.GetInfo().columns)
    if (column.show) columns += GetTableColumnWidth(column, width);
  return wxSize(std::max(width, columns) + 1, GetGridExtent().y + 1);
}
