#pragma once
// The calculator's arithmetic apart from its window: a state, the keys and
// one function that applies a key to the state. The window maps its buttons
// and boxes to keys and shows the state's display text and modifier boxes.
//
// Operations work left to right as a pocket calculator does: an operator
// key with an operation pending applies that one first and then takes its
// own; function keys (sin, log, n!, ...) act on the displayed number only and
// leave the pending operation and its operand alone.
#include <cstddef>
#include <string>

// The 42 keys in window-id order (Backspace 28005 ... "=" 28046), then the
// two modifier boxes.
enum class CalculatorKey : unsigned char {
  Backspace,
  AllClear,
  Clear,
  Sin,
  Cos,
  Tan,
  MemoryStore,
  Log,
  Ln,
  Factorial,
  MemoryAdd,
  Power,
  Square,
  Cube,
  MemoryRecall,
  Root,
  NthRoot,
  Reciprocal,
  MemoryClear,
  Digit7,
  Digit8,
  Digit9,
  Divide,
  Digit4,
  Digit5,
  Digit6,
  Multiply,
  Digit1,
  Digit2,
  Digit3,
  Subtract,
  Digit0,
  Negate,
  Point,
  Add,
  Modulo,
  And,
  Or,
  Xor,
  Complement,
  Pi,
  Equals,
  Inv,
  Hyp,
};
constexpr size_t kCalculatorKeyCount = size_t(CalculatorKey::Hyp) + 1;
// The first key's window id; the others follow in the enumeration's order.
constexpr int kCalculatorFirstKeyId = 28005;
constexpr int kCalculatorInvId = 28003;
constexpr int kCalculatorHypId = 28004;

enum class CalculatorLabelColour { Default, Function, Memory, Number, Operator };

struct CalculatorKeyInfo {
  CalculatorKey key;
  int id;
  const char* label;  // English; translated where it is shown
  CalculatorLabelColour colour;
  bool focusesDisplay;  // the display takes the keyboard focus after the key
};
const CalculatorKeyInfo& GetCalculatorKeyInfo(CalculatorKey key);

enum class CalculatorOperation { None, Add, Subtract, Multiply, Divide, Power, NthRoot, Or, And, Xor, Modulo };

// The longest display text: typed digits beyond it are ignored, and no
// result's text is longer.
constexpr size_t kCalculatorDisplayLimit = 40;

struct CalculatorState {
  std::string display;   // the display's text; empty when the calculator opens
  double value = 0;      // the displayed number, as last read or written
  double operand = 0;    // first operand of the chosen operation
  double result = 0;     // result of the last evaluation
  double memory = 0;
  CalculatorOperation operation = CalculatorOperation::None;
  bool entering = false;  // digits are being typed into the display
  bool pending = false;   // an operator waits for its second operand
  bool decimal = false;   // a point was typed in the current entry
  bool inv = false;       // the modifier boxes
  bool hyp = false;
};

void PressCalculatorKey(CalculatorState& state, CalculatorKey key);

// The display text's leading decimal number with the rules of strtod (white
// space, sign, digits, point, exponent, "inf", "nan"); 0 when there is none.
double ReadCalculatorDisplay(const std::string& text);
// "%.32g", with every not-a-number shown as "nan".
std::string FormatCalculatorValue(double value);
