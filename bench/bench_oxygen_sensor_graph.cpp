// The oxygen sensors tab's example graph, drawn whole at every size event:
// one picture at full-HD size on an image surface, on the calling thread.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "ui/diagnostics/OxygenSensorGraphPanel.h"

namespace {

void BM_OxygenSensorGraphDraw(benchmark::State& state) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  for (auto _ : state) {
    // A context per paint, as the panel makes one per paint.
    cairo_t* cr = cairo_create(surface);
    OxygenSensorGraphPanel::Draw(cr, width, height);
    cairo_destroy(cr);
  }
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_surface_destroy(surface);
  state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OxygenSensorGraphDraw)->Args({1920, 1080})->Args({400, 300})->Unit(benchmark::kMillisecond);

}  // namespace
