// A person opens the ready-made graphs from the Dashboards page's "Graphs"
// row with the Simulated Vehicle connected, records five seconds and
// watches the lines run inside the plots with the highlighter on the
// newest frame, then zooms a graph in with its caption button.
#include <gtest/gtest.h>

#include "DashboardItemChecks.h"
#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/base/CommandIds.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"

namespace {

constexpr int kGraphsRow = 21533;

class GraphsWalkTest : public ProgramWalkTest {};

TEST_F(GraphsWalkTest, TheGraphsRowPlotsARecordingOfTheSimulatedVehicle) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  // The drive cycle under way: at idle the second graph's manifold pressure
  // (40 of 0-120) and intake air temperature (20 of 0-60) stand on the same
  // pixel row, the later line covering the first.
  SetSimulatedVehicle("bus=can11; delay=0; drive=cycle; from=22");
  ASSERT_TRUE(StartConnected());

  DashboardFrame* tab = OpenReadyMadeDashboard(Frame(), kGraphsRow);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetTitle(), "Graphs");
  DashBoard* dashboard = tab->GetDashboard();
  ASSERT_EQ(dashboard->GetBoxCount(), 2);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(dashboard->GetDashboardBox(i)->GetItem().GetKind(), kDashboardGraph);
  auto& engine = static_cast<DashboardGraph&>(dashboard->GetDashboardBox(0)->GetItem());
  EXPECT_EQ(engine.GetParameterIds()[0], "SAE.RPM");

  LogFileDocument& log = Frame()->GetLogFileController()->GetDocument();
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(std::chrono::seconds(5));
  ASSERT_TRUE(RecordUntilTheLogHoldsMoreThan(10));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_graphs_recording"));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  RunProgramFor(std::chrono::milliseconds(300));
  ASSERT_GT(log.GetFrameCount(), 10u);
  EXPECT_EQ(log.GetCurrentFrame(), log.GetFrameCount() - 1);

  // Each graph's first line runs inside its plot; the highlighter stands on
  // the newest frame, the window's last point.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    DashboardBox* box = dashboard->GetDashboardBox(i);
    auto& graph = static_cast<DashboardGraph&>(box->GetItem());
    const wxImage shot = GrabWindow(box);
    KeepScreenshot(shot, wxString::Format("walk_graphs_box_%d", i));
    const DashboardRect plot = GetPercentRect(graph.GetInfo().area, graph.GetInfo().graphAreaPercent);
    const uint32_t n = graph.GetPointCount();
    EXPECT_EQ(graph.GetCurrentPointIndex(n), int32_t(n) - 1);
    EXPECT_GT(LinePixelsInPlot(shot, graph, wxColour(255, 0, 0)), 10);
    // The last point's place is just past the plot; the highlighter keeps inside.
    const int column = plot.x + plot.width - 1;
    int highlighted = 0;
    for (int y = plot.y; y < plot.y + plot.height; ++y) {
      bool near = false;
      for (int dx = -1; dx <= 0; ++dx) near |= LooksLike(shot, column + dx, y, wxColour(224, 224, 224));
      highlighted += near;
    }
    EXPECT_GT(highlighted, plot.height / 2);
  }

  // The tab's graph boxes carry the zoom buttons.
  DashboardBox* box = dashboard->GetDashboardBox(0);
  EXPECT_GT(box->GetFrameLayout().zoomIn.width, 0);
  ClickBoxButton(box, &BoxFrameLayout::zoomIn);
  EXPECT_DOUBLE_EQ(engine.GetInfo().zoomFactor, 0.9);
  RunProgramFor(std::chrono::milliseconds(200));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_graphs_zoomed"));
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
}

}  // namespace
