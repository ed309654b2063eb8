// The diagnostic reads a person starts from a window, through the worker
// thread on the simulated vehicle's pass-thru device (the real J2534 driver),
// every ECU answering after 12 ms, on ISO 15765 11-bit and on ISO 9141. Each
// read's wall time stands beside its bound computed in the same run: the
// requests it sent times the ECUs' delay plus the bus's own time of its
// requests and answers (BenchReadBounds.h); a connect's bound adds the
// protocol detection's own time. The silent vehicle's time until its error
// stands beside the sum of the protocol detection's time-outs. The tyres are
// read as the Tire Management tab reads them, on the vehicle entry that has
// the tyre PIDs.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BenchReadBounds.h"
#include "app/base/AppIdentity.h"
#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/events/EventTargets.h"
#include "app/logging/LogFileController.h"
#include "app/worker/Obd2Thread.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "engine/interfaces/j2534/ObdiiJ2534Install.h"
#include "foundation/YFolders.h"
#include "support/LazyScriptSets.h"
#include "ui/diagnostics/TirePressureRules.h"

namespace {

using namespace bench_reads;

// The driver's protocol detection, before its first counted request (its
// probes go to the device directly), by the connect's specified waits: the
// CAN ECU table's probe ends with a read of 200 ms that brings nothing;
// a J1850 VPW probe without an answer reads 200 ms at a time until 500 ms
// have passed (600 ms); the simulated device has no J1850 PWM channel, which
// fails at once.
const double kCanTableMs = 200;
const double kVpwProbeMs = 600;
// ISO 9141-2's 5-baud initialisation: the address byte at 5 baud (2000 ms),
// then the sync and key bytes after W1 min (20), W2 min (5), W3 min (0), the
// tester's inverted key byte after W4 (50) and the ECU's inverted address
// after W4 min (25); without an answer, the tester's W1 (300). A failed
// initialisation is followed by the driver's pause of 5000 ms.
const double kFiveBaudInitMs = 2000 + 20 + 5 + 0 + 50 + 25 + 5 * kKLineByteMs;
const double kFiveBaudFailedMs = 2000 + 300 + 5000;

// A connect's detection time: on CAN the ECU table (its probe's answers and
// the closing read) and the Mode $01 PID $00 probe; on the K-line the
// protocols tried before it (two CAN ECU tables at 500 kbit/s, J1850 VPW and
// PWM), the 5-baud initialisation and the probe.
double DetectionMs(Bus bus) {
  // $01 $00 and one ECU's answer, with the K-line's three header bytes.
  const double probe = ReadBoundMs(bus, Traffic{1, 1, 5, 9});
  if (bus == kCan11) return probe + kCanTableMs + probe;
  return 2 * kCanTableMs + kVpwProbeMs + kFiveBaudInitMs + probe;
}

// A silent vehicle on every protocol of the detection, in the driver's
// order: CAN at 500 kbit/s (11 and 29 bits), J1850 VPW and PWM, ISO 9141 and
// ISO 14230 with their failed 5-baud initialisations (the fast
// initialisation fails at once), then CAN at 250 and 125 kbit/s.
const double kSilentVehicleMs = 2 * kCanTableMs + kVpwProbeMs + 2 * kFiveBaudFailedMs + 4 * kCanTableMs;

// The vehicle entry whose parameter set a read needs.
enum VehicleEntry { kGeneric = 0, kSimulatedVehicle = 1 };

// Keeps the worker's events and forwards replies to their targets.
class Events : public wxEvtHandler {
 public:
  bool ProcessEvent(wxEvent& event) override {
    wxEvtHandler::ProcessEvent(event);
    ++counts[event.GetEventType()];
    if (event.GetEventType() == EVT_OBD_CONNECTION_RESULT) {
      lastConnectStatus = static_cast<ObdConnectionResultEvent&>(event).GetStatus();
    }
    return true;
  }
  std::map<wxEventType, int> counts;
  uint32_t lastConnectStatus = 0;
};

void Pump() {
  const timespec pause{0, 200000};
  wxAppConsole* app = wxAppConsole::GetInstance();
  while (app->HasPendingEvents()) app->ProcessPendingEvents();
  nanosleep(&pause, nullptr);
}

bool PumpUntil(const std::function<bool()>& done, int limitMs = 60000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!done() && std::chrono::steady_clock::now() < end) Pump();
  return done();
}

// The worker, started once for the process, in a temporary home folder with
// the build's data folder (the simulated vehicle is the only device).
class Session {
 public:
  static Session& Get() {
    if (!s_session) s_session.reset(new Session);
    return *s_session;
  }
  // Ends the worker while main still runs: left to the process's end, the
  // objects the worker uses (the script engine's among them) could go first.
  static void End() { s_session.reset(); }

  // Connects to the vehicle of config and validates its PIDs; the time spent
  // and the traffic through *elapsedMs and *traffic.
  bool Connect(const std::string& config, VehicleEntry entry, double* elapsedMs, Traffic* traffic) {
    Close();
    if (!LoadParameterSet(entry)) return false;
    setenv("VEXDRAL_SIM_CONFIG", config.c_str(), 1);
    const int connected = events.counts[EVT_OBD_CONNECTED];
    const int validated = events.counts[EVT_OBD_PID_VALIDATION_DONE];
    const auto start = std::chrono::steady_clock::now();
    Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), false));
    Obd2Thread::PostCommand(ObdCmdDetectSupportedPidsEvent(1, YString("")));
    if (!PumpUntil([&] { return events.counts[EVT_OBD_PID_VALIDATION_DONE] > validated; })) return false;
    if (elapsedMs) *elapsedMs = Ms(start);
    if (traffic) *traffic = LinkTraffic();
    m_config = config;
    m_entry = entry;
    return events.counts[EVT_OBD_CONNECTED] > connected;
  }

  // Opens the connection to a vehicle that never answers; the time until
  // the worker reports the failure.
  bool ConnectSilent(const std::string& config, double* elapsedMs) {
    Close();
    if (!LoadParameterSet(kGeneric)) return false;
    setenv("VEXDRAL_SIM_CONFIG", config.c_str(), 1);
    const int results = events.counts[EVT_OBD_CONNECTION_RESULT];
    const auto start = std::chrono::steady_clock::now();
    Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), false));
    if (!PumpUntil([&] { return events.counts[EVT_OBD_CONNECTION_RESULT] > results; })) return false;
    *elapsedMs = Ms(start);
    return events.lastConnectStatus != 0;
  }

  bool EnsureConnected(const std::string& config, VehicleEntry entry) {
    return (m_config == config && m_entry == entry) || Connect(config, entry, nullptr, nullptr);
  }

  // Posts command and waits for the event type it ends with.
  bool Run(const wxEvent& command, wxEventType done, double* elapsedMs, Traffic* traffic) {
    const int before = events.counts[done];
    const Traffic sent = LinkTraffic();
    const auto start = std::chrono::steady_clock::now();
    Obd2Thread::PostCommand(command);
    if (!PumpUntil([&] { return events.counts[done] > before; })) return false;
    *elapsedMs = Ms(start);
    *traffic = LinkTraffic() - sent;
    return true;
  }

  ReplyTarget Target() const { return m_reply->GetTarget(); }

  // The worker ends before the objects it uses.
  ~Session() {
    Close();
    Obd2Thread::PostCommand(ObdCmdExitEvent());
    PumpUntil([] { return !Obd2Thread::IsRunning(); });
    m_reply.reset();
    SetMainEventTarget(nullptr);
  }

  Events events;

 private:
  Session() {
    char pattern[] = "/tmp/benchreadsXXXXXX";
    if (mkdtemp(pattern)) {
      setenv("HOME", pattern, 1);
      setenv("XDG_DATA_HOME", (std::string(pattern) + "/data").c_str(), 1);
    }
    YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
    m_init.reset(new wxInitializer);
    ObdiiInstallJ2534Driver();
    m_settings.ResetToDefaults(GetSettingsRootName());
    m_settings.SetObdiiInterfaceType("J2534");
    m_selection.SetDefaults(true);
    SetMainEventTarget(&events);
    m_reply.reset(new ReplyTargetRegistration(&events));
    Obd2ThreadServices services;
    services.scriptSets = &m_scripts;
    services.settings = &m_settings;
    services.pidSelection = &m_selection;
    services.logDocument = &m_log.GetDocument();
    Obd2Thread::Start(services);
    LoadParameterSet(kGeneric);
  }

  // The generic set, or the set of the vehicle list's 2020 Vexdral Simulated
  // Vehicle (with the tyre PIDs).
  bool LoadParameterSet(VehicleEntry entry) {
    if (m_loaded == entry) return true;
    const int loaded = events.counts[EVT_OBD_PARAMETER_SET_LOADED];
    if (entry == kGeneric) {
      Obd2Thread::PostCommand(ObdCmdLoadParameterSetEvent(YString(""), YString(""), YString(""), YString(""),
                                                          YString("OBDII_GENERIC"), 0u));
    } else {
      Obd2Thread::PostCommand(ObdCmdLoadParameterSetEvent(YString("2020"), YString("Vexdral"),
                                                          YString("Simulated Vehicle"), YString("Demo"),
                                                          YString(""), 0u));
    }
    if (!PumpUntil([&] { return events.counts[EVT_OBD_PARAMETER_SET_LOADED] > loaded; })) return false;
    m_loaded = entry;
    return true;
  }

  void Close() {
    if (!Obd2Thread::IsConnected()) return;
    Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
    PumpUntil([] { return !Obd2Thread::IsConnected(); });
    m_config.clear();
  }

  static double Ms(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  static std::unique_ptr<Session> s_session;

  std::unique_ptr<wxInitializer> m_init;
  LazyScriptSets m_scripts;
  AppSettings m_settings;
  PidSelection m_selection;
  LogFileController m_log;
  std::unique_ptr<ReplyTargetRegistration> m_reply;
  std::string m_config;
  VehicleEntry m_entry = kGeneric;
  int m_loaded = -1;
};

std::unique_ptr<Session> Session::s_session;

// detectionMs: the connect's protocol detection, part of its bound.
void Report(benchmark::State& state, Bus bus, double ms, const Traffic& traffic, double detectionMs = 0) {
  const double bound = ReadBoundMs(bus, traffic) + detectionMs;
  state.SetIterationTime(ms / 1000.0);
  state.counters["ms"] = ms;
  state.counters["requests"] = static_cast<double>(traffic.requests);
  state.counters["answers"] = static_cast<double>(traffic.answers);
  state.counters["bound_ms"] = bound;
  state.counters["detect_ms"] = detectionMs;
  state.counters["within"] = ms <= 1.5 * bound + 50.0 ? 1 : 0;
}

// One read, started as its window starts it.
struct Read {
  const char* name;
  std::function<wxEvent*()> command;
  wxEventType done;
  VehicleEntry entry;
};

const Read& ReadAt(int index) {
  static const Read reads[] = {
      {"trouble codes (stored, pending)", [] { return new ObdCmdReadTroubleCodesEvent(YArrayString()); },
       EVT_OBD_TROUBLE_CODES, kGeneric},
      {"extra info", [] { return new ObdCmdReadDtcExtraInfoEvent(); }, EVT_OBD_DTC_EXTRA_INFO, kGeneric},
      {"freeze frame", [] { return new ObdCmdReadFreezeFrameEvent(0); }, EVT_OBD_FREEZE_FRAME_DATA, kGeneric},
      {"monitor status", [] { return new ObdCmdReadMonitorStatusEvent(); }, EVT_OBD_MONITOR_STATUS, kGeneric},
      {"O2 tests (Mode $06 on CAN, $05 on K-line)", [] { return new ObdCmdReadOxygenSensorsEvent(); },
       EVT_OBD_OXYGEN_SENSOR_RESULTS, kGeneric},
      {"VIN and CALIDs", [] { return new ObdCmdDetectVehicleInfoEvent(YString("")); }, EVT_OBD_VEHICLE_INFO,
       kGeneric},
      // Last on its bus: the other reads keep the generic set.
      {"tyres (2020 Vexdral Simulated Vehicle)",
       [] {
         return new ObdCmdScanPidByDataIdEvent(GetTireDataIds(), wxString("Reading Tire Information..."),
                                               Session::Get().Target());
       },
       EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT, kSimulatedVehicle},
  };
  return reads[index];
}

const int kReadCount = 7;

void BM_Read(benchmark::State& state) {
  const Bus bus = static_cast<Bus>(state.range(0));
  const Read& read = ReadAt(static_cast<int>(state.range(1)));
  state.SetLabel(std::string(kBusNames[bus]) + ": " + read.name);
  Session& session = Session::Get();
  if (!session.EnsureConnected(VehicleConfig(bus), read.entry)) {
    state.SkipWithError("no connection to the simulated vehicle");
    return;
  }
  double ms = 0;
  Traffic traffic;
  for (auto _ : state) {
    std::unique_ptr<wxEvent> command(read.command());
    if (!session.Run(*command, read.done, &ms, &traffic)) {
      state.SkipWithError("the read did not end");
      return;
    }
    Report(state, bus, ms, traffic);
  }
}

void BM_ConnectWithValidation(benchmark::State& state) {
  const Bus bus = static_cast<Bus>(state.range(0));
  state.SetLabel(std::string(kBusNames[bus]) + ": connect with validation");
  for (auto _ : state) {
    double ms = 0;
    Traffic traffic;
    if (!Session::Get().Connect(VehicleConfig(bus), kGeneric, &ms, &traffic)) {
      state.SkipWithError("no connection to the simulated vehicle");
      return;
    }
    Report(state, bus, ms, traffic, DetectionMs(bus));
  }
}

// The silent vehicle's bound: the protocol detection's time-outs, in the
// driver's order of protocols.
void BM_SilentVehicle(benchmark::State& state) {
  const Bus bus = static_cast<Bus>(state.range(0));
  state.SetLabel(std::string(kBusNames[bus]) + ": silent vehicle until its error");
  for (auto _ : state) {
    double ms = 0;
    if (!Session::Get().ConnectSilent(VehicleConfig(bus) + "; silent=1", &ms)) {
      state.SkipWithError("the silent vehicle did not fail to connect");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
    state.counters["ms"] = ms;
    state.counters["bound_ms"] = kSilentVehicleMs;
  }
}

void ReadArgs(benchmark::internal::Benchmark* b) {
  for (int bus = 0; bus < 2; ++bus) {
    for (int read = 0; read < kReadCount; ++read) b->Args({bus, read});
  }
}

BENCHMARK(BM_ConnectWithValidation)->Arg(kCan11)->Arg(kIso9141)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Apply(ReadArgs)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SilentVehicle)->Arg(kCan11)->Arg(kIso9141)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  Session::End();
  benchmark::Shutdown();
  return 0;
}
