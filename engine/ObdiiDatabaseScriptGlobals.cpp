/*
 * Gives the scripts of database PIDs their native side: callbacks first, then the spec tables that
 * bind them to script names, and last the setup of the runtime, context and globals. The engine
 * hands a callback its owner object, which is cast back to the globals to reach the two things the
 * callbacks share, the current PID and a snapshot of its raw value. SetCurrentPid has to come
 * before a script runs, because it fills both. Returning false fails the script's call, whereas a
 * lookup that finds nothing still returns true and hands the script a false or fallback value.
 */
#include "engine/ObdiiDatabaseScriptGlobals.h"

#include <cmath>
#include <cstdint>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiPid.h"
#include "engine/ObdiiTrace.h"
#include "engine/ObdiiTroubleCode.h"
#include "engine/internal/ObdiiScriptObjects.h"

namespace {

// The cast is unchecked. It holds because these callbacks are registered only through kObdii,
// which ObdiiDatabaseScriptGlobals itself defines, so the owner has that type.
ObdiiDatabaseScriptGlobals& Globals(YScriptObject& owner) { return static_cast<ObdiiDatabaseScriptGlobals&>(owner); }

// The run's PID; every object acts on it. A script run without one fails.
ObdiiPid* CurrentPid(YScriptObject& owner) { return Globals(owner).GetCurrentPid(); }
// Null while no PID is set, so each caller tests the pointer before using it.
ObdiiPid* CurrentPid(YScriptCall& call) { return CurrentPid(call.GetOwner()); }

// The id that kObdiiProperties gives to ScriptStatus; the accessors below receive it back and
// refuse others.
enum { OBDII_SCRIPT_STATUS = 1 };

// Reading the status without a current PID yields the Error constant instead of failing the
// script, unlike ObdiiSet, which fails.
bool ObdiiGet(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiPid* pid = CurrentPid(owner);
  if (id != OBDII_SCRIPT_STATUS) return ObdiiScriptInvalidProperty("Obdii", id);
  value.SetInteger(pid ? pid->GetScriptStatus() : OBDII_SCRIPT_STATUS_ERROR);
  return true;
}

// Accepts what ToInt32 can convert and does not compare it with the Status constants, so a script
// may store other numbers as well.
bool ObdiiSet(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiPid* pid = CurrentPid(owner);
  int32_t status;
  if (id != OBDII_SCRIPT_STATUS) return ObdiiScriptInvalidProperty("Obdii", id);
  // The order matters: status is filled only when a PID exists and the conversion succeeded, so
  // the line below never reads it unset.
  if (!pid || !value.ToInt32(status)) return false;
  pid->SetScriptStatus(status);
  return true;
}

// The three print functions share one routine and differ only in the channel they name.
bool ConsolePrint(YScriptCall& call) { return ObdiiScriptPrint(call, OBDII_SCRIPT_CONSOLE, "", nullptr); }
bool TracePrint(YScriptCall& call) { return ObdiiScriptPrint(call, OBDII_SCRIPT_TRACE, "", nullptr); }
bool DebugPrint(YScriptCall& call) { return ObdiiScriptPrint(call, OBDII_SCRIPT_DEBUG, "", nullptr); }
// Does nothing and reports success, so a script that contains the call simply runs on.
bool BreakPoint(YScriptCall&) { return true; }

// An integer argument; false for other values (numbers with a fraction too).
bool IntegerArg(YScriptCall& call, uint32_t i, int32_t& value) {
  // The type is tested before the conversion. On a refusal value may be unset, so callers must
  // return without reading it.
  return call.Arg(i).IsInteger() && call.Arg(i).ToInt32(value);
}

bool DtcValueToString(YScriptCall& call) {
  int32_t code;
  if (call.ArgCount() != 1 || !IntegerArg(call, 0, code)) {
    return ObdiiScriptError("Script Error: Obdii.DtcValueToString() only takes one integer parameter!");
  }
  ObdiiTroubleCode troubleCode;
  // Only the low 16 bits count: 0x10133 gives the same text as 0x0133, and -1 is taken as 0xFFFF.
  troubleCode.SetCode(static_cast<uint16_t>(code));
  YScriptValue result = call.Result();
  return YScriptTextToString(call.GetContext(), troubleCode.GetText(), result);
}

// Looks up a PID in the context's list by the given text and fetches the raw value it holds for
// one ECU. The script gets true or false; the bytes themselves are then read through
// Obdii.RawValue.
bool GetValidEcuRawValue(YScriptCall& call) {
  int32_t ecu;
  if (call.ArgCount() != 2 || !call.Arg(0).IsString() || !IntegerArg(call, 1, ecu)) {
    return ObdiiScriptError(
        "Script Error: Obdii.GetValidEcuRawValue() takes two parameters, one string, and one integer!");
  }
  ObdiiPid* pid = CurrentPid(call);
  if (!pid) return false;
  ObdiiPid* other = pid->GetContext()->GetPidList().Find(YScriptValueToText(call.GetContext(), call.Arg(0)));
  ObdiiRawValue raw;
  const bool found = other && other->GetValidEcuRawValue(static_cast<uint32_t>(ecu), raw);
  // A hit replaces the shared snapshot, so Obdii.RawValue shows the other PID's bytes until the
  // next hit or the next SetCurrentPid with a PID. A miss leaves the snapshot as it was, which is
  // why the value is fetched into a local first.
  if (found) Globals(call.GetOwner()).GetRawValueSnapshot() = raw;
  call.Result().SetBoolean(found);
  return true;
}

// The pointer is borrowed from the current PID's context and must not be deleted or kept after the
// call. Null means that no PID is set.
const ObdiiSelectedVehicle* Vehicle(YScriptCall& call) {
  ObdiiPid* pid = CurrentPid(call);
  return pid ? &pid->GetContext()->GetSelectedVehicle() : nullptr;
}

bool GetVehicleVariableString(YScriptCall& call) {
  if (call.ArgCount() != 2 || !call.Arg(0).IsString() || !call.Arg(1).IsString()) {
    return ObdiiScriptError("Script Error: Obdii.Obdii_GetVehicleVariableString() takes two string parameters!");
  }
  const ObdiiSelectedVehicle* vehicle = Vehicle(call);
  if (!vehicle) return false;
  YString value;
  // A variable that cannot be read is no script error: the second argument becomes the result.
  if (!vehicle->GetVariableString(YScriptValueToText(call.GetContext(), call.Arg(0)), value)) {
    value = YScriptValueToText(call.GetContext(), call.Arg(1));
  }
  YScriptValue result = call.Result();
  return YScriptTextToString(call.GetContext(), value, result);
}

bool GetVehicleVariableUint32(YScriptCall& call) {
  int32_t fallback;
  if (call.ArgCount() != 2 || !call.Arg(0).IsString() || !IntegerArg(call, 1, fallback)) {
    return ObdiiScriptError(
        "Script Error: Obdii.Obdii_GetVehicleVariableUint32() takes two parameters, the first must be a string, and "
        "the second must be an integer!");
  }
  const ObdiiSelectedVehicle* vehicle = Vehicle(call);
  if (!vehicle) return false;
  uint32_t value;
  YScriptValue result = call.Result();
  // The two branches differ on purpose: a variable is stored as unsigned, while the fallback keeps
  // its sign, so a script that passes -1 gets -1 back when the variable is missing.
  if (vehicle->GetVariableUint32(YScriptValueToText(call.GetContext(), call.Arg(0)), value)) {
    ObdiiScriptSetUnsigned(result, value);
  } else {
    result.SetInteger(fallback);
  }
  return true;
}

bool GetVehicleVariableFloat64(YScriptCall& call) {
  double value;
  // ToNumber puts the fallback into value straight away, so value already holds the answer for a
  // missing variable.
  if (call.ArgCount() != 2 || !call.Arg(0).IsString() || !call.Arg(1).ToNumber(value)) {
    return ObdiiScriptError(
        "Script Error: Obdii.Obdii_GetVehicleVariableFloat64() takes two parameters, the first must be a string, and "
        "the second must be a double!");
  }
  const ObdiiSelectedVehicle* vehicle = Vehicle(call);
  if (!vehicle) return false;
  double variable;
  // The variable is read into its own local, so a failed read cannot disturb the fallback held in
  // value.
  if (vehicle->GetVariableFloat64(YScriptValueToText(call.GetContext(), call.Arg(0)), variable)) value = variable;
  call.Result().SetNumber(value);
  return true;
}

bool PidValueGet(YScriptContext& context, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiPid* pid = CurrentPid(owner);
  return pid && ObdiiScriptReadPidValue(context, *pid, id, value);
}

// Passes the PID itself to the shared helper, so what a script assigns to Obdii.PidValue goes to
// the PID and not to the snapshot kept for Obdii.RawValue.
bool PidValueSet(YScriptContext& context, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ObdiiPid* pid = CurrentPid(owner);
  YString refusal;
  return pid && ObdiiScriptWritePidValue(context, *pid, id, value, refusal);
}

// RawValue functions take no arguments, except GetByte.
bool NoArguments(YScriptCall& call, const char* message) { return call.ArgCount() == 0 || ObdiiScriptError(message); }

// A reference to the one snapshot held by the globals. The RawValue functions below need no
// current PID because they work on this alone.
ObdiiRawValue& Snapshot(YScriptCall& call) { return Globals(call.GetOwner()).GetRawValueSnapshot(); }

bool RawGetByteCount(YScriptCall& call) {
  // NoArguments passes on the result of ObdiiScriptError, so the message has already been reported
  // when this returns false.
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
  // Uses ToInt32 without the integer test of IntegerArg, so the argument only has to be
  // convertible.
  if (call.ArgCount() != 1 || !call.Arg(0).ToInt32(index)) {
    return ObdiiScriptError("Script Error: Obdii.RawValue.GetByte() only takes 1 function parameter!");
  }
  // A negative index yields 0 here, because the cast would otherwise turn -1 into index
  // 4294967295.
  call.Result().SetInteger(index < 0 ? 0 : Snapshot(call).GetByte(static_cast<uint32_t>(index)));
  return true;
}

bool RawGetBytesAsUint32(YScriptCall& call) {
  if (!NoArguments(call, "Script Error: Obdii.RawValue.GetBytesAsUint32() doesn't take any function parameters!")) {
    return false;
  }
  YScriptValue result = call.Result();
  // Stored through the unsigned setter, since a value such as 0x80000000 does not fit a signed
  // 32-bit integer.
  ObdiiScriptSetUnsigned(result, Snapshot(call).GetBytesAsUint32());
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

// Reads the snapshot as a fixed-point number: the first argument is the count of binary places,
// the second chooses the signed or the unsigned reading of the bytes. Each argument has its own
// error message, so the checks run one after the other.
bool RawGetFordBPPAsFloat64(YScriptCall& call) {
  if (call.ArgCount() != 2) {
    return ObdiiScriptError(
        "Script Error: Obdii.RawValue.RawValue_GetFordBPPAsFloat64() requires two function parameters!");
  }
  int32_t point;
  if (!IntegerArg(call, 0, point)) {
    return ObdiiScriptError(
        "Script Error: Obdii.RawValue.RawValue_GetFordBPPAsFloat64() requires the first function parameter to be an "
        "integer!");
  }
  if (!call.Arg(1).IsBoolean()) {
    return ObdiiScriptError(
        "Script Error: Obdii.RawValue.RawValue_GetFordBPPAsFloat64() requires the second function parameter to be a "
        "boolean!");
  }
  const ObdiiRawValue& raw = Snapshot(call);
  const double value = call.Arg(1).ToBoolean() ? raw.GetBytesAsFloat64Signed() : raw.GetBytesAsFloat64();
  // Divides by two to the power of point: 384 with point 8 gives 1.5. A negative point multiplies,
  // so 3 with point -2 gives 12.
  call.Result().SetNumber(std::ldexp(value, -point));
  return true;
}

// ThisPid's four built-in steps: the status of the PID's own step.
bool RunDefaultStep(YScriptCall& call, ObdiiStatus (ObdiiPid::*step)(), const char* message) {
  if (call.ArgCount() != 0) return ObdiiScriptError(message);
  ObdiiPid* pid = CurrentPid(call);
  if (!pid) return false;
  // The step's status becomes the script's return value. A step that fails therefore does not fail
  // the call; the script has to look at the number.
  call.Result().SetInteger(static_cast<int32_t>((pid->*step)()));
  return true;
}

// This wrapper and the three after it differ only in the member function and the error text they
// pass on.
bool ThisPidDefaultPreScan(YScriptCall& call) {
  return RunDefaultStep(call, &ObdiiPid::DefaultPreScan,
                        "Script Error: Obdii.ThisPid.DefaultPreScan() doesn't take any parameters!");
}
bool ThisPidDefaultPostScan(YScriptCall& call) {
  return RunDefaultStep(call, &ObdiiPid::DefaultPostScan,
                        "Script Error: Obdii.ThisPid.DefaultPostScan() doesn't take any parameters!");
}
bool ThisPidDefaultPrimaryValidate(YScriptCall& call) {
  return RunDefaultStep(call, &ObdiiPid::DefaultPrimaryValidate,
                        "Script Error: Obdii.ThisPid.DefaultPrimaryValidate() doesn't take any parameters!");
}
bool ThisPidDefaultScaleValue(YScriptCall& call) {
  return RunDefaultStep(call, &ObdiiPid::DefaultScaleValue,
                        "Script Error: Obdii.ThisPid.DefaultScaleValue() doesn't take any parameters!");
}

// The number passes through int64_t because converting a negative double directly to an unsigned
// type is undefined. So 2.9 becomes 2 and -1.0 becomes 0xFFFFFFFF, the same key that NaN and
// out-of-range numbers receive.
bool ThisPidLookupEnumString(YScriptCall& call) {
  double number;
  if (call.ArgCount() != 1 || !call.Arg(0).ToNumber(number)) {
    return ObdiiScriptError("Script Error: Obdii.ThisPid.LookupEnumString() only takes one numeric parameter!");
  }
  ObdiiPid* pid = CurrentPid(call);
  if (!pid) return false;
  // Cut to an integer; NaN and values beyond 32 bits have no enumerated text.
  const uint32_t value = std::isfinite(number) && number > -4294967296.0 && number < 4294967296.0
                             ? static_cast<uint32_t>(static_cast<int64_t>(number))
                             : 0xFFFFFFFFu;
  YScriptValue result = call.Result();
  return YScriptTextToString(call.GetContext(), pid->LookupEnumString(value), result);
}

bool ThisPidGetValidEcuRawValue(YScriptCall& call) {
  int32_t ecu;
  if (call.ArgCount() != 1 || !IntegerArg(call, 0, ecu)) {
    return ObdiiScriptError("Script Error: Obdii.ThisPid.GetValidEcuRawValue() only takes one integer parameter!");
  }
  ObdiiPid* pid = CurrentPid(call);
  if (!pid) return false;
  ObdiiRawValue raw;
  const bool found = pid->GetValidEcuRawValue(static_cast<uint32_t>(ecu), raw);
  // Here a hit changes the PID's own raw value, whereas Obdii.GetValidEcuRawValue changes the
  // snapshot. Obdii.RawValue keeps showing the bytes it had before this call.
  if (found) pid->SetRawValue(raw);
  call.Result().SetBoolean(found);
  return true;
}

bool ThisPidRemoveValidEcu(YScriptCall& call) {
  int32_t ecu;
  if (call.ArgCount() != 1 || !IntegerArg(call, 0, ecu)) {
    return ObdiiScriptError("Script Error: Obdii.ThisPid.RemoveValidEcu() only takes one integer parameter!");
  }
  ObdiiPid* pid = CurrentPid(call);
  if (!pid) return false;
  // Acts on the PID and not on the snapshot; the script receives no result value.
  pid->RemoveValidEcu(static_cast<uint32_t>(ecu));
  return true;
}

// ValidEcuList: a for-in loop yields the current PID's valid ECUs in list
// order; element n reads as n, so reading the element of an address gives
// that address.
bool ValidEcuListEnumerate(YScriptContext&, YScriptObject& owner, YArrayUint32& indexes) {
  ObdiiPid* pid = CurrentPid(owner);
  // Without a PID the array stays as it was passed in and the call still succeeds, so the loop is
  // no script error.
  if (pid) indexes = pid->GetValidEcuList();
  return true;
}

bool ValidEcuListGet(YScriptContext&, YScriptObject&, int32_t id, YScriptValue& value) {
  // Echoes the index without consulting the PID: element 5 reads as 5 whether or not ECU 5 is in
  // the list.
  value.SetInteger(id);
  return true;
}

// Elements cannot be assigned; a write is reported as an invalid property.
bool ValidEcuListSet(YScriptContext&, YScriptObject&, int32_t id, YScriptValue&) {
  return ObdiiScriptInvalidProperty("ValidEcuList", id);
}

enum { RAWVALUE_TIMESTAMP = 1 };

bool RawValueGet(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  if (id != RAWVALUE_TIMESTAMP) return ObdiiScriptInvalidProperty("RawValue", id);
  ObdiiScriptSetUnsigned(value, Globals(owner).GetRawValueSnapshot().GetTimeStamp());
  return true;
}

bool RawValueSet(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  double n;
  if (id != RAWVALUE_TIMESTAMP) return ObdiiScriptInvalidProperty("RawValue", id);
  if (!value.ToNumber(n)) return false;
  // Changes the time stamp of the snapshot only, so the PID's own raw value keeps its time.
  Globals(owner).GetRawValueSnapshot().SetTimeStamp(ObdiiScriptTimeStamp(n));
  return true;
}

// Serves as both getter and setter of Status. Its names come from the constant table, so an id
// that arrives here belongs to no property.
bool StatusAccess(YScriptContext&, YScriptObject&, int32_t id, YScriptValue&) {
  return ObdiiScriptInvalidProperty("Status", id);
}

// No row count is passed along with these tables, so the null row marks the end and has to stay
// last; the property, constant and child tables below end the same way.
const YScriptFunctionSpec kObdiiFunctions[] = {{"ConsolePrint", ConsolePrint, 1},
                                               {"TracePrint", TracePrint, 1},
                                               {"DebugPrint", DebugPrint, 1},
                                               {"BreakPoint", BreakPoint, 0},
                                               {"DtcValueToString", DtcValueToString, 1},
                                               {"GetValidEcuRawValue", GetValidEcuRawValue, 2},
                                               {"GetVehicleVariableString", GetVehicleVariableString, 2},
                                               {"GetVehicleVariableUint32", GetVehicleVariableUint32, 2},
                                               {"GetVehicleVariableFloat64", GetVehicleVariableFloat64, 2},
                                               {nullptr, nullptr, 0}};
const YScriptPropertySpec kObdiiProperties[] = {{"ScriptStatus", OBDII_SCRIPT_STATUS, false}, {nullptr, 0, false}};
const YScriptFunctionSpec kRawValueFunctions[] = {{"GetByteCount", RawGetByteCount, 0},
                                                  {"GetBitLength", RawGetBitLength, 0},
                                                  {"GetByte", RawGetByte, 1},
                                                  {"GetBytesAsUint32", RawGetBytesAsUint32, 0},
                                                  {"GetBytesAsFloat64", RawGetBytesAsFloat64, 0},
                                                  {"GetBytesAsFloat64Signed", RawGetBytesAsFloat64Signed, 0},
                                                  {"GetFordBPPAsFloat64", RawGetFordBPPAsFloat64, 3},
                                                  {nullptr, nullptr, 0}};
const YScriptPropertySpec kRawValueProperties[] = {{"TimeStamp", RAWVALUE_TIMESTAMP, false}, {nullptr, 0, false}};
const YScriptConstantSpec kStatusConstants[] = {
    {"Success", OBDII_SCRIPT_STATUS_SUCCESS}, {"Error", OBDII_SCRIPT_STATUS_ERROR}, {nullptr, 0}};

const YScriptClassSpec kPidValue = {"PidValue", nullptr, kObdiiPidValueProperties, nullptr, PidValueGet, PidValueSet,
                                    nullptr,    nullptr};
const YScriptClassSpec kRawValue = {
    "RawValue", kRawValueFunctions, kRawValueProperties, nullptr, RawValueGet, RawValueSet, nullptr, nullptr};
const YScriptClassSpec kStatus = {"Status",     nullptr,      nullptr, kStatusConstants,
                                  StatusAccess, StatusAccess, nullptr, nullptr};
const YScriptFunctionSpec kThisPidFunctions[] = {{"DefaultPreScan", ThisPidDefaultPreScan, 0},
                                                 {"DefaultPostScan", ThisPidDefaultPostScan, 0},
                                                 {"DefaultPrimaryValidate", ThisPidDefaultPrimaryValidate, 0},
                                                 {"DefaultScaleValue", ThisPidDefaultScaleValue, 0},
                                                 {"LookupEnumString", ThisPidLookupEnumString, 1},
                                                 {"GetValidEcuRawValue", ThisPidGetValidEcuRawValue, 1},
                                                 {"RemoveValidEcu", ThisPidRemoveValidEcu, 1},
                                                 {nullptr, nullptr, 0}};
// The one class here with an enumerator, in the last slot; it is what makes the for-in loop yield
// ECU addresses.
const YScriptClassSpec kValidEcuList = {"ValidEcuList",  nullptr,         nullptr, nullptr,
                                        ValidEcuListGet, ValidEcuListSet, nullptr, ValidEcuListEnumerate};
const YScriptClassSpec* const kThisPidChildren[] = {&kValidEcuList, nullptr};
// Has no accessors because it declares no properties of its own, only functions and the child
// ValidEcuList.
const YScriptClassSpec kThisPid = {"ThisPid", kThisPidFunctions, nullptr,          nullptr,
                                   nullptr,   nullptr,           kThisPidChildren, nullptr};
// Nesting follows these child lists, which gives names such as Obdii.ThisPid.ValidEcuList.
// Children are defined above their parents because the lists take their addresses.
const YScriptClassSpec* const kObdiiChildren[] = {&kPidValue, &kRawValue, &kThisPid, &kStatus, nullptr};
const YScriptClassSpec kObdii = {"Obdii",  kObdiiFunctions, kObdiiProperties, nullptr,
                                 ObdiiGet, ObdiiSet,        kObdiiChildren,   nullptr};

}  // namespace

bool ObdiiDatabaseScriptGlobals::DefineObjects(YScriptContext& context) { return DefineObject(context, kObdii); }

void ObdiiDatabaseScriptGlobals::SetCurrentPid(ObdiiPid* pid) {
  currentPid_ = pid;
  // The snapshot is taken only at this moment, so a PID whose raw value changes needs another call
  // before its script sees the new bytes. Clearing with null leaves the last snapshot in place.
  if (pid) rawValue_ = pid->GetRawValue();
}

ObdiiDatabaseScriptSet::ObdiiDatabaseScriptSet() = default;

// Members are destroyed in reverse order of declaration, globals, context, runtime, so each goes
// while the one it was created on still exists.
ObdiiDatabaseScriptSet::~ObdiiDatabaseScriptSet() = default;

// Each step needs the one before it: the context is created on the runtime and the globals in the
// context. The chain stops at the first failure, and the set must not be used after false.
bool ObdiiDatabaseScriptSet::Create() {
  return runtime_.Create(kRuntimeBytes) && context_.Create(&runtime_, kStackChunkBytes) &&
         globals_.CreateGlobal(context_, true, true);
}
