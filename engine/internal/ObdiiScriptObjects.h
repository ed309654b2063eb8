#pragma once
// Pieces that both script sets' objects share: the argument and property
// errors, the print functions, and `Obdii.PidValue` over a PID's value.
#include <cstdint>

#include "engine/script/YScriptObject.h"
#include "engine/script/YScriptValue.h"
#include "foundation/YString.h"

class ObdiiPid;

// Property ids of `Obdii.PidValue`.
enum : int32_t {
  OBDII_PIDVALUE_ENGLISH = 1,
  OBDII_PIDVALUE_METRIC = 2,
  OBDII_PIDVALUE_TIMESTAMP = 3,
};

// The properties of `Obdii.PidValue`, ended by a null name.
extern const YScriptPropertySpec kObdiiPidValueProperties[];

// "ERROR: (object) Invalid property id: %d" at debug level 1; false.
bool ObdiiScriptInvalidProperty(const char* object, int32_t id);
// The message at debug level 1; false, so that the calling native fails.
// While an ObdiiScriptErrorHold lives on the thread, the message is held
// there instead of printed.
bool ObdiiScriptError(const char* message);

// The errors of the natives a run calls, held for the run: the run they
// stop says its failure once, with them as its reason, where each would
// otherwise print a line of its own beside the run's. A scan runs a PID's
// scripts in every frame.
class ObdiiScriptErrorHold {
 public:
  ObdiiScriptErrorHold();
  ~ObdiiScriptErrorHold();
  ObdiiScriptErrorHold(const ObdiiScriptErrorHold&) = delete;
  ObdiiScriptErrorHold& operator=(const ObdiiScriptErrorHold&) = delete;

  // The first error held by the innermost hold of the thread; empty when
  // none was, or no hold lives.
  static YString FirstOnThisThread();

 private:
  friend bool ObdiiScriptError(const char* message);

  ObdiiScriptErrorHold* outer_;
  YString first_;
  bool held_ = false;
};
// A script's number as a 32-bit time stamp (modulo 2^32, cut toward zero);
// 0 for NaN, infinities and numbers beyond 64 bits.
uint32_t ObdiiScriptTimeStamp(double number);
// An unsigned number as the engine's integer when it fits, else as a number.
void ObdiiScriptSetUnsigned(YScriptValue& value, uint32_t number);

// Where a print function writes.
enum ObdiiScriptPrintChannel { OBDII_SCRIPT_CONSOLE, OBDII_SCRIPT_TRACE, OBDII_SCRIPT_DEBUG };
// Every argument as text, joined without separator, printed after the
// prefix on the channel. Without arguments: the message (when not null) at
// debug level 1, and failure.
bool ObdiiScriptPrint(YScriptCall& call, ObdiiScriptPrintChannel channel, const char* prefix,
                      const char* noArgumentsMessage);

// `Obdii.PidValue` reads and writes on the PID's value. A write sets the
// value's unique id to the PID's; a string makes the value a text, a number
// a number (the value type is shared by both units, so the later assignment
// decides it).
bool ObdiiScriptReadPidValue(YScriptContext& context, const ObdiiPid& pid, int32_t id, YScriptValue& value);
// A value that is neither a text nor a finite number is refused: false,
// with the reason (naming the PID and the value) in `refusal`.
bool ObdiiScriptWritePidValue(YScriptContext& context, ObdiiPid& pid, int32_t id, const YScriptValue& value,
                              YString& refusal);
// Sets the unit's number (`OBDII_PIDVALUE_ENGLISH` or `OBDII_PIDVALUE_METRIC`)
// as a write of that number does.
void ObdiiScriptSetPidNumber(ObdiiPid& pid, int32_t id, double number);
