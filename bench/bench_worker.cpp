// PID values per second through the OBD-II worker thread (engine step, data
// log, events to the GUI) beside the engine alone on the same simulated
// vehicle, with an ECU that answers at once and one that answers after
// 10 ms; and the worker thread's CPU use, idle and while recording.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <stdlib.h>
#include <time.h>

#include <wx/app.h>
#include <wx/init.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/base/AppIdentity.h"
#include "app/events/EventTargets.h"
#include "app/worker/Obd2Thread.h"
#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "app/logging/LogFileController.h"
#include "engine/ObdiiDatabaseScriptGlobals.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "BenchFolders.h"
#include "simulator/SimVehicle.h"
#include "support/SimVehicleInterface.h"
#include "support/LazyScriptSets.h"

namespace {

// Only BM_EngineOnly records this list. RunWorker takes its ids from PidSelection::SetDefaults, so
// the two rates compare like with like only while both name the same PIDs.
const char* const kDefaultPids[] = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"};

// CreateSimulated has no parameter that could carry a vehicle, so it reaches this one through a
// global. UseVehicle must therefore run before a connection is opened.
std::unique_ptr<SimVehicle> g_vehicle;
ObdiiInterface* CreateSimulated(const char*, ObdiiDataPort*) { return new SimVehicleInterface(*g_vehicle, nullptr); }

void UseVehicle(int ecuMs) {
  SimVehicleConfig config;
  config.ecus = {SimEngineEcuProfile()};
  config.ecus[0].responseDelayMs = ecuMs;
  g_vehicle.reset(new SimVehicle(config));
  // The name has to match the "J2534" given to OpenConnection and to SetObdiiInterfaceType, or the
  // runs would not reach the simulated vehicle.
  ObdiiRegisterInterfaceDriver("J2534", &CreateSimulated);
}

std::atomic<uint64_t> g_engineValues{0};
void CountValue(uint32_t flags, void*) {
  if (flags & OBDII_LOGGING_PID_VALUE) ++g_engineValues;
}

// The engine alone: the facade's step in a loop, values counted in the callback.
void BM_EngineOnly(benchmark::State& state) {
  UseTemporaryFolders();
  UseVehicle(static_cast<int>(state.range(0)));
  LazyScriptSets scripts;
  ObdiiInternalAPI api;
  PrepareGenericVehicle(api, scripts, reinterpret_cast<ObdiiHostFunction>(&CountValue));
  YArrayString ids;
  for (const char* id : kDefaultPids) ids.Add(id);
  // A nonzero result means failure, and || stops at the first one: validation runs only on an open
  // connection, logging only after validation.
  if (api.OpenConnection("J2534", "J2534", "AUTO", "OBDII_GENERIC") || api.ParameterValidate(1, nullptr) ||
      api.LoggingStart(1, ids)) {
    state.SkipWithError("the engine did not start logging");
    return;
  }
  // Reset after the start, so that values from validation, or from an earlier call of this
  // function with another iteration count, do not raise the rate.
  g_engineValues = 0;
  for (auto _ : state) api.ObdiiWorker();
  // kIsRate divides by the elapsed time, here real time because of UseRealTime: 600 values in 3 s
  // show as 200.
  state.counters["values/s"] = benchmark::Counter(static_cast<double>(g_engineValues), benchmark::Counter::kIsRate);
  api.LoggingStop();
  api.CloseConnection();
  ObdiiRegisterInterfaceDriver("J2534", nullptr);
}

// Stands in for the main window: counts the PID values that reach it.
class ValueCounter : public wxEvtHandler {
 public:
  // Takes each event without passing it to the base class. The members are plain, not atomic,
  // which relies on events being handled in Pump on the benchmark's thread.
  bool ProcessEvent(wxEvent& event) override {
    if (event.GetEventType() == EVT_OBD_PID_VALUE) ++values;
    if (event.GetEventType() == EVT_OBD_PID_VALIDATION_DONE) validated = true;
    if (event.GetEventType() == EVT_OBD_CONNECTED) connected = true;
    if (event.GetEventType() == EVT_OBD_LOGGING_STATE) loggingStates++;
    return true;
  }
  uint64_t values = 0;
  bool validated = false;
  bool connected = false;
  int loggingStates = 0;
};

// Each round empties the queue, then sleeps 1,000,000 ns, so Pump(10) takes about 10 ms plus the
// handling time. It needs a living wxInitializer for the app instance.
void Pump(int ms) {
  const timespec pause{0, 1000000};
  for (int i = 0; i < ms; ++i) {
    wxAppConsole* app = wxAppConsole::GetInstance();
    while (app->HasPendingEvents()) app->ProcessPendingEvents();
    nanosleep(&pause, nullptr);
  }
}

// Gives up after 20000 rounds of 1 ms, about 20 s. The condition is evaluated once more at the
// end, so it must be repeatable.
bool PumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 20000 && !done(); ++i) Pump(1);
  return done();
}

// Reads the CPU clock of the worker thread alone, so the pumping thread's own work is not counted;
// 0 when there is no worker or no clock. The lock covers only the copying of the id, so call this
// while the worker is sure to be running.
double WorkerCpuSeconds() {
  Obd2ThreadState& s = WorkerState();
  pthread_t thread;
  {
    WorkerLock hold(s.lock);
    if (!s.thread) return 0;
    thread = static_cast<pthread_t>(s.thread->GetId());
  }
  clockid_t clock;
  timespec now{};
  if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &now) != 0) return 0;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The worker connected to the vehicle, recording the five default PIDs
// (range 1 = 1) or idle (0), the calling thread handling its events.
void RunWorker(benchmark::State& state, bool record) {
  UseTemporaryFolders();
  UseVehicle(static_cast<int>(state.range(0)));
  wxInitializer init;
  LazyScriptSets scripts;
  AppSettings settings;
  settings.ResetToDefaults(GetSettingsRootName());
  settings.SetObdiiInterfaceType("J2534");
  PidSelection selection;
  selection.SetDefaults(true);
  LogFileController log;
  ValueCounter counter;
  SetMainEventTarget(&counter);
  // The services hold addresses of locals in this function, so it must not return before the
  // worker has ended.
  Obd2ThreadServices services;
  services.scriptSets = &scripts;
  services.settings = &settings;
  services.pidSelection = &selection;
  services.logDocument = &log.GetDocument();
  Obd2Thread::Start(services);
  Obd2Thread::PostCommand(ObdCmdLoadParameterSetEvent(YString(""), YString(""), YString(""), YString(""),
                                                      YString("OBDII_GENERIC"), 0u));
  Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), false));
  Obd2Thread::PostCommand(ObdCmdDetectSupportedPidsEvent(1, YString("")));
  bool ready = PumpUntil([&] { return counter.connected && counter.validated; });
  if (ready && record) {
    Obd2Thread::PostCommand(ObdCmdStartLoggingEvent(1, 1, selection.GetSelectedPidList()));
    // The event counter shows that some logging state arrived, not which one; IsRecording decides
    // whether recording really began.
    ready = PumpUntil([&] { return counter.loggingStates > 0; }) && Obd2Thread::IsRecording();
  }
  if (!ready) {
    state.SkipWithError("the worker did not get ready");
  } else {
    counter.values = 0;
    const double cpuStart = WorkerCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    // An iteration is a fixed stretch of pumping, so its time says nothing about throughput; the
    // counters below carry the result.
    for (auto _ : state) Pump(10);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["values/s"] = benchmark::Counter(static_cast<double>(counter.values), benchmark::Counter::kIsRate);
    // For example, 0.06 s of worker CPU time over 3 s of wall time gives 2 %.
    state.counters["worker_cpu_%"] = wall > 0 ? 100.0 * (WorkerCpuSeconds() - cpuStart) / wall : 0.0;
    state.counters["frames"] = static_cast<double>(log.GetDocument().GetFrameCount());
  }
  Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
  Obd2Thread::PostCommand(ObdCmdExitEvent());
  // Events are still pumped during the wait, and the extra 20 ms deliver late ones while counter
  // is still the target; it is detached before it is destroyed.
  PumpUntil([] { return !Obd2Thread::IsRunning(); });
  Pump(20);
  SetMainEventTarget(nullptr);
  ObdiiRegisterInterfaceDriver("J2534", nullptr);
}

void BM_ThroughWorker(benchmark::State& state) { RunWorker(state, true); }
void BM_WorkerIdle(benchmark::State& state) { RunWorker(state, false); }

BENCHMARK(BM_EngineOnly)->ArgName("ecu_ms")->Arg(0)->Arg(10)->UseRealTime()->MinTime(3.0);
// Real time matters here: the pumping thread mostly sleeps, so a rate over its CPU time would come
// out far too high.
BENCHMARK(BM_ThroughWorker)->ArgName("ecu_ms")->Arg(0)->Arg(10)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WorkerIdle)->ArgName("ecu_ms")->Arg(0)->UseRealTime()->MinTime(3.0);

}  // namespace
