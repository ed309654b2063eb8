#pragma once
// What the user's script PIDs see: `Obdii` with print, time and PID-value
// functions (PID values come from the host through its PID-value query),
// `Obdii.PidValue` (the value a script must set) and `Obdii.PidState` (the
// script's persistent variables). Every object acts on the current script
// PID, which is set just before its script runs and cleared afterwards.
#include "engine/ObdiiScriptSet.h"
#include "engine/script/YScriptContext.h"
#include "engine/script/YScriptObject.h"
#include "engine/script/YScriptRuntime.h"

class ObdiiPidScript;

class ObdiiUserScriptGlobals : public YScriptObject {
 public:
  explicit ObdiiUserScriptGlobals(ObdiiContext* context) : context_(context) {}

  bool DefineObjects(YScriptContext& context) override;

  // Setting the current PID (or none) clears the English-set and metric-set
  // flags.
  void SetCurrentPid(ObdiiPidScript* pid);
  ObdiiPidScript* GetCurrentPid() const { return currentPid_; }
  ObdiiContext* GetEngineContext() const { return context_; }
  bool IsEnglishSet() const { return englishSet_; }
  bool IsMetricSet() const { return metricSet_; }
  void SetEnglishSet() { englishSet_ = true; }
  void SetMetricSet() { metricSet_ = true; }
  // Why the run's last assignment was refused (it stops the script with no
  // error of the script engine's own); empty when none was.
  const YString& GetRefusal() const { return refusal_; }
  void SetRefusal(const YString& text) { refusal_ = text; }

 private:
  ObdiiContext* context_;
  ObdiiPidScript* currentPid_ = nullptr;
  bool englishSet_ = false;
  bool metricSet_ = false;
  YString refusal_;
};

// The script-PID environment: its own runtime (with the heap allowance of
// one script set), context and globals.
class ObdiiUserScriptSet : public ObdiiScriptSet {
 public:
  explicit ObdiiUserScriptSet(ObdiiContext* context);
  ~ObdiiUserScriptSet() override;

  // False when the runtime, context or globals cannot be made.
  bool Create();
  YScriptContext* GetScriptContext() override { return &context_; }
  YScriptObject* GetGlobalObject() override { return &globals_; }
  ObdiiUserScriptSet* GetUserScriptSet() override { return this; }
  ObdiiUserScriptGlobals& GetGlobals() { return globals_; }

  static constexpr uint32_t kRuntimeBytes = 0x10000;
  static constexpr uint32_t kStackChunkBytes = 4096;

 private:
  YScriptRuntime runtime_;
  YScriptContext context_;
  ObdiiUserScriptGlobals globals_;
};
