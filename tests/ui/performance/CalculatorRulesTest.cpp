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

#include <wx/defs.h>

namespace {

// Key labels as typed in a sequence: the label without blanks ("nroot"),
// numbers as their digits and points ("12.5" is four keys).
CalculatorKey KeyOf(const std::string& label) {
  // Built on the first call from the calculator's own key table, so the spellings a sequence may
  // use follow the labels there. Should two labels become equal once their blanks are gone, the
  // later key replaces the earlier one.
  static const std::map<std::string, CalculatorKey> keys = [] {
    std::map<std::string, CalculatorKey> byLabel;
    for (size_t i = 0; i < kCalculatorKeyCount; ++i) {
      std::string name = GetCalculatorKeyInfo(CalculatorKey(i)).label;
      // Press splits a sequence at white space, so a label that kept its blank could never arrive
      // here as one token.
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      byLabel[name] = CalculatorKey(i);
    }
    return byLabel;
  }();
  const auto found = keys.find(label);
  // An unknown label fails the test but does not end it: the ASSERT macros need a function
  // returning void, so the lookup goes on with Clear instead of dereferencing end().
  EXPECT_NE(found, keys.end()) << label;
  return found == keys.end() ? CalculatorKey::Clear : found->second;
}

// Tells a number to be typed key by key from a key label. "12.5" and ".5" are numbers; "1/x" and
// "x^2" hold other characters and stay labels. A single digit or point is left to the label
// lookup, which finds the same key.
bool IsNumberKeys(const std::string& token) {
  return !token.empty() && token.find_first_not_of("0123456789.") == std::string::npos && token != "." &&
         token.size() > 1;
}

// Adds to the state it is given and resets nothing, so an empty sequence leaves the state as it
// was.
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

// NaN compares unequal even to itself, so a display of "nan" needs the first test. Infinities
// compare equal by ==, and so do 0 and -0, whose signs are therefore not told apart.
bool SameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Starts from a new state on each call, so no memory, modifier or pending operation carries over
// from one case to the next.
CalculatorState After(const std::string& sequence) {
  CalculatorState state;
  Press(state, sequence);
  // Written displays read back as the number held; a typed entry is read by
  // the next key.
  if (!state.entering && !state.error) {
    // Compared without a tolerance: the value held must be the rounded one on show. 0.1 + 0.2 is
    // 0.30000000000000004 in doubles; held like that, subtracting 0.3 would leave about 5.55e-17
    // where the table below expects "0".
    EXPECT_TRUE(SameNumber(ReadCalculatorDisplay(state.display), state.value))
        << sequence << ": \"" << state.display << "\" holds " << state.value;
  }
  // Stands outside the condition, so typed entries and error texts must fit the limit too.
  EXPECT_LE(state.display.size(), kCalculatorDisplayLimit) << sequence;
  return state;
}

// Only the display after the last key is compared. A second operator first carries out the pending
// one: "2 + 3 / 4 =" is 5 / 4 = 1.25. A function key works on the number shown and leaves the
// operation pending: "2 + 30 sin =" is 2 + 0.5.
TEST(CalculatorRulesTest, KeySequencesShowTheirResults) {
  // Integer operations cut off the fraction: 7.9 Mod 2.5 is 7 Mod 2 = 1, and 5 Mod 0.5 divides by
  // 0. -2147483648 Mod -1 has a quotient beyond signed 32 bits, hence "nan". Compl still takes
  // 2^62 but not 2^63, the first value past signed 64 bits. Factorials multiply down in steps of
  // one while the factor is positive: 5.5 * 4.5 * 3.5 * 2.5 * 1.5 * 0.5 = 162.421875. 171! exceeds
  // the largest double and gives "inf".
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
      // Opening shows 0; "=" alone keeps the number shown.
      {"", "0"},
      {"5 =", "5"},
      {"2 + 3 = AC 5 =", "5"},
      // Left to right, one operation after the other.
      {"2 + 3 =", "5"},
      // "=" again repeats the last operation, on what is shown.
      {"2 + 3 = =", "8"},
      {"2 + 3 = = =", "11"},
      {"2 + 3 = 7 =", "10"},
      {"10 - 4 = =", "2"},
      {"2 * 3 = =", "18"},
      {"8 / 2 = =", "2"},
      {"2 + 3 = + 4 = =", "13"},
      // Fifteen significant digits, and the number held is the one shown.
      {"0.1 + 0.2 =", "0.3"},
      {"0.1 + 0.2 = - 0.3 =", "0"},
      {"99999999999 * 99999999999 =", "9.9999999998e+21"},
      {"1 / 3 =", "0.333333333333333"},
      {"1234567890123456789", "123456789012345"},
      {"1.234567890123456789", "1.23456789012345"},
      // A division by zero says so; the next key starts over.
      {"1 / 0 =", "Cannot divide by zero"},
      {"0 / 0 =", "Cannot divide by zero"},
      {"1 / 0 +", "Cannot divide by zero"},
      {"5 Mod 0 =", "Cannot divide by zero"},
      {"5 Mod 0.5 =", "Cannot divide by zero"},
      {"0 1/x", "Cannot divide by zero"},
      {"1 / 0 = 7", "7"},
      {"1 / 0 = + 2 =", "2"},
      {"1 / 0 = Backspace", "0"},
      {"1 / 0 = =", "0"},
      {"5 M 1 / 0 = MR", "5"},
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
      {"2147483648 +/- Mod 1 +/- =", "nan"},
      {"171 n! Mod 2 =", "nan"},
      {"171 n! Or 2 =", "nan"},
      {"4 +/- root And 1 =", "nan"},
      {"171 n! Compl", "nan"},
      {"2 x^y 63 = Compl", "nan"},
      {"2 x^y 62 = Compl", "-4.61168601842739e+18"},
      // Infinite and not-a-number results.
      {"0 log", "-inf"},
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
      {"171 n! n!", "inf"},
      {"4 +/- root n!", "nan"},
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
      {"Backspace", "0"},
      {"7 Backspace", "0"},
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

// The inverse hyperbolic results are written as logarithms, so they don't lean on the library's
// asinh, acosh and atanh: atanh(0.5) is half of ln(1.5 / 0.5), or 0.5 * ln 3.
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
      {"pi", 3.14159265358979},
  };
  // A tolerance is needed because the value held is rounded to fifteen digits, while
  // std::sinh(1.0) and its like keep the full double.
  for (const auto& c : cases) EXPECT_NEAR(After(c.keys).value, c.value, 1e-12) << c.keys;
  // The tolerance above would also accept a pi with a digit less, so the text is compared as well.
  EXPECT_EQ(After("pi").display, "3.14159265358979");
}

// Using a modifier does not switch it off: after "Inv Hyp 30 sin" both are still set. A second
// press of the same key does, and so does AC.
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

TEST(CalculatorRulesTest, TypedEntriesStopAtFifteenDigits) {
  CalculatorState state;
  // Pressed directly, well past the limit: digits after the fifteenth must be ignored, neither
  // pushing out earlier ones nor switching the entry to an exponent.
  for (int i = 0; i < 50; ++i) PressCalculatorKey(state, CalculatorKey::Digit9);
  EXPECT_EQ(state.display, std::string(kCalculatorDigits, '9'));
  // Equals ends the entry, so the size limit is checked on a written number as well as on a typed
  // one.
  PressCalculatorKey(state, CalculatorKey::Equals);
  EXPECT_LE(state.display.size(), kCalculatorDisplayLimit);
}

// Trailing zeros are dropped after rounding: DBL_MIN is 2.22507385850720e-308 to fifteen digits
// and shows one digit fewer. A NaN shows no sign, whichever sign bit the operation that made it
// left behind.
TEST(CalculatorRulesTest, WrittenNumbersShowFifteenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {-1.0 / 3, "-0.333333333333333"},
      {123456789012345678.0, "1.23456789012346e+17"},
      {DBL_MAX, "1.79769313486232e+308"},
      {DBL_MIN, "2.2250738585072e-308"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) {
    const std::string text = FormatCalculatorValue(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_LE(text.size(), kCalculatorDisplayLimit) << text;
  }
  // Text without a number reads as 0 instead of failing. A trailing point must be accepted, since
  // Backspace on "12.5" leaves "12." as the entry for the next key to read.
  EXPECT_EQ(ReadCalculatorDisplay(""), 0.0);
  EXPECT_EQ(ReadCalculatorDisplay("12."), 12.0);
  EXPECT_EQ(ReadCalculatorDisplay("abc"), 0.0);
}

// The keyboard as desktop calculators take it.
TEST(CalculatorRulesTest, KeyboardKeysMapToTheirCalculatorKeys) {
  using K = CalculatorKey;
  // The character decides before the key code: code '=' is Add when it types '+', and '8' is
  // Multiply when it types '*'. Keys given with character 0, such as the number pad's, are told by
  // their code alone.
  const struct {
    int code;
    wchar_t character;
    bool mapped;
    CalculatorKey key;
  } cases[] = {
      {'7', L'7', true, K::Digit7},          {'0', L'0', true, K::Digit0},
      {'=', L'+', true, K::Add},             {'-', L'-', true, K::Subtract},
      {'8', L'*', true, K::Multiply},        {'/', L'/', true, K::Divide},
      {'=', L'=', true, K::Equals},          {'.', L'.', true, K::Point},
      {',', L',', true, K::Point},           {WXK_RETURN, 0, true, K::Equals},
      {WXK_NUMPAD_ENTER, 0, true, K::Equals}, {WXK_BACK, 0, true, K::Backspace},
      {WXK_ESCAPE, 0, true, K::AllClear},    {WXK_DELETE, 0, true, K::Clear},
      {WXK_NUMPAD3, 0, true, K::Digit3},     {WXK_NUMPAD_ADD, 0, true, K::Add},
      {WXK_NUMPAD_SUBTRACT, 0, true, K::Subtract}, {WXK_NUMPAD_MULTIPLY, 0, true, K::Multiply},
      {WXK_NUMPAD_DIVIDE, 0, true, K::Divide}, {WXK_NUMPAD_DECIMAL, 0, true, K::Point},
      {'A', L'a', false, K::Clear},          {WXK_TAB, 0, false, K::Clear},
      {WXK_SPACE, L' ', false, K::Clear},    {WXK_F1, 0, false, K::Clear},
  };
  for (const auto& c : cases) {
    // Unmapped cases expect Clear as well, which checks that the function leaves the caller's key
    // untouched when it returns false. Delete really maps to Clear, so there only the returned
    // value tells the difference.
    CalculatorKey key = K::Clear;
    EXPECT_EQ(GetCalculatorKeyOfKeyboard(c.code, c.character, key), c.mapped) << c.code;
    EXPECT_EQ(key, c.key) << c.code;
  }
}

TEST(CalculatorRulesTest, KeyTableFollowsTheWindowIds) {
  // The last two keys of the enumeration stand outside the consecutive ids. Adding 2 to i, rather
  // than taking it from the unsigned count, cannot wrap below zero.
  for (size_t i = 0; i + 2 < kCalculatorKeyCount; ++i)
    EXPECT_EQ(GetCalculatorKeyInfo(CalculatorKey(i)).id, kCalculatorFirstKeyId + int(i)) << i;
  // The loop would still pass if the first id and the table moved together; these literal numbers
  // would not.
  EXPECT_EQ(GetCalculatorKeyInfo(CalculatorKey::Equals).id, 28046);
  EXPECT_EQ(GetCalculatorKeyInfo(CalculatorKey::Inv).id, 28003);
  EXPECT_EQ(GetCalculatorKeyInfo(CalculatorKey::Hyp).id, 28004);
}

}  // namespace
