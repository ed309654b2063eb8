// Logging start with a script PID that requires many PIDs: the script's own
// search for them, the walk that adds them to the session and the removal
// of repeats, through the facade on the simulated vehicle.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiScanMode.h"
#include "engine/ObdiiStandardScriptSets.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "foundation/YFolders.h"
#include "simulator/SimVehicle.h"
#include "support/SimVehicleInterface.h"

namespace {

// Times LoggingStart alone: setup runs once before the loop, and each LoggingStop falls in a
// paused stretch, so every start begins from a stopped session. The driver's creation function
// takes no argument for the vehicle, so it reaches it through this global. The vehicle must
// therefore exist before OpenConnection and outlive the engine objects, which is why they sit in
// an inner block that ends before the reset.
std::unique_ptr<SimVehicle> g_vehicle;
ObdiiInterface* CreateSimulated(const char*, ObdiiDataPort*) { return new SimVehicleInterface(*g_vehicle, nullptr); }

// A script that names `count` PIDs of its own ids.
std::string ManyRequiredPidsScript(int64_t count) {
  // A count of 3 requires BENCH.0, BENCH.1 and BENCH.2, all distinct.
  return "function GetRequiredPids() { for (var i = 0; i < " + std::to_string(count) +
         "; ++i) Obdii.AddRequiredPid('BENCH.' + i); }\n"
         "Obdii.PidValue.English = 1; Obdii.PidValue.Metric = 1;\n";
}

void BM_LoggingStartRequiredIds(benchmark::State& state) {
  char pattern[] = "/tmp/benchloggingXXXXXX";
  // mkdtemp writes the final name into the array, so it must be writable; on failure HOME stays as
  // it was.
  if (mkdtemp(pattern)) setenv("HOME", pattern, 1);
  YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
  SimVehicleConfig config;
  config.ecus = {SimEngineEcuProfile()};
  g_vehicle.reset(new SimVehicle(config));
  ObdiiRegisterInterfaceDriver("J2534", &CreateSimulated);
  {
    ObdiiStandardScriptSets scripts;
    ObdiiInternalAPI api;
    api.GetContext().SetScriptSetFactory(&scripts);
    PidScriptDefinition definition;
    definition.uniqueId = "SCRIPT.MANY";
    definition.name = "Many";
    definition.priority = 1;
    definition.script = ManyRequiredPidsScript(state.range(0)).c_str();
    YArrayString ids;
    ids.Add("SCRIPT.MANY");
    // A nonzero result means failure, and || stops at the first one, so no later step runs on a
    // half-prepared engine.
    if (api.Initialize("EN") || api.OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE) ||
        api.SelectVehicle("", "", "", "", "OBDII_GENERIC", 0) || api.LoadParameterSet() ||
        api.OpenConnection("J2534", "J2534", "AUTO", "OBDII_GENERIC") || api.ParameterAddPidScript(definition) ||
        api.SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1)) {
      state.SkipWithError("the engine did not connect");
    } else {
      for (auto _ : state) {
        if (api.LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, ids)) state.SkipWithError("logging did not start");
        state.PauseTiming();
        api.LoggingStop();
        state.ResumeTiming();
      }
      api.CloseConnection();
    }
  }
  ObdiiRegisterInterfaceDriver("J2534", nullptr);
  g_vehicle.reset();
}
// Doubling the count shows the growth: linear work takes about twice as long, quadratic work about
// four times.
BENCHMARK(BM_LoggingStartRequiredIds)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
