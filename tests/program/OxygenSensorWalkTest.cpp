// A person reads the oxygen sensor test results of the Simulated Vehicle,
// from an empty home folder with a vehicle in the list: connected at
// start-up, the "Oxygen Sensors" tab from the diagnostics page, one read,
// both sensors' tests, the report, a disconnect that keeps the results; the
// example graph stays the same throughout.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "ui/diagnostics/OxygenSensorGraphPanel.h"
#include "ui/diagnostics/OxygenSensorsFrame.h"

namespace {

constexpr int kOxygenSensorsRow = 21527;

// "Test ID value / minimum / maximum" of every row.
std::vector<std::string> Rows(wxListCtrl* list) {
  std::vector<std::string> rows;
  for (long n = 0; n < list->GetItemCount(); ++n)
    rows.push_back(list->GetItemText(n, 0).utf8_string() + " " + list->GetItemText(n, 2).utf8_string() + " / " +
                   list->GetItemText(n, 3).utf8_string() + " / " + list->GetItemText(n, 4).utf8_string());
  return rows;
}

bool SameImage(const wxImage& a, const wxImage& b) {
  return a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + size_t(a.GetWidth()) * a.GetHeight() * 3, b.GetData());
}

class OxygenSensorWalkTest : public ProgramWalkTest {
 protected:
  // Start-up with the vehicle on the bus, connected from the prompt, then
  // the tab opened from the diagnostics page and its button pressed once.
  OxygenSensorsFrame* ConnectOpenAndRead(const std::string& bus) {
    AddVehicleBeforeStart();
    SetSimulatedVehicle(bus + "; delay=0");
    if (!StartConnected()) return nullptr;
    RunProgramFor(std::chrono::milliseconds(300));
    Frame()->ShowDiagnosticsPage();
    auto* page = dynamic_cast<StartPageFrame*>(Frame()->GetToolWindow(ToolWindowKind::DiagnosticsStart));
    if (!page || !page->GetPanel()) return nullptr;
    PressButton(page->GetPanel(), kOxygenSensorsRow);
    auto* tab = dynamic_cast<OxygenSensorsFrame*>(Frame()->GetToolWindow(ToolWindowKind::OxygenSensors));
    if (!tab) return nullptr;
    RunProgramFor(std::chrono::milliseconds(300));
    EXPECT_EQ(Frame()->GetActiveChild(), tab);
    graphBefore = GrabWindow(tab->GetGraphPanel());
    KeepScreenshot(GrabWindow(tab), "oxygen_sensor_walk_before");
    PressButton(tab, OxygenSensorsFrame::kReadId);
    EXPECT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_OXYGEN_SENSOR_RESULTS) > 0; }));
    RunProgramFor(std::chrono::milliseconds(300));
    return tab;
  }

  EventCounter notifications;
  wxImage graphBefore;
};

TEST_F(OxygenSensorWalkTest, CanReadsTwoSensorsThroughOnBoardTests) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  OxygenSensorsFrame* tab = ConnectOpenAndRead("bus=can11");
  ASSERT_NE(tab, nullptr);

  for (size_t i = 0; i < 16; i += 2) {
    const bool present = i == 0 || i == 4;  // Bank 1 Sensor 1 and 2, the left column's first two rows
    wxStaticText* status = tab->GetLocationText(i + 1);
    EXPECT_EQ(status->GetLabel(), present ? "Present" : "Not Present") << tab->GetLocationText(i)->GetLabel();
    EXPECT_EQ(status->GetForegroundColour(), present ? wxColour(0, 0, 255) : wxColour(255, 0, 0)) << i;
  }
  EXPECT_EQ(tab->GetLocationText(0)->GetLabel(), "Bank 1 Sensor 1");
  EXPECT_EQ(tab->GetLocationText(4)->GetLabel(), "Bank 1 Sensor 2");
  // The simulated engine stays cold for minutes.
  EXPECT_EQ(tab->GetFuelSystemText(0)->GetLabel(), "Open Loop");
  EXPECT_EQ(tab->GetFuelSystemText(1)->GetLabel(), "Unknown");
  wxChoice* choice = tab->GetSensorChoice();
  ASSERT_EQ(choice->GetCount(), 2u);
  EXPECT_EQ(choice->GetString(0), "Bank 1 Sensor 1");
  EXPECT_EQ(choice->GetString(1), "Bank 1 Sensor 2");
  EXPECT_EQ(choice->GetSelection(), 0);
  tab->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(choice->IsEnabled());
  EXPECT_EQ(Rows(tab->GetTestList()),
            (std::vector<std::string>{"$01 0.450 / 0.000 / 7.995", "$02 0.450 / 0.000 / 7.995", "$03 - / - / -",
                                      "$04 - / - / -", "$05 0.100 / 0.000 / 0.300", "$06 0.120 / 0.000 / 0.300",
                                      "$07 0.100 / 0.000 / 0.200", "$08 0.900 / 0.750 / 7.995", "$09 - / - / -",
                                      "$0A - / - / -"}));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "oxygen_sensor_walk_read"));

  // The second sensor, as a person picks it.
  choice->SetSelection(1);
  wxCommandEvent picked(wxEVT_CHOICE, OxygenSensorsFrame::kSensorChoiceId);
  picked.SetEventObject(choice);
  picked.SetInt(1);
  choice->GetEventHandler()->ProcessEvent(picked);
  const std::vector<std::string> second = Rows(tab->GetTestList());
  ASSERT_EQ(second.size(), 10u);
  for (size_t n = 0; n < second.size(); ++n) {
    if (n == 6 || n == 7) continue;
    EXPECT_EQ(second[n].substr(4), "- / - / -") << second[n];
  }
  EXPECT_EQ(second[6].substr(0, 10), "$07 0.125 ");
  EXPECT_EQ(second[7].substr(0, 10), "$08 0.812 ");

  // Disconnected, the tab keeps what it read; the report holds both sensors.
  Frame()->ProcessCommand(ID_DISCONNECT);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsConnected(); }));
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_EQ(choice->GetCount(), 2u);
  EXPECT_EQ(tab->GetLocationText(1)->GetLabel(), "Present");
  EXPECT_EQ(tab->GetFuelSystemText(0)->GetLabel(), "Open Loop");
  const wxString report = tab->BuildReportBody();
  EXPECT_NE(report.find("<th colspan=6><b>Bank 1 Sensor 1</b></th>"), wxString::npos);
  EXPECT_NE(report.find("<th colspan=6><b>Bank 1 Sensor 2</b></th>"), wxString::npos);
  EXPECT_EQ(report.Freq('\n'), 0u);
  EXPECT_EQ(choice->GetSelection(), 1);
  EXPECT_TRUE(SameImage(GrabWindow(tab->GetGraphPanel()), graphBefore)) << "the graph changed";

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

TEST_F(OxygenSensorWalkTest, J1850ReadsEveryTestOfTheFirstSensor) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  OxygenSensorsFrame* tab = ConnectOpenAndRead("bus=j1850vpw");
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->GetSensorChoice()->GetCount(), 2u);
  const std::vector<std::string> rows = Rows(tab->GetTestList());
  ASSERT_EQ(rows.size(), 10u);
  for (const std::string& row : rows) EXPECT_EQ(row.find('-'), std::string::npos) << row;
  EXPECT_EQ(rows[0], "$01 0.450 / 0.000 / 1.275");
  EXPECT_EQ(rows[8], "$09 1.040 / 0.200 / 4.000");
  EXPECT_EQ(rows[9], "$0A 2.000 / 0.400 / 5.000");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "oxygen_sensor_walk_j1850"));
  EXPECT_TRUE(SameImage(GrabWindow(tab->GetGraphPanel()), graphBefore)) << "the graph changed";

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
