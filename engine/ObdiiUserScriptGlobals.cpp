/*
 * Implements the Obdii script object, with its PidValue and PidState children, for the user's
 * script PIDs. A call or property access arrives with its owner object, which leads to the engine
 * context and the current PID. Values looked up by unique id come from a query to the host, while
 * the current PID's own value, data values and required PIDs go through its ObdiiPidScript.
 * SetCurrentPid has to come before a run: it selects the PID and clears the flags and refusal text
 * which that run may set. A callback returns false to report failure.
 */
#include "engine/ObdiiUserScriptGlobals.h"

#include <cstdint>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiPidScript.h"
#include "engine/ObdiiScanMode.h"
#include "engine/ObdiiTrace.h"
#include "engine/internal/ObdiiScriptObjects.h"
#include "foundation/YTime.h"

namespace {

// The cast is unchecked. It holds because these callbacks are reached through kObdii, which
// ObdiiUserScriptGlobals defines on itself; do not attach them to another kind of global object.
ObdiiUserScriptGlobals& Globals(YScriptObject& owner) { return static_cast<ObdiiUserScriptGlobals&>(owner); }
ObdiiUserScriptGlobals& Globals(YScriptCall& call) { return Globals(call.GetOwner()); }

// The kinds of the host's PID-value query.
enum : uint32_t {
  // These numbers are passed to the host's callback as they are, so changing one changes what the
  // host is asked for.
  QUERY_CURRENT_FRAME = 1,
  QUERY_ENGLISH = 2,
  QUERY_METRIC = 3,
  QUERY_MIN_ENGLISH = 4,
  QUERY_MIN_METRIC = 5,
  QUERY_MAX_ENGLISH = 6,
  QUERY_MAX_METRIC = 7,
  QUERY_AVERAGE_ENGLISH = 8,
  QUERY_AVERAGE_METRIC = 9,
  QUERY_TIME_STAMP = 10,
};

// Without a current PID this is false, so callers then take the path of a normal run.
bool IsTesting(ObdiiUserScriptGlobals& globals) {
  return globals.GetCurrentPid() && globals.GetCurrentPid()->IsTesting();
}

// Asks the host; false when it has no answer. The answer's kind decides the
// value: integer, number, string, or null for any other kind.
bool AskHost(YScriptContext& context, ObdiiUserScriptGlobals& globals, uint32_t query, const char* uniqueId,
             int32_t frame, YScriptValue& value, bool& converted) {
  ObdiiContext* engine = globals.GetEngineContext();
  uint32_t kind = 0;
  int32_t integer = 0;
  double number = 0;
  YString text;
  // Set before the first return, so the caller's variable is defined on each path. It turns false
  // only when a text answer cannot be made into a script string, which is a different failure from
  // having no answer.
  converted = true;
  if (!engine ||
      !engine->GetHostCallbacks().CallPidValueQuery(query, uniqueId, frame, &kind, &integer, &number, &text)) {
    return false;
  }
  switch (kind) {
    case OBDII_QUERY_VALUE_INTEGER:
      value.SetInteger(integer);
      break;
    case OBDII_QUERY_VALUE_NUMBER:
      value.SetNumber(number);
      break;
    case OBDII_QUERY_VALUE_TEXT:
      converted = YScriptTextToString(context, text, value);
      break;
    // An unknown kind still counts as an answer, so the script sees null even during a test and
    // not the substitute 0.
    default:
      value.SetNull();
  }
  return true;
}

// A PID-value function's result: the host's answer, else null (0 while the
// script is being tested, so that it can be tried without a vehicle).
bool QueryResult(YScriptCall& call, uint32_t query, const YString& uniqueId, int32_t frame) {
  ObdiiUserScriptGlobals& globals = Globals(call);
  YScriptValue result = call.Result();
  bool converted;
  // Two results are told apart here: the return value says whether the host answered, and
  // converted says whether the answer reached the script. An answer that failed to convert makes
  // the call fail instead of falling back to null or 0.
  if (AskHost(call.GetContext(), globals, query, uniqueId, frame, result, converted)) return converted;
  if (IsTesting(globals)) {
    result.SetInteger(0);
  } else {
    result.SetNull();
  }
  return true;
}

// The argument error of `Obdii.<function>()`: "Script Error: Obdii.%s()"
// followed by the complaint, at debug level 1; false.
bool ArgumentError(const char* function, const char* complaint) {
  return ObdiiScriptError(YString::FromFormat("Script Error: Obdii.%s() %s", function, complaint));
}

// A function that takes a unique id and an optional frame (a negative one
// becomes 0; -1 when none is given).
bool FrameQuery(YScriptCall& call, uint32_t query, const char* function) {
  // The count is checked before the arguments are read, so Arg(0) and Arg(1) are touched only when
  // they were passed.
  if (call.ArgCount() == 0) return ArgumentError(function, "needs at least one parameter!");
  if (call.ArgCount() > 2) return ArgumentError(function, "only takes max two parameters!");
  if (!call.Arg(0).IsString()) return ArgumentError(function, "must take a string for the first parameter!");
  int32_t frame = -1;
  if (call.ArgCount() == 2) {
    // The type test rejects a fraction such as 1.5 stored as a number, instead of letting a
    // conversion decide; ToInt32 then has to succeed as well.
    if (!call.Arg(1).IsInteger() || !call.Arg(1).ToInt32(frame)) {
      return ArgumentError(function, "must take an integer for the second parameter!");
    }
    // Clamped only when the script gave a frame. This keeps -1 free to mean "no frame given": an
    // explicit -3 reaches the host as 0, a call with the id alone as -1.
    if (frame < 0) frame = 0;
  }
  return QueryResult(call, query, YScriptValueToText(call.GetContext(), call.Arg(0)), frame);
}

// A function that takes exactly one unique id.
bool OneIdQuery(YScriptCall& call, uint32_t query, const char* function) {
  if (call.ArgCount() != 1 || !call.Arg(0).IsString()) return ArgumentError(function, "needs one string parameter!");
  // The minimum, maximum and average queries have no frame argument, so a constant 0 fills that
  // place in the host call.
  return QueryResult(call, query, YScriptValueToText(call.GetContext(), call.Arg(0)), 0);
}

bool ConsolePrint(YScriptCall& call) {
  // The console print supplies an error text for a call without arguments; the trace and debug
  // prints pass null in its place.
  return ObdiiScriptPrint(call, OBDII_SCRIPT_CONSOLE,
                          "Script Output: ", "Script Error: Obdii.ConsolePrint() needs at least one parameter!");
}
bool TracePrint(YScriptCall& call) { return ObdiiScriptPrint(call, OBDII_SCRIPT_TRACE, "Script Output: ", nullptr); }
bool DebugPrint(YScriptCall& call) { return ObdiiScriptPrint(call, OBDII_SCRIPT_DEBUG, "Script Output: ", nullptr); }
// Succeeds without any effect and leaves the result alone, so a script may keep the call in place.
bool BreakPoint(YScriptCall&) { return true; }

bool GetCurrentTime(YScriptCall& call) {
  if (call.ArgCount() != 0) return ArgumentError("GetCurrentTime", "does not take any parameters!");
  ObdiiContext* engine = Globals(call).GetEngineContext();
  const ObdiiScanMode* scanMode = engine ? engine->GetScanMode() : nullptr;
  // Milliseconds since the scan mode's start time: a start at 1000000 and a clock at 1002500 give
  // 2500. Without an engine or a scan mode the script gets 0, not an error. An int32_t holds such
  // a difference for about 24 days.
  call.Result().SetInteger(scanMode ? static_cast<int32_t>(YTimeGetLocalMs() - scanMode->GetStartTime()) : 0);
  return true;
}

bool GetPidValueEnglish(YScriptCall& call) { return FrameQuery(call, QUERY_ENGLISH, "GetPidValueEnglish"); }
bool GetPidValueMetric(YScriptCall& call) { return FrameQuery(call, QUERY_METRIC, "GetPidValueMetric"); }
bool GetPidTimeStamp(YScriptCall& call) { return FrameQuery(call, QUERY_TIME_STAMP, "GetPidTimeStamp"); }
bool GetPidMinValueEnglish(YScriptCall& call) { return OneIdQuery(call, QUERY_MIN_ENGLISH, "GetPidMinValueEnglish"); }
bool GetPidMinValueMetric(YScriptCall& call) { return OneIdQuery(call, QUERY_MIN_METRIC, "GetPidMinValueMetric"); }
bool GetPidMaxValueEnglish(YScriptCall& call) { return OneIdQuery(call, QUERY_MAX_ENGLISH, "GetPidMaxValueEnglish"); }
bool GetPidMaxValueMetric(YScriptCall& call) { return OneIdQuery(call, QUERY_MAX_METRIC, "GetPidMaxValueMetric"); }
bool GetPidAverageValueEnglish(YScriptCall& call) {
  return OneIdQuery(call, QUERY_AVERAGE_ENGLISH, "GetPidAverageValueEnglish");
}
bool GetPidAverageValueMetric(YScriptCall& call) {
  return OneIdQuery(call, QUERY_AVERAGE_METRIC, "GetPidAverageValueMetric");
}

bool AddRequiredPid(YScriptCall& call) {
  if (call.ArgCount() != 1 || !call.Arg(0).IsString()) {
    return ObdiiScriptError("Script Error: Obdii.AddRequiredPid() needs one string parameter!");
  }
  ObdiiPidScript* pid = Globals(call).GetCurrentPid();
  // Fails the call without an error text of its own, as there is no PID to record the requirement
  // on. The other functions that need the current PID do the same.
  if (!pid) return false;
  pid->AddRequiredPid(YScriptValueToText(call.GetContext(), call.Arg(0)));
  return true;
}

// Property ids that tie the rows of kObdiiProperties to the cases in ObdiiGet; a new property
// needs an entry in all three places.
enum { OBDII_SCRIPT_API_VERSION = 1, OBDII_CURRENT_FRAME = 2 };

bool ObdiiGet(YScriptContext& context, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiUserScriptGlobals& globals = Globals(owner);
  switch (id) {
    case OBDII_SCRIPT_API_VERSION:
      value.SetInteger(3);
      return true;
    case OBDII_CURRENT_FRAME: {
      bool converted;
      if (AskHost(context, globals, QUERY_CURRENT_FRAME, "", 0, value, converted)) return converted;
      // Stricter than the PID-value functions: outside a test, a frame the host cannot supply
      // makes the property read fail, where those functions return null.
      if (!IsTesting(globals)) return false;
      value.SetInteger(0);
      return true;
    }
  }
  return ObdiiScriptInvalidProperty("Obdii", id);
}

// Accepts no id, so a write that arrives here ends in the invalid-property error.
bool ObdiiSet(YScriptContext&, YScriptObject&, int32_t id, YScriptValue&) {
  return ObdiiScriptInvalidProperty("Obdii", id);
}

bool PidValueGet(YScriptContext& context, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiPidScript* pid = Globals(owner).GetCurrentPid();
  // The null test comes first because the PID is passed on by reference.
  return pid && ObdiiScriptReadPidValue(context, *pid, id, value);
}

bool PidValueSet(YScriptContext& context, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiUserScriptGlobals& globals = Globals(owner);
  ObdiiPidScript* pid = globals.GetCurrentPid();
  YString refusal;
  if (!pid) return false;
  if (!ObdiiScriptWritePidValue(context, *pid, id, value, refusal)) {
    // The reason is kept in the globals because the false returned to the script engine carries no
    // text.
    globals.SetRefusal(refusal);
    return false;
  }
  // Marked only after the write was accepted, so a refused value does not count as set. The two
  // units are tracked apart: writing the English value leaves the metric flag as it was.
  if (id == OBDII_PIDVALUE_ENGLISH) globals.SetEnglishSet();
  if (id == OBDII_PIDVALUE_METRIC) globals.SetMetricSet();
  return true;
}

bool GetDataValue(YScriptCall& call) {
  if (call.ArgCount() != 1 || !call.Arg(0).IsString()) {
    return ObdiiScriptError("Script Error: Obdii.PidState.GetDataValue() requires exactly one string parameter!");
  }
  ObdiiPidScript* pid = Globals(call).GetCurrentPid();
  if (!pid) return false;
  const YString name = YScriptValueToText(call.GetContext(), call.Arg(0));
  YScriptValue result = call.Result();
  double number;
  uint32_t integer;
  YString text;
  // The getters are tried in the order number, unsigned integer, text, and the first success
  // decides the type the script sees. A name that none of them finds gives null, not an error.
  if (pid->GetDataValueFloat64(name, number) == OBDII_STATUS_SUCCESS) {
    result.SetNumber(number);
  } else if (pid->GetDataValueUint32(name, integer) == OBDII_STATUS_SUCCESS) {
    // A value above 2147483647 would turn negative in an int32_t, so it goes through the helper
    // for unsigned values.
    ObdiiScriptSetUnsigned(result, integer);
  } else if (pid->GetDataValueString(name, text) == OBDII_STATUS_SUCCESS) {
    return YScriptTextToString(call.GetContext(), text, result);
  } else {
    result.SetNull();
  }
  return true;
}

bool SetDataValue(YScriptCall& call) {
  if (call.ArgCount() != 2) {
    return ObdiiScriptError("Script Error: Obdii.PidState.SetDataValue() requires exactly two parameters!");
  }
  if (!call.Arg(0).IsString()) {
    return ObdiiScriptError("Script Error: Obdii.PidState.SetDataValue() must take a string for the first parameter!");
  }
  const YScriptValue value = call.Arg(1);
  // Other types, such as booleans and objects, are refused here before the PID is touched.
  if (!value.IsString() && !value.IsNumber()) {
    return ObdiiScriptError(
        "Script Error: Obdii.PidState.SetDataValue() must take a string or a number for the second parameter!");
  }
  ObdiiUserScriptGlobals& globals = Globals(call);
  ObdiiPidScript* pid = globals.GetCurrentPid();
  if (!pid) return false;
  const YString name = YScriptValueToText(call.GetContext(), call.Arg(0));
  int32_t integer;
  double number;
  bool stored = true;
  // The script type picks the storage: "5" is kept as text, 5 as an unsigned integer, and -5 and
  // 2.5 as floating-point numbers. The integer test has to stand before the general number test,
  // or 5 would be stored as floating point too.
  if (value.IsString()) {
    stored = pid->SetDataValueString(name, YScriptValueToText(call.GetContext(), value));
  } else if (value.IsInteger() && value.ToInt32(integer) && integer >= 0) {
    stored = pid->SetDataValueUint32(name, static_cast<uint32_t>(integer));
  } else if (value.ToNumber(number)) {
    // Negative integers too: as unsigned integers they would read back as
    // large positive numbers.
    stored = pid->SetDataValueFloat64(name, number);
  }
  if (stored) return true;
  // The run fails with the reason as its error, as a refused value does.
  const YString refusal = YString::FromFormat(
      "Script Error: Obdii.PidState.SetDataValue() cannot keep more than %llu bytes of data values for PID %s!",
      static_cast<unsigned long long>(ObdiiPidScript::kDataValueBytes), pid->GetUniqueId().c_str());
  // The text is both kept for whoever reads the outcome of the run and reported at once as a
  // script error.
  globals.SetRefusal(refusal);
  return ObdiiScriptError(refusal.c_str());
}

bool IsDataValueSet(YScriptCall& call) {
  if (call.ArgCount() != 1 || !call.Arg(0).IsString()) {
    return ObdiiScriptError("Script Error: Obdii.PidState.IsDataValueSet() requires exactly one string parameter!");
  }
  ObdiiPidScript* pid = Globals(call).GetCurrentPid();
  if (!pid) return false;
  // The answer is a boolean even for an unknown name; the call itself fails only on a wrong
  // argument or when there is no current PID.
  call.Result().SetBoolean(pid->IsDataValueSet(YScriptValueToText(call.GetContext(), call.Arg(0))));
  return true;
}

// Serves as both getter and setter. PidState offers functions but no properties, so there is no id
// it could accept.
bool PidStateAccess(YScriptContext&, YScriptObject&, int32_t id, YScriptValue&) {
  return ObdiiScriptInvalidProperty("PidState", id);
}

// The names are what scripts write after "Obdii.", so renaming one breaks existing scripts. The
// row of nulls marks the end, since no count goes with the table; new rows belong above it.
const YScriptFunctionSpec kObdiiFunctions[] = {{"ConsolePrint", ConsolePrint, 1},
                                               {"TracePrint", TracePrint, 1},
                                               {"DebugPrint", DebugPrint, 1},
                                               {"BreakPoint", BreakPoint, 0},
                                               {"GetCurrentTime", GetCurrentTime, 1},
                                               {"GetPidValueEnglish", GetPidValueEnglish, 1},
                                               {"GetPidValueMetric", GetPidValueMetric, 1},
                                               {"GetPidMinValueEnglish", GetPidMinValueEnglish, 1},
                                               {"GetPidMinValueMetric", GetPidMinValueMetric, 1},
                                               {"GetPidMaxValueEnglish", GetPidMaxValueEnglish, 1},
                                               {"GetPidMaxValueMetric", GetPidMaxValueMetric, 1},
                                               {"GetPidAverageValueEnglish", GetPidAverageValueEnglish, 1},
                                               {"GetPidAverageValueMetric", GetPidAverageValueMetric, 1},
                                               {"GetPidTimeStamp", GetPidTimeStamp, 1},
                                               {"AddRequiredPid", AddRequiredPid, 1},
                                               {nullptr, nullptr, 0}};
const YScriptPropertySpec kObdiiProperties[] = {{"ScriptApiVersion", OBDII_SCRIPT_API_VERSION, true},
                                                {"CurrentFrame", OBDII_CURRENT_FRAME, false},
                                                {nullptr, 0, false}};
const YScriptFunctionSpec kPidStateFunctions[] = {{"GetDataValue", GetDataValue, 1},
                                                  {"SetDataValue", SetDataValue, 2},
                                                  {"IsDataValueSet", IsDataValueSet, 1},
                                                  {nullptr, nullptr, 0}};

// The children are separate specs with their own getters and setters, but their callbacks still
// resolve the owner to the same globals object and so to the same current PID.
const YScriptClassSpec kPidValue = {"PidValue", nullptr, kObdiiPidValueProperties, nullptr, PidValueGet, PidValueSet,
                                    nullptr,    nullptr};
const YScriptClassSpec kPidState = {"PidState",     kPidStateFunctions, nullptr, nullptr,
                                    PidStateAccess, PidStateAccess,     nullptr, nullptr};
const YScriptClassSpec* const kObdiiChildren[] = {&kPidValue, &kPidState, nullptr};
// Refers to the tables and children by address. They are constants at namespace scope, so the
// pointers remain valid for as long as scripts run.
const YScriptClassSpec kObdii = {"Obdii",  kObdiiFunctions, kObdiiProperties, nullptr,
                                 ObdiiGet, ObdiiSet,        kObdiiChildren,   nullptr};

}  // namespace

bool ObdiiUserScriptGlobals::DefineObjects(YScriptContext& context) { return DefineObject(context, kObdii); }

// Call this before each run, even for the same PID: otherwise the set flags or the refusal of the
// previous run would be taken for results of the new one.
void ObdiiUserScriptGlobals::SetCurrentPid(ObdiiPidScript* pid) {
  currentPid_ = pid;
  englishSet_ = false;
  metricSet_ = false;
  refusal_.Clear();
}

// The context may be null: the functions that use it test for that and act as if the host had no
// answer or no scan were running.
ObdiiUserScriptSet::ObdiiUserScriptSet(ObdiiContext* context) : globals_(context) {}

ObdiiUserScriptSet::~ObdiiUserScriptSet() = default;

bool ObdiiUserScriptSet::Create() {
  // The order is fixed, as the context is created on the runtime and the global object in the
  // context. The first failure skips the remaining steps and returns false, upon which the factory
  // discards the set.
  return runtime_.Create(kRuntimeBytes) && context_.Create(&runtime_, kStackChunkBytes) &&
         globals_.CreateGlobal(context_, true, true);
}
