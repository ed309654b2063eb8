// Frames per second of a vector dashboard's render pass: two layers, about
// 30 filled and outlined shapes below and four needles (turned containers)
// above, at 800 × 600 and 1920 × 1080. Modes: full (the root dirty, every
// cache drawn again), warm (a needle turns: only the upper layer is drawn
// again over a copy of the lower cache) and idle (nothing changed: the top
// cache is copied). Beside it in the same run, bare cairo paints the
// background and fills and strokes the same outlines, captured once with
// GetRegion, on the same kind of target. Under a display (xvfb-run) the
// render also runs into a window's client DC and a memory bitmap through
// YGPaintWithCairo; without a display those report an error.
#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "BenchGui.h"
#include "nivragfex/wx/YGPaintWithCairo.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoRoundedRectangle.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

enum Mode { kFull, kWarm, kIdle };
const char* const kModeNames[] = {"full", "warm", "idle"};
const int kNeedles = 4;

YGColor Colour(int i) { return YGColor(40 + 37 * i % 200, 60 + 53 * i % 180, 90 + 29 * i % 160, 255); }

// A dial face of 30 shapes in six columns and five rows below, and the
// needles above.
struct Dashboard {
  Dashboard() {
    KelvoObject* lower = root.GetChildAt(0);
    for (int i = 0; i < 30; ++i) {
      const YGPoint centre(8.5 + 16.5 * (i % 6), 10 + 20 * (i / 6));
      KelvoObject* shape = nullptr;
      switch (i % 3) {
        case 0: {
          auto* ellipse = new KelvoEllipse;
          ellipse->SetCenterPoint(centre);
          ellipse->SetHorizontalRadius(7);
          ellipse->SetVerticalRadius(8);
          shape = ellipse;
          break;
        }
        case 1: {
          auto* rectangle = new KelvoRectangle;
          rectangle->SetCenterPoint(centre);
          rectangle->SetSize(YGSize(14, 16));
          shape = rectangle;
          break;
        }
        default: {
          auto* rounded = new KelvoRoundedRectangle;
          rounded->SetCenterPoint(centre);
          rounded->SetSize(YGSize(14, 16));
          shape = rounded;
          break;
        }
      }
      shape->GetBrush().SetColor(Colour(i));
      lower->AddChild(shape);
    }
    for (int i = 0; i < kNeedles; ++i) {
      auto* needle = new KelvoContainer;
      needle->SetRotationPoint(YGPoint(25 + 50 * (i % 2), 30 + 40 * (i / 2)));
      needle->SetRotationAngle(20.0 * i);
      auto* blade = new KelvoRectangle;
      blade->SetCenterPoint(YGPoint(needle->GetRotationPoint().x, needle->GetRotationPoint().y - 8));
      blade->SetSize(YGSize(1.5, 16));
      blade->GetBrush().SetColor(YGColor(230, 110, 0, 255));
      needle->AddChild(blade);
      root.GetChildAt(1)->AddChild(needle);
      needles.push_back(needle);
    }
  }

  // What the mode changes before a frame.
  void Change(Mode mode, int frame) {
    if (mode == kFull) root.SetDirty(true);
    if (mode == kWarm) needles[size_t(frame % kNeedles)]->SetRotationAngle(frame % 360);
  }

  Kelvoboard root;
  std::vector<KelvoContainer*> needles;
};

void SetCounters(benchmark::State& state) {
  state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Render on an image surface as a paint handler does: a context per frame.
void BM_DashboardRender(benchmark::State& state) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  const Mode mode = Mode(state.range(2));
  Dashboard dashboard;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  const auto render = [&] {
    cairo_t* cr = cairo_create(surface);
    dashboard.root.Render(cr, width, height);
    cairo_destroy(cr);
  };
  // The caches and the target are made and first touched outside the
  // measurement: the modes measure a running dashboard.
  render();
  int frame = 0;
  for (auto _ : state) {
    dashboard.Change(mode, frame++);
    render();
  }
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_surface_destroy(surface);
  state.SetLabel(kModeNames[mode]);
  SetCounters(state);
}
BENCHMARK(BM_DashboardRender)
    ->ArgsProduct({{800}, {600}, {kFull, kWarm, kIdle}})
    ->ArgsProduct({{1920}, {1080}, {kFull, kWarm, kIdle}})
    ->Unit(benchmark::kMillisecond);

// One captured outline with how the shape fills and strokes it.
struct Outline {
  cairo_path_t* path;
  YGColor fill;
};

// The outlines of the lower shapes and of the needles, in dashboard units.
std::vector<Outline> Capture(Dashboard& dashboard) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A1, 100, 100);
  cairo_t* cr = cairo_create(scratch);
  const KelvoRenderContext context{cr, 100, 100};
  std::vector<Outline> outlines;
  for (KelvoObject* layer = dashboard.root.GetFirstChild(); layer; layer = layer->GetNextSibling()) {
    for (KelvoObject* object = layer->GetFirstChild(); object; object = object->GetNextSibling()) {
      const KelvoObject* painted = object->GetFirstChild() ? object->GetFirstChild() : object;
      outlines.push_back({object->GetRegion(context), painted->GetBrush().GetColor()});
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return outlines;
}

void BM_BareCairo(benchmark::State& state) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  Dashboard dashboard;
  std::vector<Outline> outlines = Capture(dashboard);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  const auto draw = [&] {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_scale(cr, width / 100.0, height / 100.0);
    cairo_set_line_width(cr, 0.5);
    for (const Outline& outline : outlines) {
      cairo_new_path(cr);
      cairo_append_path(cr, outline.path);
      outline.fill.SetSource(cr);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
  };
  // The target is first touched outside the measurement, as above.
  draw();
  for (auto _ : state) draw();
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_surface_destroy(surface);
  for (Outline& outline : outlines) cairo_path_destroy(outline.path);
  SetCounters(state);
}
BENCHMARK(BM_BareCairo)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

enum Target { kWindow, kBitmap };
const char* const kTargetNames[] = {"window", "bitmap"};

// The render through YGPaintWithCairo into a shown window's client DC or a
// memory DC over a bitmap, a DC per frame as a paint handler has. The
// window's frames are waited for by reading one pixel back from the server.
void BM_DashboardPaint(benchmark::State& state) {
  if (!StartBenchGui("bench_vector_dashboard")) return state.SkipWithError("no display");
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  const Target target = Target(state.range(2));
  const Mode mode = Mode(state.range(3));
  Dashboard dashboard;
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxDefaultSize,
                               wxFRAME_NO_TASKBAR | wxBORDER_NONE);
  wxWindow* canvas = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(width, height));
  frame->SetClientSize(width, height);
  frame->Show();
  wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
  wxBitmap bitmap(width, height, 24);
  const YGCairoDrawing draw = [&](cairo_t* cr, int w, int h) { dashboard.root.Render(cr, w, h); };
  const auto paint = [&] {
    if (target == kWindow) {
      wxClientDC dc(canvas);
      YGPaintWithCairo(dc, draw);
      wxColour pixel;
      dc.GetPixel(0, 0, &pixel);
    } else {
      wxMemoryDC dc(bitmap);
      YGPaintWithCairo(dc, draw);
    }
  };
  paint();
  int count = 0;
  for (auto _ : state) {
    dashboard.Change(mode, count++);
    paint();
  }
  frame->Destroy();
  wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
  state.SetLabel(std::string(kTargetNames[target]) + ", " + kModeNames[mode]);
  SetCounters(state);
}
BENCHMARK(BM_DashboardPaint)
    ->ArgsProduct({{800}, {600}, {kWindow, kBitmap}, {kFull, kWarm, kIdle}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
