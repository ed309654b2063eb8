/*
 * Holds the texts and colours of the monitor tables and builds their report. One list of names, in
 * the order of the status record, serves both tables: the first kContinuousMonitorCount entries
 * are the continuous monitors and the rest the others. The window splits the states at the same
 * point, so names and states stay paired only while both use that constant and order.
 */
#include "ui/diagnostics/MonitorStatusRules.h"

#include <wx/intl.h>

namespace {

// In the order of the status record.
const char* const kMonitorNames[OBDII_MONITOR_COUNT] = {
    wxTRANSLATE("Misfire"),
    wxTRANSLATE("Fuel System"),
    wxTRANSLATE("Comprehensive Component"),
    wxTRANSLATE("Reserved"),
    wxTRANSLATE("Catalyst"),
    wxTRANSLATE("Heated Catalyst"),
    wxTRANSLATE("Evaporative System"),
    wxTRANSLATE("Secondary Air System"),
    wxTRANSLATE("A/C System"),
    wxTRANSLATE("Oxygen Sensor"),
    wxTRANSLATE("Oxygen Sensor Heater"),
    wxTRANSLATE("EGR System"),
};

}  // namespace

// The order must match kNameColumn and kStatusColumn, which the window uses to address cells.
const std::vector<DiagnosticTableColumn>& GetMonitorStatusColumns() {
  static const std::vector<DiagnosticTableColumn> columns = {{wxTRANSLATE("Name"), 200, false},
                                                             {wxTRANSLATE("Status"), 130, true}};
  return columns;
}

MonitorCell GetMonitorCell(int32_t state) {
  switch (state) {
    case OBDII_MONITOR_NOT_SUPPORTED:
      return {_("Not Supported"), 255, 255, 255};
    case OBDII_MONITOR_COMPLETE:
      return {_("Complete"), 96, 255, 96};
    case OBDII_MONITOR_INCOMPLETE:
      return {_("Incomplete"), 255, 96, 96};
    // Catches values outside the three named states, so any number yields a cell that can be
    // shown.
    default:
      return {_("N/A"), 255, 255, 255};
  }
}

// The end is exclusive: were the split at 4 of the 12 names, true would give indices 0 to 3 and
// false 4 to 11.
std::vector<DiagnosticTableRow> GetMonitorRows(bool continuous) {
  const uint32_t first = continuous ? 0 : kContinuousMonitorCount;
  const uint32_t end = continuous ? kContinuousMonitorCount : OBDII_MONITOR_COUNT;
  std::vector<DiagnosticTableRow> rows;
  for (uint32_t i = first; i < end; ++i) rows.push_back({wxGetTranslation(kMonitorNames[i]), _("N/A")});
  return rows;
}

wxString BuildMonitorStatusReportBody(const std::vector<DiagnosticTableRow>& continuous,
                                      const std::vector<DiagnosticTableRow>& nonContinuous) {
  // The tags belong to the translated text and have to survive translation.
  wxString html = _("  <h3><u>Monitor Status</u></h3><br>");
  html += "  <br>";
  html += "  <font face=Verdana size=-1>";
  // Appends to html directly, so the order of the calls is the order on the page.
  const auto appendTable = [&html](const wxString& title, const std::vector<DiagnosticTableRow>& rows) {
    html += "   <center>";
    html += "    <b>" + title + "</b><br>";
    html += "   </center>";
    html += BuildDiagnosticReportTable(GetMonitorStatusColumns(), rows);
  };
  appendTable(_("Continuous Monitors"), continuous);
  html += "  <br>  <br>  <br>";
  appendTable(_("Non-Continuous Monitors"), nonContinuous);
  html += "  <br>";
  html += "  </font>";
  html += "  <br>";
  return html;
}
