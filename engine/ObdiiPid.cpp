/*
 * Takes one PID through a scan: scripts are compiled on first need, the pre-scan step asks for
 * data, the post-scan step is repeated while it reports more processing, and scaling turns the raw
 * value into the value. A step runs its compiled script where there is one, else a virtual Default
 * method for derived classes to override. Scripts find their PID through the globals of the shared
 * script set, where it is registered only during the run, and hand back their result through the
 * script status. Failures pass through one reporter that stays silent while the same reason
 * repeats.
 */
#include "engine/ObdiiPid.h"

#include <algorithm>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiConversionFormula.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiDatabaseScriptGlobals.h"
#include "engine/ObdiiScanMode.h"
#include "engine/ObdiiTrace.h"
#include "engine/internal/ObdiiScriptObjects.h"
#include "engine/script/YScript.h"
#include "engine/script/YScriptContext.h"
#include "foundation/YTime.h"

ObdiiPid::ObdiiPid(ObdiiContext* context) : context_(context) { ResetState(); }

ObdiiPid::~ObdiiPid() {
  // Releasing needs the script set of the context, so the context must outlive its PIDs.
  ReleaseScripts();
  ResetState();
}

// Script objects are released in the script context they were compiled in before they are
// destroyed. The formula goes with them, since CompileScripts rebuilds it only when it compiles
// the conversion script again.
void ObdiiPid::ReleaseScripts() {
  ObdiiScriptSet* set = context_ ? context_->GetParameterScriptSet() : nullptr;
  for (std::unique_ptr<YScript>& script : compiled_) {
    if (script && set) script->Release(*set->GetScriptContext());
    script.reset();
  }
  conversionFormula_.reset();
}

int32_t ObdiiPid::GetParameterType() { return parameterType_; }

bool ObdiiPid::IsSupported() { return false; }

bool ObdiiPid::HasValidationInfo() { return false; }

void ObdiiPid::ResetValidationInfo() { ClearValidEcus(); }

void ObdiiPid::SaveValidationInfo(YXmlNode) {}

void ObdiiPid::LoadValidationInfo(YXmlNode) {}

// Reached only by a PID with neither a pre-scan script nor an override; the error status makes
// ScanValue stop before it starts waiting.
ObdiiStatus ObdiiPid::DefaultPreScan() {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Error: ObdiiPid::DefaultPreScan() called!\n");
  return OBDII_STATUS_NOT_IMPLEMENTED;
}

ObdiiStatus ObdiiPid::DefaultPostScan() {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Error: ObdiiPid::DefaultPostScan() called!\n");
  return OBDII_STATUS_NOT_IMPLEMENTED;
}

ObdiiStatus ObdiiPid::DefaultPrimaryValidate() {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Error: ObdiiPid::DefaultPrimaryValidate() called!\n");
  return OBDII_STATUS_NOT_IMPLEMENTED;
}

// The result is built in a local value and stored only at the end, so a data type that cannot be
// scaled leaves the previous value in place. The data id is carried over because the whole value
// is replaced.
ObdiiStatus ObdiiPid::DefaultScaleValue() {
  PidValue value;
  value.uniqueId = uniqueId_;
  value.dataId = value_.dataId;
  value.timeStamp = rawValue_.GetTimeStamp();
  switch (dataType_) {
    case OBDII_DATA_TYPE_UNSIGNED:
    case OBDII_DATA_TYPE_SIGNED:
      value.valueType = PID_VALUE_TYPE_NUMBER;
      value.englishValue = dataType_ == OBDII_DATA_TYPE_UNSIGNED ? rawValue_.GetBytesAsFloat64()
                                                                 : rawValue_.GetBytesAsFloat64Signed();
      value.metricValue = value.englishValue;
      break;
    case OBDII_DATA_TYPE_ASCII:
      value.valueType = PID_VALUE_TYPE_TEXT;
      // The bytes are taken in order without filtering, so padding in the answer becomes part of
      // the text.
      for (uint32_t i = 0; i < rawValue_.GetByteCount(); ++i) value.englishText += static_cast<char>(rawValue_.GetByte(i));
      value.metricText = value.englishText;
      break;
    case OBDII_DATA_TYPE_ENUMERATED:
      value.valueType = PID_VALUE_TYPE_TEXT;
      // A number outside all the ranges still scales successfully, with the default text.
      value.englishText = LookupEnumString(rawValue_.GetBytesAsUint32());
      value.metricText = value.englishText;
      break;
    // BCD, boolean, other and unrecognised types end here; such a PID needs a conversion script to
    // get a value.
    default:
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Error: ObdiiPid::DefaultScaleValue() is unimplemented for data type %d.",
                      static_cast<int>(dataType_));
      return OBDII_STATUS_NOT_IMPLEMENTED;
  }
  value_ = value;
  return OBDII_STATUS_SUCCESS;
}

int64_t ObdiiPid::GetScanStartTime() const {
  const ObdiiScanMode* scanMode = context_->GetScanMode();
  return scanMode ? scanMode->GetStartTime() : 0;
}

ObdiiStatus ObdiiPid::ScanValue() {
  // Milliseconds; stays in force if the option read does not overwrite it.
  uint32_t timeout = 300;
  context_->GetOptions().GetOptionUint32(OBDII_OPTION_RESPONSE_TIMEOUT, &timeout);
  // Must come before PreScan: the steps look at the compiled scripts, not at the script texts, and
  // would otherwise fall back to their defaults.
  ObdiiStatus status = CompileScripts();
  if (status != OBDII_STATUS_SUCCESS) return status;
  status = PreScan();
  if (status != OBDII_STATUS_SUCCESS) return status;
  YStopwatch watch;
  // Started after PreScan, so the time taken to send the request does not count against the wait.
  watch.Start();
  for (;;) {
    status = PostScan();
    // The post-scan step runs before the clock is looked at, so an answer that is already there is
    // taken even when the limit has passed.
    if (status == OBDII_STATUS_SUCCESS) return ScaleValue();
    if (status != OBDII_STATUS_MORE_PROCESSING_REQUIRED) return status;
    ObdiiInterface* link = context_->GetObdiiLink();
    // The link may know the answer is due sooner (an ECU that has not
    // announced a late answer).
    const uint32_t limit = link ? link->GetFirstAnswerTimeout(timeout) : timeout;
    // Still waiting when the time is up (silence, or only "response
    // pending" answers): the scan has failed, as in the scan mode.
    if (watch.Update() >= limit) return OBDII_STATUS_TIMEOUT;
    // Sleeps in the driver's receive until the answer comes.
    if (link) {
      link->WaitForMessage(watch.GetRemainingMs(limit));
    } else {
      // With no link there is nothing to wait on; the short sleep keeps the loop from using a
      // whole processor core.
      YSleep(1);
    }
  }
}

// Values are stored unchecked, negative ones included; ObdiiPidObdii::ProcessResponseMessage deals
// with a negative position when it cuts out the field.
void ObdiiPid::SetPosition(int32_t pidLength, int32_t startByte, int32_t startBit, int32_t bitLength) {
  pidLength_ = pidLength;
  startByte_ = startByte;
  startBit_ = startBit;
  bitLength_ = bitLength;
}

// The working settings do not change here; they take these defaults at the next ResetState.
void ObdiiPid::SetDefaults(int32_t englishPrecision, int32_t metricPrecision, int32_t priority) {
  defaultEnglishPrecision_ = englishPrecision;
  defaultMetricPrecision_ = metricPrecision;
  defaultPriority_ = priority;
}

// Both ends belong to the range, and ranges may overlap. With 0 to 3 added first and 2 to 5
// second, the value 2 gives the first text and 5 the second.
void ObdiiPid::AddEnumValue(uint32_t low, uint32_t high, const char* text) {
  enumValues_.push_back({low, high, YString(text)});
}

// The flag, not the text, says that a default exists, so an empty default is honoured too.
void ObdiiPid::SetEnumDefault(const char* text) {
  hasEnumDefault_ = true;
  enumDefault_ = text;
}

YString ObdiiPid::LookupEnumString(uint32_t value) const {
  for (const EnumValue& entry : enumValues_) {
    if (entry.low <= value && value <= entry.high) return entry.text;
  }
  return hasEnumDefault_ ? enumDefault_ : YString("Unknown ENM Value");
}

// Identity, position, enumerated texts and compiled scripts survive a reset. The data id inside
// the value is also left alone, and DefaultScaleValue carries it into the next value.
void ObdiiPid::ResetState() {
  englishPrecision_ = defaultEnglishPrecision_;
  metricPrecision_ = defaultMetricPrecision_;
  priority_ = defaultPriority_;
  unitSystem_ = 0;
  freezeFrameScan_ = false;
  freezeFrameNumber_ = 0;
  validationMode_ = 0;
  ClearValidEcus();
  rawValue_ = ObdiiRawValue();
  value_.uniqueId.Clear();
  value_.valueType = PID_VALUE_TYPE_NONE;
  value_.englishValue = 0;
  value_.metricValue = 0;
  value_.englishText.Clear();
  value_.metricText.Clear();
  value_.timeStamp = 0;
  scriptStatus_ = OBDII_SCRIPT_STATUS_ERROR;
  // Forgetting the reported reasons lets a failure that persists after the reset be said once
  // more.
  for (YString& reported : reportedFailures_) reported.Clear();
}

// The pointer is good only until the list of valid ECUs changes, as adding or removing may move
// the entries.
ObdiiPid::ValidEcu* ObdiiPid::FindValidEcu(uint32_t address) {
  for (ValidEcu& ecu : validEcus_) {
    if (ecu.address == address) return &ecu;
  }
  return nullptr;
}

const ObdiiPid::ValidEcu* ObdiiPid::FindValidEcu(uint32_t address) const {
  // Both overloads share one search; the cast is sound because that search modifies nothing.
  return const_cast<ObdiiPid*>(this)->FindValidEcu(address);
}

uint32_t ObdiiPid::GetPrimaryValidEcu() const {
  uint32_t primary = 0;
  if (context_->GetOptions().GetOptionUint32(OBDII_OPTION_PRIMARY_ECU_ADDRESS, &primary) != 0) return 0;
  return primary != 0 && FindValidEcu(primary) ? primary : 0;
}

YArrayUint32 ObdiiPid::GetValidEcuList() const {
  YArrayUint32 list;
  for (const ValidEcu& ecu : validEcus_) list.Add(ecu.address);
  return list;
}

uint32_t ObdiiPid::GetValidEcu(uint32_t index) const {
  return index < validEcus_.size() ? validEcus_[index].address : 0;
}

// The first answer wins: an address already listed keeps its entry, even one that was added
// without a raw value.
void ObdiiPid::AddValidEcu(uint32_t address, const ObdiiRawValue& raw) {
  if (!FindValidEcu(address)) validEcus_.push_back({address, std::make_unique<ObdiiRawValue>(raw)});
}

// The null raw value marks an ECU known only by address, for which GetValidEcuRawValue returns
// false.
void ObdiiPid::AddValidEcuAddress(uint32_t address) {
  if (!FindValidEcu(address)) validEcus_.push_back({address, nullptr});
}

// On false the caller's raw value is left untouched.
bool ObdiiPid::GetValidEcuRawValue(uint32_t address, ObdiiRawValue& raw) const {
  const ValidEcu* ecu = FindValidEcu(address);
  if (!ecu || !ecu->raw) return false;
  raw = *ecu->raw;
  return true;
}

void ObdiiPid::RemoveValidEcu(uint32_t address) {
  validEcus_.erase(std::remove_if(validEcus_.begin(), validEcus_.end(),
                                  [address](const ValidEcu& ecu) { return ecu.address == address; }),
                   validEcus_.end());
}

// Scripts compiled before a failure are kept. If kind 1 fails, kind 0 stays ready, kinds 2 to 4
// are not tried, and the next call starts again at kind 1.
ObdiiStatus ObdiiPid::CompileScripts() {
  for (uint32_t kind = 0; kind < OBDII_SCRIPT_COUNT; ++kind) {
    if (compiled_[kind] || scripts_[kind].IsEmpty()) continue;
    // Looked up only when there is something to compile, so a PID without scripts works without
    // the script engine.
    ObdiiScriptSet* set = context_->GetParameterScriptSet();
    if (!set) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Script engine is not initialized; cannot compile the scripts of PID %s.",
                      uniqueId_.c_str());
      return OBDII_STATUS_SCRIPT_COMPILE_ERROR;
    }
    auto script = std::make_unique<YScript>();
    if (!script->Compile(*set->GetScriptContext(), *set->GetGlobalObject(), scripts_[kind], uniqueId_, 1)) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Error compiling script of PID %s: %s", uniqueId_.c_str(),
                      set->GetScriptContext()->GetLastError().c_str());
      script->Release(*set->GetScriptContext());
      return OBDII_STATUS_SCRIPT_COMPILE_ERROR;
    }
    compiled_[kind] = std::move(script);
    // The formula may be null; ScaleValue then runs the script itself.
    if (kind == OBDII_SCRIPT_CONVERSION) conversionFormula_ = ObdiiConversionFormula::Parse(scripts_[kind].c_str());
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPid::ScanScript(ObdiiPidScriptKind kind) {
  // Has to live until RunScript returns, because RunScript reads the first held error when the
  // engine reports none.
  const ObdiiScriptErrorHold held;
  return RunScript(kind);
}

ObdiiStatus ObdiiPid::PreScan() {
  return compiled_[OBDII_SCRIPT_PRESCAN] ? ScanScript(OBDII_SCRIPT_PRESCAN) : DefaultPreScan();
}

ObdiiStatus ObdiiPid::PostScan() {
  return compiled_[OBDII_SCRIPT_POSTSCAN] ? ScanScript(OBDII_SCRIPT_POSTSCAN) : DefaultPostScan();
}

ObdiiStatus ObdiiPid::PrimaryValidate() {
  return compiled_[OBDII_SCRIPT_PRIMARY_VALIDATE] ? ScanScript(OBDII_SCRIPT_PRIMARY_VALIDATE)
                                                  : DefaultPrimaryValidate();
}

// There is no default for this step, and its status is dropped; a failure shows only in the debug
// output.
void ObdiiPid::SecondaryValidate() {
  if (compiled_[OBDII_SCRIPT_SECONDARY_VALIDATE]) ScanScript(OBDII_SCRIPT_SECONDARY_VALIDATE);
}

// Tries the cheapest way that applies: by data type without a script, then the parsed formula, and
// the script itself when the formula is absent or cannot be evaluated for this raw value.
ObdiiStatus ObdiiPid::ScaleValue() {
  if (!compiled_[OBDII_SCRIPT_CONVERSION]) return DefaultScaleValue();
  ObdiiConversionFormula::Result result;
  // Without its script set the script cannot run, and neither does its formula.
  if (!conversionFormula_ || !ScriptGlobals() || !conversionFormula_->Evaluate(rawValue_, result)) {
    return ScanScript(OBDII_SCRIPT_CONVERSION);
  }
  if (result.metricSet) ObdiiScriptSetPidNumber(*this, OBDII_PIDVALUE_METRIC, result.metric);
  if (result.englishSet) ObdiiScriptSetPidNumber(*this, OBDII_PIDVALUE_ENGLISH, result.english);
  // The same rule as in RunScript: a conversion that sets no status counts as failed with 10.
  scriptStatus_ = result.statusSet ? result.status : OBDII_SCRIPT_STATUS_ERROR;
  return ScriptStatusResult(OBDII_SCRIPT_CONVERSION);
}

// The script's number is passed on unchanged as the status, so a run that never sets it returns
// 10.
ObdiiStatus ObdiiPid::ScriptStatusResult(ObdiiPidScriptKind kind) {
  if (scriptStatus_ == OBDII_SCRIPT_STATUS_SUCCESS) {
    ClearScriptFailure(kind);
  } else {
    ReportScriptFailure(kind, YString::FromFormat("Script did not succeed, status: %d", scriptStatus_));
  }
  return static_cast<ObdiiStatus>(scriptStatus_);
}

void ObdiiPid::ReportScriptFailure(ObdiiPidScriptKind kind, const YString& reason) {
  // Only the latest reason is remembered: the sequence A, A, B, A prints three lines.
  if (reportedFailures_[kind] == reason) return;
  reportedFailures_[kind] = reason;
  if (name_.IsEmpty()) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "PID %s: %s", uniqueId_.c_str(), reason.c_str());
  } else {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "PID %s (%s): %s", uniqueId_.c_str(), name_.c_str(), reason.c_str());
  }
}

// Also null when the set's global object is of another type; callers treat both cases as a missing
// engine.
ObdiiDatabaseScriptGlobals* ObdiiPid::ScriptGlobals() const {
  ObdiiScriptSet* set = context_->GetParameterScriptSet();
  return set ? dynamic_cast<ObdiiDatabaseScriptGlobals*>(set->GetGlobalObject()) : nullptr;
}

ObdiiStatus ObdiiPid::RunScript(ObdiiPidScriptKind kind) {
  ObdiiDatabaseScriptGlobals* globals = ScriptGlobals();
  if (!compiled_[kind] || !globals) {
    ReportScriptFailure(kind, "Script failed: the parameter script engine is not initialized");
    return OBDII_STATUS_SCRIPT_EXECUTE_ERROR;
  }
  YScriptContext& scriptContext = *context_->GetParameterScriptSet()->GetScriptContext();
  // Natives called by the script act on this PID. Runs on the same globals must not nest, because
  // the inner run would clear the PID of the outer one.
  globals->SetCurrentPid(this);
  // Keeps a script that sets no status from inheriting the success of an earlier run.
  scriptStatus_ = OBDII_SCRIPT_STATUS_ERROR;
  YScriptObject scope;
  ObdiiStatus result;
  if (scope.CreateScope(scriptContext, *globals) && compiled_[kind]->Run(scriptContext, scope)) {
    result = ScriptStatusResult(kind);
  } else {
    // A native that refused its call stops the run without an error of
    // the script engine: its own error is the reason.
    YString error = scriptContext.GetLastError();
    if (error.IsEmpty()) error = ObdiiScriptErrorHold::FirstOnThisThread();
    if (error.IsEmpty()) error = "the script was stopped";
    ReportScriptFailure(kind, "Script failed: " + error);
    result = OBDII_STATUS_SCRIPT_EXECUTE_ERROR;
  }
  // Reached after success and failure alike, so the globals do not keep a pointer to a PID that
  // may be deleted later.
  globals->SetCurrentPid(nullptr);
  return result;
}

ObdiiStatus ObdiiPid::Scan(bool freezeFrame, uint32_t freezeFrameNumber) {
  const int32_t type = GetParameterType();
  // Both ends of the range count: types 100 and 200 pass, while a script PID, type 2, is refused
  // before anything is sent.
  if (freezeFrame && (type < OBDII_PARAMETER_TYPE_DATABASE_FIRST || type > OBDII_PARAMETER_TYPE_DATABASE_LAST)) {
    return OBDII_STATUS_NOT_OBDII_PARAMETER;
  }
  freezeFrameScan_ = freezeFrame;
  freezeFrameNumber_ = freezeFrameNumber;
  ObdiiStatus status = ScanValue();
  // Cleared whatever the outcome, since request building and decoding read these fields and a
  // later ordinary scan would otherwise ask for a freeze frame.
  freezeFrameScan_ = false;
  freezeFrameNumber_ = 0;
  return status;
}
