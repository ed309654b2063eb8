#pragma once
// The calculator's arithmetic apart from its window: a state, the keys and
// one function that applies a key to the state. The window maps its buttons
// and boxes to keys and shows the state's display text and modifier boxes.
//
// Operations work left to right as a pocket calculator does: an operator
// key with an operation pending applies that one first and then takes its
// own; function keys (sin, log, n!, ...) act on the displayed number only and
// leave the pending operation and its operand alone. "=" again repeats the
// last operation with its last second operand on the displayed number.
// Results show at most kCalculatorDigits significant digits, and the number
// held is the one shown. A division by zero shows kCalculatorDivideByZero;
// the next key then starts over (the memory stays).
#include <cstddef>
#include <string>

#include <wx/translation.h>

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

// The longest display text: no result's text is longer.
constexpr size_t kCalculatorDisplayLimit = 40;
// The significant digits a result shows; typed digits beyond them are ignored.
constexpr int kCalculatorDigits = 15;
constexpr const char* kCalculatorDivideByZero = wxTRANSLATE("Cannot divide by zero");

struct CalculatorState {
  std::string display = "0";  // the display's text (English; the window translates an error)
  double value = 0;      // the displayed number, as last read or written
  double operand = 0;    // first operand of the chosen operation
  double repeat = 0;     // second operand of the last "=", for the next "=" alone
  double result = 0;     // result of the last evaluation
  double memory = 0;
  CalculatorOperation operation = CalculatorOperation::None;
  bool entering = false;  // digits are being typed into the display
  bool pending = false;   // an operator waits for its second operand
  bool decimal = false;   // a point was typed in the current entry
  bool inv = false;       // the modifier boxes
  bool hyp = false;
  bool error = false;     // the display shows an error: the next key starts over
};

void PressCalculatorKey(CalculatorState& state, CalculatorKey key);

// The calculator key of a keyboard key: a typed character (digits, + - * /
// = . ,) or a key code (Enter, Backspace, Escape clears all, Delete clears
// the entry, the number pad's keys); false for any other key.
bool GetCalculatorKeyOfKeyboard(int keyCode, wchar_t character, CalculatorKey& key);

// The display text's leading decimal number with the rules of strtod (white
// space, sign, digits, point, exponent, "inf", "nan"); 0 when there is none.
double ReadCalculatorDisplay(const std::string& text);
// "%.15g" (kCalculatorDigits), with every not-a-number shown as "nan".
std::string FormatCalculatorValue(double value);
