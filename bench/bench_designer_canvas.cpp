// The designer's canvas at 1920 × 1080 with a rectangle of a 25-rectangle
// dashboard selected: one paint (render into the back buffer, the render
// time, the selection overlay, the crosshair and the copy to the window),
// the back buffer's drawing alone, beside the bare engine render of the same dashboard into an image surface
// of that size; then the CPU the idle canvas takes while its crawling
// outline repaints (percent of one core). Run it under a screen larger
// than the canvas:
//   xvfb-run -a -s "-screen 0 2560x1440x24" bench/bench_designer_canvas
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <time.h>

#include <wx/evtloop.h>

#include <cstdint>
#include <memory>

#include "BenchGui.h"
#include "tests/ui/designer/SmallDashboard.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DesignerToolFrames.h"
#include "ui/designer/KelvoboardView.h"
#include "vector-dashboard/KelvoEngine.h"

namespace {

const wxSize kCanvasSize(1920, 1080);

void Pump(int ms) {
  const timespec pause{0, 1000000};
  for (int i = 0; i < ms; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    nanosleep(&pause, nullptr);
  }
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The open designer with the small dashboard, its canvas sized 1920 × 1080
// and the first rectangle selected; null without a display.
KelvoboardView* Canvas() {
  static KelvoboardView* canvas = [] () -> KelvoboardView* {
    if (!StartBenchGui("bench_designer_canvas")) return nullptr;
    Kelvo_ShowEditor();
    DashEditFrame* frame = KelvoGetEditFrame();
    if (!frame) return nullptr;
    for (wxWindow* tool : {static_cast<wxWindow*>(frame->GetObjectView()), static_cast<wxWindow*>(frame->GetXYPosFrame()),
                           static_cast<wxWindow*>(frame->GetPropertyFrame()),
                           static_cast<wxWindow*>(frame->GetNeedleTesterFrame())})
      tool->Hide();
    KelvoboardView* view = frame->GetCanvas();
    view->GetDashboard() = *designertest::SmallDashboard(25);
    frame->GetObjectView()->RebuildTree();
    KelvoObject* rectangle = view->GetDashboard().GetFirstChild()->GetNextSibling()->GetFirstChild();
    frame->GetObjectView()->GetTreeCtrl()->SelectItem(frame->GetObjectView()->FindItem(rectangle));
    frame->Restore();
    for (int round = 0; round < 3; ++round) {
      frame->SetClientSize(frame->GetClientSize() + kCanvasSize - view->GetClientSize());
      frame->Layout();
      Pump(100);
    }
    return view;
  }();
  return canvas;
}

void ChangeOne(Kelvoboard& board, int64_t frame) {
  KelvoObject* rectangle = board.GetFirstChild()->GetNextSibling()->GetFirstChild();
  rectangle->GetBrush().SetColor(YGColor(uint8_t(frame * 7), 90, 30, 255));
  rectangle->SetDirty(true);
}

// changed:0 repaints an unchanged dashboard (the layer caches are reused),
// changed:1 has one rectangle change colour before every paint.
void BM_CanvasPaint(benchmark::State& state) {
  KelvoboardView* canvas = Canvas();
  if (!canvas) {
    state.SkipWithError("no display");
    return;
  }
  const bool change = state.range(0) != 0;
  int64_t frames = 0;
  for (auto _ : state) {
    if (change) ChangeOne(canvas->GetDashboard(), ++frames);
    canvas->Refresh(false);
    canvas->Update();
  }
  state.counters["width"] = canvas->GetClientSize().x;
  state.counters["height"] = canvas->GetClientSize().y;
}

// The canvas's own drawing without the copy to the window: the render, the
// overlay and the crosshair into the back buffer.
void BM_CanvasBackBuffer(benchmark::State& state) {
  KelvoboardView* canvas = Canvas();
  if (!canvas) {
    state.SkipWithError("no display");
    return;
  }
  const bool change = state.range(0) != 0;
  const wxRect whole(canvas->GetClientSize());
  int64_t frames = 0;
  for (auto _ : state) {
    if (change) ChangeOne(canvas->GetDashboard(), ++frames);
    canvas->PaintBackBuffer(whole);
  }
  state.counters["width"] = whole.width;
  state.counters["height"] = whole.height;
}

void BM_BareEngineRender(benchmark::State& state) {
  auto board = designertest::SmallDashboard(25);
  const bool change = state.range(0) != 0;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCanvasSize.x, kCanvasSize.y);
  cairo_t* cr = cairo_create(surface);
  int64_t frames = 0;
  for (auto _ : state) {
    if (change) ChangeOne(*board, ++frames);
    Kelvo_RenderToDC(board.get(), cr, kCanvasSize.x, kCanvasSize.y);
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  state.counters["width"] = kCanvasSize.x;
  state.counters["height"] = kCanvasSize.y;
}

// The event loop left to itself for a second per iteration, the outline
// crawling: the process's CPU time against the wall clock.
void BM_IdleCanvasCpu(benchmark::State& state) {
  KelvoboardView* canvas = Canvas();
  if (!canvas) {
    state.SkipWithError("no display");
    return;
  }
  if (!canvas->IsCrawling()) {
    state.SkipWithError("the selection does not crawl");
    return;
  }
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  double cpu = 0.0, wall = 0.0;
  for (auto _ : state) {
    const double cpu0 = ProcessSeconds(), wall0 = WallSeconds();
    while (WallSeconds() - wall0 < 1.0) {
      loop->DispatchTimeout(100);
      wxTheApp->ProcessPendingEvents();
    }
    cpu += ProcessSeconds() - cpu0;
    wall += WallSeconds() - wall0;
  }
  state.counters["cpu_%"] = wall > 0.0 ? 100.0 * cpu / wall : 0.0;
}

BENCHMARK(BM_CanvasPaint)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CanvasBackBuffer)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_BareEngineRender)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_IdleCanvasCpu)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
