/*
 * Lets scripts read and write a PID's English, Metric and TimeStamp properties, print text and
 * report errors. Failures go through ObdiiScriptError, which returns false so that callers can
 * return its result directly. It prints the message, or stores it if an ObdiiScriptErrorHold is
 * active on the thread. A write that refuses a value also hands the message back in refusal, so
 * the caller has the reason even when nothing was printed.
 */
#include "engine/internal/ObdiiScriptObjects.h"

#include <cmath>

#include "engine/ObdiiPid.h"
#include "engine/ObdiiTrace.h"

// The ids are those the read and write switches below handle, so a new property needs a case in
// both. The entry with a null name ends the table.
const YScriptPropertySpec kObdiiPidValueProperties[] = {{"English", OBDII_PIDVALUE_ENGLISH, false},
                                                        {"Metric", OBDII_PIDVALUE_METRIC, false},
                                                        {"TimeStamp", OBDII_PIDVALUE_TIMESTAMP, false},
                                                        {nullptr, 0, false}};

namespace {

// The innermost hold of this thread, or null. Being thread-local, a hold does not catch errors
// that scripts raise on other threads.
thread_local ObdiiScriptErrorHold* t_hold = nullptr;

}  // namespace

// Holds form a stack linked through outer_, so they must be destroyed in reverse order and on the
// thread that made them.
ObdiiScriptErrorHold::ObdiiScriptErrorHold() : outer_(t_hold) { t_hold = this; }

ObdiiScriptErrorHold::~ObdiiScriptErrorHold() { t_hold = outer_; }

// Reads the innermost hold only; the text is empty when there is no hold or it has caught nothing.
YString ObdiiScriptErrorHold::FirstOnThisThread() { return t_hold ? t_hold->first_ : YString(); }

bool ObdiiScriptInvalidProperty(const char* object, int32_t id) {
  return ObdiiScriptError(YString::FromFormat("ERROR: (%s) Invalid property id: %d", object, id).c_str());
}

bool ObdiiScriptError(const char* message) {
  if (t_hold) {
    // Only the first error is kept: after A and then B, first_ is still A. The separate flag makes
    // an empty message count as the first too.
    if (!t_hold->held_) t_hold->first_ = message;
    t_hold->held_ = true;
    return false;
  }
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s", message);
  return false;
}

uint32_t ObdiiScriptTimeStamp(double number) {
  // The limit lies just below the int64_t maximum of about 9.22e18; converting a double outside
  // that range, or a NaN, is undefined behaviour.
  if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) return 0;
  // Drops the fraction, then wraps modulo 2^32: 1.9 gives 1, 4294967301 gives 5 and -1 gives
  // 4294967295.
  return static_cast<uint32_t>(static_cast<int64_t>(number));
}

void ObdiiScriptSetUnsigned(YScriptValue& value, uint32_t number) {
  // 2147483647 still fits a signed integer. 3000000000 would turn negative, so it goes out as a
  // double, which holds every uint32_t exactly.
  if (number <= static_cast<uint32_t>(INT32_MAX)) {
    value.SetInteger(static_cast<int32_t>(number));
  } else {
    value.SetNumber(number);
  }
}

bool ObdiiScriptPrint(YScriptCall& call, ObdiiScriptPrintChannel channel, const char* prefix,
                      const char* noArgumentsMessage) {
  // A call without arguments always fails; a null message only makes it fail silently.
  if (call.ArgCount() == 0) return noArgumentsMessage ? ObdiiScriptError(noArgumentsMessage) : false;
  YString text;
  // The texts are joined with no separator, so "a" and "b" print as "ab".
  for (uint32_t i = 0; i < call.ArgCount(); ++i) text.Append(YScriptValueToText(call.GetContext(), call.Arg(i)));
  switch (channel) {
    case OBDII_SCRIPT_CONSOLE:
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s%s", prefix, text.c_str());
      break;
    case OBDII_SCRIPT_TRACE:
      ObdiiTracePrint("%s%s", prefix, text.c_str());
      break;
    case OBDII_SCRIPT_DEBUG:
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "%s%s", prefix, text.c_str());
      break;
  }
  return true;
}

bool ObdiiScriptReadPidValue(YScriptContext& context, const ObdiiPid& pid, int32_t id, YScriptValue& value) {
  const PidValue& v = pid.GetPidValue();
  // One type serves both units: once a script assigns a text to English, Metric is read as text
  // too.
  const bool text = v.valueType == PID_VALUE_TYPE_TEXT;
  switch (id) {
    case OBDII_PIDVALUE_ENGLISH:
      if (text) return YScriptTextToString(context, v.englishText, value);
      value.SetNumber(v.englishValue);
      return true;
    case OBDII_PIDVALUE_METRIC:
      if (text) return YScriptTextToString(context, v.metricText, value);
      value.SetNumber(v.metricValue);
      return true;
    case OBDII_PIDVALUE_TIMESTAMP:
      ObdiiScriptSetUnsigned(value, v.timeStamp);
      return true;
  }
  return ObdiiScriptInvalidProperty("PidValue", id);
}

namespace {

const char* KindOf(const YScriptValue& value) {
  if (value.IsUndefined()) return "undefined";
  if (value.IsNull()) return "null";
  if (value.IsBoolean()) return "a boolean";
  return "an object or a function";
}

// A log or a host takes the value as a measurement: NaN and the infinities
// would pass through every statistic and display as nonsense.
bool AssignUnit(YScriptContext& context, ObdiiPid& pid, int32_t id, const char* unit, const YScriptValue& value,
                YString& refusal) {
  // Tested before the number conversion, so the string "12" is stored as text and not as 12. The
  // unit's number is zeroed so that no earlier measurement stays beside the text.
  if (value.IsString()) {
    PidValue& v = pid.GetPidValue();
    v.valueType = PID_VALUE_TYPE_TEXT;
    (id == OBDII_PIDVALUE_ENGLISH ? v.englishValue : v.metricValue) = 0;
    (id == OBDII_PIDVALUE_ENGLISH ? v.englishText : v.metricText) = YScriptValueToText(context, value);
    return true;
  }
  double n;
  // Both refusals below return before anything is stored, so the unit keeps its former number,
  // text and type.
  if (!value.ToNumber(n)) {
    refusal = YString::FromFormat("PID %s: PidValue.%s must be a number or a text, not %s.", pid.GetUniqueId().c_str(),
                                  unit, KindOf(value));
    return ObdiiScriptError(refusal.c_str());
  }
  if (!std::isfinite(n)) {
    refusal = YString::FromFormat("PID %s: PidValue.%s must be a finite number, not %g.", pid.GetUniqueId().c_str(),
                                  unit, n);
    return ObdiiScriptError(refusal.c_str());
  }
  ObdiiScriptSetPidNumber(pid, id, n);
  return true;
}

}  // namespace

// Does not test the number itself: AssignUnit has already refused NaN and infinities, and other
// callers must do the same. The other unit's number and text stay as they are, though the shared
// type now says number.
void ObdiiScriptSetPidNumber(ObdiiPid& pid, int32_t id, double number) {
  PidValue& v = pid.GetPidValue();
  v.uniqueId = pid.GetUniqueId();
  v.valueType = PID_VALUE_TYPE_NUMBER;
  (id == OBDII_PIDVALUE_ENGLISH ? v.englishValue : v.metricValue) = number;
  (id == OBDII_PIDVALUE_ENGLISH ? v.englishText : v.metricText).Clear();
}

// An unknown id returns false without touching refusal, so success must be judged by the result
// and not by an empty refusal.
bool ObdiiScriptWritePidValue(YScriptContext& context, ObdiiPid& pid, int32_t id, const YScriptValue& value,
                              YString& refusal) {
  PidValue& v = pid.GetPidValue();
  switch (id) {
    case OBDII_PIDVALUE_ENGLISH:
      v.uniqueId = pid.GetUniqueId();
      return AssignUnit(context, pid, id, "English", value, refusal);
    case OBDII_PIDVALUE_METRIC:
      v.uniqueId = pid.GetUniqueId();
      return AssignUnit(context, pid, id, "Metric", value, refusal);
    case OBDII_PIDVALUE_TIMESTAMP: {
      double n;
      if (!value.ToNumber(n)) {
        refusal = YString::FromFormat("PID %s: PidValue.TimeStamp must be a number, not %s.",
                                      pid.GetUniqueId().c_str(), KindOf(value));
        return ObdiiScriptError(refusal.c_str());
      }
      v.uniqueId = pid.GetUniqueId();
      // Unlike the two units, a NaN or infinite time stamp is not refused but stored as 0.
      v.timeStamp = ObdiiScriptTimeStamp(n);
      return true;
    }
  }
  return ObdiiScriptInvalidProperty("PidValue", id);
}
