/*
 * Checks a printf format against the type of its value before vsnprintf sees it, since a mismatch
 * there is undefined behaviour. One scanner finds the offset of the single allowed conversion or
 * refuses the format, and a refused format gives way to the kind's default. Integers need the
 * offset itself, because a length modifier is inserted there.
 */
#include "foundation/YFormatValue.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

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

// Skips up to maxDigits digits; false when there are more.
bool SkipNumber(const char*& p, int maxDigits) {
  // No digits at all is accepted too. With maxDigits 3, a width of 999 passes and 1000 is refused
  // at its fourth digit.
  int digits = 0;
  while (IsDigit(*p)) {
    if (++digits > maxDigits) return false;
    ++p;
  }
  return true;
}

const long kRefused = -1;
const long kNoConversion = -2;

// The offset of the one conversion letter in format, kNoConversion for a
// format without one, or kRefused when the format holds anything else.
long ScanFormat(const char* format, YFormatKind kind, int maxDigits) {
  if (!format) return kRefused;
  long found = kNoConversion;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    // The pair is consumed together, so the second "%" cannot start a conversion.
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    if (!SkipNumber(p, maxDigits)) return kRefused;
    if (*p == '.') {
      ++p;
      if (!SkipNumber(p, maxDigits)) return kRefused;
    }
    // strchr also finds the terminating null, so the end of the format is tested first. A found of
    // 0 or more means this is a second conversion. For "%5.1f" the offset stored below is 4.
    if (!*p || !std::strchr(Conversions(kind), *p) || found >= 0) return kRefused;
    found = p - format;
  }
  return found;
}

// The offset of the one conversion letter, kNoConversion for a literal the
// rules allow, or kRefused.
long FindConversion(const char* format, YFormatKind kind, const YFormatRules& rules) {
  const long found = ScanFormat(format, kind, rules.maxDigits);
  if (found == kNoConversion && !rules.literalAllowed) return kRefused;
  return found;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // A va_list can be walked only once, so the measuring pass and the writing pass each get their
  // own.
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (size > 0) {
    // vsnprintf also writes a terminating null that size does not count; the string makes room for
    // it and then drops it.
    text.resize(size_t(size) + 1);
    std::vsnprintf(&text[0], text.size(), format, again);
    text.resize(size_t(size));
  }
  va_end(again);
  return text;
}
#pragma GCC diagnostic pop

}  // namespace

bool YFormatAccepts(const char* format, YFormatKind kind, const YFormatRules& rules) {
  return FindConversion(format, kind, rules) != kRefused;
}

std::string YFormatValue(const char* format, double value, const YFormatRules& rules) {
  if (!YFormatAccepts(format, YFormatKind::kDouble, rules)) format = DefaultFormat(YFormatKind::kDouble);
  // When a literal was accepted, the value is a surplus argument, which printf ignores.
  return Print(format, value);
}

std::string YFormatValue(const char* format, int64_t value, const YFormatRules& rules) {
  long at = FindConversion(format, YFormatKind::kInteger, rules);
  std::string checked = at != kRefused ? format : DefaultFormat(YFormatKind::kInteger);
  // The default "%d" ends in its letter, so the offset is 1 and the format becomes "%lld"; an
  // accepted "%05x" becomes "%05llx". A literal keeps its negative offset and gets no insertion.
  if (at == kRefused) at = long(checked.size()) - 1;
  // The value travels as a long long whatever the conversion.
  if (at >= 0) checked.insert(size_t(at), "ll");
  return Print(checked.c_str(), static_cast<long long>(value));
}

std::string YFormatValue(const char* format, const char* text, const YFormatRules& rules) {
  if (!YFormatAccepts(format, YFormatKind::kText, rules)) format = DefaultFormat(YFormatKind::kText);
  return Print(format, text ? text : "");
}
