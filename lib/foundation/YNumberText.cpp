#include "foundation/YNumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// White space as the C locale knows it: space, tab, line feed, vertical tab,
// form feed, carriage return.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int kMaxSignificantDigits = 20;
// Explicit exponent digits stop counting once the exponent reaches this;
// anything larger overflows or underflows every double anyway.
constexpr int64_t kExponentLimit = 347;

// value * 10^exponent by repeated squaring, in the widest floating type.
long double ScaleByPowerOfTen(long double value, int64_t exponent) {
  if (value == 0) return value;
  uint64_t magnitude = exponent < 0 ? 0 - uint64_t(exponent) : uint64_t(exponent);
  long double factor = 10;
  while (magnitude) {
    if (magnitude & 1) value = exponent < 0 ? value / factor : value * factor;
    magnitude >>= 1;
    if (magnitude) factor *= factor;
  }
  return value;
}

}  // namespace

double YTextToDouble(const char* text, const char** end) {
  if (!text) {
    if (end) *end = text;
    return 0;
  }
  const char* p = text;
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';

  long double value = 0;
  int64_t significant = 0;
  int64_t afterPoint = 0;
  bool sawDigit = false;
  bool sawPoint = false;
  for (;; ++p) {
    if (IsDigit(*p)) {
      sawDigit = true;
      if (sawPoint) ++afterPoint;
      if (*p != '0' || significant > 0) {
        if (++significant <= kMaxSignificantDigits) value = value * 10 + (*p - '0');
      }
    } else if (*p == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      break;
    }
  }
  if (!sawDigit) {
    if (end) *end = text;
    return 0;
  }

  int64_t exponent =
      (significant > kMaxSignificantDigits ? significant - kMaxSignificantDigits : 0) - afterPoint;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    bool exponentNegative = false;
    if (*q == '+' || *q == '-') exponentNegative = *q++ == '-';
    if (IsDigit(*q)) {
      int64_t explicitExponent = 0;
      for (; IsDigit(*q); ++q) {
        if (explicitExponent < kExponentLimit) explicitExponent = explicitExponent * 10 + (*q - '0');
      }
      exponent += exponentNegative ? -explicitExponent : explicitExponent;
      p = q;
    }
  }
  if (end) *end = p;
  if (negative) value = -value;
  return double(ScaleByPowerOfTen(value, exponent));
}

double YTextToDouble(const char* text) { return YTextToDouble(text, nullptr); }

bool YDoubleToText(char* buffer, size_t size, double value) {
  if (!buffer || size < 4) return false;
  size_t pos = 0;
  // Every byte but the last is for text; the last is kept for the terminator.
  auto put = [&](char c) {
    if (pos + 1 < size) buffer[pos++] = c;
  };
  auto putText = [&](const char* text) {
    for (; *text; ++text) put(*text);
  };

  if (std::isnan(value)) {
    putText("NaN");
    buffer[pos] = 0;
    return false;
  }
  if (!(value >= 0)) {
    put('-');
    value = -value;
  }
  if (std::isinf(value)) {
    putText("Inf");
    buffer[pos] = 0;
    return false;
  }

  double integerPart;
  double fraction = std::modf(value + 0.5e-6, &integerPart);
  // An integral value prints the same in every locale.
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", integerPart);
  putText(digits);

  if (fraction != 0 && size - pos >= 2) {
    put('.');
    double scale = 1;
    for (int k = 1; k <= 6; ++k) {
      scale *= 10;
      put(char('0' + int64_t(fraction * scale) % 10));
    }
  }
  buffer[pos] = 0;
  return true;
}

int64_t YTextToInt64(const char* text) {
  if (!text) return 0;
  while (IsSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  uint64_t value = 0;
  for (; IsDigit(*text); ++text) value = value * 10 + uint64_t(*text - '0');
  return int64_t(negative ? 0 - value : value);
}

char* YIntegerToText(uint64_t value, char* buffer, int radix, bool negative) {
  if (!buffer) return buffer;
  char* p = buffer;
  if (radix < 2 || radix > 36) {
    *p = 0;
    return buffer;
  }
  if (negative) {
    *p++ = '-';
    value = 0 - value;
  }
  char* first = p;
  do {
    int digit = int(value % unsigned(radix));
    *p++ = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
    value /= unsigned(radix);
  } while (value);
  *p = 0;
  std::reverse(first, p);
  return buffer;
}

char* YUint64ToText(uint64_t value, char* buffer, int radix) {
  return YIntegerToText(value, buffer, radix, false);
}

char* YInt64ToText(int64_t value, char* buffer, int radix) {
  return YIntegerToText(uint64_t(value), buffer, radix, radix == 10 && value < 0);
}

char* YUint32ToText(uint32_t value, char* buffer, int radix) {
  return YIntegerToText(value, buffer, radix, false);
}

int YDigitValue(char c) { return IsDigit(c) ? c - '0' : -1; }

namespace {

// Maps doubles onto one integer line in their numeric order; -0 meets +0.
int64_t OrderedBits(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  if (int64_t(bits) < 0) bits = (uint64_t(1) << 63) - bits;
  return int64_t(bits);
}

}  // namespace

bool YDoubleNearlyEqual(double a, double b, int64_t maxUlps) {
  int64_t ia = OrderedBits(a);
  int64_t ib = OrderedBits(b);
  uint64_t distance = ia > ib ? uint64_t(ia) - uint64_t(ib) : uint64_t(ib) - uint64_t(ia);
  distance = std::min<uint64_t>(distance, uint64_t(INT64_MAX));
  return int64_t(distance) <= maxUlps;
}

// trunc rather than a cast to a 64-bit integer: the same result wherever the
// cast is defined, and no undefined cast for huge, infinite or NaN quotients.
double YSnapToStep(double step, double offset, double value) {
  return step * std::trunc((value + step / 2) / step) + offset;
}
