// The data view in front of the main window, under a display (xvfb-run;
// without one each benchmark reports an error):
// - playback of a two-hour log (144,000 frames of 50 PIDs, 50 ms apart) at
//   speed steps 0 (x1) and 6 (x11.4): the log time played per wall-clock
//   second over the speed (goal: at least 0.99) and the share of frames
//   shown;
// - monitoring: one incoming value through the tab beside a bare
//   SetCellValue of the same cell, each followed by the grid's paint once
//   per 50 values;
// - a rebuild of 50 and 300 rows beside writing the same texts into the
//   existing rows.
#include <benchmark/benchmark.h>

#include <wx/grid.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/config/AppSettings.h"
#include "app/logging/LogFileController.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "BenchProgram.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "tests/ui/logging/RecordingLoggingPort.h"
#include "ui/logging/DataViewFrame.h"
#include "ui/logging/LogFileControlPanel.h"
#include "tests/support/ProgramObjects.h"

namespace {

const uint32_t kLogFrames = 144000;
const uint64_t kFrameSpacingMs = 50;
const uint32_t kLogPids = 50;

// The log and the monitored values both take their names from here, so an incoming value matches a
// PID of the log. Starting at 100 keeps the names equally long for up to 300 PIDs: the last is
// "SAE.PID399".
std::string PidName(uint32_t p) { return "SAE.PID" + std::to_string(100 + p); }

wxWindow* CreatePanel(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxPoint& position,
                      const wxSize& size, long style) {
  return new LogFileControlPanel(shell, parent, id, position, size, style);
}

void RegisterDataView() {
  SetToolWindowCreator(ToolWindowKind::DataView, CreateToolWindow<DataViewFrame>);
  SetDataControlPanelCreator(CreatePanel);
}

// Gives null when there is no display; each benchmark checks for that before it touches the
// window.
VexdralFrame* StartProgram() { return StartBenchProgram("bench_data_view", RegisterDataView); }

// Both units get the same number, so the result does not depend on which of them the view shows.
PidValue Value(const std::string& id, double number) {
  PidValue value;
  value.uniqueId = id.c_str();
  value.valueType = PID_VALUE_TYPE_NUMBER;
  value.metricValue = value.englishValue = number;
  return value;
}

// Replaces whatever the log held and leaves it at frame 0. Frame times count from 1,000,000, while
// a value's own time stamp counts from the start of the log.
void MakeLog(LogFileDocument& log, uint32_t frames, uint32_t pids) {
  log.Clear();
  log.SetStartTime(1000000);
  for (uint32_t i = 0; i < frames; ++i) {
    log.BeginFrame(1000000 + kFrameSpacingMs * i);
    for (uint32_t p = 0; p < pids; ++p) {
      // Neighbouring frames differ in each value, so a newly shown frame has new numbers for all
      // PIDs. Frame 1,003 gives PID 2 the value 3 + 0.5 = 3.5.
      PidValue value = Value(PidName(p), double(i % 1000) + p * 0.25);
      // The largest stamp, 143,999 × 50 + 49 = 7,199,999, fits well within 32 bits.
      value.timeStamp = static_cast<uint32_t>(kFrameSpacingMs * i + p);
      log.AddFrameValue(value);
    }
    log.EndFrame();
  }
  log.SetCurrentFrame(0);
}

// The result lies in the counters, not in the time per iteration, which is fixed at about five
// seconds by the loop inside.
void BM_PlaybackWithDataView(benchmark::State& state) {
  VexdralFrame* frame = StartProgram();
  if (!frame) {
    state.SkipWithError("no display");
    return;
  }
  const int step = static_cast<int>(state.range(0));
  GetAppSettings()->SetPlaybackSpeed(step);
  // Without looping the current frame does not jump back to the start, which would spoil the
  // differences between last and first frame taken below.
  GetAppSettings()->SetLoopPlayback(false);
  const double speed = GetAppSettings()->GetPlaybackSpeedFactor();
  LogFileDocument& log = frame->GetLogFileController()->GetDocument();
  // Filling in 7.2 million values is slow, so a log that already has the right number of frames is
  // kept for the next run.
  if (log.GetFrameCount() != kLogFrames) MakeLog(log, kLogFrames, kLogPids);
  frame->ShowChildFrame(frame->GetToolWindow(ToolWindowKind::DataView));

  double playedMs = 0, wallMs = 0, shown = 0, passed = 0;
  for (auto _ : state) {
    log.SetCurrentFrame(0);
    frame->RefreshAllChildFrames(false);
    frame->DoMenuUpdates();
    frame->ProcessCommand(ID_PLAY);
    const auto start = std::chrono::steady_clock::now();
    const uint32_t first = log.GetCurrentFrame();
    const uint64_t startLogTime = log.GetFrameElapsedTime(first);
    uint32_t last = first;
    std::chrono::duration<double, std::milli> elapsed{};
    // The benchmark occupies the main thread, so it has to run the event loop by hand: timers and
    // paints get their turn only inside these calls.
    while (elapsed.count() < 5000) {
      wxTheApp->ProcessIdle();
      wxTheApp->Yield(true);
      // Counts changes seen between two rounds, not frames passed. A jump from frame 100 to 103
      // adds one shown frame against three passed.
      if (log.GetCurrentFrame() != last) {
        last = log.GetCurrentFrame();
        ++shown;
      }
      elapsed = std::chrono::steady_clock::now() - start;
    }
    playedMs += double(log.GetFrameElapsedTime(log.GetCurrentFrame()) - startLogTime);
    passed += double(log.GetCurrentFrame() - first);
    wallMs += elapsed.count();
    frame->DoMenuUpdates();
    frame->ProcessCommand(ID_STOP);
  }
  // Worked through for speed 1: 4,950 ms of log played in 5,000 ms gives 990 ms per second and a
  // ratio of 0.99. Sums over all iterations are used, so a longer one weighs more.
  state.counters["log_ms_per_s"] = playedMs / wallMs * 1000;
  state.counters["ratio_to_speed"] = playedMs / wallMs / speed;
  state.counters["frames_shown_share"] = passed > 0 ? shown / passed : 0;
}
BENCHMARK(BM_PlaybackWithDataView)->Arg(0)->Arg(6)->Iterations(2)->Unit(benchmark::kMillisecond);

// A data view tab on its own in the main window, over a log of its own
// with one frame of pids values, monitoring. Its grid is measured only once
// it has painted: a grid whose layout is still pending takes refreshes
// without ever painting, which would measure nothing but the bookkeeping.
class StandaloneView {
 public:
  StandaloneView(VexdralFrame* frame, uint32_t pids) {
    m_state.shell.loggingMode = 2;
    m_view = new DataViewFrame(m_state.shell, std::make_unique<RecordingLoggingPort>(m_state), frame, wxID_ANY,
                               "Data View bench", wxDefaultPosition, wxSize(700, 900), wxDEFAULT_FRAME_STYLE);
    // The log must hold its frame before UpdateView builds the grid from it.
    MakeLog(m_state.controller.GetDocument(), 1, pids);
    m_view->UpdateView(true);
    // Bound before the view is shown, so that the first paint is counted. Skip passes the event on
    // to the grid's own handler; without it the grid would not draw. The handler keeps this
    // object's address, so the object must stay where it is.
    m_view->GetGrid()->GetGridWindow()->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
      ++m_paints;
      event.Skip();
    });
    frame->ShowChildFrame(m_view);
    // Gives up after ten seconds; Painted() then stays false and the benchmark reports an error
    // instead of a meaningless figure.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_paints == 0 && std::chrono::steady_clock::now() < limit) {
      wxTheApp->Yield(true);
      wxTheApp->ProcessIdle();
      m_view->GetGrid()->GetGridWindow()->Update();
      wxMilliSleep(5);
    }
  }
  ~StandaloneView() {
    // The deletion of a frame may be put off until events are handled. Yielding here lets that
    // happen while m_state, which the view was built on, still exists.
    m_view->Destroy();
    wxTheApp->Yield(true);
  }
  DataViewFrame* View() const { return m_view; }
  bool Painted() const { return m_paints > 0; }
  int Paints() const { return m_paints; }

 private:
  RecordingLoggingPort::State m_state;
  DataViewFrame* m_view;
  int m_paints = 0;
};

// Update paints at once, but only what has already been marked as changed. Called inside the timed
// loops, it makes the cost of drawing part of the result.
void PaintGrid(wxGrid* grid) {
  grid->GetGridWindow()->Update();
}

void BM_MonitoredValueThroughTab(benchmark::State& state) {
  VexdralFrame* frame = StartProgram();
  if (!frame) return state.SkipWithError("no display");
  StandaloneView view(frame, kLogPids);
  if (!view.Painted()) return state.SkipWithError("the grid never painted");
  // Paints from the setup are subtracted below, so the counter covers the timed loop only.
  const int paintsBefore = view.Paints();
  std::vector<PidValue> values;
  for (uint32_t p = 0; p < kLogPids; ++p) values.push_back(Value(PidName(p), 1234.5));
  uint32_t n = 0;
  for (auto _ : state) {
    PidValue& value = values[n % kLogPids];
    // A row's number grows by 50 each time it comes round, as row 3 gets 3, 53 and 103, so an
    // update is never a repeat of the text already there.
    value.englishValue = value.metricValue = double(n);
    view.View()->OnPidValue(value);
    if (++n % kLogPids == 0) PaintGrid(view.View()->GetGrid());
  }
  state.SetItemsProcessed(state.iterations());
  // One paint per 50 values should give about 0.02; a figure near zero would mean the grid was not
  // drawing.
  state.counters["paints_per_value"] = benchmark::Counter(view.Paints() - paintsBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MonitoredValueThroughTab)->Unit(benchmark::kMicrosecond);

void BM_MonitoredValueBareSetCellValue(benchmark::State& state) {
  VexdralFrame* frame = StartProgram();
  if (!frame) return state.SkipWithError("no display");
  StandaloneView view(frame, kLogPids);
  if (!view.Painted()) return state.SkipWithError("the grid never painted");
  const int paintsBefore = view.Paints();
  wxGrid* grid = view.View()->GetGrid();
  uint32_t n = 0;
  for (auto _ : state) {
    // The same rows, numbers and paint rhythm as in the benchmark through the tab, but written
    // straight into the value column. Making the text is part of the timed work.
    grid->SetCellValue(static_cast<int>(n % kLogPids), kValueColumn, wxString::Format("%.1f", double(n)));
    if (++n % kLogPids == 0) PaintGrid(grid);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["paints_per_value"] = benchmark::Counter(view.Paints() - paintsBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MonitoredValueBareSetCellValue)->Unit(benchmark::kMicrosecond);

void BM_RebuildGrid(benchmark::State& state) {
  VexdralFrame* frame = StartProgram();
  if (!frame) return state.SkipWithError("no display");
  StandaloneView view(frame, static_cast<uint32_t>(state.range(0)));
  if (!view.Painted()) return state.SkipWithError("the grid never painted");
  for (auto _ : state) {
    view.View()->UpdateView(true);
    PaintGrid(view.View()->GetGrid());
  }
}
BENCHMARK(BM_RebuildGrid)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_WriteSameTextsIntoRows(benchmark::State& state) {
  VexdralFrame* frame = StartProgram();
  if (!frame) return state.SkipWithError("no display");
  StandaloneView view(frame, static_cast<uint32_t>(state.range(0)));
  if (!view.Painted()) return state.SkipWithError("the grid never painted");
  wxGrid* grid = view.View()->GetGrid();
  // The texts are copied out of the grid before timing starts, so the loop measures writing and
  // painting alone.
  std::vector<std::vector<wxString>> texts;
  for (int row = 0; row < grid->GetNumberRows(); ++row) {
    texts.emplace_back();
    for (int column = 0; column < grid->GetNumberCols(); ++column) texts.back().push_back(grid->GetCellValue(row, column));
  }
  for (auto _ : state) {
    // The batch holds back repainting until all cells are written; each BeginBatch needs its
    // EndBatch or the grid stays frozen.
    grid->BeginBatch();
    for (size_t row = 0; row < texts.size(); ++row)
      for (size_t column = 0; column < texts[row].size(); ++column)
        grid->SetCellValue(static_cast<int>(row), static_cast<int>(column), texts[row][column]);
    grid->EndBatch();
    // Marks the whole grid as changed, so that the paint that follows covers all visible cells
    // even though the texts are the same as before.
    grid->Refresh(true);
    PaintGrid(grid);
  }
}
BENCHMARK(BM_WriteSameTextsIntoRows)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

VEXDRAL_BENCH_PROGRAM_MAIN()
