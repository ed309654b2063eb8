// A Vortyx tab in the program's maximised main window showing a dashboard
// of 50 objects (25 rectangles and 25 texts of five PIDs) while the worker
// records the simulated vehicle, its engine ECU answering at once or after
// its own 12 ms: frame updates handled per second beside the same run
// without the tab (no backlog: the same rate), and the tab's frames painted
// per second, and the frames logged but not yet handled when the run ends
// (the backlog). Then the tab's paint beside the bare engine render of the same
// dashboard into an image surface of the panel's size, each frame with one
// changed object. The tab repaints only the changed places when values
// move: its figures are the per-frame paint of those places (partial:1) and
// the whole panel's paint after the same change, as a resize or an expose
// asks for (partial:0). The bare render draws the changed layer whole, as
// the engine does without change tracking (tracked:0), and, for comparison,
// with tracking only inside the changed places (tracked:1). Run it under a
// 1920 × 1080 screen:
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench/bench_vortyx_window
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "BenchRecording.h"
#include "app/config/ConfigurationHost.h"
#include "app/logging/LogFileDocument.h"
#include "app/shell/DashboardTabs.h"
#include "foundation/YXmlFunctions.h"
#include "tests/ui/designer/SmallDashboard.h"
#include "ui/designer/KelvoHostCallbacks.h"
#include "ui/designer/VortyxFrame.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoText.h"
#include "tests/support/ProgramObjects.h"

namespace {

using namespace bench_recording;

const char* const kPids[] = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"};

// Counts the paints of the tab's panel.
class PanelPaints : public wxEventFilter {
 public:
  PanelPaints() { wxEvtHandler::AddFilter(this); }
  ~PanelPaints() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_PAINT && dynamic_cast<VortyxRenderPanel*>(event.GetEventObject())) ++paints;
    return Event_Skip;
  }
  uint64_t paints = 0;
};

// 25 rectangles, then 25 texts in five columns, one PID per column.
std::unique_ptr<Kelvoboard> FiftyObjects() {
  auto board = designertest::SmallDashboard(25);
  KelvoObject* foreground = board->GetFirstChild()->GetNextSibling();
  for (int i = 0; i < 25; ++i) {
    auto* text = new KelvoText;
    text->SetUseObdiiValue(true);
    text->GetObdiiValue().SetPidName(kPids[i % 5]);
    text->SetFormatString("%.1f");
    text->SetPosition(YGPoint(10.0 + (i % 5) * 20.0, 60.0 + (i / 5) * 8.0));
    foreground->AddChild(text);
  }
  return board;
}

VortyxFrame* VortyxTab(VexdralFrame* frame) {
  static VortyxFrame* tab = nullptr;
  if (tab) return tab;
  auto board = FiftyObjects();
  YTinyXmlDocument* document = YXmlNewDocument();
  const YXmlNode data = YXmlCreateRootElement(document, "dynamic_tab_item_data");
  Kelvo_SaveDashboardXml(board.get(), data);
  // The tab's values come from the log through the program's host functions.
  InstallVectorDashboardCallbacks(frame->GetShell());
  SetDashboardTabCreator(DashboardTabKind::Vector, CreateToolWindow<VortyxFrame>);
  frame->GetConfigurationHost().AddDashboardTab(DashboardTabKind::Vector, "Bench", data);
  YXmlFreeDocument(document);
  YArrayPointer frames;
  frame->GetDashboardFrames(frames);
  for (size_t i = 0; i < frames.GetCount() && !tab; ++i)
    tab = dynamic_cast<VortyxFrame*>(static_cast<VexdralChildFrame*>(*frames.GetAt(i)));
  if (tab) frame->ShowChildFrame(tab);
  return tab;
}

bool AddVortyxTab(VexdralFrame* frame) { return VortyxTab(frame) != nullptr; }

void BM_VortyxWhileRecording(benchmark::State& state) {
  TabRecordingRun run(state, "bench_vortyx_window", AddVortyxTab);
  if (!run.Ready()) return;
  PanelPaints paints;
  run.events.frameUpdates = 0;
  const uint32_t framesBefore = GetLogFileDocument()->GetFrameCount();
  for (auto _ : state) Pump(10);
  // Frames the worker logged that the window had not yet been told of.
  const double behind =
      double(GetLogFileDocument()->GetFrameCount() - framesBefore) - double(run.events.frameUpdates);
  state.counters["updates/s"] = benchmark::Counter(double(run.events.frameUpdates), benchmark::Counter::kIsRate);
  state.counters["painted/s"] = benchmark::Counter(double(paints.paints), benchmark::Counter::kIsRate);
  state.counters["behind"] = behind;
}

BENCHMARK(BM_VortyxWhileRecording)
    ->ArgNames({"ecu_ms", "tab"})
    ->Args({12, 0})
    ->Args({0, 0})
    ->Args({12, 1})
    ->Args({0, 1})
    ->UseRealTime()
    ->MinTime(3.0);

// One rectangle's colour changes every frame, so its layer is drawn again.
void ChangeOne(Kelvoboard& board, int64_t frame) {
  KelvoObject* rectangle = board.GetFirstChild()->GetNextSibling()->GetFirstChild();
  rectangle->GetBrush().SetColor(YGColor(uint8_t(frame * 7), 90, 30, 255));
  rectangle->SetDirty(true);
}

wxSize& PanelSize() {
  static wxSize size(1900, 1000);
  return size;
}

void BM_VortyxTabPaint(benchmark::State& state) {
  if (!StartApplication("bench_vortyx_window")) {
    state.SkipWithError("no display");
    return;
  }
  VexdralFrame* frame = GetMainFrame();
  frame->Maximize();
  VortyxFrame* tab = VortyxTab(frame);
  if (!tab || !tab->GetDashboard()) {
    state.SkipWithError("no Vortyx tab");
    return;
  }
  Pump(300);
  VortyxRenderPanel* panel = tab->GetRenderPanel();
  PanelPaints paints;
  int64_t frames = 0;
  const bool change = state.range(0) != 0;
  const bool partial = state.range(1) != 0;
  for (auto _ : state) {
    ++frames;
    if (change) ChangeOne(*tab->GetDashboard(), frames);
    if (partial) {
      panel->RefreshChanged();
    } else {
      panel->Refresh(false);
    }
    panel->Update();
  }
  state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["painted/s"] = benchmark::Counter(double(paints.paints), benchmark::Counter::kIsRate);
  state.counters["width"] = panel->GetClientSize().x;
  state.counters["height"] = panel->GetClientSize().y;
  PanelSize() = panel->GetClientSize();
}

// The same dashboard drawn by the engine alone at the size of the tab's
// panel in the run before (1900 × 1000 when there was none); with tracking
// only inside the changed places, as the tab's per-frame paint draws it.
void BM_BareEngineRender(benchmark::State& state) {
  auto board = FiftyObjects();
  const bool tracked = state.range(0) != 0;
  Kelvo_SetTrackChanges(board.get(), tracked);
  const int width = PanelSize().x;
  const int height = PanelSize().y;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  Kelvo_RenderToDC(board.get(), cr, width, height);
  int64_t frames = 0;
  for (auto _ : state) {
    ChangeOne(*board, ++frames);
    cairo_save(cr);
    if (tracked) {
      cairo_region_t* changed = Kelvo_GetChangedRegion(board.get(), width, height);
      for (int i = 0; i < cairo_region_num_rectangles(changed); ++i) {
        cairo_rectangle_int_t place;
        cairo_region_get_rectangle(changed, i, &place);
        cairo_rectangle(cr, place.x, place.y, place.width, place.height);
      }
      cairo_region_destroy(changed);
      cairo_clip(cr);
    }
    Kelvo_RenderToDC(board.get(), cr, width, height);
    cairo_restore(cr);
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["width"] = width;
  state.counters["height"] = height;
}

// changed:0 repaints the unchanged dashboard: with partial:0 the toolkit's
// and the window's own share of a whole frame; with partial:1 a frame with
// nothing changed, which paints nothing.
BENCHMARK(BM_VortyxTabPaint)
    ->ArgNames({"changed", "partial"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(BM_BareEngineRender)->ArgName("tracked")->Arg(0)->Arg(1)->UseRealTime()->MinTime(3.0);

}  // namespace
