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
//
// The shipped default dashboard (BuildDefaultDashboard) at 1920 × 1080: full
// and warm, its five values changing every frame through the host
// callbacks, beside bare cairo filling and stroking the same outlines (its
// picture painted as an image) on the same kind of target.
#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "BenchGui.h"
#include "nivragfex/YGPath.h"
#include "nivragfex/wx/YGPaintWithCairo.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoTickMarks.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoRoundedRectangle.h"
#include "vector-dashboard/Kelvoboard.h"
#include "vector-dashboard/generator/DashboardStubValues.h"
#include "vector-dashboard/generator/DefaultDashboard.h"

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

// Render on an image surface as a paint handler does: a context per frame,
// the frame's change made before each.
void MeasureRender(benchmark::State& state, Kelvoboard& board, const std::function<void(int frame)>& change) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  const auto render = [&] {
    cairo_t* cr = cairo_create(surface);
    board.Render(cr, width, height);
    cairo_destroy(cr);
  };
  // The caches and the target are made and first touched outside the
  // measurement: the modes measure a running dashboard.
  render();
  int frame = 0;
  for (auto _ : state) {
    change(frame++);
    render();
  }
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_surface_destroy(surface);
  state.SetLabel(kModeNames[state.range(2)]);
  SetCounters(state);
}

void BM_DashboardRender(benchmark::State& state) {
  const Mode mode = Mode(state.range(2));
  Dashboard dashboard;
  MeasureRender(state, dashboard.root, [&](int frame) { dashboard.Change(mode, frame); });
}
BENCHMARK(BM_DashboardRender)
    ->ArgsProduct({{800}, {600}, {kFull, kWarm, kIdle}})
    ->ArgsProduct({{1920}, {1080}, {kFull, kWarm, kIdle}})
    ->Unit(benchmark::kMillisecond);

// Bare cairo's frames on the surface, which it then destroys; the target is
// first touched outside the measurement, as above.
void MeasureDraw(benchmark::State& state, cairo_surface_t* surface, const std::function<void()>& draw) {
  draw();
  for (auto _ : state) draw();
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_surface_destroy(surface);
}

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
  MeasureDraw(state, surface, draw);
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

// The default dashboard with its values, changed per frame as a recording
// changes them.
struct DefaultDashboard {
  DefaultDashboard() : board(BuildDefaultDashboard()) { Kelvo_UpdateValues(board); }
  ~DefaultDashboard() { Kelvo_DeleteObject(board); }
  DefaultDashboard(const DefaultDashboard&) = delete;
  DefaultDashboard& operator=(const DefaultDashboard&) = delete;

  void Change(Mode mode, int frame) {
    values.Set("SAE.RPM", 800 + frame * 37 % 7000);
    values.Set("SAE.VSS", frame * 3 % 240);
    values.Set("SAE.ECT", 80 + frame % 40);
    values.Set("SAE.MAP", 20 + frame % 80);
    values.Set("SAE.IAT", 10 + frame % 30);
    Kelvo_UpdateValues(board);
    if (mode == kFull) board->SetDirty(true);
  }

  DashboardStubValues values;
  Kelvoboard* board;
};

void BM_DefaultDashboardRender(benchmark::State& state) {
  const Mode mode = Mode(state.range(2));
  DefaultDashboard dashboard;
  MeasureRender(state, *dashboard.board, [&](int frame) { dashboard.Change(mode, frame); });
}
BENCHMARK(BM_DefaultDashboardRender)->ArgsProduct({{1920}, {1080}, {kFull, kWarm}})->Unit(benchmark::kMillisecond);

// One drawn object's outline in dashboard units, with its fill, its stroke
// and, for a picture, its image.
struct DrawnOutline {
  cairo_path_t* path = nullptr;
  YGColor fill;
  double strokeWidth = 0;  // 0: no stroke
  YGColor stroke;
  cairo_surface_t* image = nullptr;
  cairo_matrix_t imageMatrix;
};

bool IsDrawnLeaf(const KelvoObject& object) {
  const uint32_t type = object.GetTypeCode();
  return (type >= kKelvoTypeLine && type <= kKelvoTypePath) || type == kKelvoTypePicture ||
         type == kKelvoTypeTickMarks || type == kKelvoTypeText;
}

void CaptureDrawn(const KelvoObject& object, const KelvoRenderContext& context, std::vector<DrawnOutline>& out) {
  if (!object.IsVisible(false)) return;
  if (!IsDrawnLeaf(object)) {
    for (const KelvoObject* child = object.GetFirstChild(); child; child = child->GetNextSibling()) {
      CaptureDrawn(*child, context, out);
    }
    return;
  }
  // Where the object is drawn: its parent's space, through every ancestor.
  cairo_matrix_t place;
  cairo_matrix_init_identity(&place);
  object.GetParent()->GetTransform(place, true);
  DrawnOutline outline;
  outline.path = object.GetRegion(context);
  if (!outline.path) return;
  YGPathTransform(outline.path, place);
  // Tick marks are filled as their line child fills its bands.
  const KelvoObject* painter = object.GetTypeCode() == kKelvoTypeTickMarks
                                   ? static_cast<const KelvoTickMarks&>(object).FindTickLine()
                                   : &object;
  outline.fill = painter ? painter->GetBrush().GetColor() : YGColor();
  if (object.GetPen().GetStyle() == KelvoPen::kStyleSolid && object.GetTypeCode() != kKelvoTypeText) {
    outline.strokeWidth = object.GetPen().GetWidth() * place.xx;
    outline.stroke = object.GetPen().GetColor();
  }
  if (object.GetTypeCode() == kKelvoTypePicture) {
    YGImage image = static_cast<const KelvoPicture&>(object).GetImage();
    outline.image = image.CreateSurface();
    // A surface of its own that outlives the image.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.GetWidth(), image.GetHeight());
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, outline.image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(outline.image);
    outline.image = copy;
    double x1, y1, x2, y2;
    cairo_new_path(context.cr);
    cairo_append_path(context.cr, outline.path);
    cairo_path_extents(context.cr, &x1, &y1, &x2, &y2);
    cairo_new_path(context.cr);
    cairo_matrix_init_scale(&outline.imageMatrix, image.GetWidth() / (x2 - x1), image.GetHeight() / (y2 - y1));
    cairo_matrix_translate(&outline.imageMatrix, -x1, -y1);
  }
  out.push_back(outline);
}

void BM_DefaultDashboardBareCairo(benchmark::State& state) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  DefaultDashboard dashboard;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  std::vector<DrawnOutline> outlines;
  {
    cairo_t* cr = cairo_create(surface);
    CaptureDrawn(*dashboard.board, KelvoRenderContext{cr, width, height}, outlines);
    cairo_destroy(cr);
  }
  const YGColor background = dashboard.board->GetBackgroundColor();
  const auto draw = [&] {
    cairo_t* cr = cairo_create(surface);
    background.SetSource(cr);
    cairo_paint(cr);
    cairo_scale(cr, width / 100.0, height / 100.0);
    dashboard.board->ApplyAspectRatio(cr, width, height);
    for (const DrawnOutline& outline : outlines) {
      cairo_new_path(cr);
      cairo_append_path(cr, outline.path);
      if (outline.image) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(outline.image);
        cairo_pattern_set_matrix(pattern, &outline.imageMatrix);
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
        continue;
      }
      outline.fill.SetSource(cr);
      cairo_fill_preserve(cr);
      if (outline.strokeWidth > 0) {
        outline.stroke.SetSource(cr);
        cairo_set_line_width(cr, outline.strokeWidth);
        cairo_stroke(cr);
      }
    }
    cairo_destroy(cr);
  };
  MeasureDraw(state, surface, draw);
  for (DrawnOutline& outline : outlines) {
    cairo_path_destroy(outline.path);
    if (outline.image) cairo_surface_destroy(outline.image);
  }
  state.counters["outlines"] = double(outlines.size());
  SetCounters(state);
}
BENCHMARK(BM_DefaultDashboardBareCairo)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
