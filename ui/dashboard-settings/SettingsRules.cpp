/*
 * Pure functions that turn field text into stored numbers and stored numbers into what a control
 * shows. NumericEdit handles typing and NumericRefill handles filling; both combine ReadNumber
 * with the field's clamp.
 */
#include "ui/dashboard-settings/SettingsRules.h"

#include <cmath>
#include <cstdio>

#include "foundation/YNumberText.h"

// A NaN fails both comparisons and comes back unchanged, so callers filter it out beforehand.
double NumberClamp::Apply(double value) const {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

double ReadNumber(const std::string& text) {
  const double value = YTextToDouble(text.c_str());
  return std::isfinite(value) ? value : 0.0;
}

std::string ShowNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// With a high limit of 10, the text "12" gives 10; if 10 is already stored, nothing is returned
// and no store is needed.
std::optional<double> NumericEdit(const std::string& text, double stored, const NumberClamp& clamp) {
  const double value = clamp.Apply(ReadNumber(text));
  if (value == stored) return std::nullopt;
  return value;
}

// For example 1.23456789 shows as "1.23457", becomes 1.23457 in the first round and is unchanged
// in the second, which ends the loop.
double NumericRefill(double stored, const NumberClamp& clamp) {
  double value = std::isfinite(stored) ? stored : 0.0;
  // "%g" of a value read from "%g" text is that text again; a clamp bound
  // with more than six digits may take one more round. Bounded all the same.
  for (int round = 0; round < 8; ++round) {
    const double next = clamp.Apply(ReadNumber(ShowNumber(value)));
    if (next == value) break;
    value = next;
  }
  return value;
}

int SpinRead(const std::string& text, int minimum, int maximum) {
  const char* end = nullptr;
  const double value = YTextToDouble(text.c_str(), &end);
  // An end pointer still at the start means no number was read.
  if (end == text.c_str() || std::isnan(value)) return minimum;
  // The limits are compared as doubles before the cast, because converting a double outside the
  // int range is undefined. Text "7.9" within the range gives 7.
  if (value <= minimum) return minimum;
  if (value >= maximum) return maximum;
  return int(std::trunc(value));
}

// For example -2.7 shows as -2.
int SpinShown(double value) {
  if (!std::isfinite(value)) return 0;
  if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(std::trunc(value));
}

bool ShowsEnglish(uint32_t unitSystem) { return unitSystem == 1; }
