// A classic dashboard tab in the program's maximised main window while the
// worker records the simulated vehicle (its engine ECU answering at once or
// after its own 12 ms): dashboard frames painted per second, frame updates
// handled per second beside the same run without the tab, and boxes
// painted per painted frame (only those whose shown values changed). The
// tab holds 12 gauges (three of each type) and 2 graphs of 4 lines. Run it
// under a 1920 × 1080 screen:
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench/bench_dashboard_window
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "BenchRecording.h"
#include "app/config/ConfigurationHost.h"
#include "app/shell/DashboardTabs.h"
#include "foundation/YXmlFunctions.h"
#include "ui/dashboards/DashboardBox.h"
#include "ui/dashboards/DashboardFrame.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardGraph.h"
#include "ui/dashboards/DashboardLayout.h"

namespace {

using namespace bench_recording;

const char* const kPids[] = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"};

// Counts the boxes painted and the paint passes that painted any: boxes
// painted while the main window handles one frame update (its refresh and
// the paints it brings about) count as one painted frame. The worker runs
// on meanwhile, so the log's current frame may move during one pass.
class BoxPaints : public wxEventFilter {
 public:
  BoxPaints() { wxEvtHandler::AddFilter(this); }
  ~BoxPaints() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == EVT_OBD_FRAME_UPDATE) {
      m_passCounted = false;
    } else if (event.GetEventType() == wxEVT_PAINT && dynamic_cast<DashboardBox*>(event.GetEventObject())) {
      ++boxes;
      if (!m_passCounted) ++frames;
      m_passCounted = true;
    }
    return Event_Skip;
  }
  uint64_t boxes = 0;
  uint64_t frames = 0;

 private:
  bool m_passCounted = false;
};

// The tab: six gauges in each of the two upper rows, the graphs below.
bool AddDashboardTab(VexdralFrame* frame) {
  std::vector<DashboardLayoutEntry> entries;
  for (int i = 0; i < 12; ++i) {
    auto gauge = std::make_unique<DashboardGauge>();
    gauge->GetInfo().gaugeType = uint32_t(i % 4);
    gauge->GetInfo().parameter = {kPids[i % 5], 0};
    entries.push_back({{i % 6 * 100.0 / 6, i / 6 * 25.0, 100.0 / 6, 25}, std::move(gauge)});
  }
  for (int g = 0; g < 2; ++g) {
    auto graph = std::make_unique<DashboardGraph>();
    GraphInfo& info = graph->GetInfo();
    info.xAxis.active = true;
    info.graphAreaPercent = {20, 0, 60, 90};
    for (int n = 0; n < 4; ++n) {
      info.parameters[n] = {kPids[(n + g) % 5], 0};
      info.lines[n].active = true;
    }
    entries.push_back({{g * 50.0, 50, 50, 50}, std::move(graph)});
  }
  YTinyXmlDocument* document = YXmlNewDocument();
  const YXmlNode data = YXmlCreateRootElement(document, "dynamic_tab_item_data");
  WriteLayoutEntries(data, entries);
  SetDashboardTabCreator(DashboardTabKind::Classic, CreateToolWindow<DashboardFrame>);
  frame->GetConfigurationHost().AddDashboardTab(DashboardTabKind::Classic, "Bench", data);
  YXmlFreeDocument(document);
  return true;
}

void BM_DashboardWhileRecording(benchmark::State& state) {
  TabRecordingRun run(state, "bench_dashboard_window", AddDashboardTab);
  if (!run.Ready()) return;
  BoxPaints paints;
  run.events.frameUpdates = 0;
  for (auto _ : state) Pump(10);
  const double frames = double(paints.frames);
  state.counters["updates/s"] = benchmark::Counter(double(run.events.frameUpdates), benchmark::Counter::kIsRate);
  state.counters["painted/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["boxes/frame"] = frames > 0 ? double(paints.boxes) / frames : 0.0;
}

BENCHMARK(BM_DashboardWhileRecording)
    ->ArgNames({"ecu_ms", "tab"})
    ->Args({12, 0})
    ->Args({0, 0})
    ->Args({12, 1})
    ->Args({0, 1})
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
