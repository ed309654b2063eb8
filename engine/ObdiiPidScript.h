#pragma once
// A script PID: a parameter the user defines with a JavaScript script that
// reads other PIDs' values and sets its own English and metric values. Its
// value is computed in the scaling step by running the script in the
// script-PID set (`Obdii`, `Obdii.PidValue`, `Obdii.PidState`).
#include <cstdint>
#include <memory>

#include "engine/ObdiiPid.h"
#include "engine/PidScriptDefinition.h"
#include "foundation/YArrayNumeric.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class YScript;
class YScriptObject;

// A script PID's parameter id is its execution order plus this.
inline constexpr int32_t OBDII_SCRIPT_PID_PARAMETER_ID_BASE = 0x10000000;

class ObdiiPidScript : public ObdiiPid {
 public:
  ObdiiPidScript(ObdiiContext* context, const PidScriptDefinition& definition);
  ~ObdiiPidScript() override;

  int32_t GetParameterType() override;
  bool IsSupported() override;
  ObdiiStatus DefaultPreScan() override;
  ObdiiStatus DefaultPostScan() override;
  ObdiiStatus DefaultPrimaryValidate() override;
  // Runs the user script; a failure is said once until the script succeeds
  // or fails for another reason (a scan runs it in every frame).
  ObdiiStatus DefaultScaleValue() override;
  // A script PID has no freeze-frame value (802).
  ObdiiStatus ScanValue() override;

  const PidScriptDefinition& GetDefinition() const { return definition_; }

  // 0, 405 for an empty script, 403 when it does not compile (the error
  // text is the engine's report), 50 without a script-PID set.
  ObdiiStatus CompileScript(YString& errorText);
  // Runs the compiled script in the scope (a fresh one when null): 0 with
  // both values set, 405 without a compiled script, 407 when the run fails,
  // 408 or 409 when the English or metric value was not set. The error
  // text explains the outcome (both values on success).
  ObdiiStatus RunPublicScript(YScript* script, YString& errorText, YScriptObject* scope);
  // Calls the script's GetRequiredPids function, filling the required PIDs;
  // without a scope the script first runs once in a fresh one to define it.
  ObdiiStatus FindRequiredPids(YScriptObject* scope);
  // Compiles, runs once and looks for the required PIDs, with host values
  // that cannot be had reading as 0; the status of the run.
  ObdiiStatus TestScript(YString& errorText);
  YScript* GetCompiledScript() const { return script_.get(); }

  const YArrayString& GetRequiredPids() const { return requiredPids_; }
  void AddRequiredPid(const char* uniqueId) { requiredPids_.Add(uniqueId); }
  bool IsTesting() const { return testing_; }

  // The script's persistent variables: each name (case ignored) is a text,
  // a number or an integer. The getters answer 53 when the name is not of
  // their kind; the setters move the name to their kind.
  //
  // They live outside the script engine's memory budget and across runs, so
  // they have a budget of their own: each entry counts its name, its value
  // and kDataEntryBytes. A setter that would take the count past
  // kDataValueBytes stores nothing and answers false; replacing a value
  // frees the old one's count.
  void ClearDataValues();
  bool IsDataValueSet(const char* name) const;
  ObdiiStatus GetDataValueString(const char* name, YString& value) const;
  ObdiiStatus GetDataValueFloat64(const char* name, double& value) const;
  ObdiiStatus GetDataValueUint32(const char* name, uint32_t& value) const;
  bool SetDataValueString(const char* name, const char* value);
  bool SetDataValueFloat64(const char* name, double value);
  bool SetDataValueUint32(const char* name, uint32_t value);
  // The bytes the data values count now.
  uint64_t GetDataValueBytes() const { return dataBytes_; }

  static constexpr uint64_t kDataValueBytes = 1 << 20;
  static constexpr uint64_t kDataEntryBytes = 32;

 private:
  enum DataKind { DATA_TEXT, DATA_NUMBER, DATA_INTEGER };
  void RemoveDataName(const char* name, DataKind keep);
  // What the name's entry counts now, in whichever kind; 0 without one.
  uint64_t HeldDataBytes(const char* name) const;
  // Counts the name's entry as holding valueBytes instead of what it held;
  // false, counting nothing, when that passes the budget.
  bool AdmitDataValue(const char* name, uint64_t valueBytes);
  void ReleaseScript();
  // RunPublicScript, saying its failure at debug level 1 when `say` is set.
  ObdiiStatus Execute(YScript* script, YString& errorText, YScriptObject* scope, bool say);

  PidScriptDefinition definition_;
  std::unique_ptr<YScript> script_;
  bool testing_ = false;
  YArrayString requiredPids_;
  YArrayString textNames_;
  YArrayString textValues_;
  YArrayString numberNames_;
  YArrayFloat64 numberValues_;
  YArrayString integerNames_;
  YArrayUint32 integerValues_;
  uint64_t dataBytes_ = 0;
};
