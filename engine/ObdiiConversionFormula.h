#pragma once
// A conversion script that is plain arithmetic on the raw value, such as
//
//   var m = Obdii.RawValue.GetBytesAsFloat64() / 10 - 40;
//   Obdii.PidValue.Metric = m; Obdii.PidValue.English = m * 9 / 5 + 32;
//   Obdii.ScriptStatus = Obdii.Status.Success;
//
// worked out without the script engine. Nearly every PID of the vehicle
// database is scaled by such a script at every frame, and a run of the script
// engine between two answers of the vehicle costs tens of microseconds of CPU
// (it runs cold); this costs a fraction of one.
//
// Only a text whose meaning in the script language is exactly this
// evaluation is taken: numbers are doubles and the operators + - * / and
// unary minus keep the language's precedence and order; each statement ends
// with a semicolon; a name is read only after its `var` has set it. Every
// other text (comments, strings, other objects or operators) is left to the
// script engine, as is a run whose assigned value is not a finite number, so
// that the engine reports it.
#include <cstdint>
#include <memory>
#include <vector>

class ObdiiRawValue;

class ObdiiConversionFormula {
 public:
  // What a run assigns; a unit or the status it does not assign keeps its
  // value.
  struct Result {
    bool metricSet = false;
    bool englishSet = false;
    bool statusSet = false;
    double metric = 0;
    double english = 0;
    int32_t status = 0;
  };

  // The formula the script text is, or null when it is more than plain
  // arithmetic.
  static std::unique_ptr<ObdiiConversionFormula> Parse(const char* text);

  // Works the formula out on the raw value. False when a value it assigns is
  // not a finite number (the script engine refuses it with a message).
  bool Evaluate(const ObdiiRawValue& raw, Result& result) const;

  // Bounds that keep the parse's recursion and the evaluation's storage small.
  static constexpr int kMaxNesting = 32;
  static constexpr int kMaxStack = 2 * kMaxNesting + 4;
  static constexpr int kMaxLocals = 16;

 private:
  friend class ObdiiConversionFormulaParser;

  enum class Op : uint8_t {
    kNumber,
    kRawUnsigned,
    kRawSigned,
    kLoad,
    kStore,
    kNegate,
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kSetMetric,
    kSetEnglish,
    kSetStatus,
  };
  struct Step {
    Op op;
    int32_t index;  // the local of kLoad and kStore, the status of kSetStatus
    double number;  // the constant of kNumber
  };

  std::vector<Step> steps_;
};
