#pragma once
// What the scripts of database PIDs see: `Obdii` with print, trouble-code,
// raw-value and vehicle-variable functions and its `ScriptStatus`,
// `Obdii.PidValue` (the value a conversion script sets), `Obdii.RawValue`
// (the bytes of the answer), `Obdii.ThisPid` with `ValidEcuList` (the PID's
// own built-in steps and valid ECUs) and the constants `Obdii.Status`. Every
// object acts on the current PID, which the PID sets just before its script
// runs and clears afterwards.
#include "engine/ObdiiRawValue.h"
#include "engine/ObdiiScriptSet.h"
#include "engine/script/YScriptContext.h"
#include "engine/script/YScriptObject.h"
#include "engine/script/YScriptRuntime.h"

class ObdiiPid;

class ObdiiDatabaseScriptGlobals : public YScriptObject {
 public:
  bool DefineObjects(YScriptContext& context) override;

  // Setting a PID also takes a snapshot of its raw value for `Obdii.RawValue`.
  void SetCurrentPid(ObdiiPid* pid);
  ObdiiPid* GetCurrentPid() const { return currentPid_; }
  ObdiiRawValue& GetRawValueSnapshot() { return rawValue_; }

 private:
  ObdiiPid* currentPid_ = nullptr;
  ObdiiRawValue rawValue_;
};

// The database-PID script environment: its own runtime (with the heap
// allowance of one script set), context and globals.
class ObdiiDatabaseScriptSet : public ObdiiScriptSet {
 public:
  ObdiiDatabaseScriptSet();
  ~ObdiiDatabaseScriptSet() override;

  // False when the runtime, context or globals cannot be made.
  bool Create();
  YScriptContext* GetScriptContext() override { return &context_; }
  YScriptObject* GetGlobalObject() override { return &globals_; }

  static constexpr uint32_t kRuntimeBytes = 0x10000;
  static constexpr uint32_t kStackChunkBytes = 4096;

 private:
  YScriptRuntime runtime_;
  YScriptContext context_;
  ObdiiDatabaseScriptGlobals globals_;
};
