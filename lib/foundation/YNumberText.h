#pragma once
// Number/text conversions of our own, independent of the C locale, so that
// documents and databases read and write numbers the same everywhere.
#include <cstddef>
#include <cstdint>

// Reads an optionally signed decimal number with an optional exponent after
// leading white space. At most 20 significant digits are kept (later ones only
// scale the value). When no digit is found the result is 0 and *end is text.
double YTextToDouble(const char* text, const char** end);
double YTextToDouble(const char* text);

// Writes the value with six decimals ("1.500000"). False, with nothing
// written, when buffer is null or size < 4; false after writing "Inf" or
// "NaN" for those values. Output is cut to the buffer, always terminated.
bool YDoubleToText(char* buffer, size_t size, double value);

// Optionally signed decimal digits after leading white space; wraps on
// overflow; no digits read as 0.
int64_t YTextToInt64(const char* text);

// Digits 0-9 then a-z. Radix 2 to 36; any other radix writes an empty text.
// The buffer must hold 66 bytes for the longest result.
char* YIntegerToText(uint64_t value, char* buffer, int radix, bool negative);
char* YUint64ToText(uint64_t value, char* buffer, int radix);
// A sign is written only in radix 10; other radixes show the bit pattern.
char* YInt64ToText(int64_t value, char* buffer, int radix);
char* YUint32ToText(uint32_t value, char* buffer, int radix);

// 0-9 for '0'-'9', else -1.
int YDigitValue(char c);

// True when a and b are at most maxUlps representable doubles apart; +0 and
// -0 are equal.
bool YDoubleNearlyEqual(double a, double b, int64_t maxUlps);

// The nearest multiple of step to value (halves upward) plus offset, the
// quotient truncated toward zero.
double YSnapToStep(double step, double offset, double value);
