/*
 * Applies one key press at a time to a CalculatorState, which holds the display text, the number
 * read from it and at most one pending operation. PressCalculatorKey sorts the key: digits edit
 * the text, two-operand keys go to PressOperator, and the rest are handled in its switch or by
 * ApplyFunction. A key that computes with the displayed number first parses it with Read, and
 * afterwards Write formats the result and reads it back, so text and number agree. All state lives
 * in the caller's CalculatorState; a division by zero sets its error flag, which the next key
 * press clears through StartOver.
 */
#include "ui/performance/CalculatorRules.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <wx/defs.h>

namespace {

using K = CalculatorKey;
using C = CalculatorLabelColour;
using Op = CalculatorOperation;

// Circular functions work in degrees: the angle is multiplied by this before sin, cos or tan, and
// an inverse result by the next constant. 90 becomes about 1.5708.
constexpr double kToRadians = 0.017453292519943295;
constexpr double kToDegrees = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;
// n! of anything above this is beyond a double.
constexpr double kLargestFactorial = 170;
// The answer of an integer operation that has none. It is shown as "nan" and does not set the
// error flag, unlike a division by zero.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The labels are English; the window translates them.
const CalculatorKeyInfo kKeys[] = {
    {K::Backspace, 28005, wxTRANSLATE("Backspace"), C::Default, false},
    {K::AllClear, 28006, wxTRANSLATE("AC"), C::Default, true},
    {K::Clear, 28007, wxTRANSLATE("C"), C::Default, false},
    {K::Sin, 28008, wxTRANSLATE("sin"), C::Function, true},
    {K::Cos, 28009, wxTRANSLATE("cos"), C::Function, true},
    {K::Tan, 28010, wxTRANSLATE("tan"), C::Function, true},
    {K::MemoryStore, 28011, wxTRANSLATE("M"), C::Memory, true},
    {K::Log, 28012, wxTRANSLATE("log"), C::Function, true},
    {K::Ln, 28013, wxTRANSLATE("ln"), C::Function, true},
    {K::Factorial, 28014, wxTRANSLATE("n!"), C::Function, true},
    {K::MemoryAdd, 28015, wxTRANSLATE("M+"), C::Memory, true},
    {K::Power, 28016, wxTRANSLATE("x^y"), C::Function, true},
    {K::Square, 28017, wxTRANSLATE("x^2"), C::Function, true},
    {K::Cube, 28018, wxTRANSLATE("x^3"), C::Function, true},
    {K::MemoryRecall, 28019, wxTRANSLATE("MR"), C::Memory, true},
    {K::Root, 28020, wxTRANSLATE("root"), C::Function, false},
    {K::NthRoot, 28021, wxTRANSLATE("n root"), C::Function, true},
    {K::Reciprocal, 28022, wxTRANSLATE("1/x"), C::Function, true},
    {K::MemoryClear, 28023, wxTRANSLATE("MC"), C::Memory, true},
    {K::Digit7, 28024, wxTRANSLATE("7"), C::Number, false},
    {K::Digit8, 28025, wxTRANSLATE("8"), C::Number, false},
    {K::Digit9, 28026, wxTRANSLATE("9"), C::Number, false},
    {K::Divide, 28027, wxTRANSLATE("/"), C::Operator, true},
    {K::Digit4, 28028, wxTRANSLATE("4"), C::Number, false},
    {K::Digit5, 28029, wxTRANSLATE("5"), C::Number, false},
    {K::Digit6, 28030, wxTRANSLATE("6"), C::Number, false},
    {K::Multiply, 28031, wxTRANSLATE("*"), C::Operator, true},
    {K::Digit1, 28032, wxTRANSLATE("1"), C::Number, false},
    {K::Digit2, 28033, wxTRANSLATE("2"), C::Number, false},
    {K::Digit3, 28034, wxTRANSLATE("3"), C::Number, false},
    {K::Subtract, 28035, wxTRANSLATE("-"), C::Operator, true},
    {K::Digit0, 28036, wxTRANSLATE("0"), C::Number, false},
    {K::Negate, 28037, wxTRANSLATE("+/-"), C::Number, false},
    {K::Point, 28038, wxTRANSLATE("."), C::Number, false},
    {K::Add, 28039, wxTRANSLATE("+"), C::Operator, true},
    {K::Modulo, 28040, wxTRANSLATE("Mod"), C::Operator, true},
    {K::And, 28041, wxTRANSLATE("And"), C::Operator, true},
    {K::Or, 28042, wxTRANSLATE("Or"), C::Operator, true},
    {K::Xor, 28043, wxTRANSLATE("Xor"), C::Operator, true},
    {K::Complement, 28044, wxTRANSLATE("Compl"), C::Operator, false},
    {K::Pi, 28045, wxTRANSLATE("pi"), C::Number, true},
    {K::Equals, 28046, wxTRANSLATE("="), C::Operator, true},
    {K::Inv, kCalculatorInvId, wxTRANSLATE("Inv"), C::Default, false},
    {K::Hyp, kCalculatorHypId, wxTRANSLATE("Hyp"), C::Default, false},
};
// The count is checked here but not the order: GetCalculatorKeyInfo indexes the table by the key's
// value, so the rows must stay in the enumeration's order.
static_assert(sizeof kKeys / sizeof kKeys[0] == kCalculatorKeyCount, "one row per key");

// The two-operand keys and the operation each chooses.
const struct {
  CalculatorKey key;
  CalculatorOperation operation;
} kOperatorKeys[] = {
    {K::Add, Op::Add},         {K::Subtract, Op::Subtract}, {K::Multiply, Op::Multiply}, {K::Divide, Op::Divide},
    {K::Power, Op::Power},     {K::NthRoot, Op::NthRoot},   {K::Modulo, Op::Modulo},     {K::And, Op::And},
    {K::Or, Op::Or},           {K::Xor, Op::Xor},
};

// A double truncated toward zero to 64 bits; false for a value that has no
// such integer (a cast would be undefined).
bool TruncateToInt64(double v, int64_t& out) {
  // The limit is 2^63, which a double holds exactly; the largest int64_t, one less, would round up
  // to it. NaN and the infinities are turned away before the cast.
  if (!std::isfinite(v) || std::fabs(v) >= 9223372036854775808.0) return false;
  out = static_cast<int64_t>(v);
  return true;
}

// The low 32 bits of the truncated value, as a signed number.
bool TruncateToInt32(double v, int32_t& out) {
  int64_t wide;
  if (!TruncateToInt64(v, wide)) return false;
  // Going through unsigned types drops the high bits instead of overflowing: 4294967301 becomes 5,
  // and 4294967295 becomes -1.
  out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
  return true;
}

double BitOperation(Op operation, double a, double b) {
  int32_t x, y;
  // If either operand is beyond 64 bits, the whole operation has no result; x and y are read only
  // after both conversions succeed.
  if (!TruncateToInt32(a, x) || !TruncateToInt32(b, y)) return kNaN;
  switch (operation) {
    case Op::Or: return x | y;
    case Op::And: return x & y;
    case Op::Xor: return x ^ y;
    default:
      // Modulo: the sign of the dividend; no result where the division has
      // none (it would trap).
      if (y == 0 || (x == std::numeric_limits<int32_t>::min() && y == -1)) return kNaN;
      // Fractions are already gone here: 7.9 Mod 3 is 7 % 3 = 1, and -7 Mod 3 is -1.
      return x % y;
  }
}

// The n-th root; an odd whole root of a negative number is real.
double NthRoot(double a, double n) {
  // pow gives NaN for a negative base with a fractional exponent, so the sign is taken out first:
  // the 3rd root of -27 is -(27^(1/3)), about -3. The 2nd root of -16 does not qualify and ends as
  // NaN.
  if (a < 0 && std::isfinite(n) && std::trunc(n) == n && std::fmod(n, 2.0) != 0.0) return -std::pow(-a, 1.0 / n);
  return std::pow(a, 1.0 / n);
}

// Whether the operation would divide by zero (the integer operations divide
// the truncated numbers).
bool DividesByZero(Op operation, double x) {
  int32_t divisor = 1;
  // Divide compares the number itself, so 0.5 is a valid divisor; Modulo compares its integer, so
  // 0.5 counts as zero, and so does 4294967296, whose low 32 bits are all 0.
  return (operation == Op::Divide && x == 0) ||
         (operation == Op::Modulo && TruncateToInt32(x, divisor) && divisor == 0);
}

double Evaluate(const CalculatorState& s) {
  const double a = s.operand, x = s.value;
  switch (s.operation) {
    case Op::Add: return a + x;
    case Op::Subtract: return a - x;
    case Op::Multiply: return a * x;
    case Op::Divide: return a / x;
    case Op::Power: return std::pow(a, x);
    case Op::NthRoot: return NthRoot(a, x);
    case Op::Or:
    case Op::And:
    case Op::Xor:
    case Op::Modulo: return BitOperation(s.operation, a, x);
    case Op::None: break;
  }
  // With no operation chosen the displayed number is its own result, which lets "=" be pressed
  // after a lone number.
  return x;
}

// The product x (x − 1) (x − 2) ... down to the first factor not above 1;
// 1 for 0, and any other x not above 1 as it is.
double Factorial(double x) {
  if (x == 0) return 1;
  // Written as a negation so that NaN, which fails every comparison, also leaves here instead of
  // entering the loop.
  if (!(x > 1)) return x;
  if (x > kLargestFactorial) return std::numeric_limits<double>::infinity();
  double product = x;
  // The factor is multiplied in before it is tested, so the last one may lie below 1: 2.5 gives
  // 2.5 * 1.5 * 0.5 = 1.875, and 5 gives 120. The limit above bounds the number of rounds.
  for (double t = x - 1; ; t -= 1) {
    product *= t;
    if (!(t > 1)) break;
  }
  return product;
}

double Sine(const CalculatorState& s, double x) {
  // Both modifiers together must be tested first, since either single test would also match. The
  // hyperbolic forms take and return plain numbers without degree conversion; the circular ones
  // turn 30 into 0.5 and, inverted, 0.5 into 30.
  if (s.inv && s.hyp) return std::asinh(x);
  if (s.hyp) return std::sinh(x);
  if (s.inv) return std::asin(x) * kToDegrees;
  return std::sin(x * kToRadians);
}

double Cosine(const CalculatorState& s, double x) {
  // acosh has no real value below 1 and acos none outside -1 to 1; both then give NaN, which Write
  // shows as "nan".
  if (s.inv && s.hyp) return std::acosh(x);
  if (s.hyp) return std::cosh(x);
  if (s.inv) return std::acos(x) * kToDegrees;
  return std::cos(x * kToRadians);
}

double Tangent(const CalculatorState& s, double x) {
  if (s.inv && s.hyp) return std::atanh(x);
  if (s.hyp) return std::tanh(x);
  if (s.inv) return std::atan(x) * kToDegrees;
  // At 90 degrees the converted angle falls just beside the pole, so the result is a huge finite
  // number rather than infinity.
  return std::tan(x * kToRadians);
}

double Complement(double x) {
  int64_t n;
  // Works on 64 bits where BitOperation works on 32. Inverting all bits equals -n - 1, so 5 gives
  // -6 and 5.9 does too.
  if (!TruncateToInt64(x, n)) return kNaN;
  return static_cast<double>(~n);
}

// The functions of one number: the displayed number is replaced by f of it.
double ApplyFunction(const CalculatorState& s, CalculatorKey key, double x) {
  // The modifiers matter to the three trigonometric keys and to "ln", which Inv turns into e^x.
  // They are only read here and stay set for the next function.
  switch (key) {
    case K::Sin: return Sine(s, x);
    case K::Cos: return Cosine(s, x);
    case K::Tan: return Tangent(s, x);
    case K::Log: return std::log10(x);
    case K::Ln: return s.inv ? std::exp(x) : std::log(x);
    case K::Factorial: return Factorial(x);
    case K::Square: return std::pow(x, 2);
    case K::Cube: return std::pow(x, 3);
    case K::Root: return std::pow(x, 0.5);
    case K::Reciprocal: return 1 / x;
    case K::Negate: return -x;
    case K::Complement: return Complement(x);
    default: return x;
  }
}

// Typing changes only the display text, so value is out of date until this parses it; a key that
// computes with the displayed number must call it first.
void Read(CalculatorState& s) { s.value = ReadCalculatorDisplay(s.display); }

// The display shows the value to its significant digits, and the value is
// then the number shown (0.1 + 0.2 holds 0.3), unless that rounding would
// leave the range of doubles.
void Write(CalculatorState& s) {
  s.display = FormatCalculatorValue(s.value);
  const double shown = ReadCalculatorDisplay(s.display);
  // Rounding to 15 digits can push the largest doubles past the range, and the text then reads
  // back as infinity; the finite value is kept in that case.
  if (std::isfinite(shown) || !std::isfinite(s.value)) s.value = shown;
}

int CountDigits(const std::string& text) {
  int digits = 0;
  for (char c : text) digits += c >= '0' && c <= '9';
  return digits;
}

void AppendDigit(CalculatorState& s, char c) {
  // The first character of an entry replaces what is shown, so a point typed on "0" leaves ".",
  // which reads as 0, and a following 5 makes ".5". A point is accepted even after 15 digits, but
  // further digits are then dropped. Leading zeros after the point count toward the 15.
  if (s.display == "0" || !s.entering)
    s.display.assign(1, c);
  else if (c == '.' || CountDigits(s.display) < kCalculatorDigits)
    s.display += c;
  s.entering = true;
}

void EndEntry(CalculatorState& s) {
  // The text stays on the display; with entering off, the next digit replaces it instead of being
  // appended.
  s.entering = false;
  s.decimal = false;
}

void ShowDivideByZero(CalculatorState& s) {
  s.display = kCalculatorDivideByZero;
  s.error = true;
}

// Applies the chosen operation to its operand and the displayed number, and
// shows the result; false, with the error shown, for a division by zero.
bool EvaluateOperation(CalculatorState& s) {
  // Tested beforehand because a floating-point division by zero would quietly yield an infinity
  // instead of the error.
  if (DividesByZero(s.operation, s.value)) {
    ShowDivideByZero(s);
    return false;
  }
  s.value = Evaluate(s);
  Write(s);
  // Copied after Write so that both hold the number shown: 1 / 3 carries on as 0.333333333333333.
  s.result = s.operand = s.value;
  return true;
}

// After an error every state but the memory starts again.
void StartOver(CalculatorState& s) {
  // The fresh state also drops the pending operation, both modifiers and the error flag.
  CalculatorState fresh;
  fresh.memory = s.memory;
  s = fresh;
}

void PressOperator(CalculatorState& s, CalculatorOperation operation) {
  Read(s);
  // In 2 + 3 * 4 =, the "*" first turns the pending sum into 5, which becomes the new operand, and
  // "=" gives 20. An operator pressed twice applies to the number shown: 2 + + shows 4. After a
  // division by zero nothing more is stored.
  if (s.pending && !EvaluateOperation(s)) return;
  s.operand = s.value;
  s.operation = operation;
  s.pending = true;
  EndEntry(s);
}

int DigitOf(CalculatorKey key) {
  switch (key) {
    case K::Digit0: return 0;
    case K::Digit1: return 1;
    case K::Digit2: return 2;
    case K::Digit3: return 3;
    case K::Digit4: return 4;
    case K::Digit5: return 5;
    case K::Digit6: return 6;
    case K::Digit7: return 7;
    case K::Digit8: return 8;
    case K::Digit9: return 9;
    default: return -1;
  }
}

}  // namespace

// The key must be one of the enumerators; the index is not checked.
const CalculatorKeyInfo& GetCalculatorKeyInfo(CalculatorKey key) { return kKeys[size_t(key)]; }

// Parsing stops at the first character that does not fit, so a text shortened by Backspace still
// reads: "1e+" gives 1.
double ReadCalculatorDisplay(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string FormatCalculatorValue(double value) {
  if (std::isnan(value)) return "nan";
  // The longest text, such as "-1.23456789012345e-308", has 22 characters and fits easily.
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", kCalculatorDigits, value);
  return text;
}

bool GetCalculatorKeyOfKeyboard(int keyCode, wchar_t character, CalculatorKey& key) {
  static const struct {
    int code;
    CalculatorKey key;
  } kCodes[] = {
      {WXK_RETURN, K::Equals},           {WXK_NUMPAD_ENTER, K::Equals},     {WXK_BACK, K::Backspace},
      {WXK_ESCAPE, K::AllClear},         {WXK_DELETE, K::Clear},            {WXK_NUMPAD_DELETE, K::Clear},
      {WXK_NUMPAD_ADD, K::Add},          {WXK_NUMPAD_SUBTRACT, K::Subtract}, {WXK_NUMPAD_MULTIPLY, K::Multiply},
      {WXK_NUMPAD_DIVIDE, K::Divide},    {WXK_NUMPAD_DECIMAL, K::Point},    {WXK_NUMPAD_EQUAL, K::Equals},
  };
  static const struct {
    wchar_t character;
    CalculatorKey key;
  } kCharacters[] = {
      {L'+', K::Add}, {L'-', K::Subtract}, {L'*', K::Multiply}, {L'/', K::Divide},
      {L'=', K::Equals}, {L'.', K::Point}, {L',', K::Point},
  };
  static const CalculatorKey kDigits[] = {K::Digit0, K::Digit1, K::Digit2, K::Digit3, K::Digit4,
                                          K::Digit5, K::Digit6, K::Digit7, K::Digit8, K::Digit9};
  const auto found = [&key](CalculatorKey k) {
    key = k;
    return true;
  };
  // Key codes are compared before characters, so a number pad key is settled by its code whatever
  // character comes with it. key is written only on a match; when false is returned it keeps the
  // caller's value.
  for (const auto& row : kCodes)
    if (row.code == keyCode) return found(row.key);
  if (keyCode >= WXK_NUMPAD0 && keyCode <= WXK_NUMPAD9) return found(kDigits[keyCode - WXK_NUMPAD0]);
  if (character >= L'0' && character <= L'9') return found(kDigits[character - L'0']);
  for (const auto& row : kCharacters)
    if (row.character == character) return found(row.key);
  return false;
}

void PressCalculatorKey(CalculatorState& s, CalculatorKey key) {
  // The clearing keys have done their work once the state is fresh. Any other key goes on to act
  // on it: 5 shows 5, and "+" takes 0 as its first operand.
  if (s.error) {
    StartOver(s);
    if (key == K::Backspace || key == K::Clear || key == K::AllClear) return;
  }
  const int digit = DigitOf(key);
  if (digit >= 0) {
    AppendDigit(s, char('0' + digit));
    return;
  }
  for (const auto& row : kOperatorKeys)
    if (row.key == key) {
      PressOperator(s, row.operation);
      return;
    }
  switch (key) {
    case K::Point:
      if (!s.decimal) AppendDigit(s, '.');
      s.decimal = true;
      return;
    case K::Equals:
      Read(s);
      // 2 + 3 = keeps 3 as the repeat operand and shows 5; another "=" makes 5 the first operand
      // and 3 the second, giving 8. The operation itself is left set for this, and only pending is
      // cleared.
      if (s.pending) {
        s.repeat = s.value;
      } else if (s.operation != Op::None) {
        s.operand = s.value;
        s.value = s.repeat;
      }
      s.pending = false;
      EndEntry(s);
      EvaluateOperation(s);
      return;
    case K::Pi:
      s.value = kPi;
      Write(s);
      EndEntry(s);
      return;
    case K::MemoryStore:
      Read(s);
      // Memory takes the number as typed, before Write rounds and tidies the display, where "1.50"
      // becomes "1.5".
      s.memory = s.value;
      Write(s);
      EndEntry(s);
      return;
    case K::MemoryAdd:
      Read(s);
      s.memory += s.value;
      // The display goes to 0 after the addition, so the new sum is seen only through the recall
      // key.
      s.value = 0;
      Write(s);
      EndEntry(s);
      return;
    case K::MemoryRecall:
      s.value = s.memory;
      Write(s);
      EndEntry(s);
      return;
    case K::MemoryClear:
      s.memory = 0;
      EndEntry(s);
      return;
    case K::Backspace:
      if (!s.display.empty()) s.display.pop_back();
      // A lone minus sign is not a number: removing the 5 from "-5" leaves "0".
      if (s.display.empty() || s.display == "-") s.display = "0";
      // A point taken away may be typed again.
      if (s.entering) s.decimal = s.display.find('.') != std::string::npos;
      Read(s);
      return;
    case K::AllClear:
      StartOver(s);
      return;
    case K::Clear:
      // Only the entry is cleared; the pending operation stays, so 2 + 9 C 3 = gives 5.
      s.value = 0;
      Write(s);
      EndEntry(s);
      return;
    case K::Inv:
      // The entry is not ended, so digits typed after a modifier still join the number on display.
      Read(s);
      s.inv = !s.inv;
      return;
    case K::Hyp:
      Read(s);
      s.hyp = !s.hyp;
      return;
    default:
      // The functions of the displayed number. "+/-", "log" and "x^3" leave
      // the decimal flag: a point in the next entry is ignored while it is
      // still set from before.
      Read(s);
      if (key == K::Reciprocal && s.value == 0) {
        ShowDivideByZero(s);
        return;
      }
      s.value = ApplyFunction(s, key, s.value);
      Write(s);
      if (key == K::Negate || key == K::Log || key == K::Cube)
        s.entering = false;
      else
        EndEntry(s);
      return;
  }
}
