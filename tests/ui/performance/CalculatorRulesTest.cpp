// The calculator's keys as a person presses them, from a fresh calculator:
// what the display shows, and that every written display reads back as the
// number it shows.
#include "ui/performance/CalculatorRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>

namespace {

// Key labels as typed in a sequence: the label without blanks ("nroot"),
// numbers as their digits and points ("12.5" is four keys).
CalculatorKey KeyOf(const std::string& label) {
  static const std::map<std::string, CalculatorKey> keys = [] {
    std::map<std::string, CalculatorKey> byLabel;
    for (size_t i = 0; i < kCalculatorKeyCount; ++i) {
      std::string name = GetCalculatorKeyInfo(CalculatorKey(i)).label;
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      byLabel[name] = CalculatorKey(i);
    }
    return byLabel;
  }();
  const auto found = keys.find(label);
  EXPECT_NE(found, keys.end()) << label;
  return found == keys.end() ? CalculatorKey::Clear : found->second;
}

bool IsNumberKeys(const std::string& token) {
  return !token.empty() && token.find_first_not_of("0123456789.") == std::string::npos && token != "." &&
         token.size() > 1;
}

void Press(CalculatorState& state, const std::string& sequence) {
  std::istringstream tokens(sequence);
  for (std::string token; tokens >> token;) {
    if (IsNumberKeys(token)) {
      for (char c : token) PressCalculatorKey(state, KeyOf(std::string(1, c)));
    } else {
      PressCalculatorKey(state, KeyOf(token));
    }
  }
}

bool SameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

CalculatorState After(const std::string& sequence) {
  CalculatorState state;
  Press(state, sequence);
  // Written displays read back as the number held; a typed entry is read by
  // the next key.
  if (!state.entering) {
    EXPECT_TRUE(SameNumber(ReadCalculatorDisplay(state.display), state.value))
        << sequence << ": \"" << state.display << "\" holds " << state.value;
  }
  EXPECT_LE(state.display.size(), kCalculatorDisplayLimit) << sequence;
  return state;
}

TEST(CalculatorRulesTest, KeySequencesShowTheirResults) {
  const struct {
    const char* keys;
    const char* display;
  } cases[] = {
      // Typing.
      {"0 0 7", "7"},
      {". 5", ".5"},
      {". 5 . 2", ".52"},
      {"1 . 5 +/- 3 . 2", "32"},  // the point is still taken from before +/-
      {"1 . 5 +/- 3", "3"},
      // The last result after opening and after AC.
      {"5 =", "0"},
      {"2 + 3 = AC 5 =", "0"},
      // Left to right, one operation after the other.
      {"2 + 3 =", "5"},
      {"2 + 3 = =", "10"},
      {"2 + 3 -", "5"},
      {"2 + 3 - 4 =", "1"},
      {"2 + 3 / 4 =", "1.25"},
      {"8 x^y 2 + 3 =", "67"},
      {"2 * 3 Mod 4 =", "2"},
      {"2 + 3 = + 4 =", "9"},
      {"2 + 30 sin =", "2.5"},
      {"2 + 5 C 3 =", "5"},
      {"2 + 3 AC =", "0"},
      // Integer operations.
      {"5 Mod 3 =", "2"},
      {"7 +/- Mod 3 =", "-1"},
      {"7.9 Mod 2.5 =", "1"},
      {"6 And 3 =", "2"},
      {"6 Or 3 =", "7"},
      {"6 Xor 3 =", "5"},
      {"4294967302 And 7 =", "6"},  // the low 32 bits of 2^32 + 6
      {"5 Compl", "-6"},
      {". 5 +/- Compl", "-1"},
      // Operands without an integer answer.
      {"5 Mod 0 =", "nan"},
      {"5 Mod 0.5 =", "nan"},
      {"2147483648 +/- Mod 1 +/- =", "nan"},
      {"1 / 0 = Mod 2 =", "nan"},
      {"1 / 0 = Or 2 =", "nan"},
      {"0 / 0 = And 1 =", "nan"},
      {"1 / 0 = Compl", "nan"},
      {"9223372036854775808 Compl", "nan"},
      {"9223372036854774784 Compl", "-9223372036854774784"},
      // Infinite and not-a-number results.
      {"1 / 0 =", "inf"},
      {"0 log", "-inf"},
      {"0 / 0 =", "nan"},
      {"4 +/- root", "nan"},
      {"4 +/- nroot 2 =", "nan"},
      {"8 +/- nroot 3 =", "-2"},
      {"27 nroot 3 =", "3"},
      // Factorials.
      {"5 n!", "120"},
      {"0 n!", "1"},
      {"5.5 n!", "162.421875"},
      {"3 +/- n!", "-3"},
      {"1 n!", "1"},
      {"171 n!", "inf"},
      {"100000000000000000 n!", "inf"},
      {"1 / 0 = n!", "inf"},
      {"0 / 0 = n!", "nan"},
      // Other functions.
      {"3 x^2", "9"},
      {"2 x^3", "8"},
      {"4 1/x", "0.25"},
      {"9 root", "3"},
      {"1 ln", "0"},
      // Memory.
      {"5 M+", "0"},
      {"5 M+ 3 M+ MR", "8"},
      {"7 M", "7"},
      {"7 M MC MR", "0"},
      {"7 M AC MR", "7"},
      // Backspace.
      {"12.5 Backspace", "12."},
      {"Backspace", ""},
      {"1 . Backspace . 5", "1.5"},
      {"12.5 Backspace + 1 =", "13"},
      // Modifiers with the trigonometric keys.
      {"Hyp 0 sin", "0"},
      {"Hyp 0 cos", "1"},
      {"Hyp 0 tan", "0"},
      {"Inv Hyp 0 sin", "0"},
      {"Inv Hyp 1 cos", "0"},
      {"Inv Hyp 0 tan", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(After(c.keys).display, c.display) << c.keys;
}

TEST(CalculatorRulesTest, TrigonometryInDegreesAndHyperbolicFunctions) {
  const struct {
    const char* keys;
    double value;
  } cases[] = {
      {"30 sin", 0.5},
      {"60 cos", 0.5},
      {"45 tan", 1.0},
      {"Inv .5 sin", 30.0},
      {"Inv .5 cos", 60.0},
      {"Inv 1 tan", 45.0},
      {"Hyp 1 sin", std::sinh(1.0)},
      {"Hyp 1 cos", std::cosh(1.0)},
      {"Hyp 1 tan", std::tanh(1.0)},
      {"Inv Hyp 2 sin", std::log(2 + std::sqrt(5.0))},
      {"Inv Hyp 2 cos", std::log(2 + std::sqrt(3.0))},
      {"Inv Hyp .5 tan", 0.5 * std::log(3.0)},
      {"Inv 1 ln", std::exp(1.0)},
      {"Hyp 1 ln", 0.0},  // Hyp does nothing to ln
      {"pi", 3.14159265358979323846},
  };
  for (const auto& c : cases) EXPECT_NEAR(After(c.keys).value, c.value, 1e-12) << c.keys;
  EXPECT_EQ(After("pi").display, "3.1415926535897932384626433832795");
}

TEST(CalculatorRulesTest, ModifierBoxesToggleAndStayUntilAllClear) {
  const struct {
    const char* keys;
    bool inv, hyp;
  } cases[] = {
      {"Inv", true, false},       {"Inv Inv", false, false}, {"Hyp", false, true},
      {"Inv Hyp 30 sin", true, true}, {"Inv Inv MR", false, false}, {"Inv Hyp AC", false, false},
      {"Hyp Hyp C", false, false},
  };
  for (const auto& c : cases) {
    const CalculatorState state = After(c.keys);
    EXPECT_EQ(state.inv, c.inv) << c.keys;
    EXPECT_EQ(state.hyp, c.hyp) << c.keys;
  }
}

TEST(CalculatorRulesTest, TypedEntriesStopAtTheDisplayLimit) {
  CalculatorState state;
  for (int i = 0; i < 50; ++i) PressCalculatorKey(state, CalculatorKey::Digit9);
  EXPECT_EQ(state.display, std::string(kCalculatorDisplayLimit, '9'));
  PressCalculatorKey(state, CalculatorKey::Equals);
  EXPECT_LE(state.display.size(), kCalculatorDisplayLimit);
}

TEST(CalculatorRulesTest, WrittenNumbersReadBackAsThemselves) {
  const double values[] = {0.0,
                           -0.0,
                           0.1,
                           -1.0 / 3,
                           DBL_MAX,
                           -DBL_MAX,
                           DBL_MIN,
                           -DBL_MIN,
                           std::numeric_limits<double>::denorm_min(),
                           -2.2250738585072009e-308,
                           123456789012345678.0,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN()};
  for (double value : values) {
    const std::string text = FormatCalculatorValue(value);
    EXPECT_LE(text.size(), kCalculatorDisplayLimit) << text;
    EXPECT_TRUE(SameNumber(ReadCalculatorDisplay(text), value)) << text;
    if (std::isnan(value)) EXPECT_EQ(text, "nan");
  }
  EXPECT_EQ(ReadCalculatorDisplay(""), 0.0);
  EXPECT_EQ(ReadCalculatorDisplay("12."), 12.0);
  EXPECT_EQ(ReadCalculatorDisplay("abc"), 0.0);
}

TEST(CalculatorRulesTest, KeyTableFollowsTheWindowIds) {
  for (size_t i = 0; i + 2 < kCalculatorKeyCount; ++i)
    EXPECT_EQ(GetCalculatorKeyInfo(CalculatorKey(i)).id, kCalculatorFirstKeyId + int(i)) << i;
  EXPECT_EQ(GetCalculatorKeyInfo(CalculatorKey::Equals).id, 28046);
  EXPECT_EQ(GetCalculatorKeyInfo(CalculatorKey::Inv).id, 28003);
  EXPECT_EQ(GetCalculatorKeyInfo(CalculatorKey::Hyp).id, 28004);
}

}  // namespace
