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

// True when the format is used as it is for a value of the kind.
bool YFormatAccepts(const char* format, YFormatKind kind);

std::string YFormatValue(const char* format, double value);
std::string YFormatValue(const char* format, int64_t value);
inline std::string YFormatValue(const char* format, int32_t value) { return YFormatValue(format, int64_t(value)); }
inline std::string YFormatValue(const char* format, uint32_t value) { return YFormatValue(format, int64_t(value)); }
// A null text formats as the empty text.
std::string YFormatValue(const char* format, const char* text);
