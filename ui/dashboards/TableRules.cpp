/*
 * Builds the texts of one table row by merging the PID's description with the log's values.
 * GetTableRowTexts fills the id, name and units directly and the value columns from a small table
 * of log members. Both the headers and the row are indexed by the column type codes.
 */
#include "ui/dashboards/TableRules.h"

#include <wx/intl.h>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileDocument.h"
#include "app/worker/PidValueText.h"

namespace {

// The order must match the column type codes, which index this array. wxTRANSLATE only marks the
// strings; the translation happens in GetTableColumnHeader, in the language set at that time.
const char* const kHeaders[kTableColumnTypeCount] = {wxTRANSLATE("PID"), wxTRANSLATE("Name"), wxTRANSLATE("Value"),
                                                     wxTRANSLATE("Units"), wxTRANSLATE("Min"), wxTRANSLATE("Avg"),
                                                     wxTRANSLATE("Max")};

using Statistic = bool (LogFileDocument::*)(const wxString&, PidValue&);
struct ValueColumn {
  TableColumnType type;
  Statistic read;
  const char* missing;
};
// Each entry pairs a column with its log member and its text for no value; a further log statistic
// needs just another entry.
const ValueColumn kValueColumns[] = {
    {kTableValue, &LogFileDocument::GetCurrentValue, ""},
    {kTableMinimum, &LogFileDocument::GetMinimumValue, "-"},
    {kTableAverage, &LogFileDocument::GetAverageValue, "-"},
    {kTableMaximum, &LogFileDocument::GetMaximumValue, "-"},
};

}  // namespace

wxString GetTableColumnHeader(int32_t type) {
  return type >= 0 && type < kTableColumnTypeCount ? wxGetTranslation(kHeaders[type]) : wxString();
}

TableRowTexts GetTableRowTexts(const DashboardParameter& parameter, const ParameterSource& source) {
  TableRowTexts texts;
  texts[kTablePid] = wxString::FromUTF8(parameter.uniqueId);
  PidInfoRecord record{};
  const bool described = source.selection && source.selection->FindPidInfo(parameter.uniqueId.c_str(), record);
  // The selection's unit system: 0 English (also for a PID it does not know).
  const bool english = record.unitSystem == 0;
  texts[kTableName] = wxString::FromUTF8(record.name);
  texts[kTableUnits] = wxString::FromUTF8(english ? record.englishUnits : record.metricUnits);
  const wxString id = wxString::FromUTF8(parameter.uniqueId);
  for (const ValueColumn& column : kValueColumns) {
    PidValue value;
    // Without a description the formatter gets a null record instead of an unfilled one.
    texts[column.type] = source.log && (source.log->*column.read)(id, value)
                             ? FormatPidNumber(value, english, described ? &record : nullptr)
                             : wxString(column.missing);
  }
  return texts;
}
