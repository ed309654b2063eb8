// A person reads the demo vehicle's trouble codes, monitors, freeze frame,
// oxygen sensors and tyres, disconnects and selects another vehicle in the
// vehicle manager: none of the first vehicle's readings stay on screen
// under the second one's name.
#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/base/ToolWindowKind.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/MainWindowPieces.h"
#include "ui/diagnostics/CheckEngineLightPanel.h"
#include "ui/diagnostics/FreezeFrameDataFrame.h"
#include "ui/diagnostics/MonitorStatusFrame.h"
#include "ui/diagnostics/OxygenSensorsFrame.h"
#include "ui/diagnostics/TireManagementFrame.h"
#include "ui/diagnostics/TroubleCodeFrame.h"
#include "ui/vehicle/VehicleInfoFrame.h"

namespace {

// Walks the main window through two vehicles in one test. A connected simulated vehicle first
// fills five diagnostic tabs, each opened with Show and filled with Read; then the connection is
// dropped, a second vehicle is created and chosen, and the same tabs are opened again and compared
// with their unread state. Read relies on the fixture's event counter to tell a fresh answer from
// an earlier one. The order matters: the checks on the filled tabs give the later checks for empty
// ones their meaning.
std::vector<std::string> Column(wxGrid* grid, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid->GetNumberRows(); ++row) texts.push_back(grid->GetCellValue(row, column).utf8_string());
  return texts;
}

class VehicleChangeWalkTest : public ProgramWalkTest {
 protected:
  // Brings a tool window to the front, as its tab's click does.
  template <typename Tab>
  Tab* Show(ToolWindowKind kind) {
    auto* tab = dynamic_cast<Tab*>(Frame()->GetToolWindow(kind));
    EXPECT_NE(tab, nullptr);
    // EXPECT_NE records the failure but does not leave the function, so this return keeps a null
    // tab from being used; the caller gets null and has to check it.
    if (!tab) return nullptr;
    Frame()->ShowChildFrame(tab);
    RunProgramUntil([tab] { return tab->IsShownOnScreen(); });
    return tab;
  }
  // Presses the tab's read button and waits until its answer is shown.
  void Read(wxWindow* tab, int button, wxEventType answer) {
    // Taken before the button is pressed, so an answer that was already counted cannot end the
    // wait: with 2 counted before, only a third one does.
    const int before = notifications.Count(answer);
    PressButton(tab, button);
    ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(answer) > before; }, std::chrono::seconds(60)));
    // The answer alone is not the end of the read. The next step needs a program with no task
    // running and a main window that takes input again.
    ASSERT_TRUE(RunProgramUntil([&] { return NoTaskRuns() && Frame()->IsEnabled(); }));
  }
  // The whole main window, as the person sees it.
  void Shoot(const char* name) {
    RunProgramFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), name)) << name;
  }

  EventCounter notifications;
};

TEST_F(VehicleChangeWalkTest, AnotherVehicleShowsNoneOfTheFirstOnesReadingsOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected(NewVehicleAndConnectSteps({"2020", "Vexdral", "Simulated Vehicle", "Demo", "Ada", ""})));

  // Everything read from the demo vehicle.
  auto* codes = Show<TroubleCodeFrame>(ToolWindowKind::TroubleCodes);
  ASSERT_NE(codes, nullptr);
  Read(codes, TroubleCodeFrame::kReadId, EVT_OBD_DTC_EXTRA_INFO);
  // Proves that a reading really reached the screen; otherwise the empty lists and unknown lamp
  // expected later would prove nothing.
  EXPECT_EQ(codes->GetLampPanel()->GetState(), LAMP_CHECK);
  EXPECT_EQ(codes->GetStoredList()->GetItemText(0, 0), "P0133");
  Shoot("vehicle_change_walk_codes_read");
  auto* monitors = Show<MonitorStatusFrame>(ToolWindowKind::MonitorStatus);
  ASSERT_NE(monitors, nullptr);
  Read(monitors, MonitorStatusFrame::kReadId, EVT_OBD_MONITOR_STATUS);
  EXPECT_EQ(Column(monitors->GetContinuousGrid(), MonitorStatusFrame::kStatusColumn)[0], "Complete");
  auto* freeze = Show<FreezeFrameDataFrame>(ToolWindowKind::FreezeFrameData);
  ASSERT_NE(freeze, nullptr);
  Read(freeze, FreezeFrameDataFrame::kReadId, EVT_OBD_FREEZE_FRAME_DATA);
  EXPECT_GT(freeze->GetGrid()->GetNumberRows(), 0);
  auto* oxygen = Show<OxygenSensorsFrame>(ToolWindowKind::OxygenSensors);
  ASSERT_NE(oxygen, nullptr);
  Read(oxygen, OxygenSensorsFrame::kReadId, EVT_OBD_OXYGEN_SENSOR_RESULTS);
  EXPECT_EQ(oxygen->GetLocationText(1)->GetLabel(), "Present");
  auto* tyres = Show<TireManagementFrame>(ToolWindowKind::TireManagement);
  ASSERT_NE(tyres, nullptr);
  Read(tyres, TireManagementFrame::kRefreshId, EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT);
  EXPECT_EQ(Column(tyres->GetGrid(), TireManagementFrame::kPressureColumn)[0], "35 psi");
  Shoot("vehicle_change_walk_tyres_read");

  // Disconnecting first means the second vehicle is chosen offline, so its tabs are not refilled
  // by a new connection.
  Frame()->ProcessCommand(ID_DISCONNECT);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsConnected(); }));

  // Another vehicle, made and chosen in the vehicle manager.
  {
    // The settings dialog opens from within the manager's step, so both answers must be in place
    // before the command runs.
    PersonAtScreen person({{"Vehicle Manager", wxID_NONE, CreateAndChoose("Corolla", [] {})},
                           {"Vehicle Settings", wxID_NONE, FillIn({"2008", "Toyota", "Corolla", "Sedan", "Bo", ""})}});
    Command(ID_VEHICLE_MANAGER);
    RunProgramFor(std::chrono::milliseconds(300));
    EXPECT_EQ(CountContaining(person.Seen(), "Vehicle Settings"), 1u);
  }
  // Confirms that the change of vehicle took effect before the tabs are judged.
  EXPECT_NE(MainStatusBar(Frame())->GetStatusText(VehicleInfoFrame::kStatusField).Find("Corolla"), wxNOT_FOUND);

  // Each tab shows what it showed before any read.
  codes = Show<TroubleCodeFrame>(ToolWindowKind::TroubleCodes);
  EXPECT_EQ(codes->GetStoredList()->GetItemCount(), 0);
  EXPECT_EQ(codes->GetPendingList()->GetItemCount(), 0);
  EXPECT_EQ(codes->GetLampPanel()->GetState(), LAMP_UNKNOWN);
  Shoot("vehicle_change_walk_codes_other_vehicle");
  monitors = Show<MonitorStatusFrame>(ToolWindowKind::MonitorStatus);
  // Comparing the whole column also fixes the row count: the four rows stay and only their values
  // go back.
  EXPECT_EQ(Column(monitors->GetContinuousGrid(), MonitorStatusFrame::kStatusColumn),
            std::vector<std::string>(4, "N/A"));
  EXPECT_EQ(Column(monitors->GetNonContinuousGrid(), MonitorStatusFrame::kStatusColumn),
            std::vector<std::string>(8, "N/A"));
  freeze = Show<FreezeFrameDataFrame>(ToolWindowKind::FreezeFrameData);
  // Unlike the monitor grids, this one loses its rows altogether.
  EXPECT_EQ(freeze->GetGrid()->GetNumberRows(), 0);
  // The note must stay hidden too, since nothing has been read for this vehicle yet.
  EXPECT_FALSE(freeze->GetNoFrameNote()->IsShown());
  oxygen = Show<OxygenSensorsFrame>(ToolWindowKind::OxygenSensors);
  // Visits the odd values 1 to 15, eight texts in all, including number 1, which showed "Present"
  // for the first vehicle.
  for (size_t status = 1; status < 16; status += 2) EXPECT_EQ(oxygen->GetLocationText(status)->GetLabel(), "Unknown");
  EXPECT_EQ(oxygen->GetFuelSystemText(0)->GetLabel(), "Unknown");
  Shoot("vehicle_change_walk_oxygen_other_vehicle");
  tyres = Show<TireManagementFrame>(ToolWindowKind::TireManagement);
  EXPECT_EQ(Column(tyres->GetGrid(), TireManagementFrame::kPressureColumn), std::vector<std::string>(5, "N/A"));
  EXPECT_EQ(Column(tyres->GetGrid(), TireManagementFrame::kSensorIdColumn), std::vector<std::string>(5, "N/A"));
  Shoot("vehicle_change_walk_tyres_other_vehicle");

  // Must exist before the exit starts, because leaving the program brings up the save question.
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
