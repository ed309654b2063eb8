/*
 * Turns one PidValue into display text by picking its English or metric half. AppendPidNumber does
 * the number formatting into a std::string, FormatPidNumber wraps that for wxString, and
 * FormatPidValue first looks up the record that sets the precision. Nothing is kept between calls.
 */
#include "app/worker/PidValueText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/config/PidSelection.h"

namespace {

wxString StoredText(const PidValue& value, bool english) {
  return wxString::FromUTF8((english ? value.englishText : value.metricText).c_str());
}

}  // namespace

double GetPidValueInUnits(const PidValue& value, bool english) {
  return english ? value.englishValue : value.metricValue;
}

void AppendPidNumber(std::string& out, const PidValue& value, bool english, const PidInfoRecord* record) {
  if (value.valueType != PID_VALUE_TYPE_NUMBER) {
    out += (english ? value.englishText : value.metricText).c_str();
    return;
  }
  const double number = GetPidValueInUnits(value, english);
  if (!std::isfinite(number)) {
    out += "### NAN or INF ###";
    return;
  }
  // The largest finite double in fixed notation with the most digits.
  char text[400];
  // The unsigned precision is cut to kMaxPidPrecision before the cast to int: a huge one could
  // turn negative, and printf would then use its default of six digits.
  const int length =
      record ? std::snprintf(text, sizeof text, "%.*f",
                             int(std::min(english ? record->englishPrecision : record->metricPrecision,
                                          kMaxPidPrecision)),
                             number)
             : std::snprintf(text, sizeof text, "%g", number);
  // snprintf gives the length it needed without the terminator, or a negative number on failure,
  // which appends nothing here.
  const size_t size = size_t(std::clamp(length, 0, int(sizeof text) - 1));
  // A negative number that rounds to zero at the shown precision is zero.
  const bool negativeZero = size > 1 && text[0] == '-' &&
                            std::all_of(text + 1, text + size, [](char c) { return c == '0' || c == '.'; });
  // With one digit after the point, -0.04 prints as "-0.0" and goes out as "0.0"; with two digits
  // it stays "-0.04".
  out.append(text + (negativeZero ? 1 : 0), size - (negativeZero ? 1 : 0));
}

wxString FormatPidNumber(const PidValue& value, bool english, const PidInfoRecord* record) {
  std::string text;
  AppendPidNumber(text, value, english, record);
  return wxString::FromUTF8(text.data(), text.size());
}

wxString FormatPidValue(const PidValue& value, bool english, const PidSelection* selection) {
  if (value.valueType != PID_VALUE_TYPE_NUMBER) return StoredText(value, english);
  PidInfoRecord record;
  if (selection && selection->FindPidInfo(value.uniqueId.c_str(), record))
    return FormatPidNumber(value, english, &record);
  return FormatPidNumber(value, english);
}
