#pragma once
// The rules every item settings dialog applies to what the user types, apart
// from the controls: how a number is read from a field and written back, how
// a field's limits apply, what a spin control's text stands for, and which
// unit system the English/Metric pair shows. The binders (SettingsBinders.h)
// run them on the controls.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// A field's limits; a number is brought into [low, high].
struct NumberClamp {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();

  double Apply(double value) const;
};

// The leading number of the text, read without regard to the C locale;
// trailing characters are ignored. A text without a leading number, and one
// whose number is not finite ("1e999"), reads as 0: a stored NaN or infinity
// would never compare equal to what the field shows again.
double ReadNumber(const std::string& text);
// The number as a field shows it: "%g", six significant digits.
std::string ShowNumber(double value);

// A numeric field's text changed: the value to store, read and clamped, or
// nothing when it equals the stored one.
std::optional<double> NumericEdit(const std::string& text, double stored, const NumberClamp& clamp = {});
// What a refill leaves stored: the stored value written with "%g", read back
// and clamped, until that no longer changes it. So a stored value always
// equals what its field shows, and a clamp applies again at every fill.
double NumericRefill(double stored, const NumberClamp& clamp = {});

// A spin control's whole number for its text: the leading number cut to its
// integer part and kept within [minimum, maximum]; a text without one reads
// as the minimum.
int SpinRead(const std::string& text, int minimum, int maximum);
// The whole number a spin control shows for a stored value: cut toward zero,
// and kept within the int range. A value that is not finite (a template's
// NaN or 1e999) shows 0: it has no whole number, and converting it to one
// is undefined.
int SpinShown(double value);

// A choice's shown value when the field matches no entry: no selection, or
// the selection left as it was.
constexpr int kChoiceNone = -1;
constexpr int kChoiceKeep = -2;

// The English/Metric pair shows English only for the unit system 1.
bool ShowsEnglish(uint32_t unitSystem);
