// The gauge renderers at 400 × 400: the static layer (face, bands, ticks,
// labels, fixed texts) and the dynamic layer (value texts, needles, fill,
// markers) of each type on a memory device context, beside bare cairo
// drawing the same shapes, from the same geometry, on an image surface in
// the same run. The dynamic layer is drawn as a refresh draws it: after the
// static layer, with the current value moving between 62 and 63 on every
// iteration while the maximum stays. Needs a display (xvfb-run); without one
// it reports an error.
#include <benchmark/benchmark.h>

#include <wx/dcmemory.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchCairoGauges.h"
#include "BenchGui.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "ui/dashboards/DashboardGauge.h"

namespace {

const int kSide = 400;

// A log of "SAE.RPM" with minimum 20 and maximum 80; its last two frames
// hold the values the current value moves between.
const double kValues[] = {20.0, 80.0, 62.0, 63.0};
const double kMaximum = 80.0;
const uint32_t kFirstMoving = 2;

LogFileDocument& Log() {
  static LogFileController* log = [] {
    auto* controller = new LogFileController;
    for (const double v : kValues) {
      PidValue value;
      value.uniqueId = "SAE.RPM";
      value.valueType = PID_VALUE_TYPE_NUMBER;
      value.englishValue = value.metricValue = v;
      controller->GetDocument().BeginFrame(1000);
      controller->GetDocument().AddFrameValue(value);
      controller->GetDocument().EndFrame();
    }
    return controller;
  }();
  return log->GetDocument();
}

std::unique_ptr<DashboardGauge> MakeGauge(uint32_t type) {
  auto gauge = std::make_unique<DashboardGauge>();
  gauge->SetParameterSource({&Log(), nullptr});
  gauge->GetInfo().parameter = {"SAE.RPM", 0};
  gauge->GetInfo().gaugeType = type;
  gauge->SetArea(wxRect(0, 0, kSide, kSide));
  return gauge;
}

void GaugeLayer(benchmark::State& state, bool dynamicLayer) {
  if (!StartBenchGui("bench_gauges")) {
    state.SkipWithError("no display");
    return;
  }
  auto gauge = MakeGauge(uint32_t(state.range(0)));
  wxBitmap bitmap(kSide, kSide, 24);
  wxMemoryDC dc(bitmap);
  gauge->DrawStatic(dc);
  gauge->SetStaticPartDirty(false);
  uint32_t frame = 0;
  for (auto _ : state) {
    if (dynamicLayer) {
      Log().SetCurrentFrame(kFirstMoving + (frame++ & 1));
      gauge->DrawDynamic(dc);
    } else {
      gauge->SetStaticPartDirty(true);
      gauge->DrawStatic(dc);
    }
  }
}

void BM_GaugeStaticLayer(benchmark::State& state) { GaugeLayer(state, false); }
void BM_GaugeDynamicLayer(benchmark::State& state) { GaugeLayer(state, true); }

// Bare cairo: the same shapes with cairo's own calls (BenchCairoGauges.h).
void CairoLayer(benchmark::State& state, bool dynamicLayer) {
  GaugeInfo info;
  info.area = {0, 0, kSide, kSide};
  info.gaugeType = uint32_t(state.range(0));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  uint32_t frame = 0;
  for (auto _ : state) {
    if (dynamicLayer) {
      bench_cairo::CairoDynamic(cr, info, kValues[kFirstMoving + (frame++ & 1)], kMaximum);
    } else {
      bench_cairo::CairoStatic(cr, info);
    }
  }
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void BM_CairoStaticLayer(benchmark::State& state) { CairoLayer(state, false); }
void BM_CairoDynamicLayer(benchmark::State& state) { CairoLayer(state, true); }

// Gauge types: 0 dial, 1 digital, 2 bar, 3 analog meter.
BENCHMARK(BM_GaugeStaticLayer)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoStaticLayer)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GaugeDynamicLayer)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoDynamicLayer)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
