// A classic dashboard's frame at 1920 × 1080 on an image surface: 12 gauges
// (three of each type) and 2 graphs of 4 lines at zoom 1 over a log of
// 100,000 frames, the current frame advancing one frame per iteration, each
// item drawn from its cached static layer plus its dynamic layer; beside
// bare cairo drawing the same over the same kind of cached static layers,
// in the same run. The resize cases draw every static layer afresh, as a
// window resize does. Needs a display (xvfb-run); without one it reports an
// error.
#include <benchmark/benchmark.h>

#include <wx/dcmemory.h>

#include <cairo.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "BenchCairoGauges.h"
#include "BenchGui.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardGraph.h"
#include "ui/dashboards/ParameterLookups.h"

namespace {

const int kWidth = 1920;
const int kHeight = 1080;
// At one frame per 50 ms this is 5,000 seconds of log, long enough that a run starting in the
// middle takes 50,000 iterations to reach the end.
const uint32_t kFrames = 100000;
const char* const kPids[] = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"};
const int kPidCount = 5;
const int kGraphLines = 4;
const int kGauges = 12;

// Values stay between 10 and 90, inside the 0 to 100 range that CairoGraph scales to its height.
// One wave takes about 126 frames, so a window of 100 frames shows most of one, and the PID index
// shifts the phase to keep the lines apart.
double Sample(uint32_t frame, int pid) { return 50 + 40 * std::sin(frame * 0.05 + pid); }

// Built on the first call and then shared by the benchmarks, so filling in 500,000 values is paid
// once, ahead of the first timed loop. The controller is never deleted, as it must outlive each
// reference handed out. The document's current frame is shared too, which is why each run sets it
// before drawing.
LogFileDocument& Log() {
  static LogFileController* log = [] {
    auto* controller = new LogFileController;
    LogFileDocument& document = controller->GetDocument();
    for (uint32_t f = 0; f < kFrames; ++f) {
      document.BeginFrame(1000 + f * 50);
      for (int p = 0; p < kPidCount; ++p) {
        PidValue value;
        value.uniqueId = kPids[p];
        value.valueType = PID_VALUE_TYPE_NUMBER;
        value.englishValue = value.metricValue = Sample(f, p);
        document.AddFrameValue(value);
      }
      document.EndFrame();
    }
    return controller;
  }();
  return log->GetDocument();
}

// Six gauges of 320 × 270 in each of the two upper rows, the two graphs of
// 960 × 540 side by side below; scale shrinks every place (a resize).
DashboardRect Place(int item, double scale) {
  const DashboardRect r = item < kGauges ? DashboardRect{item % 6 * 320, item / 6 * 270, 320, 270}
                                         : DashboardRect{(item - kGauges) * 960, 540, 960, 540};
  // Each number is cut to a whole pixel by itself: at scale 0.95 a gauge's height of 270 becomes
  // 256.5 and then 256.
  return {int(r.x * scale), int(r.y * scale), int(r.width * scale), int(r.height * scale)};
}

// Gauges come first and graphs after them. Place and CairoFrames tell the two apart by index
// alone, and CairoFrames casts on the strength of it, so a new kind of item must not break this
// order.
std::vector<std::unique_ptr<DashboardItem>> MakeItems() {
  std::vector<std::unique_ptr<DashboardItem>> items;
  for (int i = 0; i < kGauges; ++i) {
    auto gauge = std::make_unique<DashboardGauge>();
    gauge->GetInfo().gaugeType = uint32_t(i % 4);
    // Types repeat after four gauges and PIDs after five, so no two of the 12 gauges share both.
    gauge->GetInfo().parameter = {kPids[i % kPidCount], 0};
    items.push_back(std::move(gauge));
  }
  for (int g = 0; g < 2; ++g) {
    auto graph = std::make_unique<DashboardGraph>();
    GraphInfo& info = graph->GetInfo();
    info.xAxis.active = true;
    info.graphAreaPercent = {20, 0, 60, 90};
    for (int n = 0; n < kGraphLines; ++n) {
      // The second graph starts one PID later: the first shows PIDs 0 to 3, the second 1 to 4.
      info.parameters[n] = {kPids[(n + g) % kPidCount], 0};
      info.lines[n].active = true;
    }
    items.push_back(std::move(graph));
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const DashboardRect r = Place(int(i), 1.0);
    items[i]->SetParameterSource({&Log(), nullptr});
    items[i]->SetArea(wxRect(r.x, r.y, r.width, r.height));
  }
  return items;
}

void Frames(benchmark::State& state, bool resize) {
  // The toolkit has to be running before the bitmap and the items are made, so this check comes
  // first.
  if (!StartBenchGui("bench_dashboard")) {
    state.SkipWithError("no display");
    return;
  }
  LogFileDocument& log = Log();
  auto items = MakeItems();
  wxBitmap bitmap(kWidth, kHeight, 24);
  wxMemoryDC dc(bitmap);
  // Starting at frame 50,000 leaves plenty of log on both sides of the graphs' window.
  uint32_t frame = kFrames / 2;
  log.SetCurrentFrame(frame);
  // A first draw outside the timed loop, so that building the static layers is not counted in the
  // plain frame case.
  for (auto& item : items) item->Draw(dc, false, false, false);
  bool shrunk = false;
  for (auto _ : state) {
    // The counter itself keeps growing and only the remainder is used: after frame 99,999 the log
    // goes back to frame 0.
    log.SetCurrentFrame(++frame % kFrames);
    if (resize) {
      // The size alternates between 0.95 and 1.0, so it differs from the previous one in each
      // iteration and a static layer kept at the old size cannot serve again.
      shrunk = !shrunk;
      for (size_t i = 0; i < items.size(); ++i) {
        const DashboardRect r = Place(int(i), shrunk ? 0.95 : 1.0);
        items[i]->SetArea(wxRect(r.x, r.y, r.width, r.height));
      }
    }
    for (auto& item : items) item->Draw(dc, false, false, false);
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DashboardFrame(benchmark::State& state) { Frames(state, false); }
void BM_DashboardResize(benchmark::State& state) { Frames(state, true); }

// Bare cairo: each item's static layer kept in a surface of its own and
// painted, then the dynamic layer drawn with cairo's own calls. A graph
// keeps its window of values and reads only the frame that enters it.
using bench_cairo::Colour;

void GraphText(cairo_t* cr, double x, double y, double size, const std::string& text) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Draws in window coordinates taken from info.area, so the caller must set the area and shift the
// context first. Only what does not depend on the current frame belongs here; the rest is drawn by
// CairoGraph::Dynamic.
void GraphStatic(cairo_t* cr, const GraphInfo& info) {
  const DashboardRect& a = info.area;
  const DashboardRect g = GetPercentRect(a, info.graphAreaPercent);
  bench_cairo::Rectangle(cr, a, info.backgroundColour);
  bench_cairo::Rectangle(cr, g, info.graphAreaColour);
  // A single dash length counts for both the drawn part and the gap, giving one unit on and one
  // off.
  const double dash = 1;
  cairo_set_dash(cr, &dash, 1, 0);
  Colour(cr, info.horizontalGridLines.colour);
  cairo_set_line_width(cr, 1);
  for (const GridLineInfo* grid : {&info.horizontalGridLines, &info.verticalGridLines})
    for (int place : GridLinePlaces(*grid, g)) {
      // The half pixel puts a line one unit wide in the middle of a pixel row or column; on a
      // whole coordinate it would be smeared over two.
      if (grid->orientation)
        cairo_move_to(cr, place + 0.5, g.y), cairo_line_to(cr, place + 0.5, g.y + g.height);
      else
        cairo_move_to(cr, g.x, place + 0.5), cairo_line_to(cr, g.x + g.width, place + 0.5);
      cairo_stroke(cr);
    }
  // Zero dashes means solid lines again, which the axes below need.
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int n = 0; n < kGraphLines; ++n) {
    const AxisInfo& axis = info.lines[n].yAxis;
    const AxisLayout layout = LayOutAxis(axis, a, info.graphAreaPercent);
    Colour(cr, axis.largeTickColour);
    bench_cairo::Line(cr, {layout.base, layout.start}, {layout.base, layout.end}, axis.largeTickWidth);
    for (int i = 0; i < axis.largeTickCount; ++i) {
      const int pos = TickPosition(layout, TickPercent(i, axis.largeTickCount));
      bench_cairo::Line(cr, {layout.base, pos}, {layout.tickEnd, pos}, axis.largeTickWidth);
      GraphText(cr, layout.band.x, pos, layout.band.width * 0.3, std::to_string(i * 25));
    }
    const DashboardTextArea& title = info.textAreas[kGraphTextTitle + n];
    // Drops the first four characters, so "SAE.RPM" is titled "RPM".
    bench_cairo::Text(cr, a, title, info.parameters[n].uniqueId.substr(4));
    bench_cairo::Text(cr, a, info.textAreas[kGraphTextUnits + n], "rpm");
  }
}

// Keeps the values of the visible frames between draws, one array per frame with one value per
// line. window[i] belongs to frame first + i. The GraphInfo is not owned and must outlive this
// object.
struct CairoGraph {
  const GraphInfo* info;
  std::deque<std::array<double, kGraphLines>> window;
  uint32_t first = 0;

  // A PID that the frame does not hold reads as 0, so the line drops to the bottom instead of
  // breaking off.
  void Read(LogFileDocument& log, uint32_t frame, std::array<double, kGraphLines>& values) {
    for (int n = 0; n < kGraphLines; ++n) {
      PidValue value;
      values[n] = log.GetFrameValue(frame, info->parameters[n].uniqueId, value) ? value.metricValue : 0.0;
    }
  }
  void Dynamic(cairo_t* cr, LogFileDocument& log) {
    const uint32_t count = log.GetFrameCount(), current = log.GetCurrentFrame();
    const uint32_t n = GraphPointCount(100, count), start = FirstVisibleFrame(n, current, count);
    // Only a window that moved on by exactly one frame is patched: with first at 49,950 and start
    // at 49,951, the oldest entry goes and one frame is read. The first draw, the jump back to
    // frame 0 or a start that stayed put fills the whole window again.
    if (window.size() != n || start != first + 1) {
      window.assign(n, {});
      for (uint32_t i = 0; i < n; ++i) Read(log, start + i, window[i]);
    } else {
      window.pop_front();
      window.emplace_back();
      Read(log, start + n - 1, window.back());
    }
    // Must follow the test above, which needs the previous start, and precede the marker and value
    // texts below, which index the window by it.
    first = start;
    const DashboardRect& a = info->area;
    const DashboardRect g = GetPercentRect(a, info->graphAreaPercent);
    const AxisLayout x = LayOutAxis(info->xAxis, a, info->graphAreaPercent);
    Colour(cr, info->xAxis.largeTickColour);
    // The axis labels are frame values that move with the current frame, so they cannot sit in the
    // static layer.
    for (int i = 0; i < info->xAxis.largeTickCount; ++i) {
      const double t = TickPercent(i, info->xAxis.largeTickCount);
      const int pos = TickPosition(x, t);
      bench_cairo::Line(cr, {pos, x.base}, {pos, x.tickEnd}, info->xAxis.largeTickWidth);
      GraphText(cr, pos, x.band.y + x.band.height, x.band.height * 0.5,
                std::to_string(int(FrameAxisValueAt(t, 100, current, count))));
    }
    cairo_save(cr);
    cairo_rectangle(cr, g.x, g.y, g.width, g.height);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    for (int line = 0; line < kGraphLines; ++line) {
      Colour(cr, info->lines[line].lineColour);
      // The clip and each stroke leave an empty path, so the first cairo_line_to only sets the
      // starting point. A frame is a hundredth of the width, and a value of 10 lies a tenth of the
      // height above the bottom.
      for (uint32_t i = 0; i < n; ++i)
        cairo_line_to(cr, g.x + i * 0.01 * g.width, g.y + g.height - 1 - window[i][line] * 0.01 * g.height);
      cairo_stroke(cr);
    }
    // The subtraction is unsigned, so the window must not start after the current frame.
    const double px = g.x + (current - first) * 0.01 * g.width;
    // Difference keeps the marker visible on light and dark alike: a channel of 224 over white 255
    // gives 31, over black 0 gives 224.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 224 / 255.0, 224 / 255.0, 224 / 255.0);
    cairo_set_line_width(cr, info->highlightWidth);
    cairo_move_to(cr, px, g.y);
    cairo_line_to(cr, px, g.y + g.height);
    cairo_stroke(cr);
    // Ends both the clip and the difference operator, or the value texts would be cut off and
    // inverted.
    cairo_restore(cr);
    for (int line = 0; line < kGraphLines; ++line) {
      Colour(cr, info->lines[line].lineColour);
      bench_cairo::Text(cr, a, info->textAreas[kGraphTextValue + line], std::to_string(int(window[current - first][line])));
    }
  }
};

void CairoFrames(benchmark::State& state, bool resize) {
  if (!StartBenchGui("bench_dashboard")) {
    state.SkipWithError("no display");
    return;
  }
  LogFileDocument& log = Log();
  // The items are never drawn here; they only supply the settings, so both sides of the comparison
  // draw the same layout.
  auto items = MakeItems();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  std::vector<GaugeInfo> gauges;
  std::vector<GraphInfo> graphInfos;
  for (int i = 0; i < kGauges; ++i) gauges.push_back(static_cast<DashboardGauge&>(*items[i]).GetInfo());
  for (size_t i = kGauges; i < items.size(); ++i) graphInfos.push_back(static_cast<DashboardGraph&>(*items[i]).GetInfo());
  std::vector<CairoGraph> graphs;
  // These pointers lead into graphInfos, which must not grow from here on. In return, an area
  // changed by renderLayers reaches the graph without a copy.
  for (const GraphInfo& info : graphInfos) graphs.push_back({&info, {}, 0});
  std::vector<cairo_surface_t*> layers(items.size(), nullptr);
  // Each static layer drawn into a surface of the item's size.
  auto renderLayers = [&](double scale) {
    for (size_t i = 0; i < items.size(); ++i) {
      const DashboardRect r = Place(int(i), scale);
      if (layers[i]) cairo_surface_destroy(layers[i]);
      layers[i] = cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.width, r.height);
      cairo_t* layer = cairo_create(layers[i]);
      // The font belongs to a context, so each new layer context has to choose it again.
      cairo_select_font_face(layer, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      // The drawing code works in window coordinates; the shift brings the item's corner, such as
      // (320, 270) for item 7, to the layer's origin.
      cairo_translate(layer, -r.x, -r.y);
      if (i < size_t(kGauges)) {
        // The new area is stored before drawing, and the frame loop below reads it as well to
        // place the layer.
        gauges[i].area = r;
        bench_cairo::CairoStatic(layer, gauges[i]);
      } else {
        graphInfos[i - kGauges].area = r;
        GraphStatic(layer, graphInfos[i - kGauges]);
      }
      cairo_destroy(layer);
    }
  };
  uint32_t frame = kFrames / 2;
  log.SetCurrentFrame(frame);
  renderLayers(1.0);
  const ParameterSource source{&log, nullptr};
  bool shrunk = false;
  for (auto _ : state) {
    log.SetCurrentFrame(++frame % kFrames);
    if (resize) renderLayers((shrunk = !shrunk) ? 0.95 : 1.0);
    for (size_t i = 0; i < items.size(); ++i) {
      const DashboardRect& r = i < size_t(kGauges) ? gauges[i].area : graphInfos[i - kGauges].area;
      // The opaque layer covers what the previous frame drew in this place, so nothing has to be
      // cleared first.
      cairo_set_source_surface(cr, layers[i], r.x, r.y);
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
      cairo_fill(cr);
      if (i < size_t(kGauges))
        bench_cairo::CairoDynamic(cr, gauges[i], GetParameterValue(gauges[i].parameter, source),
                                  GetParameterMaximum(gauges[i].parameter, source));
      else
        graphs[i - kGauges].Dynamic(cr, log);
    }
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // Cairo requires a flush before the pixels of a surface are accessed directly.
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  for (cairo_surface_t* layer : layers) cairo_surface_destroy(layer);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void BM_CairoFrame(benchmark::State& state) { CairoFrames(state, false); }
void BM_CairoResize(benchmark::State& state) { CairoFrames(state, true); }

BENCHMARK(BM_DashboardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardResize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoResize)->Unit(benchmark::kMillisecond);

}  // namespace
