// A person times a quarter mile on the drag strip tab, from an empty home
// folder, on the Simulated Vehicle's scripted launch (standing for 30 s
// after the interface opens, then 10 mph more every second): staging time 0,
// Start Run, the ambers half a second apart and green before the launch, the
// "Done" message, the time slip saved and loaded again, and the metric rows.
#include <gtest/gtest.h>

#include <wx/html/htmlwin.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "ProgramWalk.h"
#include "app/config/StartPageHost.h"
#include "app/shell/LoggingCommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "ui/performance/DragStripFrame.h"
#include "ui/performance/DragStripRenderPanel.h"
#include "ui/performance/DragStripRunFile.h"

namespace {

class DragStripWalkTest : public ProgramWalkTest {};

TEST_F(DragStripWalkTest, AQuarterMileOnTheScriptedLaunch) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  // Start-up on a loaded two-core machine has taken over 13 s: the launch
  // waits long enough for the staging to reach green first.
  SetSimulatedVehicle("delay=50; drive=dragrun; launch=30");
  {
    std::vector<PersonStep> steps = NewVehicleSteps({"2020", "Vexdral", "Simulated Vehicle", "Demo", "Ada", ""});
    for (PersonStep& step : ConnectPromptSteps()) steps.push_back(step);
    ASSERT_TRUE(StartConnected(steps));
  }
  Frame()->ShowToolWindow(ToolWindow::DragStrip);
  auto* tab = dynamic_cast<DragStripFrame*>(Frame()->GetToolWindow(ToolWindowKind::DragStrip));
  ASSERT_NE(tab, nullptr);
  RunProgramFor(std::chrono::milliseconds(200));
  EXPECT_EQ(Frame()->GetActiveChild(), tab);
  DragStripRenderPanel* tree = tab->GetTree();

  // Staging time 0: the first counted tick lights the first amber row.
  dynamic_cast<wxSpinCtrl*>(tab->FindWindow(DragStripFrame::kStagingTimeId))->SetValue(0);
  tab->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  ASSERT_TRUE(tab->FindWindow(DragStripFrame::kStartRunId)->IsEnabled());
  PressButton(tab, DragStripFrame::kStartRunId);
  for (int stage = 1; stage <= 4; ++stage) {
    ASSERT_TRUE(RunProgramUntil([&] { return tree->GetStage() >= stage; }, std::chrono::seconds(10))) << stage;
    EXPECT_EQ(tree->GetStage(), stage) << "one stage per tick";
  }
  // The ambers light at the half-second timer's ticks, as the run recorded
  // them. A timer on a busy window thread fires late, never early: the
  // spacing is at least the timer's (its clock counts whole milliseconds).
  const DragStripRun& run = tab->GetRun();
  const uint32_t ambers[] = {run.GetFirstAmberTime(), run.GetSecondAmberTime(), run.GetThirdAmberTime()};
  for (int amber = 1; amber < 3; ++amber)
    EXPECT_GE(int32_t(ambers[amber] - ambers[amber - 1]), 499) << "amber " << amber + 1;
  EXPECT_FALSE(tree->GetRedLight()) << "green came before the launch";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_drag_strip_green"));

  // The run ends by itself at the quarter mile.
  std::string done;
  {
    PersonAtScreen person({{"Drag strip run finished!", wxID_OK}});
    ASSERT_TRUE(RunProgramUntil([&] { return !person.Seen().empty(); }, std::chrono::seconds(120)));
    done = person.Seen()[0];
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
    RunProgramFor(std::chrono::milliseconds(300));
    EXPECT_EQ(person.Seen().size(), 1u) << "Done is shown once";
  }
  double time = 0, speed = 0;
  ASSERT_EQ(std::sscanf(done.c_str(), "Done\nDrag strip run finished!\n\nYour time was %lf sec @ %lf mph!", &time,
                        &speed),
            2)
      << done;
  EXPECT_GE(time, 13.42 - 0.05);
  EXPECT_LE(time, 13.42 + 0.10);
  EXPECT_GE(speed, 134.2 - 0.5);
  EXPECT_LE(speed, 134.2 + 1.0);
  const TimeSlipData slip = tab->GetRun().GetTimeSlip();
  EXPECT_GE(slip.reaction_time, 0.5) << "a start after green";
  const struct {
    const char* mark;
    double value, expected, below, above;
  } marks[] = {
      {"60 ft", slip.sixty_foot_time, 2.86, 0.05, 0.10},
      {"1/8 mile", slip.eighth_mile_time, 9.49, 0.05, 0.10},
      {"1/8 mile speed", slip.eighth_mile_speed, 94.9, 0.5, 1.0},
      // The message shows three decimals.
      {"1/4 mile", slip.quarter_mile_time, time, 0.0005, 0.0005},
      {"1/4 mile speed", slip.quarter_mile_speed, speed, 0.0005, 0.0005},
  };
  for (const auto& m : marks) {
    EXPECT_GE(m.value, m.expected - m.below) << m.mark;
    EXPECT_LE(m.value, m.expected + m.above) << m.mark;
  }
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_drag_strip_done"));

  // Saved and loaded again: the same slip.
  const std::string path = Home() + "/quarter.drg";
  tab->SetPathQuestion([&](wxFileDialog&) { return wxString::FromUTF8(path); });
  const wxString shown = tab->GetTimeSlipView()->ToText();
  PressButton(tab, DragStripFrame::kSaveRunId);
  TimeSlipData saved;
  ASSERT_EQ(LoadDragStripRunFile(path.c_str(), saved), DragStripRunFileResult::Ok);
  EXPECT_NEAR(saved.quarter_mile_time, slip.quarter_mile_time, 5e-7) << "the file keeps six decimals";
  EXPECT_EQ(saved.time_slip_time, slip.time_slip_time);
  PressButton(tab, DragStripFrame::kLoadRunId);
  EXPECT_EQ(tab->GetTimeSlipView()->ToText(), shown);

  // Metric: the other block of rows.
  auto* units = dynamic_cast<wxRadioBox*>(tab->FindWindow(DragStripFrame::kUnitSystemId));
  units->SetSelection(1);
  wxCommandEvent chosen(wxEVT_RADIOBOX, DragStripFrame::kUnitSystemId);
  chosen.SetInt(1);
  chosen.SetEventObject(units);
  units->GetEventHandler()->ProcessEvent(chosen);
  const wxString metric = tab->GetTimeSlipView()->ToText();
  EXPECT_NE(metric.Find("400m ET"), wxNOT_FOUND);
  EXPECT_NE(metric.Find(wxString::Format("%.3f kmh", slip.four_hundred_meter_speed)), wxNOT_FOUND);
  EXPECT_EQ(metric.Find("1/4 Mile ET"), wxNOT_FOUND);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_drag_strip_metric"));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
