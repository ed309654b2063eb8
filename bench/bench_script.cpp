// One call of a small conversion script, as a script PID's value is computed
// in every frame: a fresh scope on the set's globals, read a raw value,
// compute, set the English and metric results.
#include <benchmark/benchmark.h>

#include "engine/script/YScript.h"
#include "engine/script/YScriptContext.h"
#include "engine/script/YScriptObject.h"
#include "engine/script/YScriptRuntime.h"

namespace {

class BenchGlobals : public YScriptObject {
 public:
  bool DefineObjects(YScriptContext& context) override;

  uint32_t raw = 0x1A2B;
  double english = 0;
  double metric = 0;
};

bool GetBytesAsUint32(YScriptCall& call) {
  YScriptValue result = call.Result();
  result.SetNumber(static_cast<BenchGlobals&>(call.GetOwner()).raw);
  return true;
}

enum { ENGLISH = 1, METRIC = 2 };

bool GetValue(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  BenchGlobals& globals = static_cast<BenchGlobals&>(owner);
  value.SetNumber(id == ENGLISH ? globals.english : globals.metric);
  return true;
}

bool SetValue(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  BenchGlobals& globals = static_cast<BenchGlobals&>(owner);
  return value.ToNumber(id == ENGLISH ? globals.english : globals.metric);
}

const YScriptFunctionSpec kRawFunctions[] = {{"GetBytesAsUint32", GetBytesAsUint32, 0},
                                             {nullptr, nullptr, 0}};
const YScriptPropertySpec kValueProperties[] = {
    {"English", ENGLISH, false}, {"Metric", METRIC, false}, {nullptr, 0, false}};
const YScriptClassSpec kRawValue = {"RawValue", kRawFunctions, nullptr, nullptr,
                                    nullptr,    nullptr,       nullptr, nullptr};
const YScriptClassSpec kPidValue = {"PidValue", nullptr,  kValueProperties, nullptr,
                                    GetValue,   SetValue, nullptr, nullptr};
const YScriptClassSpec* const kObdiiChildren[] = {&kRawValue, &kPidValue, nullptr};
const YScriptClassSpec kObdii = {"Obdii", nullptr, nullptr,       nullptr,
                                 nullptr, nullptr, kObdiiChildren, nullptr};

bool BenchGlobals::DefineObjects(YScriptContext& context) { return DefineObject(context, kObdii); }

const char kConversion[] =
    "var raw = Obdii.RawValue.GetBytesAsUint32();\n"
    "Obdii.PidValue.English = raw / 4;\n"
    "Obdii.PidValue.Metric = raw / 4 * 1.609344;\n";

void BM_ConversionScriptCall(benchmark::State& state) {
  YScriptRuntime runtime;
  YScriptContext context;
  BenchGlobals globals;
  YScript script;
  if (!runtime.Create(0x10000) || !context.Create(&runtime, 4096) ||
      !globals.CreateGlobal(context, true, true) ||
      !script.Compile(context, globals, kConversion, "bench", 1)) {
    state.SkipWithError(context.GetLastError().c_str());
    return;
  }
  for (auto _ : state) {
    YScriptObject scope;
    if (!scope.CreateScope(context, globals) || !script.Run(context, scope)) {
      state.SkipWithError(context.GetLastError().c_str());
      break;
    }
    globals.raw = (globals.raw + 1) & 0xFFFF;
  }
  benchmark::DoNotOptimize(globals.english);
}
// The time per iteration is the time of one call, in microseconds.
BENCHMARK(BM_ConversionScriptCall)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// Making a set's globals: the standard classes, the set's objects, and the
// freezing of the standard objects that keeps runs from changing them.
void BM_ScriptSetCreation(benchmark::State& state) {
  YScriptRuntime runtime;
  YScriptContext context;
  if (!runtime.Create(0x10000) || !context.Create(&runtime, 4096)) {
    state.SkipWithError(context.GetLastError().c_str());
    return;
  }
  for (auto _ : state) {
    BenchGlobals globals;
    YScript script;
    // The globals are made on their first use.
    if (!globals.CreateGlobal(context, true, true) || !script.Compile(context, globals, kConversion, "bench", 1)) {
      state.SkipWithError(context.GetLastError().c_str());
      break;
    }
  }
}
BENCHMARK(BM_ScriptSetCreation)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
