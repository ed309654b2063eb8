// PID values that reach the tool windows through the main window while the
// worker records the simulated vehicle as fast as it answers (its engine
// ECU's own 12 ms, or at once): handled and dropped per second. A value is dropped when it
// arrives while a frame update refreshes the windows and pumps messages.
// The program's own application object and main window, with the stand-in
// tool windows, under the display (Xvfb); skipped without one.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchRecording.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "tests/support/ProgramObjects.h"

namespace {

using namespace bench_recording;

// A dashboard tab that counts the values broadcast to it.
class CountingTab : public VexdralChildFrame {
 public:
  explicit CountingTab(VexdralFrame* frame) { Create(frame, wxID_ANY, "Counter"); }
  void OnPidValue(const PidValue&) override { ++handled; }
  uint64_t handled = 0;
};

void BM_PidValuesThroughMainWindow(benchmark::State& state) {
  if (!StartApplication("bench_frame_values")) {
    state.SkipWithError("no display");
    return;
  }
  VexdralFrame* frame = GetMainFrame();
  static CountingTab* const tab = [frame] {
    auto* counting = new CountingTab(frame);
    frame->AddDashboardFrame(counting);
    return counting;
  }();
  WorkerEvents counter;
  SimulatedRecording recording(frame, counter, static_cast<int>(state.range(0)));
  if (!recording.Ready()) {
    state.SkipWithError("the worker did not get ready");
    return;
  }
  Pump(200);
  counter.values = 0;
  tab->handled = 0;
  for (auto _ : state) Pump(10);
  const double handled = static_cast<double>(tab->handled);
  const double arrived = static_cast<double>(counter.values);
  state.counters["handled/s"] = benchmark::Counter(handled, benchmark::Counter::kIsRate);
  state.counters["dropped/s"] = benchmark::Counter(arrived - handled, benchmark::Counter::kIsRate);
  state.counters["handled_%"] = arrived > 0 ? 100.0 * handled / arrived : 0.0;
}

BENCHMARK(BM_PidValuesThroughMainWindow)->ArgName("ecu_ms")->Arg(12)->Arg(0)->UseRealTime()->MinTime(3.0);

}  // namespace
