// A person reads the monitor status, the freeze frames and the tyres of the
// demo vehicle, from an empty home folder: the 2020 Vexdral Simulated Vehicle
// made in the vehicle manager, connected from the monitor status tab's
// prompt, the codes cleared in between, other tyre pressures after a
// reconnect, and every tab keeping its values after the disconnect.
#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/StatusArithmetic.h"
#include "app/status/StatusDialog.h"
#include "app/status/VexdralStatusBar.h"
#include "app/toolwindows/ConsoleFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/MainWindowPieces.h"
#include "ui/diagnostics/FreezeFrameDataFrame.h"
#include "ui/diagnostics/MonitorStatusFrame.h"
#include "ui/diagnostics/OxygenSensorsFrame.h"
#include "ui/diagnostics/TireManagementFrame.h"
#include "ui/diagnostics/TirePressureDisplayPanel.h"
#include "ui/diagnostics/TroubleCodeFrame.h"
#include "ui/vehicle/ConnectionInfoFrame.h"
#include "tests/support/ProgramObjects.h"

namespace {

constexpr int kFreezeFrameRow = 21526;
constexpr int kMonitorStatusRow = 21528;
constexpr int kTireManagementRow = 21500;
constexpr int kTroubleCodesRow = 21524;

std::vector<std::string> Column(wxGrid* grid, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid->GetNumberRows(); ++row) texts.push_back(grid->GetCellValue(row, column).utf8_string());
  return texts;
}

std::vector<std::vector<std::string>> Cells(wxGrid* grid) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < grid->GetNumberRows(); ++row) {
    rows.emplace_back();
    for (int column = 0; column < grid->GetNumberCols(); ++column)
      rows.back().push_back(grid->GetCellValue(row, column).utf8_string());
  }
  return rows;
}

wxColour StatusColour(wxGrid* grid, int row) { return grid->GetCellBackgroundColour(row, MonitorStatusFrame::kStatusColumn); }

bool HasColourNear(const wxImage& image, int r, int g, int b) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (std::abs(image.GetRed(x, y) - r) <= 1 && std::abs(image.GetGreen(x, y) - g) <= 1 &&
          std::abs(image.GetBlue(x, y) - b) <= 1)
        return true;
  return false;
}

class DiagnosticTabsWalkTest : public ProgramWalkTest {
 protected:
  // Opens a tool window from its row of the diagnostics page.
  template <typename Tab>
  Tab* OpenFromDiagnosticsPage(int row, ToolWindowKind kind) {
    Frame()->ShowDiagnosticsPage();
    auto* page = dynamic_cast<StartPageFrame*>(Frame()->GetToolWindow(ToolWindowKind::DiagnosticsStart));
    EXPECT_NE(page, nullptr);
    if (!page || !page->GetPanel()) return nullptr;
    PressButton(page->GetPanel(), row);
    RunProgramFor(std::chrono::milliseconds(200));
    auto* tab = dynamic_cast<Tab*>(Frame()->GetToolWindow(kind));
    EXPECT_EQ(Frame()->GetActiveChild(), tab);
    return tab;
  }
  // Presses a tab's button and waits for the worker's answer of that type.
  void PressAndAwait(wxWindow* tab, int button, wxEventType answer) {
    const int before = notifications.Count(answer);
    PressButton(tab, button);
    ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(answer) > before; }));
    RunProgramFor(std::chrono::milliseconds(200));
  }
  void Connect() {
    PersonAtScreen person({{"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
                           {"Connected", wxID_OK}});
    const int before = notifications.Count(EVT_OBD_CONNECTED);
    Frame()->ProcessCommand(ID_CONNECT);
    ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_CONNECTED) > before; }));
    RunProgramFor(std::chrono::milliseconds(300));
  }
  void Disconnect() {
    Frame()->ProcessCommand(ID_DISCONNECT);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsConnected(); }));
    RunProgramFor(std::chrono::milliseconds(200));
  }

  EventCounter notifications;
};

TEST_F(DiagnosticTabsWalkTest, MonitorsFreezeFramesAndTyres) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  {
    std::vector<PersonStep> steps = NewVehicleSteps({"2020", "Vexdral", "Simulated Vehicle", "Demo", "Ada", ""});
    // Not now: the person connects from a tab.
    steps.push_back({"Vehicle Connection", wxID_CANCEL});
    PersonAtScreen person(steps);
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
  }
  ASSERT_FALSE(Obd2Thread::IsConnected());

  // Monitor Status while not connected: the prompt connects, but reads nothing.
  auto* monitors = OpenFromDiagnosticsPage<MonitorStatusFrame>(kMonitorStatusRow, ToolWindowKind::MonitorStatus);
  ASSERT_NE(monitors, nullptr);
  {
    PersonAtScreen person({
        {"Connection Required", wxID_OK},
        {"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
        {"Connected", wxID_OK},
    });
    PressButton(monitors, MonitorStatusFrame::kReadId);
    ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_PID_VALIDATION_DONE) > 0; },
                                std::chrono::seconds(60)));
    RunProgramFor(std::chrono::milliseconds(300));
    EXPECT_EQ(CountContaining(person.Seen(), "Connection Required"), 1u);
  }
  ASSERT_TRUE(Obd2Thread::IsConnected());
  EXPECT_EQ(notifications.Count(EVT_OBD_MONITOR_STATUS), 0);
  EXPECT_EQ(Column(monitors->GetContinuousGrid(), 1), std::vector<std::string>(4, "N/A"));

  PressAndAwait(monitors, MonitorStatusFrame::kReadId, EVT_OBD_MONITOR_STATUS);
  EXPECT_EQ(Column(monitors->GetContinuousGrid(), 1),
            (std::vector<std::string>{"Complete", "Complete", "Complete", "Not Supported"}));
  EXPECT_EQ(Column(monitors->GetNonContinuousGrid(), 1),
            (std::vector<std::string>{"Complete", "Not Supported", "Complete", "Not Supported", "Not Supported",
                                      "Complete", "Complete", "Complete"}));
  EXPECT_EQ(StatusColour(monitors->GetContinuousGrid(), 0), wxColour(96, 255, 96));
  EXPECT_EQ(StatusColour(monitors->GetNonContinuousGrid(), 7), wxColour(96, 255, 96));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(monitors), "diagnostic_walk_monitors"));

  // Freeze frame 0: the PIDs of the stored frame that the vehicle also supports live.
  auto* freeze = OpenFromDiagnosticsPage<FreezeFrameDataFrame>(kFreezeFrameRow, ToolWindowKind::FreezeFrameData);
  ASSERT_NE(freeze, nullptr);
  PressAndAwait(freeze, FreezeFrameDataFrame::kReadId, EVT_OBD_FREEZE_FRAME_DATA);
  // The simulator stores PIDs $02-$07, $0B-$0F and $11; $02 is no live PID,
  // and bank 3 of the trims ($06, $07 byte B) is not there.
  EXPECT_EQ(Column(freeze->GetGrid(), 0),
            (std::vector<std::string>{"SAE.FUELSYS1", "SAE.FUELSYS2", "SAE.LOAD_PCT", "SAE.ECT", "SAE.SHRTFT1",
                                      "SAE.LONGFT1", "SAE.MAP", "SAE.RPM", "SAE.VSS", "SAE.SPARKADV", "SAE.IAT",
                                      "SAE.TP"}));
  const std::vector<std::vector<std::string>> frame0 = Cells(freeze->GetGrid());
  ASSERT_EQ(frame0.size(), 12u);
  EXPECT_EQ(frame0[7], (std::vector<std::string>{"SAE.RPM", "Engine RPM", frame0[7][2], "rpm", frame0[7][2], "rpm"}));
  EXPECT_GT(std::stod(frame0[7][2]), 0);
  EXPECT_EQ(frame0[0][2], "Closed loop");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(freeze), "diagnostic_walk_freeze_frame"));
  freeze->GetFrameNumber()->SetValue(1);
  PressAndAwait(freeze, FreezeFrameDataFrame::kReadId, EVT_OBD_FREEZE_FRAME_DATA);
  EXPECT_EQ(freeze->GetGrid()->GetNumberRows(), 0) << "the vehicle keeps one freeze frame";

  // Clear the codes: no freeze frame, the supported non-continuous monitors incomplete.
  auto* codes = OpenFromDiagnosticsPage<TroubleCodeFrame>(kTroubleCodesRow, ToolWindowKind::TroubleCodes);
  ASSERT_NE(codes, nullptr);
  {
    PersonAtScreen person({{"Confirm Action", wxID_YES}});
    PressAndAwait(codes, TroubleCodeFrame::kClearId, EVT_OBD_DTC_EXTRA_INFO);
  }
  freeze->GetFrameNumber()->SetValue(0);
  PressAndAwait(freeze, FreezeFrameDataFrame::kReadId, EVT_OBD_FREEZE_FRAME_DATA);
  EXPECT_EQ(freeze->GetGrid()->GetNumberRows(), 0);
  PressAndAwait(monitors, MonitorStatusFrame::kReadId, EVT_OBD_MONITOR_STATUS);
  const std::vector<std::string> cleared = Column(monitors->GetNonContinuousGrid(), 1);
  EXPECT_EQ(cleared, (std::vector<std::string>{"Incomplete", "Not Supported", "Incomplete", "Not Supported",
                                               "Not Supported", "Incomplete", "Incomplete", "Incomplete"}));
  for (int row : {0, 2, 5, 6, 7}) EXPECT_EQ(StatusColour(monitors->GetNonContinuousGrid(), row), wxColour(255, 96, 96));

  // The tyres: the default pressures with their ids.
  auto* tires = OpenFromDiagnosticsPage<TireManagementFrame>(kTireManagementRow, ToolWindowKind::TireManagement);
  ASSERT_NE(tires, nullptr);
  PressAndAwait(tires, TireManagementFrame::kRefreshId, EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT);
  EXPECT_EQ(Column(tires->GetGrid(), TireManagementFrame::kPressureColumn),
            (std::vector<std::string>{"35 psi", "35 psi", "33 psi", "33 psi", "60 psi"}));
  EXPECT_EQ(Column(tires->GetGrid(), TireManagementFrame::kSensorIdColumn),
            (std::vector<std::string>{"0A1B2C01", "0A1B2C02", "0A1B2C03", "0A1B2C04", "0A1B2C05"}));
  const Tire roadWheels[] = {Tire::LeftFront, Tire::RightFront, Tire::LeftRear, Tire::RightRear};
  std::vector<std::string> boxes;
  for (const Tire tire : roadWheels)
    boxes.push_back((tires->GetPressureText(tire)->GetLabel() + " " + tires->GetSensorIdText(tire)->GetLabel()).utf8_string());
  EXPECT_EQ(boxes, (std::vector<std::string>{"35 psi ID: 0A1B2C01", "35 psi ID: 0A1B2C02", "33 psi ID: 0A1B2C03",
                                             "33 psi ID: 0A1B2C04"}));
  const TireColors defaults = tires->GetPicture()->GetTireColors();
  EXPECT_TRUE(defaults.leftFront == YGColor(0, 255, 0, 255));
  EXPECT_TRUE(defaults.rightFront == YGColor(0, 255, 0, 255));
  EXPECT_TRUE(defaults.rightRear == YGColor(29, 255, 0, 255)) << "nearly green: 33 of 35 psi";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tires), "diagnostic_walk_tires"));

  // Other pressures after a reconnect: the flat right rear between red and yellow.
  Disconnect();
  SetSimulatedVehicle("bus=can11; delay=0; tires=40:40:40:10:60");
  Connect();
  ASSERT_TRUE(Obd2Thread::IsConnected());
  PressAndAwait(tires, TireManagementFrame::kRefreshId, EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT);
  EXPECT_EQ(Column(tires->GetGrid(), TireManagementFrame::kPressureColumn),
            (std::vector<std::string>{"40 psi", "40 psi", "40 psi", "10 psi", "60 psi"}));
  const YGColor rightRear = tires->GetPicture()->GetTireColors().rightRear;
  EXPECT_EQ(rightRear.GetRed(), 255);
  EXPECT_NEAR(rightRear.GetGreen(), 128, 1);
  EXPECT_EQ(rightRear.GetBlue(), 0);
  EXPECT_TRUE(HasColourNear(GrabWindow(tires->GetPicture()), 255, 128, 0));

  // Disconnected, every tab keeps what it shows.
  const auto monitorCells = Cells(monitors->GetNonContinuousGrid());
  const auto tireCells = Cells(tires->GetGrid());
  Disconnect();
  EXPECT_EQ(Cells(monitors->GetNonContinuousGrid()), monitorCells);
  EXPECT_EQ(Cells(tires->GetGrid()), tireCells);
  EXPECT_EQ(freeze->GetGrid()->GetNumberRows(), 0);

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// A vehicle the user made in the vehicle manager has only the generic
// parameters: Tire Management says that its database entry has no tyre
// information, rather than showing "N/A" without a word.
TEST_F(DiagnosticTabsWalkTest, AVehicleTheUserMadeIsToldItHasNoTyreInformation) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected(NewVehicleAndConnectSteps()));
  auto* tires = OpenFromDiagnosticsPage<TireManagementFrame>(kTireManagementRow, ToolWindowKind::TireManagement);
  ASSERT_NE(tires, nullptr);
  const int before = notifications.Count(EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT);
  {
    PersonAtScreen person({{"has no tire information", wxID_OK}});
    PressButton(tires, TireManagementFrame::kRefreshId);
    RunProgramFor(std::chrono::milliseconds(500));
    ASSERT_EQ(person.Seen().size(), 1u);
    EXPECT_NE(person.Seen()[0].find("Tire Management"), std::string::npos) << person.Seen()[0];
  }
  EXPECT_EQ(notifications.Count(EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT), before) << "nothing is read";
  EXPECT_EQ(Column(tires->GetGrid(), TireManagementFrame::kPressureColumn), std::vector<std::string>(5, "N/A"));

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// What the status window and the status bar's first field showed while a
// read ran, sampled as a person's eye would; and whether the status window
// was still shown, or the main window disabled, when the read's answer came.
struct StatusSeen {
  std::set<std::string> window;
  std::set<std::string> statusBar;
  bool windowAtTheAnswer = false;
  bool disabledAtTheAnswer = false;
};

class StatusTextsWalkTest : public DiagnosticTabsWalkTest {
 protected:
  wxWindow* ShowTab(ToolWindowKind kind) {
    VexdralChildFrame* tab = Frame()->GetToolWindow(kind);
    Frame()->ShowChildFrame(tab);
    RunProgramUntil([tab] { return tab->IsShownOnScreen(); });
    return tab;
  }
  // Presses a tab's button and watches the status window and the status bar
  // until the worker's answer of that type has come.
  StatusSeen PressAndWatch(wxWindow* tab, int button, wxEventType answer) {
    StatusSeen seen;
    StatusDialog* status = StatusWindow();
    const int before = notifications.Count(answer);
    const auto windowText = [status] { return status->FindWindow(10062)->GetLabel().utf8_string(); };
    // On a loaded machine the window may show and go within one turn of the
    // loop: its showing is heard as it happens, not only between turns.
    const auto heardShown = [&](wxShowEvent& event) {
      if (event.IsShown()) seen.window.insert(windowText());
      event.Skip();
    };
    status->Bind(wxEVT_SHOW, heardShown);
    const StatusAtEvent atTheAnswer(answer);
    PressButton(tab, button);
    const auto look = [&] {
      if (status->IsShown()) seen.window.insert(windowText());
      seen.statusBar.insert(BarText());
      return notifications.Count(answer) > before;
    };
    EXPECT_TRUE(RunProgramUntil(look, std::chrono::seconds(60)));
    RunProgramUntil(NoTaskRuns);
    look();
    status->Unbind(wxEVT_SHOW, heardShown);
    seen.windowAtTheAnswer = atTheAnswer.WindowShown();
    seen.disabledAtTheAnswer = atTheAnswer.MainWindowDisabled();
    return seen;
  }
  std::string BarText() {
    return MainStatusBar(Frame())->GetStatusText(VexdralStatusBar::kHelpField).utf8_string();
  }
  bool ConsoleSays(const std::string& text) {
    return Frame()->GetConsole()->GetText().Find(wxString::FromUTF8(text)) != wxNOT_FOUND;
  }
};

const std::string kOxygen = "Reading Oxygen Sensor Test Results...";

// A read of a tab, the texts its tasks start with, and those its status
// window may show; a read that lasts longer than the window's wait shows
// it.
struct StatusRead {
  ToolWindowKind tab;
  int button;
  wxEventType answer;
  std::vector<std::string> tasks;
  std::set<std::string> window;
  bool lasts;
};

// On the K-line (about a tenth of a second a request) each read says what it
// does: a read that lasts shows its texts in the status window, gone (and
// the main window enabled) when its answer comes, every read names its tasks
// in the console, and once it has run the status bar names none; Cancel in
// the status window stops a freeze frame read, which shows what it had
// read.
TEST_F(StatusTextsWalkTest, EveryReadSaysWhatItDoesAndAFreezeFrameReadStopsAtCancel) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=iso9141; delay=12");
  ASSERT_TRUE(StartConnected(NewVehicleAndConnectSteps({"2020", "Vexdral", "Simulated Vehicle", "Demo", "Ada", ""})));
  ASSERT_NE(StatusWindow(), nullptr);
  // Whatever the connection started has ended; the window hides on its
  // timer once its tasks have.
  ASSERT_TRUE(RunProgramUntil([] { return !StatusWindow()->IsShown(); }));

  const StatusRead reads[] = {
      // The codes take less than the window's wait, the extra information more.
      {ToolWindowKind::TroubleCodes, TroubleCodeFrame::kReadId, EVT_OBD_DTC_EXTRA_INFO,
       {"Scanning Diagnostic Trouble Codes...", "Retrieving Misc Diagnostic Trouble Code Info..."},
       {"Retrieving Misc Diagnostic Trouble Code Info..."}, true},
      {ToolWindowKind::MonitorStatus, MonitorStatusFrame::kReadId, EVT_OBD_MONITOR_STATUS,
       {"Retrieving OBD-II Monitor Status..."}, {"Retrieving OBD-II Monitor Status..."}, false},
      {ToolWindowKind::OxygenSensors, OxygenSensorsFrame::kReadId, EVT_OBD_OXYGEN_SENSOR_RESULTS, {kOxygen},
       {kOxygen, kOxygen + "\nBank 1 Sensor 1", kOxygen + "\nBank 1 Sensor 2"}, true},
      {ToolWindowKind::ConnectionInfo, ConnectionInfoFrame::kDetectModulesButton, EVT_OBD_VEHICLE_INFO,
       {"Detecting Vehicle Information..."}, {"Detecting Vehicle Information..."}, true},
      {ToolWindowKind::TireManagement, TireManagementFrame::kRefreshId, EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT,
       {"Reading Tire Information..."}, {"Reading Tire Information..."}, true},
  };
  for (const StatusRead& read : reads) {
    SCOPED_TRACE(read.tasks.back());
    const StatusSeen seen = PressAndWatch(ShowTab(read.tab), read.button, read.answer);
    if (read.lasts) EXPECT_FALSE(seen.window.empty()) << "a read that lasts shows the window";
    for (const std::string& text : seen.window) EXPECT_EQ(read.window.count(text), 1u) << text;
    EXPECT_FALSE(seen.windowAtTheAnswer) << "the status window is gone when the answer is shown";
    EXPECT_FALSE(seen.disabledAtTheAnswer) << "the main window is enabled when the answer is shown";
    EXPECT_EQ(BarText(), "") << "nothing runs";
    for (const std::string& task : read.tasks) EXPECT_TRUE(ConsoleSays(task)) << task;
  }

  // The freeze frame names each PID it reads, one after the other.
  const std::string frame = "Retrieving Freeze Frame Data...";
  auto* freeze = dynamic_cast<FreezeFrameDataFrame*>(ShowTab(ToolWindowKind::FreezeFrameData));
  const StatusSeen seen = PressAndWatch(freeze, FreezeFrameDataFrame::kReadId, EVT_OBD_FREEZE_FRAME_DATA);
  const std::vector<std::string> ids = SupportedPidIds();
  EXPECT_GT(seen.window.size(), 1u);
  for (const std::string& text : seen.window) {
    ASSERT_EQ(text.rfind(frame + "\n", 0), 0u) << text;
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), text.substr(frame.size() + 1))) << text;
  }
  EXPECT_EQ(seen.statusBar.count(frame), 1u) << "while it runs";
  EXPECT_FALSE(seen.windowAtTheAnswer) << "the status window is gone when the answer is shown";
  EXPECT_FALSE(seen.disabledAtTheAnswer) << "the main window is enabled when the answer is shown";
  EXPECT_EQ(BarText(), "") << "once it has run";
  EXPECT_TRUE(ConsoleSays(frame));
  const std::vector<std::string> whole = Column(freeze->GetGrid(), 0);
  ASSERT_GT(whole.size(), 3u);

  // Read again, and cancelled from the status window once it shows.
  StatusDialog* status = StatusWindow();
  const int answered = notifications.Count(EVT_OBD_FREEZE_FRAME_DATA);
  PressButton(freeze, FreezeFrameDataFrame::kReadId);
  ASSERT_TRUE(RunProgramUntil([&] { return status->IsShown(); }));
  EXPECT_FALSE(Frame()->IsEnabled());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(status), "status_walk_freeze_frame_read"));
  PressButton(status, wxID_CANCEL);
  EXPECT_FALSE(status->FindWindow(wxID_CANCEL)->IsEnabled());
  ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_FREEZE_FRAME_DATA) > answered; }));
  ASSERT_TRUE(RunProgramUntil([&] { return !status->IsShown() && Frame()->IsEnabled(); }));
  const std::vector<std::string> cancelled = Column(freeze->GetGrid(), 0);
  EXPECT_LT(cancelled.size(), whole.size());
  EXPECT_EQ(cancelled, std::vector<std::string>(whole.begin(), whole.begin() + cancelled.size()));

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace

// Every monitor's row shows, without a scroll bar of its grid's own, in the
// main window as it opens and maximised.
class MonitorStatusLayoutWalkTest : public DiagnosticTabsWalkTest {};

TEST_F(MonitorStatusLayoutWalkTest, EveryMonitorRowShowsWithoutScrolling) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  {
    PersonAtScreen person(NoVehicleSteps());
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
  }
  auto* monitors = OpenFromDiagnosticsPage<MonitorStatusFrame>(kMonitorStatusRow, ToolWindowKind::MonitorStatus);
  ASSERT_NE(monitors, nullptr);
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(maximised);
    Frame()->Maximize(maximised);
    RunProgramFor(std::chrono::milliseconds(500));
    for (wxGrid* grid : {monitors->GetContinuousGrid(), monitors->GetNonContinuousGrid()}) {
      ASSERT_EQ(grid->GetNumberCols(), 2);
      for (int row = 0; row < grid->GetNumberRows(); ++row)
        EXPECT_TRUE(grid->IsVisible(row, 1, true)) << grid->GetCellValue(row, 0) << " of " << grid->GetNumberRows();
      int rows = 0;
      for (int row = 0; row < grid->GetNumberRows(); ++row) rows += grid->GetRowSize(row);
      EXPECT_GE(grid->GetGridWindow()->GetClientSize().y, rows) << grid->GetNumberRows();
    }
    EXPECT_TRUE(
        KeepScreenshot(GrabWindow(monitors), maximised ? "monitor_status_walk_maximised" : "monitor_status_walk"));
  }
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}
