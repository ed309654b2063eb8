#pragma once
// printf-style formats that come from files or users (gauge, text, map and
// graph formats) go through here. A format is used only when it holds
// exactly one conversion of the value's kind (flags "-+ #0", a width and a
// precision of at most three digits each; "%%" anywhere); anything else
// ("%n", "*", positional "%1$", length modifiers, a second conversion, none)
// is replaced by the kind's default "%g", "%d" or "%s".
#include <cstdint>
#include <string>

enum class YFormatKind { kDouble, kInteger, kText };

// What a format may hold besides one conversion of the value's kind.
struct YFormatRules {
  // A format without any conversion is its own text ("%%" reads "%").
  bool literalAllowed = false;
  // The most digits of a width and of a precision each.
  int maxDigits = 3;
};

// The vector dashboard's texts: a caption without a conversion is shown as
// it is, and a width or precision has at most two digits.
const YFormatRules kYFormatLabelRules{true, 2};

// True when the format is used as it is for a value of the kind.
bool YFormatAccepts(const char* format, YFormatKind kind, const YFormatRules& rules = YFormatRules());

std::string YFormatValue(const char* format, double value, const YFormatRules& rules = YFormatRules());
std::string YFormatValue(const char* format, int64_t value, const YFormatRules& rules = YFormatRules());
inline std::string YFormatValue(const char* format, int32_t value) { return YFormatValue(format, int64_t(value)); }
inline std::string YFormatValue(const char* format, uint32_t value) { return YFormatValue(format, int64_t(value)); }
// A null text formats as the empty text.
std::string YFormatValue(const char* format, const char* text, const YFormatRules& rules = YFormatRules());
