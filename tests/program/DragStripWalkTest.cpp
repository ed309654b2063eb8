// A person times a quarter mile on the drag strip tab, from an empty home
// folder: connected at start-up, disconnected, then connected again on the
// Simulated Vehicle's drag run (standing until the person goes at green, then
// flat out to 140 mph): staging time 0, Start Run, the ambers half a second
// apart and green before the launch, the "Done" message, the
// time slip's marks, the metric rows, the slip saved and loaded again, and
// the slip exported as a picture.
#include <gtest/gtest.h>

#include <wx/html/htmlwin.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ImageExportSteps.h"
#include "ProgramWalk.h"
#include "app/config/StartPageHost.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "ui/performance/DragStripFrame.h"
#include "ui/performance/DragStripRenderPanel.h"
#include "ui/performance/DragStripRunFile.h"

namespace {

// The number the time slip shows after a row's label and its dots; NaN
// when the row is not shown.
double ShownNumber(const wxString& slip, const wxString& label) {
  const int at = slip.Find(label);
  if (at == wxNOT_FOUND) return std::nan("");
  const std::string rest = slip.Mid(at + label.length()).utf8_string();
  const size_t number = rest.find_first_not_of(". \t");
  return number == std::string::npos ? std::nan("") : std::strtod(rest.c_str() + number, nullptr);
}

// A measured value and the bounds it is expected within.
struct Mark {
  const char* name;
  double value, expected, below, above;
};

void ExpectWithin(const Mark& m) {
  EXPECT_GE(m.value, m.expected - m.below) << m.name;
  EXPECT_LE(m.value, m.expected + m.above) << m.name;
}

// The step in seconds between the last speed sample before stamp and the
// first at or after it (0 when there is none).
double SampleStepAt(const std::vector<PidValueWatch::Seen>& samples, uint32_t stamp) {
  for (size_t i = 1; i < samples.size(); ++i)
    if (samples[i].value.timeStamp >= stamp && samples[i - 1].value.timeStamp < stamp)
      return (samples[i].value.timeStamp - samples[i - 1].value.timeStamp) / 1000.0;
  return 0;
}

// How late a time mark may come. The run counts from its last standing
// sample and takes each mark at the first sample at or past it, so a mark
// may be late by the step from that standing sample to the first moving one
// plus the step that passed the mark. The bound of 0.1 s holds while samples
// come a few hundredths of a second apart; on a loaded machine the worker
// takes them further apart, and the allowance is the steps the run had.
double LateBound(const std::vector<PidValueWatch::Seen>& samples, uint32_t runStart, double markSeconds) {
  const double steps = SampleStepAt(samples, runStart + 1) + SampleStepAt(samples, runStart + uint32_t(markSeconds * 1000));
  return std::max(0.10, steps);
}

class DragStripWalkTest : public ProgramWalkTest {
 protected:
  void Disconnect() {
    Command(ID_DISCONNECT);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsConnected(); }));
  }
  // Presses a button once the tab's update offers it.
  bool PressWhenEnabled(DragStripFrame* tab, wxWindowID id, std::chrono::milliseconds limit) {
    wxWindow* button = tab->FindWindow(id);
    const bool enabled = RunProgramUntil(
        [&] {
          tab->UpdateWindowUI(wxUPDATE_UI_RECURSE);
          return button->IsEnabled();
        },
        limit);
    if (enabled) PressButton(tab, id);
    return enabled;
  }
};

TEST_F(DragStripWalkTest, AQuarterMileAfterADisconnect) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("delay=50");
  {
    std::vector<PersonStep> steps = NewVehicleSteps({"2020", "Vexdral", "Simulated Vehicle", "Demo", "Ada", ""});
    for (PersonStep& step : ConnectPromptSteps()) steps.push_back(step);
    ASSERT_TRUE(StartConnected(steps));
  }
  Frame()->ShowToolWindow(ToolWindowKind::DragStrip);
  auto* tab = dynamic_cast<DragStripFrame*>(Frame()->GetToolWindow(ToolWindowKind::DragStrip));
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(RunProgramUntil([tab] { return tab->IsShownOnScreen(); }));
  EXPECT_EQ(Frame()->GetActiveChild(), tab);
  DragStripRenderPanel* tree = tab->GetTree();
  // Staging time 0: the first counted tick lights the first amber row.
  dynamic_cast<wxSpinCtrl*>(tab->FindWindow(DragStripFrame::kStagingTimeId))->SetValue(0);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_drag_strip_connected"));

  // Disconnected: no run can start.
  ASSERT_NO_FATAL_FAILURE(Disconnect());
  tab->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(tab->FindWindow(DragStripFrame::kStartRunId)->IsEnabled());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_drag_strip_disconnected"));

  // Connected again on the drag run, whose car stands until the person goes
  // at green (the start file), however long a busy machine takes to connect
  // and to light the tree; Start Run is pressed as soon as the tab offers it.
  const std::string go = Home() + "/go";
  SetSimulatedVehicle("delay=50; drive=dragrun; launch=0; start=3600; startfile=" + go);
  PidValueWatch speeds("SAE.VSS");
  {
    PersonAtScreen person({{"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
                           {"Connected", wxID_OK}});
    Command(ID_CONNECT);
    ASSERT_TRUE(RunUntilConnectedAndReady());
    ASSERT_TRUE(PressWhenEnabled(tab, DragStripFrame::kStartRunId, std::chrono::seconds(10)));
  }
  int speedsAtGreen = -1;
  for (int stage = 1; stage <= 4; ++stage) {
    ASSERT_TRUE(RunProgramUntil([&] { return tree->GetStage() >= stage; }, std::chrono::seconds(10))) << stage;
    EXPECT_EQ(tree->GetStage(), stage) << "one stage per tick";
    if (stage == 4) speedsAtGreen = int(speeds.Values().size());
  }
  std::ofstream(go).close();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_drag_strip_green"));
  // The ambers light at the half-second timer's ticks, as the run recorded
  // them. A timer on a busy window thread fires late, never early: the
  // spacing is at least the timer's (its clock counts whole milliseconds).
  const DragStripRun& run = tab->GetRun();
  const uint32_t ambers[] = {run.GetFirstAmberTime(), run.GetSecondAmberTime(), run.GetThirdAmberTime()};
  for (int amber = 1; amber < 3; ++amber)
    EXPECT_GE(int32_t(ambers[amber] - ambers[amber - 1]), 499) << "amber " << amber + 1;
  EXPECT_FALSE(tree->GetRedLight()) << "green came before the launch";
  for (int i = 0; i < speedsAtGreen; ++i)
    EXPECT_EQ(speeds.Values()[i].value.metricValue, 0) << "the car moved before green, reading " << i;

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
  const uint32_t runStart = tab->GetRun().GetRunStartTime();
  const auto late = [&](double markSeconds) { return LateBound(speeds.Values(), runStart, markSeconds); };
  ExpectWithin({"Done's time", time, 13.42, 0.05, late(time)});
  ExpectWithin({"Done's speed", speed, 134.2, 0.5, 1.0});
  const TimeSlipData slip = tab->GetRun().GetTimeSlip();
  EXPECT_GE(slip.reaction_time, 0.5) << "a start after green";
  const wxString shown = tab->GetTimeSlipView()->ToText();
  const Mark english[] = {
      {"60 ft", slip.sixty_foot_time, 2.86, 0.05, late(slip.sixty_foot_time)},
      {"60 ft shown", ShownNumber(shown, "60' Time"), 2.86, 0.05, late(slip.sixty_foot_time)},
      {"1/8 mile", slip.eighth_mile_time, 9.49, 0.05, late(slip.eighth_mile_time)},
      {"1/8 mile shown", ShownNumber(shown, "1/8 Mile ET"), 9.49, 0.05, late(slip.eighth_mile_time)},
      {"1/8 mile speed", slip.eighth_mile_speed, 94.9, 0.5, 1.0},
      {"1/8 mile speed shown", ShownNumber(shown, "1/8 Mile Speed"), 94.9, 0.5, 1.0},
      // The message and the slip show three decimals.
      {"1/4 mile", slip.quarter_mile_time, time, 0.0005, 0.0005},
      {"1/4 mile shown", ShownNumber(shown, "1/4 Mile ET"), time, 0, 0},
      {"1/4 mile speed", slip.quarter_mile_speed, speed, 0.0005, 0.0005},
      {"1/4 mile speed shown", ShownNumber(shown, "1/4 Mile Speed"), speed, 0, 0},
  };
  for (const Mark& m : english) ExpectWithin(m);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_drag_strip_done"));

  // Metric: the other block of rows, read as the slip shows them.
  auto* units = dynamic_cast<wxRadioBox*>(tab->FindWindow(DragStripFrame::kUnitSystemId));
  units->SetSelection(1);
  wxCommandEvent chosen(wxEVT_RADIOBOX, DragStripFrame::kUnitSystemId);
  chosen.SetInt(1);
  chosen.SetEventObject(units);
  units->GetEventHandler()->ProcessEvent(chosen);
  const wxString metric = tab->GetTimeSlipView()->ToText();
  EXPECT_EQ(metric.Find("1/4 Mile ET"), wxNOT_FOUND);
  const Mark metricMarks[] = {
      {"400 m", ShownNumber(metric, "400m ET"), 13.38, 0.05, late(slip.four_hundred_meter_time)},
      {"400 m speed", ShownNumber(metric, "400m Speed"), 215.3, 1, 2},
  };
  for (const Mark& m : metricMarks) ExpectWithin(m);
  EXPECT_NE(metric.Find(wxString::Format("%.3f kmh", slip.four_hundred_meter_speed)), wxNOT_FOUND);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_drag_strip_metric"));

  // Saved and loaded again: the same slip.
  const std::string path = Home() + "/quarter.drg";
  {
    PersonAtScreen person({FileDialogStep("Save Drag Strip Run", path)});
    PressButton(tab, DragStripFrame::kSaveRunId);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  TimeSlipData saved;
  ASSERT_EQ(LoadDragStripRunFile(path.c_str(), saved), DragStripRunFileResult::Ok);
  EXPECT_NEAR(saved.quarter_mile_time, slip.quarter_mile_time, 5e-7) << "the file keeps six decimals";
  EXPECT_NEAR(saved.four_hundred_meter_speed, slip.four_hundred_meter_speed, 5e-7);
  EXPECT_EQ(saved.time_slip_time, slip.time_slip_time);
  {
    PersonAtScreen person({FileDialogStep("Open Drag Strip Run", path)});
    PressButton(tab, DragStripFrame::kLoadRunId);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  EXPECT_EQ(tab->GetTimeSlipView()->ToText(), metric);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_drag_strip_loaded"));

  // The slip exported as a picture of the tab's size.
  const std::string picture = Home() + "/quarter.png";
  const wxSize tabSize = tab->GetClientSize();
  {
    PersonAtScreen person(ImageExportSteps("Export Time Slip", picture, tabSize));
    PressButton(tab, DragStripFrame::kExportId);
    EXPECT_EQ(person.Seen().size(), 2u);
  }
  KeepScreenshot(ExpectPngOfSize(picture, tabSize), "walk_drag_strip_export");

  SaveConfigurationAs(Home() + "/quarter.cfg");
  ExitAndCheckClean();
}

}  // namespace
