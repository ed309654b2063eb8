// One PID's conversion of a raw value, as the scan does for every value:
// the engine speed's script of the vehicle database, worked out as a
// plain-arithmetic formula (`ScaleValue`) against a run of the script
// engine (`RunScript`). Back to back, and with the vehicle's 10 ms between
// two values (the engine runs cold then, as while logging). The time is the
// calling thread's CPU time per value.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiPid.h"
#include "engine/ObdiiStandardScriptSets.h"
#include "BenchCpuTime.h"

namespace {

const char kRpmScript[] =
    "var m = Obdii.RawValue.GetBytesAsFloat64() / 4; Obdii.PidValue.Metric = m; Obdii.PidValue.English = m; "
    "Obdii.ScriptStatus = Obdii.Status.Success;";

void RunConversion(benchmark::State& state, bool throughEngine, int idleMs) {
  ObdiiStandardScriptSets factory;
  ObdiiContext context;
  context.SetScriptSetFactory(&factory);
  ObdiiPid pid(&context);
  pid.SetScript(OBDII_SCRIPT_CONVERSION, kRpmScript);
  if (context.InitializeScriptEngine() != OBDII_STATUS_SUCCESS || pid.CompileScripts() != OBDII_STATUS_SUCCESS) {
    state.SkipWithError("the script engine did not start");
    return;
  }
  uint8_t bytes[2] = {0x1A, 0xF8};
  for (auto _ : state) {
    if (idleMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
    ++bytes[1];
    pid.SetRawValue(ObdiiRawValue(2, bytes, 16, OBDII_BYTE_ORDER_MSB_FIRST));
    const double start = ThreadCpuSeconds();
    const ObdiiStatus status = throughEngine ? pid.RunScript(OBDII_SCRIPT_CONVERSION) : pid.ScaleValue();
    state.SetIterationTime(ThreadCpuSeconds() - start);
    if (status != OBDII_STATUS_SUCCESS) {
      state.SkipWithError("the conversion failed");
      break;
    }
  }
  benchmark::DoNotOptimize(pid.GetPidValue().metricValue);
}

void BM_ConversionFormula(benchmark::State& state) { RunConversion(state, false, 0); }
void BM_ConversionScriptEngine(benchmark::State& state) { RunConversion(state, true, 0); }
void BM_ConversionFormulaEvery10ms(benchmark::State& state) { RunConversion(state, false, 10); }
void BM_ConversionScriptEngineEvery10ms(benchmark::State& state) { RunConversion(state, true, 10); }

BENCHMARK(BM_ConversionFormula)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_ConversionScriptEngine)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_ConversionFormulaEvery10ms)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_ConversionScriptEngineEvery10ms)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
