#pragma once
// Sets up the read-only grids of the freeze frame, monitor status and tire
// tabs: columns, first rows, no row labels, no cursor frame, row heights from
// the grid's font, rows that cannot be dragged. The columns' widths are
// their least; they widen to their headers and cells, and the layout's
// stretching column fills the grid (FitGridColumns with it again after the
// cells change). Once per grid.
#include <vector>

#include <wx/string.h>

#include "ui/diagnostics/DiagnosticTable.h"

class wxGrid;

struct DiagnosticGridLayout {
  // Each column's width is the least it shrinks to.
  std::vector<DiagnosticTableColumn> columns;
  std::vector<DiagnosticTableRow> rows;  // the cells the grid starts with
  // Added to the height of the grid font's text: rows and column labels.
  int rowExtra = 3;
  int labelExtra = 4;
  // Default cell alignment; 0 keeps the grid's. Right-aligned columns get
  // their own attribute, and so does column 0 when the default is right.
  int defaultAlignment = 0;
  bool fitRows = false;
  // The column that takes the grid's spare width: the names, so that the
  // figures stay beside each other.
  int stretchColumn = 0;
};

void SetUpDiagnosticGrid(wxGrid* grid, const DiagnosticGridLayout& layout);

// The cells as the grid shows them, row by row.
std::vector<DiagnosticTableRow> GetDiagnosticGridRows(const wxGrid* grid);
