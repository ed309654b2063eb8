// A person opens the ready-made tables and maps from the Dashboards page's
// "Tables & Maps" row with the Simulated Vehicle connected, records five
// seconds and reads the table's values and statistics, and the map's cells
// with the cursor on the cell that took the newest frame; the same tab
// printed from its toolbar, one item per page; and the items' menus opened
// by right clicks inside their grids.
#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/print.h>
#include <wx/radiobox.h>
#include <wx/uiaction.h>

#include "DashboardItemChecks.h"
#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/base/CommandIds.h"
#include "app/shell/MainCommands.h"
#include "app/worker/Obd2Thread.h"
#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/support/PdfFile.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Mouse.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

constexpr int kTablesAndMapsRow = 21534;
constexpr int kPrintTypeId = 10367;  // of the print options dialog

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

// The same tab printed one item per page from its toolbar's "Print
// Dashboard": the main window's print, through the options dialog, to a PDF
// file (the print sink); the grids stay in their boxes on the screen.
TEST_F(TablesMapsWalkTest, PrintingOneItemPerPageFromTheToolbarLeavesTheGridsInTheirBoxes) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  {
    PersonAtScreen person(NoVehicleSteps());
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(200));
  }
  DashboardFrame* tab = OpenReadyMadeDashboard(Frame(), kTablesAndMapsRow);
  ASSERT_NE(tab, nullptr);
  DashBoard* dashboard = tab->GetDashboard();
  ASSERT_EQ(dashboard->GetBoxCount(), 2);
  auto& map = static_cast<DashboardMap&>(dashboard->GetDashboardBox(0)->GetItem());
  auto& table = static_cast<DashboardTable&>(dashboard->GetDashboardBox(1)->GetItem());
  ASSERT_NE(map.GetWindow(), nullptr);
  ASSERT_NE(table.GetWindow(), nullptr);
  RunProgramFor(std::chrono::milliseconds(300));
  const wxRect mapPlace = map.GetWindow()->GetRect();
  const wxRect tablePlace = table.GetWindow()->GetRect();
  const int tableColumns = table.GetWindow()->GetGrid()->GetNumberCols();
  std::vector<int> tableWidths;
  for (int c = 0; c < tableColumns; ++c) tableWidths.push_back(table.GetWindow()->GetGrid()->GetColSize(c));

  const std::string path = Home() + "/tables.pdf";
  int printed = 0;
  Frame()->GetCommands().SetPrintSinkForTesting([&](wxPrintout& printout, const wxPrintData&) {
    ++printed;
    EXPECT_TRUE(YGPrintToPdf(printout, wxString::FromUTF8(path), wxSize(216, 279), 100));
  });
  {
    PersonAtScreen person({{"Dashboard Print Options", wxID_NONE, [](wxDialog& dialog) {
                              auto* type = dynamic_cast<wxRadioBox*>(dialog.FindWindow(kPrintTypeId));
                              ASSERT_NE(type, nullptr);
                              type->SetSelection(1);  // "One Dashboard Item Per Page"
                              PressButton(&dialog, wxID_OK);
                            }}});
    ClickTool(tab, ID_DASHBOARD_PRINT);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Dashboard Print Options"});
  }
  Frame()->GetCommands().SetPrintSinkForTesting({});
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(PdfPageCount(path), 2);

  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_EQ(map.GetWindow()->GetRect(), mapPlace);
  EXPECT_EQ(table.GetWindow()->GetRect(), tablePlace);
  ASSERT_EQ(table.GetWindow()->GetGrid()->GetNumberCols(), tableColumns);
  for (int c = 0; c < tableColumns; ++c) EXPECT_EQ(table.GetWindow()->GetGrid()->GetColSize(c), tableWidths[size_t(c)]);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_tables_maps_after_print"));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

class TablesMapsDesktopWalkTest : public DesktopWalkTest {};

// On a desktop a person right-clicks inside the table's and the map's grids
// (cells and labels), as anywhere on a gauge or a graph: the item's menu
// opens, as on its caption bar; its Settings opens the item's settings
// dialog and its Remove takes the item away.
TEST_F(TablesMapsDesktopWalkTest, ARightClickInsideAGridOpensItsItemsMenuOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_TRUE(StartWithoutVehicle());
  // Counts the paints from before the tab shows.
  Mouse mouse;
  DashboardFrame* tab = OpenReadyMadeDashboard(Frame(), kTablesAndMapsRow);
  ASSERT_NE(tab, nullptr);
  DashBoard* dashboard = tab->GetDashboard();
  ASSERT_EQ(dashboard->GetBoxCount(), 2);
  DashboardBox* mapBox = dashboard->GetDashboardBox(0);
  DashboardBox* tableBox = dashboard->GetDashboardBox(1);
  wxGrid* map = static_cast<DashboardMap&>(mapBox->GetItem()).GetWindow()->GetGrid();
  wxGrid* table = static_cast<DashboardTable&>(tableBox->GetItem()).GetWindow()->GetGrid();
  RunProgramFor(std::chrono::milliseconds(300));
  const struct {
    const char* where;
    wxWindow* window;
    Box* box;
    // The menu's entry, by its letter: "Map &Settings", "&Remove Map".
    int letter;
    const char* opens;
    int answer;
  } kClicks[] = {
      {"map_cells", map->GetGridWindow(), mapBox, 's', "Map Settings", wxID_CANCEL},
      {"table_cells", table->GetGridWindow(), tableBox, 's', "Table Settings", wxID_CANCEL},
      {"table_column_labels", table->GetGridColLabelWindow(), tableBox, 's', "Table Settings", wxID_CANCEL},
      {"map_row_labels", map->GetGridRowLabelWindow(), mapBox, 'r', "remove this dashboard item", wxID_YES},
  };
  for (const auto& click : kClicks) {
    SCOPED_TRACE(click.where);
    PersonAtScreen person({{click.opens, click.answer}});
    mouse.MoveTo(click.window, ClientMiddle(click.window));
    wxUIActionSimulator hands;
    Box* opened = nullptr;
    // The menu opens on the press and takes no notice of a release that
    // soon; the person looks, then presses the entry's letter.
    StepsInTheLoop keys({[&] {
      opened = dashboard->GetMenuTarget();
      EXPECT_TRUE(KeepScreenshot(GrabScreen(), std::string("tables_maps_walk_menu_") + click.where));
      hands.Char(click.letter);
    }});
    hands.MouseDown(wxMOUSE_BTN_RIGHT);
    hands.MouseUp(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(RunProgramUntil([&] { return !person.Seen().empty(); }, std::chrono::seconds(10)))
        << "the item's menu did not open, or its entry did nothing";
    EXPECT_EQ(opened, click.box) << "not the item's menu";
  }
  EXPECT_EQ(dashboard->GetBoxCount(), 1);
  EXPECT_EQ(dashboard->GetBox(0), tableBox);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "tables_maps_walk_map_removed"));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
