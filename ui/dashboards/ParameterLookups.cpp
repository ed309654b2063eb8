/*
 * Looks up one parameter at a time by its id and unit system, asking the PID selection for
 * descriptions and the log for values on each call. The four numeric lookups go through Number and
 * differ only in the log member they pass. A null source is tested before use and ends in the same
 * placeholder, zero, false or empty result as a failed lookup.
 */
#include "ui/dashboards/ParameterLookups.h"

#include <wx/intl.h>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileDocument.h"
#include "app/worker/PidValueText.h"

namespace {

using Statistic = bool (LogFileDocument::*)(const wxString&, PidValue&);

// The caller picks the statistic by passing a member pointer. A result of 0.0 may be a true zero,
// a missing value or a text value, so a caller that must tell them apart needs more than this
// number.
double Number(const DashboardParameter& parameter, const ParameterSource& source, Statistic read) {
  PidValue value;
  if (!source.log || !(source.log->*read)(wxString::FromUTF8(parameter.uniqueId), value) ||
      value.valueType != PID_VALUE_TYPE_NUMBER)
    return 0.0;
  return GetPidValueInUnits(value, parameter.IsEnglish());
}

}  // namespace

wxString GetParameterTitle(const DashboardParameter& parameter) {
  const size_t dot = parameter.uniqueId.find('.');
  // Only the first dot splits the id: "A.B.C" gives "B.C", while "A." and "A" give the
  // placeholder.
  if (dot == std::string::npos || dot + 1 == parameter.uniqueId.size()) return _("\"TITLE\"");
  return wxString::FromUTF8(parameter.uniqueId.substr(dot + 1));
}

wxString GetParameterUnits(const DashboardParameter& parameter, const ParameterSource& source) {
  PidInfoRecord record;
  if (!source.selection || !source.selection->FindPidInfo(parameter.uniqueId.c_str(), record))
    return _("\"UNITS\"");
  return wxString::FromUTF8(parameter.IsEnglish() ? record.englishUnits : record.metricUnits);
}

double GetParameterValue(const DashboardParameter& parameter, const ParameterSource& source) {
  return Number(parameter, source, &LogFileDocument::GetCurrentValue);
}

double GetParameterMinimum(const DashboardParameter& parameter, const ParameterSource& source) {
  return Number(parameter, source, &LogFileDocument::GetMinimumValue);
}

double GetParameterMaximum(const DashboardParameter& parameter, const ParameterSource& source) {
  return Number(parameter, source, &LogFileDocument::GetMaximumValue);
}

double GetParameterAverage(const DashboardParameter& parameter, const ParameterSource& source) {
  return Number(parameter, source, &LogFileDocument::GetAverageValue);
}

const char kItemNoValueText[] = "---";

// True for a text value as well, for which GetParameterValue still returns 0.0.
bool HasParameterValue(const DashboardParameter& parameter, const ParameterSource& source) {
  PidValue value;
  return source.log && source.log->GetCurrentValue(wxString::FromUTF8(parameter.uniqueId), value);
}

// Only the maximum is asked for; its presence stands for the minimum and average too.
bool HasParameterStatistics(const DashboardParameter& parameter, const ParameterSource& source) {
  PidValue value;
  return source.log && source.log->GetMaximumValue(wxString::FromUTF8(parameter.uniqueId), value);
}

wxString GetParameterValueText(const DashboardParameter& parameter, const ParameterSource& source) {
  PidValue value;
  if (!source.log || !source.log->GetCurrentValue(wxString::FromUTF8(parameter.uniqueId), value)) return wxString();
  return FormatPidValue(value, parameter.IsEnglish(), source.selection);
}

wxArrayString GetUnscannedParameterIds(const wxArrayString& uniqueIds, const ParameterSource& source) {
  wxArrayString unscanned;
  if (!source.selection) return unscanned;
  for (const wxString& id : uniqueIds) {
    const std::string utf8 = id.utf8_string();
    PidValue value;
    // The search in the result keeps a repeated id from being listed twice, and the ids stay in
    // the order they were given.
    if (id.empty() || unscanned.Index(id) != wxNOT_FOUND || !source.selection->HasPidInfo(utf8.c_str()) ||
        source.selection->IsPidSelected(utf8.c_str()) || (source.log && source.log->GetCurrentValue(id, value)))
      continue;
    unscanned.Add(id);
  }
  return unscanned;
}

wxString GetUnscannedParameterNote(const wxArrayString& uniqueIds, const ParameterSource& source) {
  const wxArrayString unscanned = GetUnscannedParameterIds(uniqueIds, source);
  if (unscanned.empty()) return wxString();
  wxString ids;
  // The separator is left out while the text is empty, so "A" and "B" become "A, B".
  for (const wxString& id : unscanned) ids += (ids.empty() ? "" : ", ") + id;
  return wxString::Format(_("Not scanned: %s (check in PID Config)"), ids);
}
