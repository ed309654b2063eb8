/*
 * Compiles a small arithmetic subset of the script language into a flat list of stack-machine
 * steps and runs that list on a raw value. The parser is recursive descent with one token of
 * lookahead: Next reads a token, and Statement, Expression, Product, Unary and Primary consume
 * tokens and emit steps in postfix order. Emit also tracks how deep the stack gets, so that
 * Evaluate can use fixed arrays without bounds tests. One refused token or construct fails the
 * whole text; there is no recovery and no partial formula.
 */
#include "engine/ObdiiConversionFormula.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/ObdiiPid.h"
#include "engine/ObdiiRawValue.h"

namespace {

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }
// The script language reads "$" and "\" as parts of a name too: a number or
// name next to one is not taken.
bool IsNameCharacter(char c) { return IsNamePart(c) || c == '$' || c == '\\'; }

// Words that are not plain variable names in the script language (keywords,
// names with a meaning in some places, and values of the globals), so that
// `var` of one never means something else.
const char* const kReservedNames[] = {
    "arguments", "async",      "await",     "break",     "case",   "catch",      "class",  "const",      "continue",
    "debugger",  "default",    "delete",    "do",        "else",   "enum",       "eval",   "export",     "extends",
    "false",     "finally",    "for",       "function",  "get",    "globalThis", "if",     "implements", "import",
    "in",        "instanceof", "interface", "let",       "new",    "null",       "of",     "package",    "private",
    "protected", "public",     "return",    "set",       "static", "super",      "switch", "this",       "throw",
    "true",      "try",        "typeof",    "undefined", "var",    "void",       "while",  "with",       "yield",
};

// Exact, case-sensitive match against the whole list; it runs only for names being declared, so
// the linear search costs little.
bool IsReserved(const std::string& name) {
  for (const char* reserved : kReservedNames) {
    if (name == reserved) return true;
  }
  return false;
}

}  // namespace

// Reads the text token by token and writes the formula's steps; any token or
// order outside the plain-arithmetic subset fails the parse.
class ObdiiConversionFormulaParser {
 public:
  using Op = ObdiiConversionFormula::Op;

  explicit ObdiiConversionFormulaParser(const char* text) : at_(text) {}

  bool Parse(ObdiiConversionFormula& formula) {
    steps_ = &formula.steps_;
    // Loads the first token. From here on each parsing method starts with its first token current
    // and leaves the token after its construct current.
    if (!Next()) return false;
    while (kind_ != kEnd) {
      if (!Statement()) return false;
    }
    // A text with no statements is refused, as it would evaluate to nothing. The depth test guards
    // the fixed stack array of Evaluate.
    return !steps_->empty() && deepest_ <= ObdiiConversionFormula::kMaxStack;
  }

 private:
  enum Kind { kEnd, kName, kNumber, kPunctuator };

  // Punctuators the subset knows; each must not start a longer one ("==",
  // "=>", "++", "--", "+=", "**", "//", "/*" and the like).
  static bool Punctuator(const char*& at, char& out) {
    const char c = *at;
    // strchr also finds the terminating zero of its list, so the end of the text needs its own
    // test.
    if (!std::strchr(".=;()+-*/", c) || c == '\0') return false;
    const char next = at[1];
    if (c == '=' && (next == '=' || next == '>')) return false;
    // Refuses "-=" and "--" alike, so "a--b" fails while "a - -b" passes: there a space follows
    // the first minus.
    if (std::strchr("+-*/", c) && (next == '=' || next == c)) return false;
    if (c == '/' && next == '*') return false;
    // ".5" is a number in the script language; the subset leaves it out.
    if (c == '.' && IsDigit(next)) return false;
    out = c;
    ++at;
    return true;
  }

  // A decimal literal: "0" or a digit run without a leading zero, an optional
  // fraction and exponent, and no name character right after it.
  bool Number() {
    const char* start = at_;
    if (*at_ == '0' && IsDigit(at_[1])) return false;  // a legacy octal literal
    while (IsDigit(*at_)) ++at_;
    // Digits after the point are optional: "5." is read as 5, as in the script language.
    if (*at_ == '.') {
      ++at_;
      while (IsDigit(*at_)) ++at_;
    }
    if (*at_ == 'e' || *at_ == 'E') {
      ++at_;
      if (*at_ == '+' || *at_ == '-') ++at_;
      if (!IsDigit(*at_)) return false;
      while (IsDigit(*at_)) ++at_;
    }
    // Refuses "12ab" and "5.x", which would otherwise split into a number and a name.
    if (IsNameCharacter(*at_)) return false;
    // Locale-free and rounded to nearest, as the script language reads it.
    const std::from_chars_result read = std::from_chars(start, at_, number_);
    // All the characters scanned must have been converted, and a literal too large for a double,
    // such as 1e400, fails here.
    return read.ec == std::errc() && read.ptr == at_ && std::isfinite(number_);
  }

  // Moves to the next token. The end of the text is a token of its own and counts as success;
  // false means that the characters there cannot start or complete a token of the subset.
  bool Next() {
    while (*at_ == ' ' || *at_ == '\t' || *at_ == '\r' || *at_ == '\n') ++at_;
    if (*at_ == '\0') {
      kind_ = kEnd;
      return true;
    }
    if (IsDigit(*at_)) {
      kind_ = kNumber;
      return Number();
    }
    if (IsNameStart(*at_)) {
      const char* start = at_;
      while (IsNamePart(*at_)) ++at_;
      // "a$b" is one name in the script language, so taking just "a" would change the meaning.
      if (IsNameCharacter(*at_)) return false;
      kind_ = kName;
      name_.assign(start, at_);
      return true;
    }
    kind_ = kPunctuator;
    return Punctuator(at_, punctuator_);
  }

  bool IsName(const char* name) const { return kind_ == kName && name_ == name; }
  bool IsPunctuator(char c) const { return kind_ == kPunctuator && punctuator_ == c; }
  // False either when the current token differs or when the one after it cannot be read; callers
  // treat both as failure.
  bool Take(char c) { return IsPunctuator(c) && Next(); }
  bool TakeName(const char* name) { return IsName(name) && Next(); }
  // "Obdii.<object>.<member>", whose last name is one of the two; which in
  // `second`.
  bool TakeMember(const char* object, const char* first, const char* other, bool& second) {
    if (!TakeName("Obdii") || !Take('.') || !TakeName(object) || !Take('.')) return false;
    // Must be noted before Next, which may overwrite name_.
    second = IsName(other);
    return (second || IsName(first)) && Next();
  }

  // Appends a step and follows its effect on the stack: a push adds one, negation and status leave
  // it alone, and the rest take one off, since a binary operator pops two values and pushes one.
  void Emit(Op op, int32_t index = 0, double number = 0) {
    steps_->push_back({op, index, number});
    switch (op) {
      case Op::kNumber:
      case Op::kRawUnsigned:
      case Op::kRawSigned:
      case Op::kLoad:
        ++depth_;
        break;
      case Op::kNegate:
      case Op::kSetStatus:
        break;
      default:
        --depth_;
    }
    deepest_ = depth_ > deepest_ ? depth_ : deepest_;
  }

  // A variable name that the subset may declare: lower-case first, so never
  // one of the globals, and not a word of the language.
  static bool Declarable(const std::string& name) { return name[0] >= 'a' && name[0] <= 'z' && !IsReserved(name); }

  // The position in locals_ is also the slot in the locals array of Evaluate; -1 means not
  // declared so far.
  int32_t LocalIndex(const std::string& name) const {
    for (size_t i = 0; i < locals_.size(); ++i) {
      if (locals_[i] == name) return static_cast<int32_t>(i);
    }
    return -1;
  }

  bool Statement() {
    if (IsName("var")) {
      if (!Next() || kind_ != kName || !Declarable(name_)) return false;
      // Copied because the tokens of the expression overwrite name_.
      const std::string name = name_;
      if (!Next() || !Take('=') || !Expression() || !Take(';')) return false;
      // Looked up only after the expression is parsed, so "var a = a;" fails on a first
      // declaration. A second `var` of the same name reuses the slot, and its expression still
      // reads the old value.
      int32_t index = LocalIndex(name);
      if (index < 0) {
        if (locals_.size() >= ObdiiConversionFormula::kMaxLocals) return false;
        index = static_cast<int32_t>(locals_.size());
        locals_.push_back(name);
      }
      Emit(Op::kStore, index);
      return true;
    }
    if (!TakeName("Obdii") || !Take('.')) return false;
    // If the token after the name is unreadable, this is false as well, and the test for PidValue
    // below then fails the statement.
    if (TakeName("ScriptStatus")) {
      bool error = false;
      if (!Take('=') || !TakeMember("Status", "Success", "Error", error) || !Take(';')) return false;
      Emit(Op::kSetStatus, error ? OBDII_SCRIPT_STATUS_ERROR : OBDII_SCRIPT_STATUS_SUCCESS);
      return true;
    }
    if (!TakeName("PidValue") || !Take('.')) return false;
    const bool english = IsName("English");
    if (!(english || IsName("Metric")) || !Next() || !Take('=') || !Expression() || !Take(';')) return false;
    Emit(english ? Op::kSetEnglish : Op::kSetMetric);
    return true;
  }

  // Sums and differences of products, left to right.
  bool Expression() {
    // Operands are emitted before their operator. With a raw value of 1250, "raw / 10 - 40" pushes
    // 1250 and 10, divides to 125, pushes 40 and subtracts to 85. The loop makes 10 - 4 - 3 come
    // out as 3, not 9.
    if (!Product()) return false;
    while (IsPunctuator('+') || IsPunctuator('-')) {
      const Op op = IsPunctuator('+') ? Op::kAdd : Op::kSubtract;
      if (!Next() || !Product()) return false;
      Emit(op);
    }
    return true;
  }

  // Being called from Expression for each term gives * and / their higher precedence.
  bool Product() {
    if (!Unary()) return false;
    while (IsPunctuator('*') || IsPunctuator('/')) {
      const Op op = IsPunctuator('*') ? Op::kMultiply : Op::kDivide;
      if (!Next() || !Unary()) return false;
      Emit(op);
    }
    return true;
  }

  bool Unary() {
    // Each parenthesis and each minus sign costs a level, so 31 pairs around a number pass and 32
    // fail. A level leaves at most two operands waiting, one for a sum and one for a product,
    // which is where the factor 2 in kMaxStack comes from. Failing paths skip the decrement, as
    // the parse ends there.
    if (++nesting_ > ObdiiConversionFormula::kMaxNesting) return false;
    bool ok;
    if (IsPunctuator('-')) {
      ok = Next() && Unary();
      if (ok) Emit(Op::kNegate);
    } else {
      ok = Primary();
    }
    --nesting_;
    return ok;
  }

  bool Primary() {
    if (kind_ == kNumber) {
      Emit(Op::kNumber, 0, number_);
      return Next();
    }
    if (IsPunctuator('(')) return Next() && Expression() && Take(')');
    if (IsName("Obdii")) {
      bool isSigned = false;
      if (!TakeMember("RawValue", "GetBytesAsFloat64", "GetBytesAsFloat64Signed", isSigned) || !Take('(') ||
          !Take(')')) {
        return false;
      }
      Emit(isSigned ? Op::kRawSigned : Op::kRawUnsigned);
      return true;
    }
    if (kind_ != kName) return false;
    const int32_t index = LocalIndex(name_);
    // An undeclared name is refused here, which also shuts out globals such as Math.
    if (index < 0) return false;
    Emit(Op::kLoad, index);
    return Next();
  }

  const char* at_;
  Kind kind_ = kEnd;
  std::string name_;
  double number_ = 0;
  char punctuator_ = 0;
  std::vector<std::string> locals_;
  std::vector<ObdiiConversionFormula::Step>* steps_ = nullptr;
  int nesting_ = 0;
  // Stack depth after the steps emitted so far; back at 0 after each complete statement.
  int depth_ = 0;
  int deepest_ = 0;
};

std::unique_ptr<ObdiiConversionFormula> ObdiiConversionFormula::Parse(const char* text) {
  if (!text) return nullptr;
  auto formula = std::make_unique<ObdiiConversionFormula>();
  ObdiiConversionFormulaParser parser(text);
  // The steps written before a failure are discarded with the formula.
  if (!parser.Parse(*formula)) return nullptr;
  return formula;
}

bool ObdiiConversionFormula::Evaluate(const ObdiiRawValue& raw, Result& result) const {
  // No step tests its bounds: Parse has limited the depth and the number of locals, and has
  // refused any read of a local before its store.
  double stack[kMaxStack];
  double locals[kMaxLocals] = {};
  int top = 0;
  for (const Step& step : steps_) {
    switch (step.op) {
      case Op::kNumber:
        stack[top++] = step.number;
        break;
      case Op::kRawUnsigned:
        stack[top++] = raw.GetBytesAsFloat64();
        break;
      case Op::kRawSigned:
        stack[top++] = raw.GetBytesAsFloat64Signed();
        break;
      case Op::kLoad:
        stack[top++] = locals[step.index];
        break;
      case Op::kStore:
        locals[step.index] = stack[--top];
        break;
      case Op::kNegate:
        stack[top - 1] = -stack[top - 1];
        break;
      case Op::kAdd:
        // The right operand is on top, so the left one beneath it takes the result in place;
        // subtraction and division depend on this order.
        --top;
        stack[top - 1] += stack[top];
        break;
      case Op::kSubtract:
        --top;
        stack[top - 1] -= stack[top];
        break;
      case Op::kMultiply:
        --top;
        stack[top - 1] *= stack[top];
        break;
      case Op::kDivide:
        --top;
        stack[top - 1] /= stack[top];
        break;
      case Op::kSetMetric:
      case Op::kSetEnglish: {
        const double value = stack[--top];
        // Only assigned values are tested: dividing by zero may leave an infinity in a local
        // without failing the run. On false, values assigned by earlier steps stay in the result,
        // so the caller must not use it.
        if (!std::isfinite(value)) return false;
        (step.op == Op::kSetMetric ? result.metric : result.english) = value;
        (step.op == Op::kSetMetric ? result.metricSet : result.englishSet) = true;
        break;
      }
      case Op::kSetStatus:
        result.status = step.index;
        result.statusSet = true;
        break;
    }
  }
  return true;
}
