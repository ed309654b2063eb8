// PID values that reach the tool windows through the main window while the
// worker records the simulated vehicle as fast as it answers (its engine
// ECU's own 12 ms, or at once): handled and dropped per second. A value is dropped when it
// arrives while a frame update refreshes the windows and pumps messages.
// The program's own application object and main window, with the stand-in
// tool windows, under the display (Xvfb); skipped without one.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/toolwindows/DialogRunners.h"
#include "app/worker/Obd2Thread.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "app/config/PidSelection.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "foundation/YFolders.h"
#include "simulator/SimVehicle.h"
#include "support/LazyScriptSets.h"
#include "support/SimVehicleInterface.h"

namespace {

std::unique_ptr<SimVehicle> g_vehicle;
ObdiiInterface* CreateSimulated(const char*, ObdiiDataPort*) { return new SimVehicleInterface(*g_vehicle, nullptr); }

// Starts the program's application object once, in a temporary home folder.
bool StartApplication() {
  static const bool started = [] {
    if (!getenv("DISPLAY")) return false;
    char pattern[] = "/tmp/benchframeXXXXXX";
    if (!mkdtemp(pattern)) return false;
    setenv("HOME", pattern, 1);
    setenv("XDG_DATA_HOME", (std::string(pattern) + "/data").c_str(), 1);
    YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
    static int argc = 1;
    static char name[] = "bench_frame_values";
    static char* argv[] = {name, nullptr};
    // The start-up's connect prompt, answered "not now".
    SetDialogRunner("ConnectPromptDialog", [](const DialogRequest&) { return DialogResult{wxID_CANCEL}; });
    wxApp::SetInstance(new VexdralApp);
    return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
  }();
  return started;
}

// Counts every PID-value event the main window receives.
class ArrivalCounter : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == EVT_OBD_PID_VALUE) ++arrived;
    if (event.GetEventType() == EVT_OBD_PID_VALIDATION_DONE) validated = true;
    if (event.GetEventType() == EVT_OBD_CONNECTED) connected = true;
    return Event_Skip;
  }
  uint64_t arrived = 0;
  bool validated = false;
  bool connected = false;
};

// A dashboard tab that counts the values broadcast to it.
class CountingTab : public VexdralChildFrame {
 public:
  explicit CountingTab(VexdralFrame* frame) { Create(frame, wxID_ANY, "Counter"); }
  void OnPidValue(const PidValue&) override { ++handled; }
  uint64_t handled = 0;
};

void Pump(int ms) {
  const timespec pause{0, 1000000};
  for (int i = 0; i < ms; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    nanosleep(&pause, nullptr);
  }
}

bool PumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 20000 && !done(); ++i) Pump(1);
  return done();
}

void BM_PidValuesThroughMainWindow(benchmark::State& state) {
  if (!StartApplication()) {
    state.SkipWithError("no display");
    return;
  }
  VexdralFrame* frame = GetMainFrame();
  SimVehicleConfig config;
  config.ecus = {SimEngineEcuProfile()};
  config.ecus[0].responseDelayMs = static_cast<int>(state.range(0));
  g_vehicle.reset(new SimVehicle(config));
  ObdiiRegisterInterfaceDriver("J2534", &CreateSimulated);
  GetAppSettings()->SetObdiiInterfaceType("J2534");
  // The "Connected" box as with its setting off: it returns at once.
  SetDialogRunner("ConnectionMessageDialog", [](const DialogRequest&) { return DialogResult{wxID_OK}; });

  // Each run detects and validates the vehicle again, into one counting tab.
  frame->GetVehicleModuleInfo().Clear();
  frame->GetVehiclePidInfo().Clear();
  static CountingTab* const tab = [frame] {
    auto* counting = new CountingTab(frame);
    frame->AddDashboardFrame(counting);
    return counting;
  }();
  ArrivalCounter counter;
  wxEvtHandler::AddFilter(&counter);
  LazyScriptSets scripts;
  PidSelection selection;
  selection.SetDefaults(true);
  Obd2ThreadServices services;
  services.scriptSets = &scripts;
  services.settings = GetAppSettings();
  services.pidSelection = &selection;
  services.logDocument = GetLogFileDocument();
  Obd2Thread::Start(services);
  Obd2Thread::PostCommand(ObdCmdLoadParameterSetEvent(YString(""), YString(""), YString(""), YString(""),
                                                      YString("OBDII_GENERIC"), 0u));
  Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), false));
  bool ready = PumpUntil([&] { return counter.connected && counter.validated; });
  if (ready) {
    Obd2Thread::PostCommand(ObdCmdStartLoggingEvent(1, 1, selection.GetSelectedPidList()));
    ready = PumpUntil([] { return Obd2Thread::IsRecording(); });
  }
  if (!ready) {
    state.SkipWithError("the worker did not get ready");
  } else {
    Pump(200);
    counter.arrived = 0;
    tab->handled = 0;
    for (auto _ : state) Pump(10);
    const double handled = static_cast<double>(tab->handled);
    const double arrived = static_cast<double>(counter.arrived);
    state.counters["handled/s"] = benchmark::Counter(handled, benchmark::Counter::kIsRate);
    state.counters["dropped/s"] = benchmark::Counter(arrived - handled, benchmark::Counter::kIsRate);
    state.counters["handled_%"] = arrived > 0 ? 100.0 * handled / arrived : 0.0;
  }
  Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
  Obd2Thread::PostCommand(ObdCmdExitEvent());
  PumpUntil([] { return !Obd2Thread::IsRunning(); });
  Pump(20);
  wxEvtHandler::RemoveFilter(&counter);
  ObdiiRegisterInterfaceDriver("J2534", nullptr);
}

BENCHMARK(BM_PidValuesThroughMainWindow)->ArgName("ecu_ms")->Arg(12)->Arg(0)->UseRealTime()->MinTime(3.0);

}  // namespace
