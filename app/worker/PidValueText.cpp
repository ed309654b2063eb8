#include "app/worker/PidValueText.h"

#include <algorithm>
#include <cmath>

#include "app/config/PidSelection.h"

namespace {

wxString StoredText(const PidValue& value, bool english) {
  return wxString::FromUTF8((english ? value.englishText : value.metricText).c_str());
}

}  // namespace

double GetPidValueInUnits(const PidValue& value, bool english) {
  return english ? value.englishValue : value.metricValue;
}

wxString FormatPidNumber(const PidValue& value, bool english, const PidInfoRecord* record) {
  if (value.valueType != PID_VALUE_TYPE_NUMBER) return StoredText(value, english);
  const double number = GetPidValueInUnits(value, english);
  if (!std::isfinite(number)) return "### NAN or INF ###";
  if (!record) return wxString::Format("%g", number);
  const uint32_t precision =
      std::min(english ? record->englishPrecision : record->metricPrecision, kMaxPidPrecision);
  return wxString::Format(wxString::Format("%%.%uf", precision), number);
}

wxString FormatPidValue(const PidValue& value, bool english, const PidSelection* selection) {
  if (value.valueType != PID_VALUE_TYPE_NUMBER) return StoredText(value, english);
  PidInfoRecord record;
  if (selection && selection->FindPidInfo(value.uniqueId.c_str(), record))
    return FormatPidNumber(value, english, &record);
  return FormatPidNumber(value, english);
}
