// A person watches live and recorded values in the data view, from an empty
// home folder with the Simulated Vehicle: the data view's prompt starts
// monitoring, ten seconds are recorded, and the recording is looked at
// through the frame slider, a bookmark and playback, paused and stepped a
// frame on. Min, Avg and Max are those of the log up to the frame
// shown, whatever the jumps; the panel and the status bar number frames
// alike, and the status bar keeps the vehicle's description beside what
// runs.
#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataViewCells.h"
#include "ProgramWalk.h"
#include "app/config/AppSettings.h"
#include "app/logging/LogFileController.h"
#include "app/base/CommandIds.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/status/VexdralStatusBar.h"
#include "app/worker/Obd2Thread.h"
#include "engine/logfile/LogPidStatistics.h"
#include "tests/app/PixelShare.h"
#include "tests/support/Keyboard.h"
#include "tests/app/WindowShot.h"
#include "tests/support/MainWindowPieces.h"
#include "ui/logging/DataViewFrame.h"
#include "ui/logging/DataViewPromptDialog.h"
#include "ui/logging/LogFileControlPanel.h"

namespace {

constexpr int kDataViewRow = 21525;

class DataViewWalkTest : public ProgramWalkTest {
 protected:
  LogFileDocument& Log() { return Frame()->GetLogFileController()->GetDocument(); }
  wxString StatusField(int field) { return MainStatusBar(Frame())->GetStatusText(field); }

  // The log's Min, Avg and Max of every PID the grid lists, against the
  // log's frames 0 to the current one counted one by one as playing them
  // from the start counts them (a pause frame adds nothing).
  void ExpectStatisticsOfTheFramesUpToTheCurrentOne(wxGrid* grid) {
    LogPidStatisticsTable counted;
    const uint32_t current = Log().GetCurrentFrame();
    for (uint32_t frame = 0; frame <= current; ++frame) {
      if (Log().IsPauseFrame(frame)) continue;
      PidValue value;
      for (uint32_t n = 0; Log().GetFrameValueAt(frame, n, value); ++n) counted.Update(value);
    }
    const std::vector<std::string> ids = GridColumn(grid, kPidColumn);
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
      const LogPidStatistics* expected = counted.Find(id.c_str());
      const wxString uniqueId = wxString::FromUTF8(id);
      PidValue minimum, average, maximum;
      ASSERT_EQ(Log().GetMinimumValue(uniqueId, minimum), expected != nullptr) << id << " at " << current;
      if (!expected) continue;
      ASSERT_TRUE(Log().GetAverageValue(uniqueId, average) && Log().GetMaximumValue(uniqueId, maximum));
      EXPECT_EQ(minimum.metricValue, expected->minimum.metricValue) << id << " at " << current;
      EXPECT_EQ(average.metricValue, expected->average.metricValue) << id << " at " << current;
      EXPECT_EQ(maximum.metricValue, expected->maximum.metricValue) << id << " at " << current;
    }
    EXPECT_EQ(GridCells(grid), ExpectedDataViewCells(Log()));
  }
};

TEST_F(DataViewWalkTest, PromptMonitorRecordAndLookBack) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  {
    std::vector<PersonStep> steps = NewVehicleSteps({"2020", "Vexdral", "Simulated Vehicle", "Demo", "Ada", ""});
    for (PersonStep& step : ConnectPromptSteps()) steps.push_back(step);
    ASSERT_TRUE(StartConnected(steps));
  }
  auto* view = dynamic_cast<DataViewFrame*>(Frame()->GetToolWindow(ToolWindowKind::DataView));
  auto* panel = dynamic_cast<LogFileControlPanel*>(Frame()->GetDataControlPanel());
  ASSERT_TRUE(view && panel);
  EXPECT_FALSE(view->HasValueRows());

  // The data view to the front from the diagnostics page: the prompt asks,
  // Monitor Data starts monitoring.
  {
    PersonAtScreen person({{"Data View", wxID_NONE, [](wxDialog& dialog) {
                              EXPECT_NE(dynamic_cast<DataViewPromptDialog*>(&dialog), nullptr);
                              EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "walk_data_view_prompt"));
                              PressButton(&dialog, ID_MONITOR_DATA);
                            }}});
    Frame()->ShowDiagnosticsPage();
    auto* page = dynamic_cast<StartPageFrame*>(Frame()->GetToolWindow(ToolWindowKind::DiagnosticsStart));
    ASSERT_TRUE(page && page->GetPanel());
    PressButton(page->GetPanel(), kDataViewRow);
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsMonitoring(); }));
    EXPECT_EQ(CountContaining(person.Seen(), "Data View"), 1u);
  }
  EXPECT_EQ(Frame()->GetActiveChild(), view);

  // Five rows, sorted, whose values move; the panel is green.
  wxGrid* grid = view->GetGrid();
  ASSERT_TRUE(RunProgramUntil([&] { return grid->GetNumberRows() == 5; }));
  std::vector<std::string> ids = GridColumn(grid, kPidColumn);
  std::vector<std::string> sorted = ids;
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return wxString::FromUTF8(a).CmpNoCase(wxString::FromUTF8(b)) < 0;
  });
  EXPECT_EQ(ids, sorted);
  const std::vector<std::string> before = GridColumn(grid, kValueColumn);
  EXPECT_TRUE(RunProgramUntil([&] { return GridColumn(grid, kValueColumn) != before; }, std::chrono::seconds(10)));
  EXPECT_GT(PixelShare(panel, wxColour(0, 255, 0)), 0.3);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), "walk_data_view_monitoring"));
  // What runs has a field of its own beside the vehicle's description.
  const wxString vehicle = StatusField(VexdralStatusBar::kVehicleField);
  RunProgramFor(std::chrono::milliseconds(100));
  EXPECT_EQ(StatusField(VexdralStatusBar::kActivityField), "Monitoring");
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));

  // Ten seconds recorded under a red panel, into a new log: what monitoring
  // left is not kept.
  PersonAtScreen newLog({{"Do you want to save the current log file?", wxID_NO}});
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  EXPECT_TRUE(RunProgramUntil([&] { return PixelShare(panel, wxColour(255, 0, 0)) > 0.3; }, kAsLongAsItTakes));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), "walk_data_view_recording"));
  RunProgramFor(std::chrono::milliseconds(9500));
  ASSERT_TRUE(RecordUntilTheLogHoldsMoreThan(10));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  RunProgramFor(std::chrono::milliseconds(300));
  const uint32_t frames = Log().GetFrameCount();
  ASSERT_GT(frames, 10u);

  // The slider dragged to the middle: the grid shows that frame.
  const uint32_t middle = frames / 2;
  EXPECT_TRUE(panel->GetSlider()->IsEnabled());
  DragSlider(panel, static_cast<int>(middle));
  ASSERT_EQ(Log().GetCurrentFrame(), middle);
  EXPECT_EQ(panel->GetCurrentFrameText()->GetLabel(), wxString::Format("%u", middle));
  const std::vector<std::vector<std::string>> middleCells = ExpectedDataViewCells(Log());
  EXPECT_EQ(middleCells.size(), 5u);
  EXPECT_EQ(GridCells(grid), middleCells);
  ExpectStatisticsOfTheFramesUpToTheCurrentOne(grid);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), "walk_data_view_middle"));

  // A bookmark there (F6), back to the start, and a click on its marker.
  {
    PersonAtScreen person({{"Add Bookmark", wxID_OK}});
    Command(ID_ADD_BOOKMARK);
  }
  ASSERT_TRUE(Log().IsBookmarkFrame(middle));
  Command(ID_MOVE_TO_START);
  ASSERT_EQ(Log().GetCurrentFrame(), 0u);
  RunProgramFor(std::chrono::milliseconds(200));
  LogFileBookmarkWindow* strip = panel->GetBookmarkStrip();
  const wxRect marker = strip->GetBookmarkRect(0);
  ASSERT_FALSE(marker.IsEmpty());
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetPosition(wxPoint(marker.x + marker.width / 2, marker.y + marker.height / 2));
  click.SetEventObject(strip);
  strip->GetEventHandler()->ProcessEvent(click);
  RunProgramFor(std::chrono::milliseconds(200));
  EXPECT_EQ(Log().GetCurrentFrame(), middle);
  // The slider follows the jump.
  EXPECT_EQ(panel->GetSlider()->GetValue(), static_cast<int>(middle));
  EXPECT_EQ(panel->GetCurrentFrameText()->GetLabel(), wxString::Format("%u", middle));
  ExpectStatisticsOfTheFramesUpToTheCurrentOne(grid);
  EXPECT_EQ(GridColumn(grid, kValueColumn), [&] {
    std::vector<std::string> values;
    for (const auto& row : middleCells) values.push_back(row[kValueColumn]);
    return values;
  }());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(panel), "walk_data_control_panel_bookmark"));

  // Playback from there: the slider follows, disabled while it runs.
  Command(ID_PLAY);
  ASSERT_TRUE(Frame()->GetPlaybackController().IsRunning());
  ASSERT_TRUE(RunProgramUntil([&] { return Log().GetCurrentFrame() > middle + 3; }));
  RunProgramFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(panel->GetSlider()->IsEnabled());
  EXPECT_GT(panel->GetSlider()->GetValue(), static_cast<int>(middle));

  // Paused, Move to Next Frame (its menu item, whose accelerator is
  // Alt+Right) steps one frame; the panel and the status bar number the
  // frame alike, from 0, and the vehicle's description stays.
  Command(ID_PAUSE);
  RunProgramFor(std::chrono::milliseconds(200));
  const uint32_t held = Log().GetCurrentFrame();
  ASSERT_LT(held + 1, frames);
  EXPECT_TRUE(MenuItemEnabled(ID_MOVE_TO_NEXT_FRAME));
  panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(panel->GetToolBar()->GetToolEnabled(ID_MOVE_TO_NEXT_FRAME));
  EXPECT_TRUE(panel->GetSlider()->IsEnabled());
  EXPECT_TRUE(Frame()->GetMenuBar()->FindItem(ID_MOVE_TO_NEXT_FRAME)->GetItemLabel().EndsWith("\tAlt+Right"));
  Command(ID_MOVE_TO_NEXT_FRAME);
  ASSERT_EQ(Log().GetCurrentFrame(), held + 1);
  RunProgramFor(std::chrono::milliseconds(200));
  EXPECT_EQ(panel->GetSlider()->GetValue(), static_cast<int>(held + 1));
  EXPECT_EQ(panel->GetCurrentFrameText()->GetLabel(), wxString::Format("%u", held + 1));
  EXPECT_EQ(StatusField(VexdralStatusBar::kActivityField),
            wxString::Format("Playing back: frame %u of %u (paused)", held + 1, frames - 1));
  EXPECT_EQ(StatusField(VexdralStatusBar::kVehicleField), vehicle);
  ExpectStatisticsOfTheFramesUpToTheCurrentOne(grid);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), "walk_data_view_paused_step"));
  Command(ID_STOP);
  RunProgramFor(std::chrono::milliseconds(200));
  EXPECT_EQ(panel->GetSlider()->GetValue(), static_cast<int>(Log().GetCurrentFrame()));
  EXPECT_EQ(StatusField(VexdralStatusBar::kActivityField), "");
  EXPECT_EQ(StatusField(VexdralStatusBar::kVehicleField), vehicle);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), "walk_data_view_played"));

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
