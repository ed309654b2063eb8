// The PID scan's sustained rate through the engine on the simulated vehicle:
// values per second and CPU time per value with an ECU that answers at once,
// and with an ECU that answers after 10 ms, requests per second beside the
// bound that response time sets (one request per 10 ms). The simulated
// engine ECU knows fewer Mode $01 PIDs than the larger lists log, so those
// lists repeat PIDs under other unique ids; a repeat is served by the
// response already received, and only requests count against the bound.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiOptions.h"
#include "engine/ObdiiPidObdii.h"
#include "engine/ObdiiScanMode.h"
#include "simulator/SimPidSet.h"
#include "simulator/SimPidTable.h"
#include "simulator/SimVehicle.h"
#include "support/SimVehicleInterface.h"

namespace {

uint64_t g_values = 0;

void CountValue(uint32_t event, void*) {
  if (event == OBDII_LOGGING_PID_VALUE) ++g_values;
}

// The data PIDs the simulated engine ECU answers.
std::vector<uint8_t> KnownPids() {
  std::vector<uint8_t> pids;
  for (uint8_t id : SimEngineEcuProfile().pids) {
    if (!SimPidSet::IsBitmapId(id) && SimFindPidEncoder(id)) pids.push_back(id);
  }
  return pids;
}

void AddPids(ObdiiContext& context, ObdiiProtocol protocol, int count) {
  const std::vector<uint8_t> known = KnownPids();
  YArrayUint32 protocols;
  protocols.Add(protocol);
  for (int i = 0; i < count; ++i) {
    const uint8_t id = known[static_cast<size_t>(i) % known.size()];
    auto* pid = new ObdiiPidObdii(&context);
    pid->SetUniqueId(("BENCH." + std::to_string(i)).c_str());
    pid->SetObdiiType(OBDII_PID_TYPE_MODE01);
    pid->SetParameterId(id);
    pid->SetPosition(SimFindPidEncoder(id)->length, 0, 7, 8);
    pid->SetDataType(OBDII_DATA_TYPE_UNSIGNED);
    pid->SetProtocolIds(protocols);
    context.GetPidList().Add(pid);
  }
}

void BM_ScanRate(benchmark::State& state) {
  const int pidCount = static_cast<int>(state.range(0));
  const int ecuMs = static_cast<int>(state.range(1));
  SimVehicleConfig config;
  config.ecus = {SimEngineEcuProfile()};
  config.ecus[0].responseDelayMs = ecuMs;
  SimVehicle vehicle(config);
  ObdiiContext context;
  SimVehicleInterface link(vehicle, &context);
  link.OpenConnection(OBDII_PROTOCOL_ALL_OBDII);
  context.SetObdiiLink(&link);
  context.GetOptions().SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1);
  context.GetHostCallbacks().SetCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&CountValue));
  AddPids(context, link.GetProtocol(), pidCount);
  YArrayString ids;
  for (int i = 0; i < pidCount; ++i) ids.Add(("BENCH." + std::to_string(i)).c_str());
  ObdiiScanMode* scanMode = ObdiiCreateScanMode(&context, OBDII_SCAN_MODE_SINGLE_PID);
  context.SetScanMode(scanMode);
  if (scanMode->StartLogging(ids) != OBDII_STATUS_SUCCESS) {
    state.SkipWithError("logging did not start");
    return;
  }
  g_values = 0;
  uint64_t requests = 0;
  const std::clock_t cpuStart = std::clock();
  for (auto _ : state) {
    scanMode->Worker();
    requests += link.Sent().size();
    link.ClearSent();
  }
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  state.counters["values/s"] = benchmark::Counter(static_cast<double>(g_values), benchmark::Counter::kIsRate);
  state.counters["requests/s"] = benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
  state.counters["cpu_us/value"] = g_values ? cpuSeconds * 1e6 / static_cast<double>(g_values) : 0.0;
  if (ecuMs > 0) state.counters["bound_requests/s"] = 1000.0 / ecuMs;
  context.SetScanMode(nullptr);
  context.SetObdiiLink(nullptr);
}

BENCHMARK(BM_ScanRate)
    ->ArgNames({"pids", "ecu_ms"})
    ->Args({5, 0})
    ->Args({20, 0})
    ->Args({60, 0})
    ->Args({5, 10})
    ->Args({20, 10})
    ->Args({60, 10})
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
