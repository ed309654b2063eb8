// The ELM32x driver against a peer on loopback TCP that answers a request
// with one answer line (vehicle speed) sent again and again without its
// prompt: the peak resident memory of the wait for the speed (argument: its
// time-out in ms), and the time each later request takes, its send and its
// wait with the same time-out (second argument: how many). The later
// requests ask for the engine speed, which the line does not answer, so that
// each waits out its time-out. The response time-out option keeps its
// default, which bounds the send's waits for the prompt.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "BenchMemory.h"
#include "engine/ObdiiMessage.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/ports/ObdiiDataPortTcp.h"
#include "tests/engine/interfaces/elm/HostileElmPeer.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One request for a PID, sent and waited for; its seconds.
double Ask(ObdiiInterfaceElm32x& driver, uint8_t pid, int32_t timeoutMs) {
  const auto start = std::chrono::steady_clock::now();
  ObdiiJ1979Message request(0x01, pid);
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  driver.SetExpectedResponseCount(1);
  ObdiiMessage answer;
  if (driver.SendMessage(request, true)) driver.ReceiveResponse(request, answer, timeoutMs);
  return Seconds(start);
}

void BM_ElmFloodingPeer(benchmark::State& state) {
  const int32_t timeoutMs = int32_t(state.range(0));
  const int64_t laterRequests = state.range(1);
  for (auto _ : state) {
    HostileElmPeer peer("7E8 03 41 0D 32 \r", "7E8 03 41 0D 32 \r");
    ObdiiDataPort* port = ObdiiOpenTcpDataPort(ObdiiParseTcpAddress(peer.Endpoint().c_str()), 1000);
    if (!port) {
      state.SkipWithError("the peer does not connect");
      return;
    }
    ObdiiInterfaceElm32x driver("ELM327", port);
    if (driver.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500) != OBDII_STATUS_SUCCESS) {
      state.SkipWithError("the driver does not connect");
      return;
    }
    const double before = StatusMiB("VmRSS");
    ResetPeakMemory();
    state.counters["first_s"] = Ask(driver, 0x0D, timeoutMs);
    state.counters["peak_mib"] = PeakMemoryMiB();
    state.counters["peak_growth_mib"] = std::max(0.0, PeakMemoryMiB() - before);
    for (int64_t i = 0; i < laterRequests; ++i) {
      state.counters["later" + std::to_string(i + 1) + "_s"] = Ask(driver, 0x0C, timeoutMs);
    }
  }
}
BENCHMARK(BM_ElmFloodingPeer)
    ->Args({2000, 3})
    ->Args({10000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
