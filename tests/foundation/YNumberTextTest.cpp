/*
 * Checks the conversions between numbers and text, plus two helpers that compare and snap doubles.
 * Most tests run a table of inputs with their expected results, chosen around the edges:
 * incomplete exponents, short buffers, values that wrap, and radixes out of range. Parsing stops
 * at the first character that does not belong to the number and does not treat it as an error, so
 * the end position is checked as carefully as the value.
 */
#include "foundation/YNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

struct TextToDoubleCase {
  const char* text;
  double expected;
  // For "  -12.5e1x" this is 9: two spaces and the seven characters of "-12.5e1", with the end at
  // the x.
  int consumed;  // characters up to the end position
};

// An exponent without digits is not part of the number, so "1e+" ends after the 1. Text without
// any digit gives 0 and an end at the very start, even when spaces or a sign came first.
const TextToDoubleCase kTextToDouble[] = {
    {"  -12.5e1x", -125.0, 9},
    {"abc", 0.0, 0},
    {"1e", 1.0, 1},
    {"1e+", 1.0, 1},
    {"2E-3", 0.002, 4},
    {"+7", 7.0, 2},
    {"-", 0.0, 0},
    {".", 0.0, 0},
    {"  ", 0.0, 0},
    {"", 0.0, 0},
    {".5", 0.5, 2},
    {"5.", 5.0, 2},
    {"1.2.3", 1.2, 3},
    {"0.000123", 0.000123, 8},
    {"000100", 100.0, 6},
    {"\t\n\v\f\r 3", 3.0, 7},
    {"0.1", 0.1, 3},
    {"123456.789", 123456.789, 10},
    {"1e308", 1e308, 5},
    {"1e-300", 1e-300, 6},
    {"0e999999", 0.0, 8},
    {"-0", -0.0, 2},
};

TEST(YTextToDoubleTest, ReadsTheNumberAndReportsWhereItEnds) {
  for (const auto& c : kTextToDouble) {
    const char* end = nullptr;
    double value = YTextToDouble(c.text, &end);
    EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
    EXPECT_EQ(end - c.text, c.consumed) << c.text;
    // The end pointer may be left out without changing the value.
    EXPECT_DOUBLE_EQ(YTextToDouble(c.text), c.expected) << c.text;
  }
}

TEST(YTextToDoubleTest, KeepsTwentySignificantDigits) {
  // Digits after the twentieth only scale the value.
  double kept = YTextToDouble("1234567890123456789012345");
  EXPECT_EQ(kept, YTextToDouble("1234567890123456789099999"));
  EXPECT_EQ(kept, double(12345678901234567890.0L * 100000.0L));
  // Leading zeros, before or after the point, are not significant.
  EXPECT_EQ(YTextToDouble("0.000000000000000000000012345678901234567890999"),
            YTextToDouble("1.2345678901234567890e-23"));
  // There are more than twenty zeros before the 1; if they counted as significant digits, the 1
  // would be dropped.
  EXPECT_EQ(YTextToDouble("00000000000000000000000000001"), 1.0);
}

TEST(YTextToDoubleTest, HugeExponentsSaturateInsteadOfWrapping) {
  // The exponent itself is too large for a 64-bit integer. It must still be read to its last
  // digit, so that the end position is right.
  const char* text = "1e99999999999999999999";
  const char* end = nullptr;
  EXPECT_TRUE(std::isinf(YTextToDouble(text, &end)));
  EXPECT_EQ(end, text + std::strlen(text));
  // The same limit on the negative side ends at zero.
  EXPECT_EQ(YTextToDouble("1e-99999999999999999999"), 0.0);
  EXPECT_EQ(YTextToDouble(nullptr), 0.0);
}

struct DoubleToTextCase {
  double value;
  size_t size;
  const char* expected;
  // False for infinities and NaN, although their text is still written; a number cut short by the
  // buffer still counts as true.
  bool result;
};

TEST(YDoubleToTextTest, WritesSixDecimalsWithinTheBuffer) {
  const double inf = std::numeric_limits<double>::infinity();
  // The size includes the terminator, so a size of 4 leaves three characters: 12345.5 becomes
  // "123" and 12.5 becomes "12.". The cut takes no account of the decimal point, so a true result
  // does not mean that the text shows the whole number.
  const DoubleToTextCase cases[] = {
      {2.0, 32, "2.000000", true},
      {1.5, 32, "1.500000", true},
      {0.0, 32, "0.000000", true},
      {-0.0, 32, "0.000000", true},
      {0.1234567, 32, "0.123457", true},
      {0.9999996, 32, "1.000000", true},
      {-1.25, 32, "-1.250000", true},
      {-0.0000001, 32, "-0.000000", true},
      {123456789.0, 32, "123456789.000000", true},
      {1e10, 32, "10000000000", true},  // the rounding addend vanishes
      {inf, 32, "Inf", false},
      {-inf, 32, "-Inf", false},
      {-inf, 4, "-In", false},
      {std::nan(""), 32, "NaN", false},
      {12345.5, 4, "123", true},
      {1.5, 4, "1.5", true},
      {1.5, 5, "1.50", true},
      {12.5, 4, "12.", true},
      {123.5, 5, "123.", true},
  };
  for (const auto& c : cases) {
    char buffer[64];
    // Fills the buffer with a marker, so that the byte just beyond the stated size shows whether
    // anything was written there.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(YDoubleToText(buffer, c.size, c.value), c.result) << c.value;
    EXPECT_STREQ(buffer, c.expected) << c.value << " size " << c.size;
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer for " << c.value;
  }
}

TEST(YDoubleToTextTest, RefusesTinyOrMissingBuffers) {
  char buffer[8] = "keep";
  // A size of 3 is refused outright and the old content stays, while the table above shows a size
  // of 4 being accepted.
  EXPECT_FALSE(YDoubleToText(buffer, 3, 1.0));
  EXPECT_STREQ(buffer, "keep");
  EXPECT_FALSE(YDoubleToText(nullptr, 32, 1.0));
}

TEST(YDoubleToTextTest, LargestDoubleWritesEveryDigit) {
  char buffer[400];
  ASSERT_TRUE(YDoubleToText(buffer, sizeof buffer, 1e308));
  std::string text = buffer;
  // One leading digit and 308 more, without decimals. Double 1e308 is not exactly a power of ten,
  // so only the first digits are compared.
  EXPECT_EQ(text.size(), 309u);
  EXPECT_EQ(text.substr(0, 4), "1000");
}

struct TextToInt64Case {
  const char* text;
  int64_t expected;
};

TEST(YTextToInt64Test, ReadsSignedDecimalsAndWraps) {
  // Overflow wraps modulo 2 to the 64th: 18446744073709551615 has all bits set and reads as -1,
  // and one more gives 0. Reading stops at the first character after the digits, so "12 34" is 12.
  const TextToInt64Case cases[] = {
      {"42", 42},
      {" \t\n\v\f\r-17x", -17},
      {"+9", 9},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"18446744073709551615", -1},  // wraps
      {"18446744073709551616", 0},
      {"12 34", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(YTextToInt64(c.text), c.expected) << c.text;
  EXPECT_EQ(YTextToInt64(nullptr), 0);
}

struct IntegerToTextCase {
  int64_t value;
  int radix;
  const char* asInt64;
  const char* asUint64;
};

TEST(YIntegerToTextTest, WritesEveryRadix) {
  // A minus sign appears only in radix 10. In other radixes a negative value is written as its
  // 64-bit pattern, so -255 in radix 16 is ffffffffffffff01 for both functions. A radix outside 2
  // to 36 gives an empty text.
  const IntegerToTextCase cases[] = {
      {-255, 16, "ffffffffffffff01", "ffffffffffffff01"},
      {-255, 10, "-255", "18446744073709551361"},
      {0, 10, "0", "0"},
      {0, 2, "0", "0"},
      {35, 36, "z", "z"},
      {36, 36, "10", "10"},
      {5, 2, "101", "101"},
      {INT64_MIN, 10, "-9223372036854775808", "9223372036854775808"},
      {-1, 2, "1111111111111111111111111111111111111111111111111111111111111111",
       "1111111111111111111111111111111111111111111111111111111111111111"},
      {255, 1, "", ""},
      {255, 37, "", ""},
  };
  for (const auto& c : cases) {
    // The longest text is 64 binary digits and the terminator, 65 bytes.
    char buffer[66];
    EXPECT_STREQ(YInt64ToText(c.value, buffer, c.radix), c.asInt64) << c.value << " radix " << c.radix;
    EXPECT_STREQ(YUint64ToText(uint64_t(c.value), buffer, c.radix), c.asUint64)
        << c.value << " radix " << c.radix;
  }
  char buffer[66];
  EXPECT_STREQ(YUint32ToText(4294967295u, buffer, 16), "ffffffff");
  // The last argument decides whether the 64 bits are read as signed; without it the same bits
  // would give a large positive number.
  EXPECT_STREQ(YIntegerToText(uint64_t(-5), buffer, 10, true), "-5");
}

TEST(YIntegerToTextTest, TextReadsBackToTheSameValue) {
  // INT64_MIN matters most here, because its magnitude has no positive int64_t counterpart.
  const int64_t values[] = {0, 1, -1, 1234567890123, INT64_MAX, INT64_MIN};
  for (int64_t v : values) {
    char buffer[66];
    EXPECT_EQ(YTextToInt64(YInt64ToText(v, buffer, 10)), v);
  }
}

TEST(YDigitValueTest, OnlyDecimalDigits) {
  // '/' and ':' are the neighbours of '0' and '9' in ASCII, so they catch a range check that is
  // off by one.
  const struct {
    char c;
    int expected;
  } cases[] = {{'0', 0}, {'9', 9}, {'5', 5}, {'a', -1}, {'/', -1}, {':', -1}, {'\0', -1}};
  for (const auto& c : cases) EXPECT_EQ(YDigitValue(c.c), c.expected) << c.c;
}

TEST(YDoubleNearlyEqualTest, CountsRepresentableSteps) {
  const double one = 1.0;
  // nextafter moves by exactly one representable value, so up1, up2 and up3 lie one, two and three
  // steps above 1.
  const double up1 = std::nextafter(one, 2.0);
  const double up2 = std::nextafter(up1, 2.0);
  const double up3 = std::nextafter(up2, 2.0);
  // The smallest positive double is one step from zero, so it lies two steps from its own
  // negative; the two zeros count as the same point.
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double a, b;
    // The largest distance still accepted, inclusive: up2 passes with 2 and up3 does not.
    int64_t ulps;
    bool expected;
  } cases[] = {
      {one, up1, 2, true},
      {one, up2, 2, true},
      {one, up3, 2, false},
      {up3, one, 2, false},
      {0.0, -0.0, 0, true},
      {tiny, -tiny, 2, true},
      {tiny, -tiny, 1, false},
      {-1.0, -std::nextafter(1.0, 2.0), 1, true},
      {-1.0, 1.0, 2, false},
      {1.0, 1.1, 2, false},
      {-inf, inf, INT64_MAX, true},  // the distance saturates instead of wrapping
      {-inf, inf, INT64_MAX - 1, false},
      {std::numeric_limits<double>::max(), inf, 1, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(YDoubleNearlyEqual(c.a, c.b, c.ulps), c.expected) << c.a << " vs " << c.b;
}

TEST(YSnapToStepTest, RoundsToTheNearestStep) {
  const double inf = std::numeric_limits<double>::infinity();
  // The first rows fit adding half a step and cutting the quotient: 14 + 5 is 19 and gives 10, 15
  // + 5 is 20 and gives 20. The row with 1e300 needs the cut to be made in floating point, because
  // that quotient fits no integer type.
  const struct {
    double step, offset, value, expected;
  } cases[] = {
      {10, 0, 14, 10},  {10, 0, 15, 20},   {10, 0, 16, 20},   {10, 3, 16, 23},
      {0.5, 0, 0.74, 0.5}, {0.5, 0, 0.75, 1.0}, {10, 0, -14, 0},  // truncation toward zero
      {10, 0, -26, -20}, {1, 0, 1e300, 1e300},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(YSnapToStep(c.step, c.offset, c.value), c.expected) << c.value;
  // A zero step gives NaN and no error, so a caller that may have such a step has to check for it.
  EXPECT_TRUE(std::isnan(YSnapToStep(0, 0, 5)));
  EXPECT_TRUE(std::isinf(YSnapToStep(1, 0, inf)));
}

}  // namespace
