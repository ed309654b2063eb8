/*
 * Checks that YFormatValue uses a format only when it holds exactly one conversion that fits the
 * value's type. Any other format falls back to the plain value: "%g" for a double, decimal digits
 * for an integer, the text itself for a text. Each test runs a table of format, value and expected
 * result through one of these types, and the last one repeats the idea under kYFormatLabelRules,
 * which differ on formats without a conversion and on the limits of width and precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/YFormatValue.h"

namespace {

struct DoubleCase {
  const char* format;
  double value;
  const char* expected;
};

// Formats of one double conversion are used; everything else shows "%g".
TEST(YFormatValueTest, ADoubleUsesOnlyAFormatOfOneDoubleConversion) {
  // The value 2.5 exposes a format that was used by mistake: "%lf" would give "2.500000", while
  // the fallback gives "2.5". In the "%.1f%%" row 12.25 is an exact tie in binary and rounds to
  // the even digit, hence 12.2.
  const DoubleCase cases[] = {
      {"%.0f", 2499.6, "2500"},
      {"Max: %.0f", 80.2, "Max: 80"},
      {"%.1f%%", 12.25, "12.2%"},
      {"%% %-8.2e|", 1500.0, "% 1.50e+03|"},
      {"%+08.3f", 3.14159, "+003.142"},
      {"%G", 1e-10, "1E-10"},
      {"%n", 2.5, "2.5"},
      {"%s", 2.5, "2.5"},
      {"%d", 2.5, "2.5"},
      {"%f%f", 2.5, "2.5"},
      {"%*f", 2.5, "2.5"},
      {"%.*f", 2.5, "2.5"},
      {"%1$f", 2.5, "2.5"},
      {"%lf", 2.5, "2.5"},
      {"%Lf", 2.5, "2.5"},
      {"%", 2.5, "2.5"},
      {"100%", 2.5, "2.5"},
      {"", 2.5, "2.5"},
      {"%%", 2.5, "2.5"},
      {"no conversion", 2.5, "2.5"},
      {"%1000f", 2.5, "2.5"},
      {"%.1000f", 2.5, "2.5"},
      {nullptr, 2.5, "2.5"},
  };
  for (const DoubleCase& c : cases)
    EXPECT_EQ(YFormatValue(c.format, c.value), c.expected) << (c.format ? c.format : "(null)");
}

// Three digits are the limit: 999 is accepted here, while the table above refuses 1000 for both
// width and precision.
TEST(YFormatValueTest, TheLargestWidthAndPrecisionStillFormat) {
  EXPECT_EQ(YFormatValue("%999.0f", 1.0).size(), 999u);
  // 301 digits, the point and 999 decimals.
  EXPECT_EQ(YFormatValue("%.999f", 1e300).size(), 301u + 1u + 999u);
  EXPECT_EQ(YFormatValue("%.0f", std::nan("")), "nan");
}

struct IntegerCase {
  const char* format;
  int64_t value;
  const char* expected;
};

// The value 4294967295 must print in full under "%d", so the conversion has to work on 64 bits; a
// 32-bit int would show -1. Length modifiers written in the format, as in "%ld" and "%hd", are
// refused, and "%c" shows 65 rather than a letter.
TEST(YFormatValueTest, AnIntegerUsesOnlyAFormatOfOneIntegerConversion) {
  const IntegerCase cases[] = {
      {"x%d", 10, "x10"},
      {"%05i", -42, "-0042"},
      {"%X", 255, "FF"},
      {"%#o", 8, "010"},
      {"%u%%", 7, "7%"},
      {"x%d", 4294967295, "x4294967295"},
      {"%f", 10, "10"},
      {"%s", 10, "10"},
      {"%c", 65, "65"},
      {"%ld", 10, "10"},
      {"%*d", 10, "10"},
      {"%hd", 10, "10"},
      {"%d %d", 10, "10"},
      {"%n", 10, "10"},
      {"", 10, "10"},
  };
  for (const IntegerCase& c : cases) EXPECT_EQ(YFormatValue(c.format, c.value), c.expected) << c.format;
  // Narrower integers must also be treated as integers. Handled as doubles, they would find "x%d"
  // unfitting and lose the "x".
  EXPECT_EQ(YFormatValue("x%d", uint32_t(10)), "x10");
  EXPECT_EQ(YFormatValue("x%d", int32_t(-3)), "x-3");
}

struct TextCase {
  const char* format;
  const char* text;
  const char* expected;
};

// The text is only an argument and is not read as a format, so "100%" comes out unchanged. A null
// text counts as empty.
TEST(YFormatValueTest, ATextUsesOnlyAFormatOfOneTextConversion) {
  const TextCase cases[] = {
      {"%s", "RPM", "RPM"},
      {"[%-5s]", "ab", "[ab   ]"},
      {"%.2s%%", "abc", "ab%"},
      {"%s%s", "RPM", "RPM"},
      {"%d", "RPM", "RPM"},
      {"%n", "RPM", "RPM"},
      {"%1$s", "RPM", "RPM"},
      {"%ls", "RPM", "RPM"},
      {"", "RPM", "RPM"},
      {"%s", nullptr, ""},
      {"%s", "100%", "100%"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(YFormatValue(c.format, c.text), c.expected) << c.format;
}

// Labels also show a format without a conversion as its own text, and take
// widths and precisions of two digits only.
TEST(YFormatValueTest, ALabelIsItsOwnTextOrOneConversionOfTwoDigits) {
  // An empty format gives an empty label here, but a null one still shows the value. "%99.0f|"
  // pads the 1 with 98 spaces, while "%100f" is past the limit and falls back.
  const DoubleCase numbers[] = {
      {"%.0f", 2456.7, "2457"},
      {"%99.0f|", 1.0, "                                                                                                  1|"},
      {"%%", 2456.7, "%"},
      {"RPM x1000", 2456.7, "RPM x1000"},
      {"100%% load", 2456.7, "100% load"},
      {"", 2456.7, ""},
      {"%s", 2456.7, "2456.7"},
      {"%d", 2456.7, "2456.7"},
      {"%n", 2456.7, "2456.7"},
      {"%*d", 2456.7, "2456.7"},
      {"%1$f", 2456.7, "2456.7"},
      {"%.999f", 2456.7, "2456.7"},
      {"%100f", 2456.7, "2456.7"},
      {"%.0f %.0f", 2456.7, "2456.7"},
      {"100%", 2456.7, "2456.7"},
      {nullptr, 2456.7, "2456.7"},
  };
  for (const DoubleCase& c : numbers)
    EXPECT_EQ(YFormatValue(c.format, c.value, kYFormatLabelRules), c.expected) << (c.format ? c.format : "(null)");

  const TextCase texts[] = {
      {"[%s]", "km/h", "[km/h]"},
      {"Speed", "km/h", "Speed"},
      {"%.0f", "km/h", "km/h"},
      {"%s %s", "km/h", "km/h"},
      {"%.100s", "km/h", "km/h"},
  };
  for (const TextCase& c : texts) EXPECT_EQ(YFormatValue(c.format, c.text, kYFormatLabelRules), c.expected) << c.format;

  // A doubled percent sign becomes a single one even when the format has no conversion and the
  // value goes unused.
  EXPECT_EQ(YFormatValue("no %%d here", int64_t(7), kYFormatLabelRules), "no %d here");
  EXPECT_EQ(YFormatValue("#%02d", int64_t(7), kYFormatLabelRules), "#07");
}

}  // namespace
