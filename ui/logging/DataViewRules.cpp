/*
 * Turns the log's current frame into sorted table rows of text, and such rows into an HTML report.
 * BuildDataViewRows reads each value, asks FindRowForPid for its place, formats the number and the
 * statistics through FormatDataViewNumber and inserts the row there. That insertion keeps the
 * order on which the next binary search depends. A PID's description, when the selection has one,
 * supplies the name, the units and the number format; without one the name and units cells stay
 * empty.
 */
#include "ui/logging/DataViewRules.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "app/base/Language.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileDocument.h"
#include "app/status/ReportHeader.h"
#include "app/worker/PidValueText.h"

// Indexed by DataViewColumn, so the entries must stay in the order of that enum.
const DataViewColumnInfo kDataViewColumns[kDataViewColumnCount] = {
    {wxTRANSLATE("PID"), 120, false},  {wxTRANSLATE("Name"), 250, false}, {wxTRANSLATE("Value"), 75, true},
    {wxTRANSLATE("Units"), 75, false}, {wxTRANSLATE("Min"), 75, true},    {wxTRANSLATE("Avg"), 75, true},
    {wxTRANSLATE("Max"), 75, true},
};

// A binary search: a rebuild places every one of hundreds of PIDs in turn.
int FindRowForPid(const std::vector<DataViewRow>& rows, const wxString& id) {
  const auto at = std::lower_bound(rows.begin(), rows.end(), id, [](const DataViewRow& row, const wxString& key) {
    return row[kPidColumn].CmpNoCase(key) < 0;
  });
  // lower_bound stops at the first row that doesn't sort before id, so this is the one place where
  // an equal id can be. With rows "A" and "C", "b" gives 1, while "c" meets "C" and gives -1.
  if (at != rows.end() && (*at)[kPidColumn].CmpNoCase(id) == 0) return -1;
  return static_cast<int>(at - rows.begin());
}

int FindExistingRow(const std::vector<DataViewRow>& rows, const wxString& id) {
  // A plain scan, which doesn't need the rows to be sorted.
  for (size_t r = 0; r < rows.size(); ++r)
    if (id.IsSameAs(rows[r][kPidColumn], false)) return static_cast<int>(r);
  return -1;
}

int LastValueTextColumn(const DataViewRow& row) {
  // Stops before the first filled cell. With empty units and "-" under Min the result is the units
  // column, 3; with units filled in it stays at the value column, 2.
  int last = kValueColumn;
  while (last + 1 < kDataViewColumnCount && row[last + 1].empty()) ++last;
  return last;
}

bool UsesEnglishUnits(const PidInfoRecord* record) { return !record || record->unitSystem == 0; }

wxString FormatDataViewNumber(const PidValue& value, const PidInfoRecord* record, const wxString& languageCode) {
  if (value.valueType == PID_VALUE_TYPE_NONE) return kNoValueText;
  const bool english = UsesEnglishUnits(record);
  const wxString text = FormatPidNumber(value, english, record);
  // Stored texts and numbers that aren't finite are returned as they are; a dot in them isn't a
  // decimal point to be replaced.
  if (value.valueType != PID_VALUE_TYPE_NUMBER || !std::isfinite(GetPidValueInUnits(value, english))) return text;
  return LocalizeDecimalPoint(text, languageCode);
}

namespace {

using StatisticReader = bool (LogFileDocument::*)(const wxString&, PidValue&);
// In the order Min, Avg, Max: FillStatisticCells adds the index to kMinColumn to find the cell, so
// this table and the enum must change together.
const StatisticReader kStatistics[] = {&LogFileDocument::GetMinimumValue, &LogFileDocument::GetAverageValue,
                                       &LogFileDocument::GetMaximumValue};

}  // namespace

void FillStatisticCells(LogFileDocument& log, const wxString& id, const PidInfoRecord* record,
                        const wxString& languageCode, DataViewRow& row) {
  for (int s = 0; s < 3; ++s) {
    // The reader is taken out of the table first: GCC's bounds sanitizer
    // misreads an array index inside a member-pointer call.
    const StatisticReader read = kStatistics[s];
    PidValue statistic;
    row[kMinColumn + s] = (log.*read)(id, statistic) ? FormatDataViewNumber(statistic, record, languageCode)
                                                     : wxString(kNoValueText);
  }
}

std::vector<DataViewRow> BuildDataViewRows(LogFileDocument& log, const PidSelection* selection,
                                           const wxString& languageCode) {
  std::vector<DataViewRow> rows;
  const uint32_t count = log.GetCurrentValueCount();
  for (uint32_t i = 0; i < count; ++i) {
    PidValue value;
    // The worker may have started a new frame since the count was read.
    if (!log.GetCurrentValueAt(i, value)) continue;
    const wxString id = wxString::FromUTF8(value.uniqueId.c_str());
    const int at = FindRowForPid(rows, id);
    // The id already has a row, perhaps in other letter case: the first value in the frame wins
    // and later ones are dropped.
    if (at < 0) continue;
    PidInfoRecord info{};
    // record points into info, which lives for this pass only; null means that the PID has no
    // description.
    const PidInfoRecord* record = selection && selection->FindPidInfo(value.uniqueId.c_str(), info) ? &info : nullptr;
    DataViewRow row;
    row[kPidColumn] = id;
    if (record) {
      row[kNameColumn] = wxString::FromUTF8(record->name);
      // The same test picks the units in FormatDataViewNumber, so the text here matches the number
      // beside it.
      row[kUnitsColumn] = wxString::FromUTF8(UsesEnglishUnits(record) ? record->englishUnits : record->metricUnits);
    }
    row[kValueColumn] = FormatDataViewNumber(value, record, languageCode);
    FillStatisticCells(log, id, record, languageCode, row);
    rows.insert(rows.begin() + at, row);
  }
  return rows;
}

bool FollowsLiveValues(uint32_t loggingMode) { return loggingMode == 1 || loggingMode == 2; }

wxString BuildDataViewReportBody(const std::vector<DataViewRow>& rows) {
  // The translated headings contain their markup, so a translation has to keep the tags. They are
  // written out in column order and don't come from kDataViewColumns; a new column needs a heading
  // here too.
  wxString html = _("  <h3><u>Data&nbsp;View</u></h3><br>");
  html += "  <br>";
  html += "  <font face=Verdana size=-1>";
  html += "  <table border=1 cellspacing=0 cellpadding=0 width=\"99%\">";
  html += "   <tr>";
  html += _("    <th><b>PID</b></th>");
  html += _("    <th><b>Name</b></th>");
  html += _("    <th><b>Value</b></th>");
  html += _("    <th><b>Units</b></th>");
  html += _("    <th><b>Min</b></th>");
  html += _("    <th><b>Avg</b></th>");
  html += _("    <th><b>Max</b></th>");
  html += "   </tr>";
  for (const DataViewRow& row : rows) {
    html += "   <tr>";
    for (int column = 0; column < kDataViewColumnCount; ++column) {
      // The leading non-breaking space leaves some content in a cell whose text is empty.
      html += kDataViewColumns[column].rightAligned ? "    <td valign=middle align=right>&nbsp;"
                                                    : "    <td valign=middle align=left>&nbsp;";
      // Names and text values come from outside the report; a "<" in one must not be read as a
      // tag.
      html += EscapeHtml(row[column]);
      html += "    </td>";
    }
    html += "   </tr>";
  }
  html += "  </table>";
  html += "  </font>";
  html += "  <br>";
  return html;
}
