// A person opens the ready-made tables and maps from the Dashboards page's
// "Tables & Maps" row with the Simulated Vehicle connected, records five
// seconds and reads the table's values and statistics, and the map's cells
// with the cursor on the cell that took the newest frame.
#include <gtest/gtest.h>

#include "DashboardItemChecks.h"
#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/shell/LoggingCommandIds.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

constexpr int kTablesAndMapsRow = 21534;

std::vector<std::string> Ids(const wxArrayString& ids) {
  std::vector<std::string> list;
  for (const wxString& id : ids) list.push_back(id.utf8_string());
  return list;
}

class TablesMapsWalkTest : public ProgramWalkTest {};

TEST_F(TablesMapsWalkTest, TheTablesAndMapsRowFillsTableAndMapFromARecording) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());

  DashboardFrame* tab = OpenReadyMadeDashboard(Frame(), kTablesAndMapsRow);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetTitle(), "Tables & Maps");
  DashBoard* dashboard = tab->GetDashboard();
  ASSERT_EQ(dashboard->GetBoxCount(), 2);
  ASSERT_EQ(dashboard->GetDashboardBox(0)->GetItem().GetKind(), kDashboardMap);
  ASSERT_EQ(dashboard->GetDashboardBox(1)->GetItem().GetKind(), kDashboardTable);
  auto& map = static_cast<DashboardMap&>(dashboard->GetDashboardBox(0)->GetItem());
  auto& table = static_cast<DashboardTable&>(dashboard->GetDashboardBox(1)->GetItem());
  EXPECT_EQ(Ids(map.GetParameterIds()), (std::vector<std::string>{"SAE.RPM", "SAE.MAP", "SAE.ECT"}));
  ASSERT_NE(map.GetWindow(), nullptr);
  ASSERT_NE(table.GetWindow(), nullptr);
  EXPECT_EQ(Ids(table.GetParameterIds()),
            (std::vector<std::string>{"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"}));

  LogFileDocument& log = Frame()->GetLogFileController()->GetDocument();
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(std::chrono::seconds(5));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_tables_maps_recording"));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  RunProgramFor(std::chrono::milliseconds(300));
  ASSERT_GT(log.GetFrameCount(), 10u);

  // Every PID's row shows a value and its statistics in order.
  ExpectTableValuesAndStatistics(table, 5);
  // Some cell took frames; the grid's cursor stands on the newest frame's
  // cell, which shows its statistic.
  ExpectMapCursorOnACellWithHits(map);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dashboard->GetDashboardBox(0)), "walk_tables_maps_map"));
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
}

}  // namespace
