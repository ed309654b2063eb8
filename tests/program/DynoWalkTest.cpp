// A person measures the Simulated Vehicle on the dyno, from an empty home
// folder with a vehicle in the list: connected at start-up on the scripted
// dyno drive, the "Dyno" tab with a 225/45/17 tire and 3000 lb, the final
// drive ratio worked out while the car accelerates and once it cruises (each
// ends with its first result), a pull begun too early that records nothing and says why, a pull
// begun at standstill that ends by itself when the car slows down, then the
// pull saved, loaded
// back, printed as a sheet and exported as a picture; after a restart the
// saved pull loads with the same maxima. On the desktop, a pull saved deep
// in the home folder shows its header's texts apart in the tab.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/print.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImageExportSteps.h"
#include "ProgramWalk.h"
#include "app/config/PidSelection.h"
#include "app/config/StartPageHost.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/StatusDialog.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "nivragfex/YGChartLegend.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "ui/performance/DynoFrame.h"
#include "ui/performance/ImageExportOptionsDialog.h"
#include "tests/support/ProgramObjects.h"
#include "tests/ui/performance/HeaderInk.h"

namespace {

using std::chrono::seconds;

wxTextCtrl* Field(DynoFrame* tab, wxWindowID id) { return dynamic_cast<wxTextCtrl*>(tab->FindWindow(id)); }

// Whether the status dialog shows.
bool StatusShown() {
  const StatusDialog* status = StatusWindow();
  return status && status->IsShown();
}

// Opens the tab from the main window, as its Tools menu entry does.
DynoFrame* ShowTab(VexdralFrame* frame) {
  frame->ShowToolWindow(ToolWindowKind::Dyno);
  auto* tab = dynamic_cast<DynoFrame*>(frame->GetToolWindow(ToolWindowKind::Dyno));
  EXPECT_NE(tab, nullptr);
  if (!tab) return nullptr;
  EXPECT_TRUE(RunProgramUntil([tab] { return tab->IsShownOnScreen(); }));
  return tab;
}

class DynoWalkTest : public ProgramWalkTest {
 protected:
  // Load Dyno Pull, its file dialog answered with path.
  void LoadPull(DynoFrame* tab, const std::string& path) {
    PersonAtScreen person({FileDialogStep("Open Dyno Pull", path)});
    PressButton(tab, DynoFrame::kLoadId);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  // The chart's maxima legend as the tab shows it, once painted.
  std::vector<std::string> ShownMaxima(DynoFrame* tab, const std::string& screenshot) {
    EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), screenshot));
    std::vector<std::string> labels;
    const YGChartLegend* legend = tab->GetChart().GetMaximaLegend();
    for (int i = 0; legend && i < legend->GetEntryCount(); ++i) labels.push_back(legend->GetEntry(i)->label.c_str());
    return labels;
  }
  // The loaded pull shows the maxima the saved one showed. The file keeps
  // the speeds to six decimals: the figures come back as they were shown,
  // while two points whose figures tie within that rounding may trade
  // places, so a changed engine speed must be one where the pull reaches the
  // same figure.
  void ExpectSameMaxima(DynoFrame* tab, const std::vector<std::string>& saved, const std::string& screenshot) {
    const std::vector<std::string> shown = ShownMaxima(tab, screenshot);
    ASSERT_EQ(shown.size(), saved.size());
    const DynoPull& pull = tab->GetPull();
    for (size_t i = 0; i < saved.size(); ++i) {
      const size_t at = saved[i].find(" @ ");
      ASSERT_NE(at, std::string::npos) << saved[i];
      EXPECT_EQ(shown[i].substr(0, at + 3), saved[i].substr(0, at + 3));
      if (shown[i] == saved[i]) continue;
      const double rpm = std::atof(saved[i].c_str() + at + 3);
      const bool power = i == 0;
      const double maximum = power ? pull.GetMaxPower() : pull.GetMaxTorque();
      bool tie = false;
      for (const DynoDataPoint& point : pull.GetDataPoints())
        tie |= std::abs(point.EngineRPM - rpm) < 0.5 &&
               std::abs((power ? point.PowerHP : point.TorqueFtLbs) - maximum) < 0.005;
      EXPECT_TRUE(tie) << shown[i] << " where " << saved[i] << " was shown";
    }
  }
  // What the first run hands its restart: the shown maxima, then the pull's
  // maximum power and torque.
  std::string MaximaFile() const { return Home() + "/maxima.txt"; }
  std::string PullFile() const { return Home() + "/pull.dyn"; }
};

TEST_F(DynoWalkTest, CruiseForTheRatioThenAPullSavedLoadedPrintedAndExported) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("delay=50; drive=dyno");
  ASSERT_TRUE(StartConnected());
  // The scripted drive starts when the device opens, some seconds before the
  // program is ready on a busy machine: idle 10 s, up to 64 km/h at 2 m/s²,
  // a 15 s cruise, down at 3 m/s² to a stop, standing 10 s, then the pull to
  // 100 mph and the lift. The walk follows it by the vehicle's own speed
  // readings, never by a wall clock.
  PidValueWatch speeds("SAE.VSS");
  auto speed = [&speeds] { return speeds.Values().empty() ? -1.0 : speeds.Values().back().value.metricValue; };
  ASSERT_TRUE(RunProgramUntil([] {
    const PidSelection* pids = GetPidSelection();
    return pids && pids->HasPidInfo("SAE.VSS") && pids->HasPidInfo("SAE.RPM");
  }));

  DynoFrame* tab = ShowTab(Frame());
  ASSERT_NE(tab, nullptr);
  Field(tab, DynoFrame::kWidthId)->SetValue("225");
  Field(tab, DynoFrame::kRatioId)->SetValue("45");
  Field(tab, DynoFrame::kRimId)->SetValue("17");
  Field(tab, DynoFrame::kWeightId)->SetValue("3000");
  EXPECT_EQ(Field(tab, DynoFrame::kTireDiameterId)->GetValue(), "24.972");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dyno_walk_fields"));

  // The car's speed watched on the monitor; the final drive ratio asked for
  // once while the car still accelerates, then, as the README says, while
  // it cruises: the first steady reading is the result and ends the
  // measurement by itself (the status entry closes). From 15 mph the engine
  // turns with the wheels, so the early one is the ratio too, within the
  // whole km/h of the speed readings.
  if (!GetPidSelection()->IsPidSelected("SAE.VSS")) GetPidSelection()->SelectPid("SAE.VSS");
  const auto calculate = [&](double moving, double tolerance) {
    Command(ID_MONITOR);
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsMonitoring(); }));
    ASSERT_TRUE(RunProgramUntil([&] { return speed() >= moving; }, seconds(60))) << "last seen " << speed();
    Command(ID_STOP);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
    {
      PersonAtScreen person({{"slowly accelerate up to about 30 to 40 MPH", wxID_OK}});
      PressButton(tab, DynoFrame::kCalculateId);
    }
    ASSERT_TRUE(RunProgramUntil([&] { return tab->GetState() == DynoMeasurement::State::Idle; }, seconds(10)));
    EXPECT_NEAR(tab->GetFinalDriveRatio(), 2.881, tolerance)
        << Field(tab, DynoFrame::kFinalDriveId)->GetValue() << " at " << speed() << " km/h";
    EXPECT_TRUE(RunProgramUntil([&] { return !StatusShown(); }, seconds(5)));
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  };
  // A reading of 25 km/h is the speed within 2 %, and the engine speed is
  // read some 0.1 s apart from it, another 3 % at 7.2 km/h a second.
  ASSERT_NO_FATAL_FAILURE(calculate(10, 2.881 * 0.05));
  ASSERT_NO_FATAL_FAILURE(calculate(64, 0.02));
  EXPECT_EQ(speed(), 64) << "the result comes from the cruise";
  const double ratio = tab->GetFinalDriveRatio();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dyno_walk_ratio"));
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));

  // A pull begun before the car stopped: its speed never rises, so the
  // pull ends as soon as the car has slowed down, and the tab says why
  // there is no pull.
  {
    PersonAtScreen person({{"Please make sure your vehicle is stopped", wxID_OK}});
    PressButton(tab, DynoFrame::kBeginId);
  }
  ASSERT_EQ(tab->GetState(), DynoMeasurement::State::Pull);
  {
    PersonAtScreen person({{"No dyno pull was recorded: the vehicle speed did not rise", wxID_OK}});
    ASSERT_TRUE(RunProgramUntil([&] { return !person.Seen().empty(); }, seconds(60))) << "last seen " << speed();
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  EXPECT_EQ(tab->GetState(), DynoMeasurement::State::Idle);
  EXPECT_TRUE(tab->GetPull().GetDataPoints().empty());
  EXPECT_NEAR(tab->GetFinalDriveRatio(), ratio, 1e-9) << "the ratio stays as measured";
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  // The cruise's end: the first slower reading after the last at 64 km/h.
  const std::vector<PidValueWatch::Seen>& seen = speeds.Values();
  const auto afterCruise = std::find_if(seen.rbegin(), seen.rend(), [](const PidValueWatch::Seen& value) {
                             return value.value.metricValue == 64;
                           }).base();
  ASSERT_NE(afterCruise, seen.begin());
  ASSERT_NE(afterCruise, seen.end());
  const PidValueWatch::Seen slowing = *afterCruise;

  // The pull, begun in the middle of the stop (from 64 km/h at 10.8 km/h a
  // second, then 10 s standing); it ends by itself.
  const double sinceCruise = (64 - slowing.value.metricValue) / 10.8;
  const auto begin = slowing.at + std::chrono::milliseconds(int((64 / 10.8 + 5 - sinceCruise) * 1000));
  RunProgramUntil([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            begin - std::chrono::steady_clock::now()));
  {
    PersonAtScreen person({{"Please make sure your vehicle is stopped", wxID_OK}});
    PressButton(tab, DynoFrame::kBeginId);
  }
  ASSERT_EQ(tab->GetState(), DynoMeasurement::State::Pull);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dyno_walk_pulling"));
  ASSERT_TRUE(RunProgramUntil([&] { return tab->GetState() == DynoMeasurement::State::Idle; }, seconds(60)));
  RunProgramFor(std::chrono::milliseconds(500));
  const DynoPull& pull = tab->GetPull();
  ASSERT_GT(pull.GetDataPoints().size(), 20u);
  // Values carry the vehicle's own time, however late the program reads
  // them. The speed comes in whole km/h: over a 0.1 s sample the pull gains
  // 1.6 km/h, so one reading's rounding is worth over 30 % of that step;
  // the smoothing holds every point within 6 %.
  size_t checked = 0;
  for (const DynoDataPoint& point : pull.GetDataPoints()) {
    if (point.SpeedMPH < 20 || point.SpeedMPH > 90) continue;
    ++checked;
    EXPECT_NEAR(point.TorqueFtLbs, 494.03, 494.03 * 0.06) << point.SpeedMPH << " mph";
  }
  EXPECT_GT(checked, 20u);
  const double maxPower = pull.GetMaxPower();
  EXPECT_GE(maxPower, 364.7 * 0.94);
  EXPECT_LE(maxPower, 364.7 * 1.15);
  KeepScreenshot(GrabWindow(tab), "dyno_walk_pull");

  // Saved and loaded back: the same maxima.
  const std::string path = PullFile();
  {
    PersonAtScreen person({FileDialogStep("Save Dyno Pull", path)});
    PressButton(tab, DynoFrame::kSaveId);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ(tab->GetFileName(), wxString::FromUTF8(path));
  const double maxTorque = pull.GetMaxTorque();
  const std::vector<std::string> maxima = ShownMaxima(tab, "dyno_walk_saved");
  ASSERT_EQ(maxima.size(), 2u);
  Field(tab, DynoFrame::kWeightId)->SetValue("1");
  LoadPull(tab, path);
  EXPECT_EQ(Field(tab, DynoFrame::kWeightId)->GetValue(), "3000");
  EXPECT_NEAR(pull.GetMaxPower(), maxPower, 0.005);
  EXPECT_NEAR(pull.GetMaxTorque(), maxTorque, 0.005);
  ExpectSameMaxima(tab, maxima, "dyno_walk_loaded");
  {
    std::ofstream handed(MaximaFile());
    handed.precision(17);
    handed << maxima[0] << '\n' << maxima[1] << '\n' << pull.GetMaxPower() << '\n' << pull.GetMaxTorque() << '\n';
  }

  // The sheet, as the main window prints the active tab.
  EXPECT_TRUE(Frame()->CanWindowPrint(tab));
  std::unique_ptr<wxPrintout> sheet(Frame()->CreateWindowPrintout(tab));
  ASSERT_NE(sheet, nullptr);
  wxBitmap page(850, 1100);
  {
    wxMemoryDC dc(page);
    sheet->SetUp(dc);
    sheet->SetDC(&dc);
    EXPECT_TRUE(sheet->OnPrintPage(1));
    EXPECT_FALSE(sheet->OnPrintPage(2));
  }
  KeepScreenshot(page.ConvertToImage(), "dyno_walk_sheet");

  // The picture export, at the size the chart has on the screen.
  const std::string picture = Home() + "/dyno.png";
  const wxSize chartSize = tab->GetGraphPanel()->GetClientSize();
  {
    PersonAtScreen person(ImageExportSteps("Export Dyno Graph", picture, chartSize));
    PressButton(tab, DynoFrame::kExportId);
    EXPECT_EQ(person.Seen().size(), 2u);
  }
  KeepScreenshot(ExpectPngOfSize(picture, chartSize), "dyno_walk_export");

  SaveConfigurationAs(Home() + "/dyno.cfg");
  ExitAndCheckClean();
  if (HasFailure()) return;
  EXPECT_EQ(RunAgain("DynoWalkTest.DISABLED_AfterRestart"), 0);
}

// Run by the walk above in a process of its own, on its home: the pull
// saved there loads with the maxima it showed.
TEST_F(DynoWalkTest, DISABLED_AfterRestart) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the dyno walk's restart";
  std::ifstream handed(MaximaFile());
  std::vector<std::string> maxima(2);
  double maxPower = 0, maxTorque = 0;
  ASSERT_TRUE(std::getline(handed, maxima[0]) && std::getline(handed, maxima[1]) && handed >> maxPower >> maxTorque);
  {
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(RunProgramUntil([this] { return Frame() && Frame()->IsEnabled() && NoTaskRuns(); }));
    EXPECT_EQ(person.Seen().size(), 1u) << "no question or error besides the connection prompt";
  }
  DynoFrame* tab = ShowTab(Frame());
  ASSERT_NE(tab, nullptr);
  LoadPull(tab, PullFile());
  EXPECT_EQ(tab->GetFileName(), wxString::FromUTF8(PullFile()));
  EXPECT_EQ(Field(tab, DynoFrame::kWeightId)->GetValue(), "3000");
  EXPECT_NEAR(tab->GetPull().GetMaxPower(), maxPower, 0.005);
  EXPECT_NEAR(tab->GetPull().GetMaxTorque(), maxTorque, 0.005);
  ExpectSameMaxima(tab, maxima, "dyno_walk_restart_loaded");
  ExitAndCheckClean();
}

class DynoDesktopWalkTest : public DesktopWalkTest {};

// A pull saved deep in the home folder: the tab, as the main window shows
// it on the desktop, writes the path's end beside the logo and the title
// clear of it, as the export and the printed sheet do.
TEST_F(DynoDesktopWalkTest, ALongPathStandsClearOfTheTitleInTheTabOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_TRUE(StartWithoutVehicle());
  DynoFrame* tab = ShowTab(Frame());
  ASSERT_NE(tab, nullptr);
  Field(tab, DynoFrame::kWidthId)->SetValue("225");
  Field(tab, DynoFrame::kRatioId)->SetValue("45");
  Field(tab, DynoFrame::kRimId)->SetValue("17");
  Field(tab, DynoFrame::kFinalDriveId)->SetValue("3.54167");
  Field(tab, DynoFrame::kWeightId)->SetValue("3000");
  const std::string folder = Home() + "/.local/share/vexdral/dyno pulls/2024 spring";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/Vexdral Simulated Vehicle pull 12.dyn";
  {
    PersonAtScreen person({FileDialogStep("Save Dyno Pull", path)});
    PressButton(tab, DynoFrame::kSaveId);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  ASSERT_EQ(tab->GetFileName(), wxString::FromUTF8(path));
  RunProgramFor(std::chrono::milliseconds(500));
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "dyno_walk_long_path_desktop"));
  const wxSize panel = tab->GetGraphPanel()->GetClientSize();
  ExpectHeaderTextsStandApart(tab->GetChart().GetChart(), panel.x, panel.y, path);
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// A person fills the figures with the keyboard and presses Calculate: the
// notice shows and is answered with Enter, the status window shows while
// the ratio is measured, and the measured ratio shows whole in its field.
TEST_F(DynoDesktopWalkTest, AFinalDriveRatioCalculatedAsAPersonDoesOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("delay=50; drive=dyno");
  ASSERT_TRUE(StartConnected());
  DynoFrame* tab = ShowTab(Frame());
  ASSERT_NE(tab, nullptr);
  for (const auto& [id, figure] : {std::pair<wxWindowID, const char*>{DynoFrame::kWidthId, "225"},
                                   {DynoFrame::kRatioId, "45"},
                                   {DynoFrame::kRimId, "17"},
                                   {DynoFrame::kWeightId, "3000"}}) {
    wxTextCtrl* field = Field(tab, id);
    field->SelectAll();
    ASSERT_NO_FATAL_FAILURE(TypeKeys(field, std::vector<int>(figure, figure + std::strlen(figure))));
    EXPECT_EQ(field->GetValue(), figure);
  }
  EXPECT_EQ(Field(tab, DynoFrame::kTireDiameterId)->GetValue(), "24.972");
  {
    PersonAtScreen person({{"slowly accelerate up to about 30 to 40 MPH", wxID_NONE, [](wxDialog&) {
                              EXPECT_TRUE(KeepScreenshot(GrabScreen(), "dyno_walk_final_drive_notice"));
                              // OK, the notice's default button.
                              wxUIActionSimulator().Char(WXK_RETURN);
                            }}});
    wxWindow* calculate = tab->FindWindow(DynoFrame::kCalculateId);
    ClickWhereShown(calculate, ClientMiddle(calculate));
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  ASSERT_EQ(tab->GetState(), DynoMeasurement::State::FinalDrive);
  ASSERT_TRUE(RunProgramUntil([&] { return StatusShown(); }, seconds(5)));
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "dyno_walk_final_drive_measuring"));
  // The scripted drive idles 10 s after the device opens, then speeds up
  // to a cruise: the first steady reading ends the measurement.
  ASSERT_TRUE(RunProgramUntil([&] { return tab->GetState() == DynoMeasurement::State::Idle; }, seconds(90)));
  EXPECT_NEAR(tab->GetFinalDriveRatio(), 2.881, 2.881 * 0.05);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "dyno_walk_final_drive_result"));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
