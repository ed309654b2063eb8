/*
 * Turns the values of a freeze frame into rows of text, and such rows into the report. The grid
 * and the report share one column list, so the cells of a row must keep its order.
 */
#include "ui/diagnostics/FreezeFrameRules.h"

#include <wx/intl.h>

#include "app/config/PidSelection.h"
#include "app/worker/PidValueText.h"

// Built on the first call and shared afterwards. The headers are only marked for translation; the
// lookup happens where they are shown.
const std::vector<DiagnosticTableColumn>& GetFreezeFrameColumns() {
  static const std::vector<DiagnosticTableColumn> columns = {
      {wxTRANSLATE("PID"), 120, false},           {wxTRANSLATE("Name"), 300, false},
      {wxTRANSLATE("English Value"), 120, true},  {wxTRANSLATE("English Units"), 80, false},
      {wxTRANSLATE("Metric Value"), 120, true},   {wxTRANSLATE("Metric Units"), 80, false},
  };
  return columns;
}

std::vector<DiagnosticTableRow> BuildFreezeFrameRows(const ObdPidValueArray& values, const PidSelection* selection) {
  std::vector<DiagnosticTableRow> rows;
  for (uint32_t i = 0; i < values.GetCount(); ++i) {
    const PidValue& value = values.GetAt(i);
    PidInfoRecord record{};
    if (!selection || !selection->FindPidInfo(value.uniqueId.c_str(), record)) {
      // Starting again from a zeroed record leaves name and units empty, whatever the failed
      // lookup did to it.
      record = PidInfoRecord{};
      SetPidInfoText(record.uniqueId, value.uniqueId.c_str());
    }
    // The flag picks the unit system, true for English and false for metric, and has to match the
    // units in the next cell.
    rows.push_back({wxString::FromUTF8(record.uniqueId), wxString::FromUTF8(record.name),
                    FormatPidValue(value, true, selection), wxString::FromUTF8(record.englishUnits),
                    FormatPidValue(value, false, selection), wxString::FromUTF8(record.metricUnits)});
  }
  return rows;
}

wxString BuildFreezeFrameReportBody(const std::vector<DiagnosticTableRow>& rows) {
  // The markup is part of the translated text, so a translation has to keep the tags.
  wxString html = _("  <h3><u>Freeze&nbsp;Frame&nbsp;Data</u></h3><br>");
  html += "  <br>";
  html += "  <font face=Verdana size=-1>";
  html += BuildDiagnosticReportTable(GetFreezeFrameColumns(), rows);
  html += "  </font>";
  html += "  <br>";
  return html;
}
