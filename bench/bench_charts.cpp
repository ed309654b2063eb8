// Frames per second of a full chart at 1920 × 1080 (axes, grid, tick labels,
// title, legend and N series of M points, straight or smooth) beside bare
// cairo stroking the same polylines at the same size and pen. Arguments:
// N series, M points, line mode (0 straight, 2 smooth). The "fps" counter is
// frames per second of one core.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <vector>

#include "nivragfex/YGChart.h"

namespace {

// Draws the same computed waves in two ways onto an in-memory cairo image: through a YGChart with
// axes and legend, and by stroking the paths directly. Waves holds the points; for the chart,
// WaveSource hands out cursors that step through them, and each style's name tells the cursor
// which wave to read. Both benchmarks build their data before the timed loop and report through
// SetFps, so one iteration is one frame.
const int kWidth = 1920;
const int kHeight = 1080;
const double kRange = 100.0;

// N waves of M points over x 0..100, in a table shared by every cursor.
struct Waves {
  // Needs m of at least 2, as x is divided by m - 1; with 500 points the last x is 100 * 499 / 499
  // = 100. The y values stay within 50 ± 40, so 10 to 90.
  Waves(int n, int m) : xs(size_t(m)), ys(size_t(n), std::vector<double>(size_t(m))) {
    for (int i = 0; i < m; ++i) {
      xs[size_t(i)] = kRange * i / (m - 1);
      for (int s = 0; s < n; ++s) {
        ys[size_t(s)][size_t(i)] = 50 + 40 * std::sin(0.05 * i + s) * std::cos(0.003 * i * (s + 1));
      }
    }
  }
  std::vector<double> xs;
  std::vector<std::vector<double>> ys;
};

// Each style is named by its series index, which picks the wave.
class WaveCursor : public YGChartDataCursor {
 public:
  // The range goes to the base class only; the cursor itself walks the whole table whatever from
  // and to are.
  WaveCursor(const Waves& waves, double from, double to) : YGChartDataCursor(from, to, 0), waves_(waves) {}
  bool First(double& x) override {
    i_ = 0;
    x = waves_.xs[0];
    return true;
  }
  bool Next(double& x) override {
    if (++i_ >= waves_.xs.size()) return false;
    x = waves_.xs[i_];
    return true;
  }
  // Reads at the position First or Next left behind and ignores the x passed in, so it is valid
  // only after one of them has returned true. The style's name must be a number below the count of
  // waves.
  bool GetValue(double& y, double, YGChartSeriesStyle* style, int) override {
    y = waves_.ys[size_t(style->GetName().ToInt())][i_];
    return true;
  }

 private:
  const Waves& waves_;
  size_t i_ = 0;
};

class WaveSource : public YGChartDataSource {
 public:
  explicit WaveSource(const Waves& waves) : waves_(waves) {}
  YGChartDataCursor* CreateCursor(double from, double to, int) override {
    return new WaveCursor(waves_, from, to);
  }

 private:
  // The table is shared, not copied, so it must outlive the source and its cursors. BM_Chart
  // declares the waves and the source before the chart, which is therefore destroyed first.
  const Waves& waves_;
};

const YGColor kColours[] = {{220, 0, 0, 255},  {0, 90, 200, 255}, {0, 150, 0, 255},   {200, 120, 0, 255},
                            {120, 0, 160, 255}, {0, 150, 150, 255}, {90, 90, 90, 255}, {200, 0, 120, 255}};

YGChartLinearAxis* AddAxis(YGChartXYPlot* plot, const char* name, int orientation, const char* title) {
  YGChartLinearAxis* axis = new YGChartLinearAxis(plot);
  axis->SetName(name);
  axis->SetOrientation(orientation);
  axis->GetTitle().SetText(title);
  // Start 90 and end 10 turn the value axis upwards, as cairo's y grows downwards; BM_BareCairo
  // maps its values onto the same 90 to 10.
  if (orientation != 1) {
    axis->SetCrossPosition(10);
    axis->SetStartPosition(90);
    axis->SetEndPosition(10);
    axis->SetLabelSide(1);
  }
  axis->GetTickLabelText().GetFont().SetSize(2.5, 1.5);
  plot->AddAxis(axis);
  return axis;
}

struct Target {
  Target()
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)), cr(cairo_create(surface)) {}
  ~Target() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

void SetFps(benchmark::State& state, int n, int m) {
  // kIsRate divides the count by the run's time: 120 iterations in 2 seconds give 60.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(n) + " x " + std::to_string(m) + (state.range(2) == 2 ? " smooth" : " straight"));
}

void BM_Chart(benchmark::State& state) {
  const int n = int(state.range(0));
  const int m = int(state.range(1));
  const Waves waves(n, m);
  WaveSource source(waves);
  YGChart chart;
  YGChartXYPlot* plot = new YGChartXYPlot(&chart);
  chart.AddPlot(plot);
  AddAxis(plot, "X0", 1, "Time (s)");
  AddAxis(plot, "Y0", 2, "Value");
  YGChartLineSeries* series = new YGChartLineSeries(plot, &source);
  series->SetLineMode(int(state.range(2)));
  for (int s = 0; s < n; ++s) {
    YGChartSeriesStyle* style = new YGChartSeriesStyle;
    // The name is the wave index that WaveCursor::GetValue parses back, while the legend label
    // counts from 1.
    style->SetName(YString::FromFormat("%d", s));
    style->SetLegendLabel(YString::FromFormat("Series %d", s + 1));
    style->GetLinePen().SetColor(kColours[s % 8]);
    series->AddStyle(style);
  }
  plot->AddSeries(series);
  YGChartLegend* legend = new YGChartLegend;
  legend->SetRowCount(8);
  chart.AddLegend(legend);
  Target target;
  for (auto _ : state) {
    chart.Draw(target.cr, kWidth, kHeight);
    // Completes any pending drawing, so that its cost falls within the iteration.
    cairo_surface_flush(target.surface);
  }
  SetFps(state, n, m);
}

// The same polylines, shadows and pen on a percent-scaled context: what
// stroking the data costs without the chart around it.
void BM_BareCairo(benchmark::State& state) {
  const int n = int(state.range(0));
  const int m = int(state.range(1));
  const Waves waves(n, m);
  Target target;
  cairo_t* cr = target.cr;
  // In pixels: 0.25 * 3000 * 0.005 = 3.75.
  const double lineWidth = 0.25 * (kWidth + kHeight) * 0.005;
  for (auto _ : state) {
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (int s = 0; s < n; ++s) {
      // The shadow is stroked first so that the line lies over it. Its shift of 0.25 percent is
      // 4.8 pixels to the right and 2.7 down.
      for (double shift : {0.25, 0.0}) {
        cairo_identity_matrix(cr);
        cairo_scale(cr, kWidth * 0.01, kHeight * 0.01);
        cairo_new_path(cr);
        for (size_t i = 0; i < waves.xs.size(); ++i) {
          // The data range 0 to 100 fills 10 to 90 percent of each side: the point (50, 50) lands
          // at 50 percent, which is pixel (960, 540).
          const double x = 10 + 0.8 * waves.xs[i] + shift;
          const double y = 90 - 0.8 * waves.ys[size_t(s)][i] + shift;
          if (i == 0) {
            cairo_move_to(cr, x, y);
          } else {
            cairo_line_to(cr, x, y);
          }
        }
        // Cairo has already transformed the path's points, so resetting the matrix leaves them in
        // place. Without the reset the pen would be stretched by the unequal scales, 19.2 across
        // and 10.8 down.
        cairo_identity_matrix(cr);
        cairo_set_line_width(cr, lineWidth);
        if (shift != 0.0) {
          cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        } else {
          cairo_set_source_rgb(cr, 1, 0, 0);
        }
        cairo_stroke(cr);
      }
    }
    cairo_surface_flush(target.surface);
  }
  SetFps(state, n, m);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int mode : {0, 2}) {
    for (int n : {1, 4, 8}) {
      for (int m : {500, 2000, 10000}) b->Args({n, m, mode});
    }
  }
}

// The third argument must be given though it is always 0, because SetFps reads range(2).
void StraightSizes(benchmark::internal::Benchmark* b) {
  for (int n : {1, 4, 8}) {
    for (int m : {500, 2000, 10000}) b->Args({n, m, 0});
  }
}

BENCHMARK(BM_Chart)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareCairo)->Apply(StraightSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
