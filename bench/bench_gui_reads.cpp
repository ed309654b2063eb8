// Each diagnostic read as a person sees it, through the program itself: the
// main window with its tabs, the worker and the "Simulated Vehicle"
// pass-thru device (its ECUs answering after 12 ms) on ISO 15765 11-bit and
// on ISO 9141, under the display. A read starts with its tab's button
// clicked through the button's event, inside the program's running event
// loop, and ends at the first paint of the main window after the result's
// handler (shown_ms). Beside it, in the same run and on the same connection,
// the worker alone: the same commands with their results taken by a bare
// handler in place of the main window, as bench_diagnostic_reads measures
// them (engine_ms), and the read's bound from the requests it sent and the
// answers it received (bound_ms, as there). within: shown_ms <= bound_ms + 100.
// unpainted: the reads whose result changed nothing on screen, which end
// when its handler returned.
//
// The trouble codes tab's button reads the codes and then the extra
// information: the extra information's figures count from that click, and
// its bound counts the traffic of both. Every figure is the median of the
// iterations. The vehicle is the vehicle list's 2020 Vexdral Simulated
// Vehicle (the tyres need its parameters). Run it under a display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench/bench_gui_reads
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "BenchReadBounds.h"
#include "app/base/AppIdentity.h"
#include "app/base/CommandIds.h"
#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/events/EventTargets.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "app/worker/Obd2Thread.h"
#include "foundation/YFolders.h"
#include "program/ProgramWindows.h"
#include "tarnvik/TarnvikDatabase.h"
#include "ui/diagnostics/FreezeFrameDataFrame.h"
#include "ui/diagnostics/MonitorStatusFrame.h"
#include "ui/diagnostics/OxygenSensorsFrame.h"
#include "ui/diagnostics/TireManagementFrame.h"
#include "ui/diagnostics/TirePressureRules.h"
#include "ui/diagnostics/TroubleCodeFrame.h"
#include "ui/vehicle/ConnectionInfoFrame.h"
#include "tests/support/ProgramObjects.h"

namespace {

using namespace bench_reads;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A question nobody expects: answered Cancel and counted, which fails the
// benchmark that saw it. At the end, what the program asks is answered No
// (nothing is saved).
class NobodyAtScreen : public wxModalDialogHook {
 public:
  int unexpected = 0;
  bool ending = false;

 protected:
  int Enter(wxDialog*) override {
    if (ending) return wxID_NO;
    ++unexpected;
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

NobodyAtScreen& Nobody() {
  static NobodyAtScreen nobody;
  return nobody;
}

// Runs the program's own event loop until done() or limitMs, checking done
// every few milliseconds; answers done().
bool RunLoopUntil(const std::function<bool()>& done, int limitMs) {
  if (done()) return true;
  wxGUIEventLoop loop;
  wxEventLoopActivator activate(&loop);
  const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
  wxTimer check;
  check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (done() || Clock::now() >= end) loop.ScheduleExit();
  });
  check.Start(5);
  loop.Run();
  return done();
}

void RunLoopFor(int ms) {
  RunLoopUntil([] { return false; }, ms);
}

// One read: the tab and its button, the result that ends it, and the
// commands that make the read, for the worker alone.
struct Read {
  const char* name;
  ToolWindowKind tab;
  int button;
  wxEventType result;
  // The worker has finished everything the button started once this came.
  wxEventType last;
  std::function<std::vector<std::unique_ptr<wxEvent>>(ReplyTarget)> commands;
  // The same for the commands alone.
  wxEventType lastOfCommands;
};

std::vector<std::unique_ptr<wxEvent>> Commands(wxEvent* first, wxEvent* second = nullptr) {
  std::vector<std::unique_ptr<wxEvent>> list;
  list.emplace_back(first);
  if (second) list.emplace_back(second);
  return list;
}

const Read& ReadAt(int index) {
  static const Read reads[] = {
      {"trouble codes", ToolWindowKind::TroubleCodes, TroubleCodeFrame::kReadId, EVT_OBD_TROUBLE_CODES,
       EVT_OBD_DTC_EXTRA_INFO,
       [](ReplyTarget) { return Commands(new ObdCmdReadTroubleCodesEvent(YArrayString())); },
       EVT_OBD_TROUBLE_CODES},
      {"extra info", ToolWindowKind::TroubleCodes, TroubleCodeFrame::kReadId, EVT_OBD_DTC_EXTRA_INFO,
       EVT_OBD_DTC_EXTRA_INFO,
       [](ReplyTarget) {
         return Commands(new ObdCmdReadTroubleCodesEvent(YArrayString()), new ObdCmdReadDtcExtraInfoEvent());
       },
       EVT_OBD_DTC_EXTRA_INFO},
      {"freeze frame", ToolWindowKind::FreezeFrameData, FreezeFrameDataFrame::kReadId, EVT_OBD_FREEZE_FRAME_DATA,
       EVT_OBD_FREEZE_FRAME_DATA, [](ReplyTarget) { return Commands(new ObdCmdReadFreezeFrameEvent(0)); },
       EVT_OBD_FREEZE_FRAME_DATA},
      {"monitor status", ToolWindowKind::MonitorStatus, MonitorStatusFrame::kReadId, EVT_OBD_MONITOR_STATUS,
       EVT_OBD_MONITOR_STATUS, [](ReplyTarget) { return Commands(new ObdCmdReadMonitorStatusEvent()); },
       EVT_OBD_MONITOR_STATUS},
      {"O2 tests", ToolWindowKind::OxygenSensors, OxygenSensorsFrame::kReadId, EVT_OBD_OXYGEN_SENSOR_RESULTS,
       EVT_OBD_OXYGEN_SENSOR_RESULTS, [](ReplyTarget) { return Commands(new ObdCmdReadOxygenSensorsEvent()); },
       EVT_OBD_OXYGEN_SENSOR_RESULTS},
      {"VIN and CALIDs", ToolWindowKind::ConnectionInfo, ConnectionInfoFrame::kDetectModulesButton,
       EVT_OBD_VEHICLE_INFO, EVT_OBD_VEHICLE_INFO,
       [](ReplyTarget) { return Commands(new ObdCmdDetectVehicleInfoEvent(YString(""))); }, EVT_OBD_VEHICLE_INFO},
      {"tyres", ToolWindowKind::TireManagement, TireManagementFrame::kRefreshId, EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT,
       EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT,
       [](ReplyTarget target) {
         return Commands(
             new ObdCmdScanPidByDataIdEvent(GetTireDataIds(), wxString("Reading Tire Information..."), target));
       },
       EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT},
  };
  return reads[index];
}

const int kReadCount = 7;

// Stands in for the main window while the worker reads alone: notes the
// moment each result arrives.
class BareHandler : public wxEvtHandler {
 public:
  bool ProcessEvent(wxEvent& event) override {
    wxEvtHandler::ProcessEvent(event);
    if (event.GetEventType() == awaited && !seen) {
      seen = true;
      at = Clock::now();
      if (loop) loop->ScheduleExit();
    }
    if (event.GetEventType() == last) lastSeen = true;
    return true;
  }
  wxEventType awaited = wxEVT_NULL;
  wxEventType last = wxEVT_NULL;
  bool seen = false;
  bool lastSeen = false;
  Clock::time_point at;
  wxEventLoopBase* loop = nullptr;
};

// Watches the program for the result of one read and the first paint of the
// main window after its handler; ends loop then. A result that changes
// nothing on screen (the same lamp as before) brings no paint: the read has
// shown what it had to once the handler returned, and loop ends a second
// later with that moment as the read's end.
class ShownWatch : public wxEventFilter {
 public:
  ShownWatch(wxWindow* frame, wxEventType result, wxEventType last, wxEventLoopBase& loop)
      : m_frame(frame), m_result(result), m_last(last), m_loop(loop) {
    wxEvtHandler::AddFilter(this);
    m_unpainted.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_loop.ScheduleExit(); });
  }
  ~ShownWatch() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == m_last) lastSeen = true;
    if (type == m_result && !resultSeen) {
      resultSeen = true;
      // Runs once the result's handlers have returned.
      m_frame->CallAfter([this] {
        handledAt = Clock::now();
        if (!painted) m_unpainted.StartOnce(1000);
      });
    } else if (type == wxEVT_PAINT && resultSeen && !painted) {
      auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
      if (window && wxGetTopLevelParent(window) == m_frame) {
        painted = true;
        paintedAt = Clock::now();
        m_unpainted.Stop();
        m_loop.ScheduleExit();
      }
    }
    return Event_Skip;
  }
  bool resultSeen = false;
  bool painted = false;
  bool lastSeen = false;
  Clock::time_point handledAt, paintedAt;

 private:
  wxWindow* m_frame;
  wxEventType m_result;
  wxEventType m_last;
  wxEventLoopBase& m_loop;
  wxTimer m_unpainted;
};

// The program, started once under the display in a temporary home folder
// with the vehicle chosen and connected; ended before the process ends.
class Program {
 public:
  static Program& Get() {
    static Program program;
    return program;
  }

  VexdralFrame* Frame() const { return m_started ? GetMainFrame() : nullptr; }

  // Connected to the vehicle on bus, its PIDs known and the window idle.
  bool ConnectedOn(Bus bus) {
    VexdralFrame* frame = Frame();
    if (!frame) return false;
    if (m_bus == bus && Ready()) return true;
    if (Obd2Thread::IsConnected()) {
      frame->ProcessCommand(ID_DISCONNECT);
      if (!RunLoopUntil([] { return !Obd2Thread::IsConnected(); }, 30000)) return false;
    }
    setenv("VEXDRAL_SIM_CONFIG", VehicleConfig(bus).c_str(), 1);
    frame->ProcessCommand(ID_CONNECT);
    if (!RunLoopUntil([this] { return Ready(); }, 120000)) return false;
    // What the connection starts of its own (the modules' detection) ends.
    RunLoopFor(2000);
    m_bus = bus;
    return Ready();
  }

  // The tab in front and painted.
  VexdralChildFrame* ShowTab(ToolWindowKind kind) {
    VexdralChildFrame* tab = Frame()->GetToolWindow(kind);
    if (!tab) return nullptr;
    if (Frame()->GetActiveChild() != tab) {
      Frame()->ShowChildFrame(tab);
      RunLoopFor(500);
    }
    return tab;
  }

  // The read through the tab's button: the time from the click to the
  // first paint after the result, or to the end of its handler when it
  // painted nothing (*painted false); 0 when it did not end within the limit.
  double Shown(const Read& read, bool* painted) {
    VexdralChildFrame* tab = ShowTab(read.tab);
    if (!tab) return 0;
    // A few idle seconds' worth of the program's own work between reads.
    RunLoopFor(300);
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    ShownWatch watch(Frame(), read.result, read.last, loop);
    Clock::time_point clicked;
    tab->CallAfter([&] {
      clicked = Clock::now();
      wxCommandEvent click(wxEVT_BUTTON, read.button);
      click.SetEventObject(tab->FindWindow(read.button));
      tab->GetEventHandler()->ProcessEvent(click);
    });
    wxTimer limit;
    limit.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.ScheduleExit(); });
    limit.StartOnce(60000);
    loop.Run();
    if (!watch.resultSeen) return 0;
    // Whatever the click started ends before the next read.
    RunLoopUntil([&] { return watch.lastSeen; }, 60000);
    *painted = watch.painted;
    return Ms(clicked, watch.painted ? watch.paintedAt : watch.handledAt);
  }

  // The read's commands posted to the worker with a bare handler in place of
  // the main window: the time until the result and the traffic until
  // everything the commands started had ended (0 ms when it did not end).
  double Engine(const Read& read, Traffic* traffic) {
    RunLoopFor(300);
    BareHandler bare;
    bare.awaited = read.result;
    bare.last = read.lastOfCommands;
    ReplyTargetRegistration replies(&bare);
    SetMainEventTarget(&bare);
    const Traffic before = LinkTraffic();
    wxGUIEventLoop loop;
    bare.loop = &loop;
    const Clock::time_point start = Clock::now();
    for (const auto& command : read.commands(replies.GetTarget())) Obd2Thread::PostCommand(*command);
    wxTimer limit;
    limit.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.ScheduleExit(); });
    limit.StartOnce(60000);
    {
      wxEventLoopActivator activate(&loop);
      loop.Run();
    }
    bare.loop = nullptr;
    RunLoopUntil([&] { return bare.lastSeen; }, 60000);
    *traffic = LinkTraffic() - before;
    SetMainEventTarget(Frame());
    return bare.seen ? Ms(start, bare.at) : 0;
  }

 private:
  Program() {
    m_started = StartBenchProgram("bench_gui_reads", Prepare) && VehicleChosen();
    if (m_started && RunLoopUntil([this] { return Ready(); }, 120000)) {
      RunLoopFor(2000);
      m_bus = kCan11;
    }
  }

  // Before the program starts, in its temporary home folder: the program's
  // own windows and data, the simulated vehicle chosen and connected to.
  static void Prepare() {
    const std::string home = getenv("HOME");
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
    RegisterProgramWindows();
    VehicleChosen() = ChooseVehicle();
    // A person answering the connect prompt, the connect dialog and the
    // "Connected" note with OK.
    const DialogRunner ok = [](ShellContext&, const DialogRequest&) { return DialogResult{wxID_OK}; };
    SetDialogRunner(DialogKind::ConnectPrompt, ok);
    SetDialogRunner(DialogKind::Connect, ok);
    SetDialogRunner(DialogKind::ConnectionMessage, ok);
    Nobody().Register();
    setenv("VEXDRAL_SIM_CONFIG", VehicleConfig(kCan11).c_str(), 1);
  }

  static bool& VehicleChosen() {
    static bool chosen = false;
    return chosen;
  }

  // The simulated vehicle's entry of the vehicle list, in the vehicle
  // database and selected, with the pass-thru device as the interface.
  static bool ChooseVehicle() {
    AppSettings settings;
    settings.Load(GetSettingsRootName());
    settings.SetObdiiInterfaceType("J2534");
    TarnvikDatabase database;
    if (database.Open(ToYString(settings.GetVehicleDatabasePath()), TARNVIK_OPEN_CREATE,
                      settings.GetVehicleDatabasePassPhrase().utf8_str().data()) != 0)
      return false;
    uint32_t key = 0;
    if (database.AddVehicle(key, "", 1, "2020", "Vexdral", "Simulated Vehicle", "Demo") != 0) return false;
    settings.SetLastSelectedVehicleKey(int32_t(key));
    return settings.Save();
  }

  // Connected, the PIDs known, Record offered and the window not busy.
  bool Ready() const {
    VexdralFrame* frame = Frame();
    const PidSelection* selection = GetPidSelection();
    return frame && Obd2Thread::IsConnected() && frame->IsEnabled() && selection &&
           selection->GetPidInfoCount() > 0 && !Obd2Thread::IsLoggingActive();
  }

  bool m_started = false;
  int m_bus = -1;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_ReadShown(benchmark::State& state) {
  const Bus bus = static_cast<Bus>(state.range(0));
  const Read& read = ReadAt(static_cast<int>(state.range(1)));
  state.SetLabel(std::string(kBusNames[bus]) + ": " + read.name);
  Program& program = Program::Get();
  if (!program.Frame()) {
    state.SkipWithError("no display, or the program did not start");
    return;
  }
  if (!program.ConnectedOn(bus)) {
    state.SkipWithError("no connection to the simulated vehicle");
    return;
  }
  const int unexpected = Nobody().unexpected;
  std::vector<double> shown, engine, bounds;
  int unpainted = 0;
  for (auto _ : state) {
    Traffic traffic;
    bool painted = false;
    const double alone = program.Engine(read, &traffic);
    const double seen = program.Shown(read, &painted);
    if (alone <= 0 || seen <= 0) {
      state.SkipWithError("the read did not end");
      return;
    }
    engine.push_back(alone);
    shown.push_back(seen);
    bounds.push_back(ReadBoundMs(bus, traffic));
    unpainted += painted ? 0 : 1;
    state.SetIterationTime(seen / 1000.0);
  }
  if (Nobody().unexpected != unexpected) {
    state.SkipWithError("the program asked a question");
    return;
  }
  const double bound = Median(bounds);
  state.counters["shown_ms"] = Median(shown);
  state.counters["engine_ms"] = Median(engine);
  state.counters["bound_ms"] = bound;
  state.counters["unpainted"] = unpainted;
  state.counters["within"] = Median(shown) <= bound + 100.0 ? 1 : 0;
}

void ReadArgs(benchmark::internal::Benchmark* b) {
  for (int bus = 0; bus < 2; ++bus) {
    for (int read = 0; read < kReadCount; ++read) b->Args({bus, read});
  }
}

BENCHMARK(BM_ReadShown)->Apply(ReadArgs)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  Nobody().ending = true;
  EndBenchProgram();
  benchmark::Shutdown();
  return 0;
}
