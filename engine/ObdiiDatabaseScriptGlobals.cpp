#include "engine/ObdiiDatabaseScriptGlobals.h"

#include <cstdint>

#include "engine/ObdiiPid.h"
#include "engine/ObdiiTrace.h"

namespace {

ObdiiDatabaseScriptGlobals& Globals(YScriptObject& owner) { return static_cast<ObdiiDatabaseScriptGlobals&>(owner); }

// The run's PID; every object acts on it. A script run without one fails.
ObdiiPid* CurrentPid(YScriptObject& owner) { return Globals(owner).GetCurrentPid(); }

bool InvalidProperty(const char* object, int32_t id) {
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: (%s) Invalid property id: %d", object, id);
  return false;
}

// An unsigned number as the engine's integer when it fits, else as a number.
void SetUnsigned(YScriptValue& value, uint32_t number) {
  if (number <= static_cast<uint32_t>(INT32_MAX)) {
    value.SetInteger(static_cast<int32_t>(number));
  } else {
    value.SetNumber(number);
  }
}

bool ScriptError(const char* message) {
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s", message);
  return false;
}

enum { OBDII_SCRIPT_STATUS = 1 };

bool ObdiiGet(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiPid* pid = CurrentPid(owner);
  if (id != OBDII_SCRIPT_STATUS) return InvalidProperty("Obdii", id);
  value.SetInteger(pid ? pid->GetScriptStatus() : OBDII_SCRIPT_STATUS_ERROR);
  return true;
}

bool ObdiiSet(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiPid* pid = CurrentPid(owner);
  int32_t status;
  if (id != OBDII_SCRIPT_STATUS) return InvalidProperty("Obdii", id);
  if (!pid || !value.ToInt32(status)) return false;
  pid->SetScriptStatus(status);
  return true;
}

enum { PIDVALUE_ENGLISH = 1, PIDVALUE_METRIC = 2, PIDVALUE_TIMESTAMP = 3 };

bool PidValueGet(YScriptContext& context, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiPid* pid = CurrentPid(owner);
  if (!pid) return false;
  const PidValue& v = pid->GetPidValue();
  const bool text = v.valueType == PID_VALUE_TYPE_TEXT;
  switch (id) {
    case PIDVALUE_ENGLISH:
      if (text) return YScriptTextToString(context, v.englishText, value);
      value.SetNumber(v.englishValue);
      return true;
    case PIDVALUE_METRIC:
      if (text) return YScriptTextToString(context, v.metricText, value);
      value.SetNumber(v.metricValue);
      return true;
    case PIDVALUE_TIMESTAMP:
      SetUnsigned(value, v.timeStamp);
      return true;
  }
  return InvalidProperty("PidValue", id);
}

// A string makes the value a text, a number a number; the value type is
// shared by both units, so the later assignment decides it.
bool AssignUnit(YScriptContext& context, const YScriptValue& value, PidValue& v, double& number, YString& text) {
  if (value.IsString()) {
    v.valueType = PID_VALUE_TYPE_TEXT;
    number = 0;
    text = YScriptValueToText(context, value);
    return true;
  }
  double n;
  if (!value.ToNumber(n)) return false;
  v.valueType = PID_VALUE_TYPE_NUMBER;
  number = n;
  text.Clear();
  return true;
}

bool PidValueSet(YScriptContext& context, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiPid* pid = CurrentPid(owner);
  if (!pid) return false;
  PidValue& v = pid->GetPidValue();
  switch (id) {
    case PIDVALUE_ENGLISH:
      v.uniqueId = pid->GetUniqueId();
      return AssignUnit(context, value, v, v.englishValue, v.englishText);
    case PIDVALUE_METRIC:
      v.uniqueId = pid->GetUniqueId();
      return AssignUnit(context, value, v, v.metricValue, v.metricText);
    case PIDVALUE_TIMESTAMP: {
      double n;
      if (!value.ToNumber(n)) return false;
      v.uniqueId = pid->GetUniqueId();
      v.timeStamp = static_cast<uint32_t>(static_cast<int64_t>(n));
      return true;
    }
  }
  return InvalidProperty("PidValue", id);
}

// RawValue functions take no arguments, except GetByte.
bool NoArguments(YScriptCall& call, const char* message) { return call.ArgCount() == 0 || ScriptError(message); }

ObdiiRawValue& Snapshot(YScriptCall& call) { return Globals(call.GetOwner()).GetRawValueSnapshot(); }

bool RawGetByteCount(YScriptCall& call) {
  if (!NoArguments(call, "Script Error: Obdii.RawValue.GetByteCount() doesn't take any function parameters!")) {
    return false;
  }
  call.Result().SetInteger(Snapshot(call).GetByteCount());
  return true;
}

bool RawGetBitLength(YScriptCall& call) {
  if (!NoArguments(call, "Script Error: Obdii.RawValue.GetBitLength() doesn't take any function parameters!")) {
    return false;
  }
  call.Result().SetInteger(Snapshot(call).GetBitLength());
  return true;
}

bool RawGetByte(YScriptCall& call) {
  int32_t index;
  if (call.ArgCount() != 1 || !call.Arg(0).ToInt32(index)) {
    return ScriptError("Script Error: Obdii.RawValue.GetByte() only takes 1 function parameter!");
  }
  call.Result().SetInteger(index < 0 ? 0 : Snapshot(call).GetByte(static_cast<uint32_t>(index)));
  return true;
}

bool RawGetBytesAsUint32(YScriptCall& call) {
  if (!NoArguments(call, "Script Error: Obdii.RawValue.GetBytesAsUint32() doesn't take any function parameters!")) {
    return false;
  }
  YScriptValue result = call.Result();
  SetUnsigned(result, Snapshot(call).GetBytesAsUint32());
  return true;
}

bool RawGetBytesAsFloat64(YScriptCall& call) {
  if (!NoArguments(call, "Script Error: Obdii.RawValue.GetBytesAsFloat64() doesn't take any function parameters!")) {
    return false;
  }
  call.Result().SetNumber(Snapshot(call).GetBytesAsFloat64());
  return true;
}

bool RawGetBytesAsFloat64Signed(YScriptCall& call) {
  if (!NoArguments(call,
                   "Script Error: Obdii.RawValue.GetBytesAsFloat64Signed() doesn't take any function parameters!")) {
    return false;
  }
  call.Result().SetNumber(Snapshot(call).GetBytesAsFloat64Signed());
  return true;
}

enum { RAWVALUE_TIMESTAMP = 1 };

bool RawValueGet(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  if (id != RAWVALUE_TIMESTAMP) return InvalidProperty("RawValue", id);
  SetUnsigned(value, Globals(owner).GetRawValueSnapshot().GetTimeStamp());
  return true;
}

bool RawValueSet(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  double n;
  if (id != RAWVALUE_TIMESTAMP) return InvalidProperty("RawValue", id);
  if (!value.ToNumber(n)) return false;
  Globals(owner).GetRawValueSnapshot().SetTimeStamp(static_cast<uint32_t>(static_cast<int64_t>(n)));
  return true;
}

bool StatusAccess(YScriptContext&, YScriptObject&, int32_t id, YScriptValue&) { return InvalidProperty("Status", id); }

const YScriptPropertySpec kObdiiProperties[] = {{"ScriptStatus", OBDII_SCRIPT_STATUS, false}, {nullptr, 0, false}};
const YScriptPropertySpec kPidValueProperties[] = {{"English", PIDVALUE_ENGLISH, false},
                                                   {"Metric", PIDVALUE_METRIC, false},
                                                   {"TimeStamp", PIDVALUE_TIMESTAMP, false},
                                                   {nullptr, 0, false}};
const YScriptFunctionSpec kRawValueFunctions[] = {{"GetByteCount", RawGetByteCount, 0},
                                                  {"GetBitLength", RawGetBitLength, 0},
                                                  {"GetByte", RawGetByte, 1},
                                                  {"GetBytesAsUint32", RawGetBytesAsUint32, 0},
                                                  {"GetBytesAsFloat64", RawGetBytesAsFloat64, 0},
                                                  {"GetBytesAsFloat64Signed", RawGetBytesAsFloat64Signed, 0},
                                                  {nullptr, nullptr, 0}};
const YScriptPropertySpec kRawValueProperties[] = {{"TimeStamp", RAWVALUE_TIMESTAMP, false}, {nullptr, 0, false}};
const YScriptConstantSpec kStatusConstants[] = {{"Success", 0}, {"Error", OBDII_SCRIPT_STATUS_ERROR}, {nullptr, 0}};

const YScriptClassSpec kPidValue = {"PidValue", nullptr, kPidValueProperties, nullptr, PidValueGet, PidValueSet, nullptr};
const YScriptClassSpec kRawValue = {"RawValue", kRawValueFunctions, kRawValueProperties, nullptr,
                                    RawValueGet, RawValueSet,       nullptr};
const YScriptClassSpec kStatus = {"Status", nullptr, nullptr, kStatusConstants, StatusAccess, StatusAccess, nullptr};
const YScriptClassSpec* const kObdiiChildren[] = {&kPidValue, &kRawValue, &kStatus, nullptr};
const YScriptClassSpec kObdii = {"Obdii", nullptr, kObdiiProperties, nullptr, ObdiiGet, ObdiiSet, kObdiiChildren};

}  // namespace

bool ObdiiDatabaseScriptGlobals::DefineObjects(YScriptContext& context) { return DefineObject(context, kObdii); }

void ObdiiDatabaseScriptGlobals::SetCurrentPid(ObdiiPid* pid) {
  currentPid_ = pid;
  if (pid) rawValue_ = pid->GetRawValue();
}

ObdiiDatabaseScriptSet::ObdiiDatabaseScriptSet() = default;

ObdiiDatabaseScriptSet::~ObdiiDatabaseScriptSet() = default;

bool ObdiiDatabaseScriptSet::Create() {
  return runtime_.Create(kRuntimeBytes) && context_.Create(&runtime_, kStackChunkBytes) &&
         globals_.CreateGlobal(context_, true, true);
}
