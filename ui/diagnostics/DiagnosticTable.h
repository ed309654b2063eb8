#pragma once
// The tables of the freeze frame, monitor status and tire tabs, apart from
// the grid that shows them: their columns and the printed form of their rows.
#include <vector>

#include <wx/string.h>

struct DiagnosticTableColumn {
  const char* header;  // untranslated
  int width;
  bool rightAligned;  // else the grid's default alignment (left in the report)
};

using DiagnosticTableRow = std::vector<wxString>;

// One report table: the translated headers, then every row with its cells
// escaped, left or right aligned as their column.
wxString BuildDiagnosticReportTable(const std::vector<DiagnosticTableColumn>& columns,
                                    const std::vector<DiagnosticTableRow>& rows);
