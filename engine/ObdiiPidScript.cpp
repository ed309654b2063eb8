/*
 * Gives a PID its value by running a user script rather than by decoding a response. The script
 * set held by the context supplies the engine context and the globals, and while a script runs
 * those globals point at the PID it works for. CompileScript has to succeed before a scan, because
 * scaling runs the compiled script and fails when there is none. Test runs, scans and the search
 * for required PIDs all go through the same execution path, which demands that both the English
 * and the metric value be set. The PID also stores named text, number and integer values under one
 * shared byte limit.
 */
#include "engine/ObdiiPidScript.h"

#include <cstring>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiTrace.h"
#include "engine/ObdiiUserScriptGlobals.h"
#include "engine/internal/ObdiiScriptObjects.h"
#include "engine/script/YScript.h"
#include "engine/script/YScriptContext.h"
#include "foundation/YTime.h"

namespace {

// Null when the context, its script set or the user script set is absent, so callers test the
// result before using it.
ObdiiUserScriptSet* ScriptPidSet(ObdiiContext* context) {
  ObdiiScriptSet* set = context ? context->GetScriptPidScriptSet() : nullptr;
  return set ? set->GetUserScriptSet() : nullptr;
}

// Makes the PID the current PID of the set's globals for the life of the
// object, so that every way out of a run clears it.
class CurrentPid {
 public:
  CurrentPid(ObdiiUserScriptGlobals& globals, ObdiiPidScript* pid) : globals_(globals) { globals.SetCurrentPid(pid); }
  // Ending sets null, not the PID that was current before, so two of these must not overlap: the
  // inner one would leave the outer run without a current PID.
  ~CurrentPid() { globals_.SetCurrentPid(nullptr); }
  CurrentPid(const CurrentPid&) = delete;
  CurrentPid& operator=(const CurrentPid&) = delete;

 private:
  ObdiiUserScriptGlobals& globals_;
};

const char kNoSet[] = "The script engine for script PIDs is not initialized.";

}  // namespace

ObdiiPidScript::ObdiiPidScript(ObdiiContext* context, const PidScriptDefinition& definition)
    : ObdiiPid(context), definition_(definition) {
  SetUniqueId(definition.uniqueId);
  SetName(definition.name);
  SetCategory(definition.category);
  SetManufacturer(definition.manufacturer);
  SetEnglishUnits(definition.englishUnits);
  SetMetricUnits(definition.metricUnits);
  SetPriority(definition.priority);
  SetEnglishPrecision(definition.englishPrecision);
  SetMetricPrecision(definition.metricPrecision);
  // Script PIDs take their parameter id from the execution order, shifted by the base: order 3
  // gives base + 3.
  SetParameterId(definition.executionOrder + OBDII_SCRIPT_PID_PARAMETER_ID_BASE);
}

ObdiiPidScript::~ObdiiPidScript() { ReleaseScript(); }

// The engine context has to release the script before the object is deleted. When the set is
// already gone, only the object is dropped. Calling it again does nothing.
void ObdiiPidScript::ReleaseScript() {
  if (!script_) return;
  if (ObdiiUserScriptSet* set = ScriptPidSet(GetContext())) script_->Release(*set->GetScriptContext());
  script_.reset();
}

int32_t ObdiiPidScript::GetParameterType() { return OBDII_PARAMETER_TYPE_SCRIPT; }
// No ECU is asked: support, both scan steps and validation succeed at once, which leaves the real
// work and its failures to DefaultScaleValue.
bool ObdiiPidScript::IsSupported() { return true; }
ObdiiStatus ObdiiPidScript::DefaultPreScan() { return OBDII_STATUS_SUCCESS; }
ObdiiStatus ObdiiPidScript::DefaultPostScan() { return OBDII_STATUS_SUCCESS; }
ObdiiStatus ObdiiPidScript::DefaultPrimaryValidate() { return OBDII_STATUS_SUCCESS; }

ObdiiStatus ObdiiPidScript::DefaultScaleValue() {
  // The scan runs the script in every frame: a failure is said once, with
  // the errors of the natives it called as its reason.
  const ObdiiScriptErrorHold held;
  YString errorText;
  // Execute stays silent here because the failure is reported below. Without a compiled script it
  // returns OBDII_STATUS_SCRIPT_EMPTY.
  const ObdiiStatus status = Execute(script_.get(), errorText, nullptr, false);
  if (status == OBDII_STATUS_SUCCESS) {
    ClearScriptFailure(OBDII_SCRIPT_CONVERSION);
  } else {
    ReportScriptFailure(OBDII_SCRIPT_CONVERSION,
                        status == OBDII_STATUS_SCRIPT_EXECUTE_ERROR ? "User script failed: " + errorText : errorText);
  }
  return status;
}

// A script computes its value at the time it runs, so a freeze-frame scan is refused before the
// script is started.
ObdiiStatus ObdiiPidScript::ScanValue() {
  if (IsFreezeFrameScan()) return OBDII_STATUS_NO_AUX_INPUT_FREEZE_FRAME_VALUE;
  return ObdiiPid::ScanValue();
}

// Compiles once and keeps the result; later calls succeed without compiling again until
// ReleaseScript has dropped the script.
ObdiiStatus ObdiiPidScript::CompileScript(YString& errorText) {
  if (definition_.script.IsEmpty()) {
    errorText = "Error: script is empty!";
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidScript::CompileScript() Script is empty!");
    return OBDII_STATUS_SCRIPT_EMPTY;
  }
  ObdiiUserScriptSet* set = ScriptPidSet(GetContext());
  if (!set) {
    errorText = kNoSet;
    return OBDII_STATUS_SCRIPT_ENGINE_INIT_FAILED;
  }
  YScriptContext& context = *set->GetScriptContext();
  if (!script_) {
    auto script = std::make_unique<YScript>();
    // Compiled into a local object and moved to script_ only on success, so script_ is either null
    // or ready to run. A failed script is still released through the context before it is deleted.
    if (!script->Compile(context, *set->GetGlobalObject(), definition_.script, GetUniqueId(), 1)) {
      errorText = context.GetLastError();
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidScript::CompileScript() Script Error = %s", errorText.c_str());
      script->Release(context);
      return OBDII_STATUS_SCRIPT_COMPILE_ERROR;
    }
    script_ = std::move(script);
  }
  errorText = context.GetLastError();
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidScript::RunPublicScript(YScript* script, YString& errorText, YScriptObject* scope) {
  return Execute(script, errorText, scope, true);
}

// On failure errorText holds the reason; on success it holds a report of both values. With say
// false nothing is printed and the caller does the reporting.
ObdiiStatus ObdiiPidScript::Execute(YScript* script, YString& errorText, YScriptObject* scope, bool say) {
  if (!script) {
    if (say) ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidScript::RunPublicScript() pScript is NULL!");
    errorText = "Script is NULL";
    return OBDII_STATUS_SCRIPT_EMPTY;
  }
  ObdiiUserScriptSet* set = ScriptPidSet(GetContext());
  if (!set) {
    errorText = kNoSet;
    return OBDII_STATUS_SCRIPT_EXECUTE_ERROR;
  }
  ObdiiUserScriptGlobals& globals = set->GetGlobals();
  YScriptContext& context = *set->GetScriptContext();
  CurrentPid current(globals, this);
  YScriptObject fresh;
  // Without a scope from the caller the run gets its own, which ends with this call. A caller that
  // wants to call the script's functions afterwards must pass one in.
  if (!scope) {
    fresh.CreateScope(context, globals);
    scope = &fresh;
  }
  if (!script->Run(context, *scope)) {
    // A refused assignment stops the run without an error of the script
    // engine: its reason is the error.
    errorText = context.GetLastError();
    if (errorText.IsEmpty()) errorText = globals.GetRefusal();
    if (errorText.IsEmpty()) errorText = ObdiiScriptErrorHold::FirstOnThisThread();
    // Last resort after the engine's error, the refusal and the first held error, so a stopped
    // script never returns an empty reason.
    if (errorText.IsEmpty()) errorText = YString::FromFormat("PID %s: the script was stopped.", GetUniqueId().c_str());
    if (say) ObdiiDebugPrint(OBDII_DEBUG_ERROR, "User script failed: %s", errorText.c_str());
    return OBDII_STATUS_SCRIPT_EXECUTE_ERROR;
  }
  // Finishing without an error is not enough. English is tested first, so a script that sets
  // neither value gets the English status.
  if (!globals.IsEnglishSet()) {
    errorText = "User script error: Script did not set PID English value!";
    if (say) ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s", errorText.c_str());
    return OBDII_STATUS_ENGLISH_VALUE_NOT_SET;
  }
  if (!globals.IsMetricSet()) {
    errorText = "User script error: Script did not set PID Metric value!";
    if (say) ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s", errorText.c_str());
    return OBDII_STATUS_METRIC_VALUE_NOT_SET;
  }
  PidValue& value = GetPidValue();
  if (value.valueType == PID_VALUE_TYPE_NUMBER) {
    errorText =
        YString::FromFormat("PidValue.English = %g\nPidValue.Metric = %g", value.englishValue, value.metricValue);
  } else {
    errorText = YString::FromFormat("PidValue.English = %s\nPidValue.Metric = %s", value.englishText.c_str(),
                                    value.metricText.c_str());
  }
  // Milliseconds since the scan started, written only when the run succeeded.
  value.timeStamp = static_cast<uint32_t>(YTimeGetLocalMs() - GetScanStartTime());
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidScript::FindRequiredPids(YScriptObject* scope) {
  if (!script_) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidScript::FindRequiredPids() pScript is NULL!");
    return OBDII_STATUS_SCRIPT_EMPTY;
  }
  ObdiiUserScriptSet* set = ScriptPidSet(GetContext());
  if (!set) return OBDII_STATUS_SCRIPT_EXECUTE_ERROR;
  // A plain text search that spares running a script which never mentions the function; the call
  // below is the real test.
  if (definition_.script.Find("GetRequiredPids") < 0) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "User script %s does not implement the GetRequiredPids() function!",
                    GetUniqueId().c_str());
    return OBDII_STATUS_SCRIPT_EXECUTE_ERROR;
  }
  YScriptContext& context = *set->GetScriptContext();
  YScriptObject fresh;
  if (!scope) {
    fresh.CreateScope(context, set->GetGlobals());
    scope = &fresh;
    YString ignored;
    // A new scope has not run the script yet. The status is ignored, so a script that failed to
    // set its values is still asked, but a successful run does update the PID's time stamp.
    RunPublicScript(script_.get(), ignored, scope);
  }
  // Cleared only now, so the early returns above leave the former list alone.
  requiredPids_.RemoveAll();
  // Set after the run above, because that run clears the current PID when it ends.
  CurrentPid current(set->GetGlobals(), this);
  if (!context.CallFunction(*scope, "GetRequiredPids")) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "User script failed: %s", context.GetLastError().c_str());
    return OBDII_STATUS_SCRIPT_EXECUTE_ERROR;
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidScript::TestScript(YString& errorText) {
  const ObdiiStatus compiled = CompileScript(errorText);
  if (compiled != OBDII_STATUS_SUCCESS) return compiled;
  // Not null here: CompileScript has just succeeded, which requires the set.
  ObdiiUserScriptSet* set = ScriptPidSet(GetContext());
  testing_ = true;
  YScriptObject scope;
  scope.CreateScope(*set->GetScriptContext(), set->GetGlobals());
  const ObdiiStatus result = RunPublicScript(script_.get(), errorText, &scope);
  // Passing the scope of the run just made avoids running the script twice. A failure only adds a
  // warning; the result of the run is still returned.
  if (FindRequiredPids(&scope) != OBDII_STATUS_SUCCESS) {
    errorText.Append(
        "\n\nWARNING: Failed to find required PIDs for this script! Are you implementing the GetRequiredPids() "
        "function?");
  }
  testing_ = false;
  return result;
}

void ObdiiPidScript::ClearDataValues() {
  textNames_.RemoveAll();
  textValues_.RemoveAll();
  numberNames_.RemoveAll();
  numberValues_.Clear();
  integerNames_.RemoveAll();
  integerValues_.Clear();
  dataBytes_ = 0;
}

bool ObdiiPidScript::IsDataValueSet(const char* name) const {
  return textNames_.Find(name) || numberNames_.Find(name) || integerNames_.Find(name);
}

// Each getter looks only among its own kind and converts nothing: a name stored as a number is not
// found here, and value stays unchanged.
ObdiiStatus ObdiiPidScript::GetDataValueString(const char* name, YString& value) const {
  uint32_t index;
  if (!textNames_.Find(name, &index)) return OBDII_STATUS_NOT_FOUND;
  value = textValues_.GetAt(index);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidScript::GetDataValueFloat64(const char* name, double& value) const {
  uint32_t index;
  if (!numberNames_.Find(name, &index)) return OBDII_STATUS_NOT_FOUND;
  value = *numberValues_.GetAt(index);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidScript::GetDataValueUint32(const char* name, uint32_t& value) const {
  uint32_t index;
  if (!integerNames_.Find(name, &index)) return OBDII_STATUS_NOT_FOUND;
  value = *integerValues_.GetAt(index);
  return OBDII_STATUS_SUCCESS;
}

// The setters share one order: admit by size, store, then drop the name from the other kinds. A
// refused value leaves the old one in place. Names and values sit at equal indexes, so both arrays
// change together.
bool ObdiiPidScript::SetDataValueString(const char* name, const char* value) {
  if (!AdmitDataValue(name, std::strlen(value))) return false;
  uint32_t index;
  if (textNames_.Find(name, &index)) {
    textValues_.GetAt(index) = value;
  } else {
    textNames_.Add(name);
    textValues_.Add(value);
  }
  RemoveDataName(name, DATA_TEXT);
  return true;
}

bool ObdiiPidScript::SetDataValueFloat64(const char* name, double value) {
  if (!AdmitDataValue(name, sizeof value)) return false;
  uint32_t index;
  if (numberNames_.Find(name, &index)) {
    *numberValues_.GetAt(index) = value;
  } else {
    numberNames_.Add(name);
    numberValues_.Add(value);
  }
  RemoveDataName(name, DATA_NUMBER);
  return true;
}

bool ObdiiPidScript::SetDataValueUint32(const char* name, uint32_t value) {
  if (!AdmitDataValue(name, sizeof value)) return false;
  uint32_t index;
  if (integerNames_.Find(name, &index)) {
    *integerValues_.GetAt(index) = value;
  } else {
    integerNames_.Add(name);
    integerValues_.Add(value);
  }
  RemoveDataName(name, DATA_INTEGER);
  return true;
}

// Keeps a name in one kind at most. The byte count is not touched, since AdmitDataValue has
// already taken the old entry out.
void ObdiiPidScript::RemoveDataName(const char* name, DataKind keep) {
  uint32_t index;
  if (keep != DATA_TEXT && textNames_.Find(name, &index)) {
    textNames_.RemoveAt(index);
    textValues_.RemoveAt(index);
  }
  if (keep != DATA_NUMBER && numberNames_.Find(name, &index)) {
    numberNames_.RemoveAt(index);
    numberValues_.RemoveAt(index);
  }
  if (keep != DATA_INTEGER && integerNames_.Find(name, &index)) {
    integerNames_.RemoveAt(index);
    integerValues_.RemoveAt(index);
  }
}

// May stop at the first match because a name is held by one kind only.
uint64_t ObdiiPidScript::HeldDataBytes(const char* name) const {
  uint32_t index;
  if (textNames_.Find(name, &index)) {
    return kDataEntryBytes + textNames_.GetAt(index).Length() + textValues_.GetAt(index).Length();
  }
  if (numberNames_.Find(name, &index)) return kDataEntryBytes + numberNames_.GetAt(index).Length() + sizeof(double);
  if (integerNames_.Find(name, &index)) {
    return kDataEntryBytes + integerNames_.GetAt(index).Length() + sizeof(uint32_t);
  }
  return 0;
}

// Counts the new entry in place of the old one. Changing "rpm" from a number to an integer lowers
// the total by 4, as 8 value bytes become 4.
bool ObdiiPidScript::AdmitDataValue(const char* name, uint64_t valueBytes) {
  const uint64_t others = dataBytes_ - HeldDataBytes(name);
  const uint64_t entry = kDataEntryBytes + std::strlen(name) + valueBytes;
  // Testing entry first keeps the unsigned subtraction from wrapping. If the limit were 100, an
  // entry of 30 would fit beside 70 other bytes but not beside 71.
  if (entry > kDataValueBytes || others > kDataValueBytes - entry) return false;
  dataBytes_ = others + entry;
  return true;
}
