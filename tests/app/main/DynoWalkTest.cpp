// A person measures the Simulated Vehicle on the dyno, from an empty home
// folder with a vehicle in the list: connected at start-up on the scripted
// dyno drive, the "Dyno" tab with a 225/45/17 tire and 3000 lb, the final
// drive ratio worked out while the car cruises, a pull begun at standstill
// that ends by itself when the car slows down, then the pull saved, loaded
// back, printed as a sheet and exported as a picture.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/config/PidSelection.h"
#include "app/config/StartPageHost.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/StatusDialog.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "ui/performance/DynoFrame.h"
#include "ui/performance/ImageExportOptionsDialog.h"

namespace {

using std::chrono::seconds;

class DynoWalkTest : public ProgramWalkTest {
 protected:
  wxTextCtrl* Field(DynoFrame* tab, wxWindowID id) { return dynamic_cast<wxTextCtrl*>(tab->FindWindow(id)); }
  // Presses Cancel on the status dialog, as a person does.
  bool CancelStatus() {
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* dialog = dynamic_cast<StatusDialog*>(window); dialog && dialog->IsShown()) {
        PressButton(dialog, wxID_CANCEL);
        return true;
      }
    }
    return false;
  }
  // A file dialog answered with a path.
  static PersonStep FileStep(const std::string& path) {
    return {"", wxID_OK, [path](wxDialog& dialog) {
              dynamic_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(path));
            }};
  }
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

  Frame()->ShowToolWindow(ToolWindow::Dyno);
  auto* tab = dynamic_cast<DynoFrame*>(Frame()->GetToolWindow(ToolWindowKind::Dyno));
  ASSERT_NE(tab, nullptr);
  RunProgramFor(std::chrono::milliseconds(300));
  Field(tab, DynoFrame::kWidthId)->SetValue("225");
  Field(tab, DynoFrame::kRatioId)->SetValue("45");
  Field(tab, DynoFrame::kRimId)->SetValue("17");
  Field(tab, DynoFrame::kWeightId)->SetValue("3000");
  EXPECT_EQ(Field(tab, DynoFrame::kTireDiameterId)->GetValue(), "24.972");

  // The final drive ratio, measured through the cruise and read at its end
  // (the first slower reading), then cancelled.
  {
    PersonAtScreen person({{"slowly accelerate up to about 30 to 40 MPH", wxID_OK}});
    PressButton(tab, DynoFrame::kCalculateId);
  }
  ASSERT_EQ(tab->GetState(), DynoMeasurement::State::FinalDrive);
  ASSERT_TRUE(RunProgramUntil([&] { return speed() == 64; }, seconds(60))) << "the cruise, last seen " << speed();
  ASSERT_TRUE(RunProgramUntil([&] { return speed() < 64; }, seconds(60))) << "the cruise's end";
  const PidValueWatch::Seen slowing = speeds.Values().back();
  const double ratio = tab->GetFinalDriveRatio();
  EXPECT_NEAR(ratio, 2.881, 0.02) << Field(tab, DynoFrame::kFinalDriveId)->GetValue();
  ASSERT_TRUE(CancelStatus());
  ASSERT_TRUE(RunProgramUntil([&] { return tab->GetState() == DynoMeasurement::State::Idle; }));
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));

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
  ASSERT_TRUE(RunProgramUntil([&] { return tab->GetState() == DynoMeasurement::State::Idle; }, seconds(60)));
  RunProgramFor(std::chrono::milliseconds(500));
  const DynoPull& pull = tab->GetPull();
  ASSERT_GT(pull.GetDataPoints().size(), 20u);
  // Values carry the vehicle's own time, however late the program reads
  // them. The speed comes in whole km/h: over a 0.1 s sample the pull gains
  // 1.6 km/h, so one reading's rounding is worth over 30 % of that step; the
  // smoothing holds the torque within 6 % at the median, and irregular
  // sampling on a loaded machine leaves single points some 7 % out (no point
  // may stray beyond 15 %).
  std::vector<double> torques;
  for (const DynoDataPoint& point : pull.GetDataPoints()) {
    if (point.SpeedMPH < 20 || point.SpeedMPH > 90) continue;
    torques.push_back(point.TorqueFtLbs);
    EXPECT_NEAR(point.TorqueFtLbs, 494.03, 494.03 * 0.15) << point.SpeedMPH << " mph";
  }
  ASSERT_FALSE(torques.empty());
  std::nth_element(torques.begin(), torques.begin() + torques.size() / 2, torques.end());
  EXPECT_NEAR(torques[torques.size() / 2], 494.03, 494.03 * 0.06);
  const double maxPower = pull.GetMaxPower();
  EXPECT_GE(maxPower, 364.7 * 0.94);
  EXPECT_LE(maxPower, 364.7 * 1.15);
  KeepScreenshot(GrabWindow(tab), "dyno_walk_pull");

  // Saved and loaded back: the same maxima (speeds are stored with six
  // decimals).
  const std::string path = Home() + "/pull.dyn";
  {
    PersonAtScreen person({FileStep(path)});
    PressButton(tab, DynoFrame::kSaveId);
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ(tab->GetFileName(), wxString::FromUTF8(path));
  const double maxTorque = pull.GetMaxTorque();
  Field(tab, DynoFrame::kWeightId)->SetValue("1");
  {
    PersonAtScreen person({FileStep(path)});
    PressButton(tab, DynoFrame::kLoadId);
  }
  EXPECT_EQ(Field(tab, DynoFrame::kWeightId)->GetValue(), "3000");
  EXPECT_NEAR(pull.GetMaxPower(), maxPower, 0.005);
  EXPECT_NEAR(pull.GetMaxTorque(), maxTorque, 0.005);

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

  // The picture export.
  const std::string picture = Home() + "/dyno.png";
  {
    PersonAtScreen person({{"Image Export Options", wxID_OK}, FileStep(picture)});
    PressButton(tab, DynoFrame::kExportId);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(picture));
  ExitProgram();
}

}  // namespace
