// A person dresses a classic dashboard in the running program, from an
// empty home folder with a vehicle in the list, connected to the simulated
// vehicle: three gauges, a map, a table and a graph, each set through its
// settings dialog and the parameter chooser among the vehicle's PIDs, then
// the boxes tiled.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/config/PidSelection.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "ui/dashboard-settings/GaugeSettingsDialog.h"
#include "ui/dashboard-settings/GraphSettingsDialog.h"
#include "ui/dashboard-settings/MapSettingsDialog.h"
#include "ui/dashboard-settings/TableSettingsDialog.h"
#include "ui/dashboards/BoxLayoutView.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardGraph.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

// The order counts: the table dialog adds these one after another, and the test later compares the
// stored parameters with this array index by index.
const char* const kTablePids[] = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"};

// Holds the sequence shared by every kind of box; only the tool, the dialog type and title, and
// what the person does in the dialog differ.
class DashboardItemsWalkTest : public ConnectedDashboardWalkTest {
 protected:

  // Adds a box with the tool, presses its Settings button and lets the
  // person act while the item's dialog of the title shows; answers the box,
  // with the dialog's answer in result.
  template <typename Dialog>
  DashboardBox* AddAndSet(DashboardFrame* tab, int tool, const char* title,
                          const std::function<void(Dialog&)>& act) {
    DashBoard* dashboard = tab->GetDashboard();
    // Taken before the click because it doubles as the new box's index: with three gauges in place
    // it is 3, and the fourth box is looked up at 3.
    const int before = dashboard->GetBoxCount();
    ClickTool(tab, tool);
    EXPECT_EQ(dashboard->GetBoxCount(), before + 1);
    RunProgramFor(std::chrono::milliseconds(200));
    DashboardBox* box = dashboard->GetDashboardBox(before);
    // Callers assert on the pointer before they read the item, so a missing box stops the test
    // there.
    if (!box) return nullptr;
    int result = wxID_NONE;
    {
      // The step names no button (wxID_NONE), so act itself has to press the one that closes the
      // dialog. The return code is read right after that, inside the callback, while the dialog
      // reference is still valid.
      PersonAtScreen person({{title, wxID_NONE, [&](wxDialog& shown) {
                                act(dynamic_cast<Dialog&>(shown));
                                result = shown.GetReturnCode();
                              }}});
      ClickBoxButton(box, &BoxFrameLayout::settings);
      // Parameter choosers opened inside act have a PersonAtScreen of their own and are not
      // expected in this count.
      EXPECT_EQ(person.Seen().size(), 1u) << title;
    }
    // If the dialog never showed, result is still wxID_NONE and this fails as well.
    EXPECT_EQ(result, wxID_OK) << title;
    return box;
  }
};

void SetGauge(GaugeSettingsDialog& dialog, const std::string& pid, const char* type) {
  {
    // Set up before the press, so that an answer is waiting when the chooser opens; the scope ends
    // it before the gauge type is chosen.
    PersonAtScreen chooser({ChooseParameter(pid)});
    PressButton(&dialog, GaugeSettingsDialog::ID_SELECT_PID);
  }
  SelectChoice(dynamic_cast<wxChoice*>(dialog.FindRowControl("Gauge Type:")), type);
  PressButton(&dialog, wxID_OK);
}

TEST_F(DashboardItemsWalkTest, EveryKindOfItemIsSetThroughItsDialogWithTheVehiclesParameters) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(StartConnected());
  // Being connected is not enough: the choosers need the vehicle's PIDs, so the walk waits until
  // the selection exists and knows two of those it will pick.
  ASSERT_TRUE(RunProgramUntil([] {
    const PidSelection* pids = GetPidSelection();
    return pids && pids->HasPidInfo("SAE.RPM") && pids->HasPidInfo("SAE.ECT");
  }));
  DashboardFrame* tab = NewClassicDashboard(Frame(), "Walk");
  ASSERT_NE(tab, nullptr);
  DashBoard* dashboard = tab->GetDashboard();

  const std::pair<const char*, const char*> gauges[] = {
      {"SAE.RPM", "Dial Gauge"}, {"SAE.VSS", "Bar Gauge"}, {"SAE.ECT", "Digital Gauge"}};
  // Runs parallel to gauges: types[1] is the bar expected for the "Bar Gauge" of gauges[1], so
  // both lists change together.
  const uint32_t types[] = {kGaugeDial, kGaugeBar, kGaugeDigital};
  for (size_t i = 0; i < std::size(gauges); ++i) {
    const auto [pid, type] = gauges[i];
    // The lambda copies pid and type through init-captures, since C++17 does not let it capture
    // structured bindings by name.
    DashboardBox* box = AddAndSet<GaugeSettingsDialog>(
        tab, ID_DASHBOARD_ADD_GAUGE, "Gauge Settings",
        [pid = pid, type = type](GaugeSettingsDialog& dialog) { SetGauge(dialog, pid, type); });
    ASSERT_NE(box, nullptr);
    // A cast to a reference throws std::bad_cast on the wrong kind of item, so this line also
    // checks that the tool made a gauge.
    const GaugeInfo& info = dynamic_cast<const DashboardGauge&>(box->GetItem()).GetInfo();
    EXPECT_EQ(info.parameter.uniqueId, pid);
    EXPECT_EQ(info.gaugeType, types[i]);
  }

  DashboardBox* mapBox =
      AddAndSet<MapSettingsDialog>(tab, ID_DASHBOARD_ADD_MAP, "Map Settings", [](MapSettingsDialog& dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(MapSettingsDialog::ID_PARAMETER_LIST));
        const char* pids[] = {"SAE.RPM", "SAE.MAP", "SAE.ECT"};
        // The selected entry decides which parameter the next pick fills: 0 the column, 1 the row,
        // 2 the cell, as the checks after the dialog expect.
        for (int entry = 0; entry < 3; ++entry) {
          SelectListEntry(list, entry);
          PersonAtScreen chooser({ChooseParameter(pids[entry])});
          PressButton(&dialog, MapSettingsDialog::ID_SELECT_PID);
        }
        // Grabbed before OK, while the dialog is still on screen.
        EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "dashboard_walk_map_settings"));
        PressButton(&dialog, wxID_OK);
      });
  ASSERT_NE(mapBox, nullptr);
  const MapInfo& map = dynamic_cast<const DashboardMap&>(mapBox->GetItem()).GetInfo();
  EXPECT_EQ(map.columnParameter.uniqueId, "SAE.RPM");
  EXPECT_EQ(map.rowParameter.uniqueId, "SAE.MAP");
  EXPECT_EQ(map.cellParameter.uniqueId, "SAE.ECT");

  DashboardBox* tableBox =
      AddAndSet<TableSettingsDialog>(tab, ID_DASHBOARD_ADD_TABLE, "Table Settings", [](TableSettingsDialog& dialog) {
        // No entry is selected here, unlike in the map and graph dialogs: each press appends one
        // parameter.
        for (const char* pid : kTablePids) {
          PersonAtScreen chooser({ChooseParameter(pid)});
          PressButton(&dialog, TableSettingsDialog::ID_ADD_PARAMETER);
        }
        EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "dashboard_walk_table_settings"));
        PressButton(&dialog, wxID_OK);
      });
  ASSERT_NE(tableBox, nullptr);
  const TableInfo& table = dynamic_cast<const DashboardTable&>(tableBox->GetItem()).GetInfo();
  // Fatal on purpose of the loop below, which indexes kTablePids by the table's size and would run
  // past the array if the table were longer.
  ASSERT_EQ(table.parameters.size(), std::size(kTablePids));
  for (size_t i = 0; i < table.parameters.size(); ++i) {
    EXPECT_EQ(table.parameters[i].uniqueId, kTablePids[i]);
    // The walk never chooses units for the table, so 1 is what an added parameter starts with; the
    // graph gets the same 1 through its English button.
    EXPECT_EQ(table.parameters[i].unitSystem, 1u);
  }

  DashboardBox* graphBox =
      AddAndSet<GraphSettingsDialog>(tab, ID_DASHBOARD_ADD_GRAPH, "Graph Settings", [](GraphSettingsDialog& dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(GraphSettingsDialog::ID_PARAMETER_LIST));
        const char* pids[] = {"SAE.RPM", "SAE.VSS"};
        for (int entry = 0; entry < 2; ++entry) {
          // Has to come first, because the parameter info and the controls used below belong to
          // the selected entry.
          SelectListEntry(list, entry);
          // A parameter picked for an inactive line makes it active and
          // keeps its unit system.
          dialog.GetSelectedParameterInfo().active = false;
          // Clicked before the pick, so that the unit system of 1 checked after the dialog shows
          // the pick left it alone.
          ClickRadio(dynamic_cast<wxRadioButton*>(dialog.FindWindow(GraphSettingsDialog::ID_ENGLISH)));
          PersonAtScreen chooser({ChooseParameter(pids[entry])});
          PressButton(&dialog, GraphSettingsDialog::ID_SELECT_PID);
          EXPECT_TRUE(dynamic_cast<wxCheckBox*>(dialog.FindWindow(GraphSettingsDialog::ID_ACTIVE))->GetValue());
          EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(GraphSettingsDialog::ID_PID))->GetValue(),
                    pids[entry]);
        }
        EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "dashboard_walk_graph_settings"));
        PressButton(&dialog, wxID_OK);
      });
  ASSERT_NE(graphBox, nullptr);
  const GraphInfo& graph = dynamic_cast<const DashboardGraph&>(graphBox->GetItem()).GetInfo();
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(graph.lines[size_t(k)].active) << k;
    EXPECT_EQ(graph.parameters[size_t(k)].unitSystem, 1u) << k;
  }
  EXPECT_EQ(graph.parameters[0].uniqueId, "SAE.RPM");
  EXPECT_EQ(graph.parameters[1].uniqueId, "SAE.VSS");

  // Tile Horizontally, as the layout menu sends it.
  wxCommandEvent tile(wxEVT_MENU, ID_LAYOUT_TILE_HORIZONTALLY);
  // ProcessEvent runs the handler before it returns, with no menu opened; the wait after it gives
  // the layout time to settle before positions are read.
  dashboard->GetEventHandler()->ProcessEvent(tile);
  RunProgramFor(std::chrono::milliseconds(300));
  // Three gauges, a map, a table and a graph; fatal because the next loop reads boxes 0 to 5.
  ASSERT_EQ(dashboard->GetBoxCount(), 6);
  std::vector<int> lefts;
  for (int i = 0; i < 6; ++i) lefts.push_back(dashboard->GetBox(i)->GetPosition().x);
  // Either direction passes: 0, 200, 400 and 400, 200, 0 both do, while 0, 400, 200 fails. Equal
  // positions count as sorted.
  EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()) || std::is_sorted(lefts.rbegin(), lefts.rend()));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dashboard_walk_tiled"));
}

}  // namespace
