/*
 * Rebuilds a grid from a layout in a fixed order: old rows and columns go, new columns, rows and
 * cells come in, heights are taken from the font, and column fitting comes last. It also reads the
 * cells back as text, so that a report can hold what the grid shows.
 */
#include "ui/diagnostics/DiagnosticGrid.h"

#include <wx/grid.h>
#include <wx/intl.h>

#include "app/toolwindows/ColumnFit.h"


namespace {

// The grid takes over the reference to the new attribute, so it is not released here.
void SetColumnAlignment(wxGrid* grid, int column, int horizontal) {
  auto* attribute = new wxGridCellAttr;
  attribute->SetAlignment(horizontal, wxALIGN_CENTRE_VERTICAL);
  grid->SetColAttr(column, attribute);
}

}  // namespace

void SetUpDiagnosticGrid(wxGrid* grid, const DiagnosticGridLayout& layout) {
  grid->EnableEditing(false);
  // Clears whatever CreateGrid made, such as 5 rows by 6 columns; the counts are tested so that an
  // empty grid is not asked to delete anything.
  if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
  if (grid->GetNumberCols() > 0) grid->DeleteCols(0, grid->GetNumberCols());
  grid->SetRowLabelSize(0);
  grid->AppendCols(int(layout.columns.size()));
  for (size_t i = 0; i < layout.columns.size(); ++i) {
    const DiagnosticTableColumn& column = layout.columns[i];
    grid->SetColLabelValue(int(i), wxGetTranslation(column.header));
    grid->SetColMinimalWidth(int(i), column.width);
    // Under a right-aligned default, column 0 gets a left attribute unless it is marked
    // right-aligned itself.
    if (column.rightAligned)
      SetColumnAlignment(grid, int(i), wxALIGN_RIGHT);
    else if (i == 0 && layout.defaultAlignment == wxALIGN_RIGHT)
      SetColumnAlignment(grid, 0, wxALIGN_LEFT);
  }
  grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  grid->AppendRows(int(layout.rows.size()));
  for (size_t row = 0; row < layout.rows.size(); ++row)
    for (size_t column = 0; column < layout.rows[row].size() && column < layout.columns.size(); ++column)
      grid->SetCellValue(int(row), int(column), layout.rows[row][column]);
  if (grid->GetNumberRows() > 0) grid->SetGridCursor(0, 0);
  grid->SetCellHighlightPenWidth(0);
  int width = 0;
  int height = 0;
  const wxFont font = grid->GetDefaultCellFont();
  grid->GetTextExtent("0000", &width, &height, nullptr, nullptr, &font);
  // The true argument resizes the rows already appended as well: text 15 pixels high with a
  // rowExtra of 3 gives rows of 18.
  grid->SetDefaultRowSize(height + layout.rowExtra, true);
  grid->SetColLabelSize(height + layout.labelExtra);
  grid->DisableDragRowSize();
  if (layout.defaultAlignment != 0) grid->SetDefaultCellAlignment(layout.defaultAlignment, wxALIGN_CENTRE_VERTICAL);
  // Comes after the default height, which would otherwise overwrite the fitted row heights.
  if (layout.fitRows) grid->AutoSizeRows();
  KeepGridColumnsFitted(grid, -1, layout.stretchColumn);
}

std::vector<DiagnosticTableRow> GetDiagnosticGridRows(const wxGrid* grid) {
  std::vector<DiagnosticTableRow> rows;
  for (int row = 0; row < grid->GetNumberRows(); ++row) {
    DiagnosticTableRow cells;
    for (int column = 0; column < grid->GetNumberCols(); ++column) cells.push_back(grid->GetCellValue(row, column));
    rows.push_back(cells);
  }
  return rows;
}
