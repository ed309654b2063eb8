#pragma once
// The benchmarks that run the program's own application object and main
// window while the worker records the simulated vehicle: the program
// started once in a temporary home folder, messages pumped as its main loop
// would, and a recording of the default PIDs started and stopped around a
// measurement, with the engine ECU answering after a delay of its own.
#include <stdlib.h>
#include <time.h>

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/init.h>

#include <functional>
#include <memory>
#include <string>

#include "app/config/PidSelection.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/worker/Obd2Thread.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"
#include "foundation/YFolders.h"
#include "simulator/SimVehicle.h"
#include "support/LazyScriptSets.h"
#include "support/SimVehicleInterface.h"
#include "tests/support/ProgramObjects.h"
#include "tests/app/shell/PlainWindows.h"

namespace bench_recording {

inline std::unique_ptr<SimVehicle>& Vehicle() {
  static std::unique_ptr<SimVehicle> vehicle;
  return vehicle;
}

inline ObdiiInterface* CreateSimulated(const char*, ObdiiDataPort*) {
  return new SimVehicleInterface(*Vehicle(), nullptr);
}

// Starts the program's application object once, in a temporary home folder;
// false without a display.
inline bool StartApplication(const char* name) {
  static const bool started = [name] {
    if (!getenv("DISPLAY")) return false;
    char pattern[] = "/tmp/benchframeXXXXXX";
    if (!mkdtemp(pattern)) return false;
    setenv("HOME", pattern, 1);
    setenv("XDG_DATA_HOME", (std::string(pattern) + "/data").c_str(), 1);
    YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
    static int argc = 1;
    static std::string program = name;
    static char* argv[] = {&program[0], nullptr};
    // The start-up's connect prompt, answered "not now".
    SetDialogRunner(DialogKind::ConnectPrompt, [](ShellContext&, const DialogRequest&) { return DialogResult{wxID_CANCEL}; });
    // The tabs a benchmark measures are its own; the other windows are plain.
    RegisterPlainWindows();
    wxApp::SetInstance(new VexdralApp);
    return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
  }();
  return started;
}

// Counts the worker's events the main window receives.
class WorkerEvents : public wxEventFilter {
 public:
  WorkerEvents() { wxEvtHandler::AddFilter(this); }
  ~WorkerEvents() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == EVT_OBD_PID_VALUE) ++values;
    if (type == EVT_OBD_FRAME_UPDATE) ++frameUpdates;
    if (type == EVT_OBD_PID_VALIDATION_DONE) validated = true;
    if (type == EVT_OBD_CONNECTED) connected = true;
    return Event_Skip;
  }
  uint64_t values = 0;
  uint64_t frameUpdates = 0;
  bool validated = false;
  bool connected = false;
};

// Runs the program's pending work for about ms milliseconds.
inline void Pump(int ms) {
  const timespec pause{0, 1000000};
  for (int i = 0; i < ms; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    nanosleep(&pause, nullptr);
  }
}

inline bool PumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 20000 && !done(); ++i) Pump(1);
  return done();
}

// The worker recording the default PIDs of the simulated vehicle, whose
// engine ECU answers after ecuDelayMs, while it lives; Ready() says whether
// it got that far.
class SimulatedRecording {
 public:
  SimulatedRecording(VexdralFrame* frame, WorkerEvents& events, int ecuDelayMs) {
    SimVehicleConfig config;
    config.ecus = {SimEngineEcuProfile()};
    config.ecus[0].responseDelayMs = ecuDelayMs;
    Vehicle().reset(new SimVehicle(config));
    ObdiiRegisterInterfaceDriver("J2534", &CreateSimulated);
    GetAppSettings()->SetObdiiInterfaceType("J2534");
    // The "Connected" box as with its setting off: it returns at once.
    SetDialogRunner(DialogKind::ConnectionMessage, [](ShellContext&, const DialogRequest&) { return DialogResult{wxID_OK}; });
    // Each run detects and validates the vehicle again.
    frame->GetVehicleModuleInfo().Clear();
    frame->GetVehiclePidInfo().Clear();
    m_selection.SetDefaults(true);
    Obd2ThreadServices services;
    services.scriptSets = &m_scripts;
    services.settings = GetAppSettings();
    services.pidSelection = &m_selection;
    services.logDocument = GetLogFileDocument();
    Obd2Thread::Start(services);
    Obd2Thread::PostCommand(ObdCmdLoadParameterSetEvent(YString(""), YString(""), YString(""), YString(""),
                                                        YString("OBDII_GENERIC"), 0u));
    Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), false));
    m_ready = PumpUntil([&] { return events.connected && events.validated; });
    if (m_ready) {
      Obd2Thread::PostCommand(ObdCmdStartLoggingEvent(1, 1, m_selection.GetSelectedPidList()));
      m_ready = PumpUntil([] { return Obd2Thread::IsRecording(); });
    }
  }
  ~SimulatedRecording() {
    Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
    Obd2Thread::PostCommand(ObdCmdExitEvent());
    PumpUntil([] { return !Obd2Thread::IsRunning(); });
    Pump(20);
    ObdiiRegisterInterfaceDriver("J2534", nullptr);
  }
  SimulatedRecording(const SimulatedRecording&) = delete;
  SimulatedRecording& operator=(const SimulatedRecording&) = delete;
  bool Ready() const { return m_ready; }

 private:
  LazyScriptSets m_scripts;
  PidSelection m_selection;
  bool m_ready = false;
};

// One run of a benchmark of a tab in the maximised main window while the
// worker records, with the arguments {ecu_ms, tab}: the runs without the tab
// come first, and the first run with it adds the tab through addTab. Skipped
// (Ready() false) without a display, a tab or a ready worker; the caller
// measures while it lives.
class TabRecordingRun {
 public:
  TabRecordingRun(benchmark::State& state, const char* program, bool (*addTab)(VexdralFrame*)) {
    if (!StartApplication(program)) {
      state.SkipWithError("no display");
      return;
    }
    VexdralFrame* frame = GetMainFrame();
    frame->Maximize();
    static bool tabAdded = false;
    if (state.range(1) && !tabAdded) {
      if (!addTab(frame)) {
        state.SkipWithError("the tab could not be added");
        return;
      }
      tabAdded = true;
    }
    if (!state.range(1) && tabAdded) {
      state.SkipWithError("the runs without the tab come first");
      return;
    }
    m_recording = std::make_unique<SimulatedRecording>(frame, events, int(state.range(0)));
    if (!m_recording->Ready()) {
      state.SkipWithError("the worker did not get ready");
      return;
    }
    Pump(300);
    m_ready = true;
  }
  bool Ready() const { return m_ready; }

  WorkerEvents events;

 private:
  std::unique_ptr<SimulatedRecording> m_recording;
  bool m_ready = false;
};

}  // namespace bench_recording
