// The drag strip tab's work per vehicle-speed sample without its window: the
// sample intake with the distance and the marks, and the three status texts,
// as a run takes them at the simulated vehicle's flood (about 43,000 values
// per second at delay=0). With and without the debug line of each step.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/performance/DragStripRun.h"

namespace {

void BM_DragStripSample(benchmark::State& state) {
  const bool debugLines = state.range(0) != 0;
  DragStripRun run;
  size_t written = 0;
  if (debugLines) run.SetDebugSink([&written](const std::string& line) { written += line.size(); });
  auto green = [&run] {
    run.Arm(0, 1);
    for (uint32_t now : {1000u, 1500u, 2000u, 2500u}) run.Tick(kDragStripLoggingMode, now);
  };
  green();
  PidValue sample;
  sample.uniqueId = "SAE.VSS";
  sample.valueType = PID_VALUE_TYPE_NUMBER;
  uint32_t k = 0;
  for (auto _ : state) {
    // A launch at 10 mph per second, a sample every millisecond; the run is
    // armed again past the quarter mile.
    if (++k > 20000) {
      state.PauseTiming();
      green();
      k = 1;
      state.ResumeTiming();
    }
    sample.timeStamp = 2500 + k;
    sample.englishValue = k * 0.01;
    sample.metricValue = sample.englishValue * 1.609344;
    benchmark::DoNotOptimize(run.TakeSample(sample, kDragStripLoggingMode));
    benchmark::DoNotOptimize(run.StatusTexts(sample.timeStamp, false));
  }
  benchmark::DoNotOptimize(written);
  state.counters["samples_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DragStripSample)->Arg(0)->Arg(1);

}  // namespace
