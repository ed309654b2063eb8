// How the settings dialogs read what is typed into a field and write it
// back, without a window.
#include "ui/dashboard-settings/SettingsRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// One edit: the text typed, the number stored before it, the limits, and what is stored
// afterwards. An empty `stores` is a result of its own, unlike storing the old number again.
struct EditCase {
  std::string text;
  double stored;
  NumberClamp clamp;
  std::optional<double> stores;  // none: nothing is stored
};

TEST(SettingsRulesTest, ANumericFieldStoresItsLeadingNumberClampedOnlyWhenItDiffers) {
  // The limits come before the comparison: "-4" over a stored 0 is raised to 0, equals it, and
  // stores nothing, while over 50 it stores 0.
  const NumberClamp percent{0, 100};
  const EditCase cases[] = {
      {"12abc", 0, {}, 12},
      {"12", 12, {}, std::nullopt},
      {"", 100, {}, 0},
      {"", 0, {}, std::nullopt},
      {"abc", 7, {}, 0},
      {" -3.5e2x", 0, {}, -350},
      {"1234567", 0, {}, 1234567},
      // No number that never compares equal, or grows without end, is stored.
      {"nan", 5, {}, 0},
      {"inf", 5, {}, 0},
      {"-inf", 5, {}, 0},
      {"1e999", 5, {}, 0},
      {"-1e999", 5, {}, 0},
      {"nan", 0, {}, std::nullopt},
      {"150", 0, percent, 100},
      {"-4", 50, percent, 0},
      {"-4", 0, percent, std::nullopt},
  };
  for (const EditCase& c : cases) {
    const std::optional<double> stored = NumericEdit(c.text, c.stored, c.clamp);
    // Compared first, because only two present values can be compared below.
    EXPECT_EQ(stored.has_value(), c.stores.has_value()) << c.text;
    if (stored && c.stores) {
      EXPECT_EQ(*stored, *c.stores) << c.text;
    }
  }
}

TEST(SettingsRulesTest, ARefillKeepsWhatTheFieldShowsReadBackAndClamped) {
  struct Case {
    double stored;
    NumberClamp clamp;
    double kept;
    std::string shown;
  };
  // What is kept is the shown text read back. 1234567 shows six significant digits, 1.23457e+06,
  // and so is kept as 1234570. NaN and infinity become 0.
  const Case cases[] = {
      {1234567, {}, 1234570, "1.23457e+06"},
      {45.5, {}, 45.5, "45.5"},
      {0.1234567, {}, 0.123457, "0.123457"},
      {-0.0, {}, -0.0, "-0"},
      {5, {10, 20}, 10, "10"},
      {25, {10, 20}, 20, "20"},
      // A clamp bound with more digits than "%g" shows gives way to the shown one.
      {0, {1.0000001, 5}, 1.0000001, "1"},
      {std::numeric_limits<double>::quiet_NaN(), {}, 0, "0"},
      {std::numeric_limits<double>::infinity(), {}, 0, "0"},
  };
  for (const Case& c : cases) {
    const double kept = NumericRefill(c.stored, c.clamp);
    // This comparison treats -0.0 and 0 as equal; the text "-0" checked next is what tells them
    // apart.
    EXPECT_DOUBLE_EQ(kept, c.kept) << c.stored;
    EXPECT_EQ(ShowNumber(kept), c.shown) << c.stored;
  }
}

TEST(SettingsRulesTest, ASpinReadsTheWholeNumberOfItsTextWithinItsRange) {
  struct Case {
    std::string text;
    int minimum;
    int maximum;
    int value;
  };
  // Text without a number reads as the minimum, not as 0. "-" in -50 to 50 shows it; with a
  // minimum of 0 the two look the same. Decimals are cut, not rounded: "-7.9" gives -7.
  const Case cases[] = {
      {"150", 0, 100, 100}, {"abc", 0, 100, 0},   {"", 0, 100, 0},      {"-80", -50, 50, -50},
      {"-", -50, 50, -50},  {"45.9", 0, 360, 45}, {"-7.9", -50, 50, -7}, {"1e999", 0, 100, 100},
      {"12px", 0, 100, 12}, {"360", 0, 360, 360},
  };
  for (const Case& c : cases) EXPECT_EQ(SpinRead(c.text, c.minimum, c.maximum), c.value) << c.text;
}

TEST(SettingsRulesTest, ASpinShowsAStoredValueCutTowardZero) {
  // 135.5 is cut to 135, not rounded to 136.
  EXPECT_EQ(SpinShown(45.5 + 90), 135);
  EXPECT_EQ(SpinShown(-0.9), 0);
  EXPECT_EQ(SpinShown(-7.9), -7);
  EXPECT_EQ(SpinShown(std::nan("")), 0);
  // Infinity counts as no number and shows 0, while a finite number too large for an int stops at
  // the int's limit.
  EXPECT_EQ(SpinShown(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(SpinShown(-std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(SpinShown(1e300), INT_MAX);
  EXPECT_EQ(SpinShown(-1e300), INT_MIN);
}

TEST(SettingsRulesTest, OnlyUnitSystemOneShowsEnglish) {
  // The test is for equality with 1, so other non-zero values such as 2 are not English.
  EXPECT_TRUE(ShowsEnglish(1));
  EXPECT_FALSE(ShowsEnglish(0));
  EXPECT_FALSE(ShowsEnglish(2));
  EXPECT_FALSE(ShowsEnglish(0xFFFFFFFFu));
}

}  // namespace
