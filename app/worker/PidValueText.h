#pragma once
// Reading and formatting one PidValue in the user's units; shared by the
// engine's host callbacks and the tool windows. Safe on any thread: no locks
// of their own.
#include <string>

#include <wx/string.h>

#include "app/events/PidInfoRecord.h"
#include "engine/PidValue.h"

class PidSelection;

// Digits after the point are clamped to this: a double holds no more, and a
// damaged record must not ask for a text of gigabytes.
constexpr uint32_t kMaxPidPrecision = 17;

// What the views show for a value a PID answered without (a sensor that is
// not available), as for a statistic the log does not have. The export
// leaves such a cell empty.
inline constexpr char kNoValueText[] = "-";

// The English number when english is set, else the metric one.
double GetPidValueInUnits(const PidValue& value, bool english);

// A numeric value in fixed notation with the record's precision for the
// units, or "%g" without a record; "### NAN or INF ###" when not finite. A
// value that is not numeric gives its stored text.
wxString FormatPidNumber(const PidValue& value, bool english, const PidInfoRecord* record = nullptr);
// The same text as UTF-8 bytes appended to out, for writers of many values.
void AppendPidNumber(std::string& out, const PidValue& value, bool english, const PidInfoRecord* record = nullptr);

// FormatPidNumber with the selection's record of the PID (when selection
// is given and knows it); the stored text for a value that is not numeric.
wxString FormatPidValue(const PidValue& value, bool english, const PidSelection* selection);
