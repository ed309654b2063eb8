// PIDs per second through the ELM32x driver and the simulated ELM327 on a
// pseudo-terminal, at 38400 and 115200 baud, with and without the response
// count digit, against an ECU that answers after 10 ms. Beside each figure,
// the bound the exchange itself sets: every character of the request, its
// echo, the answer line and the prompt at ten bit times, the ECU's time, and
// without the digit the chip's wait for further answers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiOptions.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "simulator/SimVehicle.h"
#include "simulator/elm327/SimElm327Pty.h"
#include "tests/engine/ports/PseudoTerminal.h"

namespace {

const int kEcuMs = 10;

class PtyElm32x : public ObdiiInterfaceElm32x {
 public:
  explicit PtyElm32x(const std::string& path) : ObdiiInterfaceElm32x("ELM327"), path_(path) {}

 protected:
  YArrayString ListSerialPorts() override {
    YArrayString ports;
    ports.Add("ttyS0");
    return ports;
  }
  ObdiiDataPort* OpenSerialPort(const char* name) override {
    auto* port = new PseudoTerminalPort(path_);
    if (port->Open(name)) return port;
    delete port;
    return nullptr;
  }

 private:
  std::string path_;
};

// Characters on the line for one Mode $01 PID $0C exchange with headers and
// spaces on: "010C1\r" and its echo, "7E8 04 41 0C xx xx \r", "\r>".
double BoundMs(uint32_t rate, bool digit, uint32_t chipWaitMs) {
  const int request = digit ? 6 : 5;
  const int characters = 2 * request + 20 + 2;
  return characters * 10000.0 / rate + kEcuMs + (digit ? 0 : chipWaitMs);
}

void BM_ElmPids(benchmark::State& state) {
  const uint32_t rate = uint32_t(state.range(0));
  const bool digit = state.range(1) != 0;
  SimVehicleConfig vehicleConfig;
  vehicleConfig.ecus.resize(1);
  vehicleConfig.ecus[0].responseDelayMs = kEcuMs;
  SimVehicle vehicle(vehicleConfig);
  SimElm327Config config;
  config.commandDelayMs = 0;
  // At 38400 the chip does not take the faster rate.
  if (rate == 38400) config.rateSwitchWaitMs = 0;
  SimElm327Pty sim(vehicle, config);
  ObdiiContext context;
  PtyElm32x driver(sim.SlavePath());
  driver.SetContext(&context);
  for (const char* candidate :
       {"ELM_SPECIAL_PORT_KSNTavuWiFi", "ELM_SPECIAL_PORT_ElmCanIIWLAN", "ELM_SPECIAL_PORT_ElmCanWLAN"}) {
    ObdiiInterfaceElm32x::SetSpecialPortEndpoint(candidate, "tcp://127.0.0.1:1");
  }
  if (driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII) != OBDII_STATUS_SUCCESS ||
      driver.GetDetectedBaudRate() != rate) {
    state.SkipWithError("the simulated adapter did not connect at the rate");
    return;
  }
  uint32_t timeoutMs = 0;
  context.GetOptions().GetOptionUint32(OBDII_OPTION_RESPONSE_TIMEOUT, &timeoutMs);
  const uint32_t chipWaitMs = timeoutMs / 4 * 4;

  int64_t failures = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ObdiiJ1979Message request(0x01, 0x0C);
    request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
    driver.SetExpectedResponseCount(digit ? 1 : -1);
    ObdiiMessage answer;
    if (!driver.SendMessage(request, true) || !driver.ReceiveResponse(request, answer, 1000)) ++failures;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double measured = double(state.iterations()) / seconds;
  const double bound = 1000.0 / BoundMs(rate, digit, chipWaitMs);
  state.counters["pids_per_s"] = measured;
  state.counters["bound_per_s"] = bound;
  state.counters["ratio"] = measured / bound;
  state.counters["failures"] = double(failures);
}

BENCHMARK(BM_ElmPids)
    ->ArgNames({"baud", "digit"})
    ->Args({38400, 1})
    ->Args({115200, 1})
    ->Args({38400, 0})
    ->Args({115200, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
