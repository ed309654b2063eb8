// The dyno chart as the tab's panel paints it, again and again at one size:
// the texts brought up to date, the header laid out and the chart drawn on a
// 1500 × 900 image, with a path far longer than the header's row. The
// "paints" counter is paints per second of one core.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "ui/performance/DynoChart.h"
#include "ui/performance/DynoPull.h"

namespace {

void BM_DynoChartPaint(benchmark::State& state) {
  const int width = 1500, height = 900;
  DynoPull pull;
  DynoChart chart(pull, YGImage());
  DynoChartTexts texts;
  texts.powerLabel = "Power (HP)";
  texts.torqueLabel = "Torque (lb-ft)";
  texts.maxPower = "Max Power: 0.00 @ 0 RPM";
  texts.maxTorque = "Max Torque: 0.00 @ 0 RPM";
  texts.date = "12/15/2026 08:00 AM";
  texts.mass = "Vehicle Mass: 3000 lbs";
  texts.finalDriveRatio = "Final Drive Ratio: 3.54167:1";
  texts.tireSize = "Tire Size: 225/45/17";
  texts.title = "Vexdral Dyno";
  texts.filePath =
      "/home/ada/.local/share/vexdral/dyno pulls/2024 spring/a folder of pulls kept for the season's comparison/"
      "Vexdral Simulated Vehicle pull 12.dyn";
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* context = cairo_create(surface);
  for (auto _ : state) {
    chart.Update(texts);
    chart.Draw(context, width, height);
  }
  cairo_destroy(context);
  cairo_surface_destroy(surface);
  state.counters["paints"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DynoChartPaint)->Unit(benchmark::kMillisecond);

}  // namespace
