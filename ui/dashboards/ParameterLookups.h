#pragma once
// What an item shows of its parameter: title, units and values, read from
// the configuration's PID descriptions and the log document's current
// frame and statistics. Items keep no values themselves.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "dashboard-model/DashboardRecords.h"

class LogFileDocument;
class PidSelection;

// Where the lookups read; either may be missing.
struct ParameterSource {
  LogFileDocument* log = nullptr;
  const PidSelection* selection = nullptr;
};

// The id's text after its first "."; the title placeholder when there is
// no "." or nothing after it.
wxString GetParameterTitle(const DashboardParameter& parameter);
// The described PID's units in the parameter's unit system; the units
// placeholder when no description is found.
wxString GetParameterUnits(const DashboardParameter& parameter, const ParameterSource& source);
// The current, minimum, maximum and average number in the unit system; 0.0
// when the log has none or the value is not a number.
double GetParameterValue(const DashboardParameter& parameter, const ParameterSource& source);
double GetParameterMinimum(const DashboardParameter& parameter, const ParameterSource& source);
double GetParameterMaximum(const DashboardParameter& parameter, const ParameterSource& source);
double GetParameterAverage(const DashboardParameter& parameter, const ParameterSource& source);
// Whether the log has a current value of the parameter, and minimum,
// maximum and average values: false before its first value.
bool HasParameterValue(const DashboardParameter& parameter, const ParameterSource& source);
bool HasParameterStatistics(const DashboardParameter& parameter, const ParameterSource& source);
// What an item shows in place of a value it has none of.
extern const char kItemNoValueText[];
// The current value as the PID's precision shows it, or its stored text;
// empty when the log has none.
wxString GetParameterValueText(const DashboardParameter& parameter, const ParameterSource& source);

// Only the PIDs checked in PID Config are scanned. Of the ids, those the
// configuration describes but does not scan, and the log has no value of
// (a log played back may hold values of any PID): an item on them would
// stay blank.
wxArrayString GetUnscannedParameterIds(const wxArrayString& uniqueIds, const ParameterSource& source);
// What an item on the ids says about the unscanned ones; empty when all are
// scanned.
wxString GetUnscannedParameterNote(const wxArrayString& uniqueIds, const ParameterSource& source);
