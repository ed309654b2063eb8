// PIDs per second through the ELM32x driver and the simulated ELM327, each
// road beside the bound it can reach, with an ECU that answers after 10 ms:
// - the driver on a pseudo-terminal at 38400 and 115200 baud, with and
//   without the response count digit. Bound: every character of the
//   request, its echo, the answer line and the prompt at ten bit times, the
//   ECU's time, and without the digit the chip's wait for further answers.
// - the driver on loopback TCP. Bound: the simulated adapter's own rate,
//   measured in the same run by a raw socket client that writes each request
//   and reads up to the prompt.
// - the logging road (the engine's scan mode through the facade, one PID) on
//   the pseudo-terminal at 115200 baud and on TCP, beside the same bounds.
// Each reports the calling thread's CPU time per query; the raw client's is
// the yardstick on TCP.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiOptions.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/ports/ObdiiDataPortFactory.h"
#include "engine/ports/ObdiiDataPortTcp.h"
#include "BenchCpuTime.h"
#include "BenchFolders.h"
#include "simulator/SimVehicle.h"
#include "simulator/elm327/SimElm327Pty.h"
#include "simulator/elm327/SimElm327Tcp.h"
#include "support/LazyScriptSets.h"
#include "tests/engine/ports/PseudoTerminal.h"

namespace {

const int kEcuMs = 10;
const char* const kSpecialPorts[] = {"ELM_SPECIAL_PORT_KSNTavuWiFi", "ELM_SPECIAL_PORT_ElmCanIIWLAN",
                                     "ELM_SPECIAL_PORT_ElmCanWLAN"};

// Wall time and the calling thread's CPU time over a run of queries.
class Meter {
 public:
  Meter() : wall_(std::chrono::steady_clock::now()), cpu_(ThreadCpuSeconds()) {}
  double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(); }
  double CpuSeconds() const { return ThreadCpuSeconds() - cpu_; }

 private:
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
};

void Report(benchmark::State& state, double queries, const Meter& meter, double bound) {
  const double measured = queries / meter.Seconds();
  state.counters["pids_per_s"] = measured;
  state.counters["bound_per_s"] = bound;
  state.counters["ratio"] = bound > 0 ? measured / bound : 0;
  state.counters["cpu_us_per_query"] = queries > 0 ? 1e6 * meter.CpuSeconds() / queries : 0;
}

// The adapter answers commands at once; the ECU's time is the bound's.
SimElm327Config QuickAdapter() {
  SimElm327Config config;
  config.commandDelayMs = 0;
  return config;
}

SimVehicleConfig OneEcu() {
  SimVehicleConfig config;
  config.ecus.resize(1);
  config.ecus[0].responseDelayMs = kEcuMs;
  return config;
}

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

void PointSpecialPortsNowhere() {
  for (const char* candidate : kSpecialPorts) ObdiiInterfaceElm32x::SetSpecialPortEndpoint(candidate, "tcp://127.0.0.1:1");
}

// Characters on the line for one Mode $01 PID $0C exchange with headers and
// spaces on: "010C1\r" and its echo, "7E8 04 41 0C xx xx \r", "\r>".
double PtyBoundPerSecond(uint32_t rate, bool digit, uint32_t chipWaitMs) {
  const int request = digit ? 6 : 5;
  const int characters = 2 * request + 20 + 2;
  return 1000.0 / (characters * 10000.0 / rate + kEcuMs + (digit ? 0 : chipWaitMs));
}

bool AskRpm(ObdiiInterface& driver, bool digit) {
  ObdiiJ1979Message request(0x01, 0x0C);
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  driver.SetExpectedResponseCount(digit ? 1 : -1);
  ObdiiMessage answer;
  return driver.SendMessage(request, true) && driver.ReceiveResponse(request, answer, 1000);
}

void BM_ElmPids(benchmark::State& state) {
  const uint32_t rate = uint32_t(state.range(0));
  const bool digit = state.range(1) != 0;
  SimVehicle vehicle(OneEcu());
  SimElm327Config config;
  config.commandDelayMs = 0;
  // At 38400 the chip does not take the faster rate.
  if (rate == 38400) config.rateSwitchWaitMs = 0;
  SimElm327Pty sim(vehicle, config);
  ObdiiContext context;
  PtyElm32x driver(sim.SlavePath());
  driver.SetContext(&context);
  PointSpecialPortsNowhere();
  if (driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII) != OBDII_STATUS_SUCCESS ||
      driver.GetDetectedBaudRate() != rate) {
    state.SkipWithError("the simulated adapter did not connect at the rate");
    return;
  }
  uint32_t timeoutMs = 0;
  context.GetOptions().GetOptionUint32(OBDII_OPTION_RESPONSE_TIMEOUT, &timeoutMs);
  int64_t failures = 0;
  const Meter meter;
  for (auto _ : state) failures += AskRpm(driver, digit) ? 0 : 1;
  Report(state, double(state.iterations()), meter, PtyBoundPerSecond(rate, digit, timeoutMs / 4 * 4));
  state.counters["failures"] = double(failures);
}

// A client of the simulated adapter that speaks to it directly: each request
// written whole, the answer read up to the prompt.
class RawClient {
 public:
  explicit RawClient(uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { close(fd_); }

  // The reply up to the prompt; empty when none came within a second.
  std::string Ask(const std::string& text) {
    if (!connected_ || send(fd_, text.data(), text.size(), MSG_NOSIGNAL) != ssize_t(text.size())) return "";
    std::string reply;
    char buffer[512];
    while (reply.find('>') == std::string::npos) {
      pollfd ready = {fd_, POLLIN, 0};
      if (poll(&ready, 1, 1000) <= 0) return "";
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return "";
      reply.append(buffer, size_t(n));
    }
    return reply;
  }

  // The settings the driver uses, on the vehicle's protocol.
  bool Prepare() {
    for (const char* command : {"ATE0\r", "ATL0\r", "ATH1\r", "ATSP6\r"}) {
      if (Ask(command).find("OK") == std::string::npos) return false;
    }
    return Ask("0100\r").find("41") != std::string::npos;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// The adapter's own rate and the raw client's CPU per query, over a second.
struct RawFigures {
  double perSecond = 0;
  double cpuUsPerQuery = 0;
};

RawFigures MeasureRawClient(uint16_t port) {
  RawFigures figures;
  RawClient client(port);
  if (!client.Prepare()) return figures;
  const Meter meter;
  int queries = 0;
  while (meter.Seconds() < 1.0) {
    if (client.Ask("010C1\r").find("41 0C") == std::string::npos) return RawFigures();
    ++queries;
  }
  figures.perSecond = queries / meter.Seconds();
  figures.cpuUsPerQuery = 1e6 * meter.CpuSeconds() / queries;
  return figures;
}

void BM_ElmTcpPids(benchmark::State& state) {
  SimVehicle vehicle(OneEcu());
  SimElm327Tcp sim(vehicle, QuickAdapter());
  const RawFigures raw = MeasureRawClient(sim.Port());
  ObdiiDataPortTcp* port = ObdiiOpenTcpDataPort(ObdiiParseTcpAddress(sim.Endpoint().c_str()), 1000);
  ObdiiContext context;
  ObdiiInterfaceElm32x driver("ELM327", port);
  driver.SetContext(&context);
  if (raw.perSecond <= 0 || !port || driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII) != OBDII_STATUS_SUCCESS) {
    state.SkipWithError("the simulated adapter did not connect on TCP");
    return;
  }
  int64_t failures = 0;
  const Meter meter;
  for (auto _ : state) failures += AskRpm(driver, true) ? 0 : 1;
  Report(state, double(state.iterations()), meter, raw.perSecond);
  state.counters["raw_cpu_us_per_query"] = raw.cpuUsPerQuery;
  state.counters["failures"] = double(failures);
}

// ---- The logging road ----

std::string g_ptyPath;
ObdiiDataPort* OpenBenchPort(const char* name) {
  if (std::string(name) != "ttyS0") return ObdiiOpenDataPort(name);
  auto* port = new PseudoTerminalPort(g_ptyPath);
  if (port->Open(name)) return port;
  delete port;
  return nullptr;
}

std::atomic<uint64_t> g_values{0};
void CountValue(uint32_t flags, void*) {
  if (flags & OBDII_LOGGING_PID_VALUE) ++g_values;
}

// The engine logs SAE.RPM through the driver on the named port; values per
// second as the scan mode hands them to the host.
void RunLogging(benchmark::State& state, const std::string& portName, double bound) {
  UseTemporaryFolders();
  ObdiiInstallElm32xDriver();
  ObdiiRegisterDataPortOpener(&OpenBenchPort);
  PointSpecialPortsNowhere();
  LazyScriptSets scripts;
  ObdiiInternalAPI api;
  PrepareGenericVehicle(api, scripts, reinterpret_cast<ObdiiHostFunction>(&CountValue));
  // The program lets one worker step chain the scan's states for up to 10 ms.
  api.SetOption(OBDII_OPTION_WORKER_TIMEOUT, 10);
  YArrayString ids;
  ids.Add("SAE.RPM");
  if (api.OpenConnection("ELM", "ELM327", portName.c_str(), "OBDII_GENERIC") || api.ParameterValidate(1, nullptr) ||
      api.LoggingStart(1, ids)) {
    state.SkipWithError("the engine did not start logging through the simulated adapter");
    ObdiiRegisterDataPortOpener(nullptr);
    return;
  }
  g_values = 0;
  const Meter meter;
  for (auto _ : state) api.ObdiiWorker();
  Report(state, double(g_values), meter, bound);
  api.LoggingStop();
  api.CloseConnection();
  ObdiiRegisterDataPortOpener(nullptr);
}

void BM_ElmPtyLogging(benchmark::State& state) {
  SimVehicle vehicle(OneEcu());
  SimElm327Pty sim(vehicle, QuickAdapter());
  g_ptyPath = sim.SlavePath();
  RunLogging(state, "ttyS0", PtyBoundPerSecond(115200, true, 0));
}

void BM_ElmTcpLogging(benchmark::State& state) {
  SimVehicle vehicle(OneEcu());
  SimElm327Tcp sim(vehicle, QuickAdapter());
  const RawFigures raw = MeasureRawClient(sim.Port());
  RunLogging(state, sim.Endpoint(), raw.perSecond);
  state.counters["raw_cpu_us_per_query"] = raw.cpuUsPerQuery;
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
BENCHMARK(BM_ElmTcpPids)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ElmPtyLogging)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ElmTcpLogging)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
