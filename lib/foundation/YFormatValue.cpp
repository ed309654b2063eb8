#include "foundation/YFormatValue.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Widths and precisions above this would only make texts of megabytes.
const int kMaxNumberDigits = 3;

const char* Conversions(YFormatKind kind) {
  switch (kind) {
    case YFormatKind::kDouble:
      return "fFeEgGaA";
    case YFormatKind::kInteger:
      return "diouxX";
    case YFormatKind::kText:
      return "s";
  }
  return "";
}

const char* DefaultFormat(YFormatKind kind) {
  switch (kind) {
    case YFormatKind::kDouble:
      return "%g";
    case YFormatKind::kInteger:
      return "%d";
    case YFormatKind::kText:
      return "%s";
  }
  return "";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips up to kMaxNumberDigits digits; false when there are more.
bool SkipNumber(const char*& p) {
  int digits = 0;
  while (IsDigit(*p)) {
    if (++digits > kMaxNumberDigits) return false;
    ++p;
  }
  return true;
}

// The offset of the one conversion letter in format, or -1 when the format
// is not acceptable for the kind.
long FindConversion(const char* format, YFormatKind kind) {
  if (!format) return -1;
  long found = -1;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    if (!SkipNumber(p)) return -1;
    if (*p == '.') {
      ++p;
      if (!SkipNumber(p)) return -1;
    }
    if (!*p || !std::strchr(Conversions(kind), *p) || found >= 0) return -1;
    found = p - format;
  }
  return found;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (size > 0) {
    text.resize(size_t(size) + 1);
    std::vsnprintf(&text[0], text.size(), format, again);
    text.resize(size_t(size));
  }
  va_end(again);
  return text;
}
#pragma GCC diagnostic pop

}  // namespace

bool YFormatAccepts(const char* format, YFormatKind kind) { return FindConversion(format, kind) >= 0; }

std::string YFormatValue(const char* format, double value) {
  if (!YFormatAccepts(format, YFormatKind::kDouble)) format = DefaultFormat(YFormatKind::kDouble);
  return Print(format, value);
}

std::string YFormatValue(const char* format, int64_t value) {
  long at = FindConversion(format, YFormatKind::kInteger);
  std::string checked = at >= 0 ? format : DefaultFormat(YFormatKind::kInteger);
  if (at < 0) at = long(checked.size()) - 1;
  // The value travels as a long long whatever the conversion.
  checked.insert(size_t(at), "ll");
  return Print(checked.c_str(), static_cast<long long>(value));
}

std::string YFormatValue(const char* format, const char* text) {
  if (!YFormatAccepts(format, YFormatKind::kText)) format = DefaultFormat(YFormatKind::kText);
  return Print(format, text ? text : "");
}
