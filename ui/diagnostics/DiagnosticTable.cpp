/*
 * Builds the report table as one HTML string, header row first, with the column list deciding how
 * many cells each row gets and how they are aligned.
 */
#include "ui/diagnostics/DiagnosticTable.h"

#include <wx/intl.h>

#include "app/status/ReportHeader.h"

wxString BuildDiagnosticReportTable(const std::vector<DiagnosticTableColumn>& columns,
                                    const std::vector<DiagnosticTableRow>& rows) {
  wxString html = "  <table border=1 cellspacing=0 cellpadding=0 width=\"99%\">";
  html += "   <tr>";
  for (const DiagnosticTableColumn& column : columns)
    html += "    <th><b>" + EscapeHtml(wxGetTranslation(column.header)) + "</b></th>";
  html += "   </tr>";
  for (const DiagnosticTableRow& row : rows) {
    html += "   <tr>";
    for (size_t i = 0; i < columns.size(); ++i) {
      html += columns[i].rightAligned ? "    <td valign=middle align=right>&nbsp;"
                                      : "    <td valign=middle align=left>&nbsp;";
      // A row shorter than the columns still gets the cell, holding just the space; cells beyond
      // the last column are left out.
      if (i < row.size()) html += EscapeHtml(row[i]);
      html += "    </td>";
    }
    html += "   </tr>";
  }
  html += "  </table>";
  return html;
}
