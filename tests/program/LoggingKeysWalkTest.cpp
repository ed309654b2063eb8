// A person at a 1920x1080 desktop logs with the keyboard and the mouse, from
// an empty home folder with the Simulated Vehicle: F2 monitors, F3 is
// refused while monitoring, F4 stops, and one F3 then records, the Logging
// menu ticking only what runs; the recording's frame slider is then looked
// at on screen while a bookmark click, Alt+End and Alt+Home jump through
// the log.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <chrono>
#include <regex>
#include <vector>

#include "ProgramWalk.h"
#include "app/logging/LogFileController.h"
#include "app/logging/SaveLogFileDialog.h"
#include "app/base/CommandIds.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "ui/logging/LogFileControlPanel.h"

namespace {

using namespace std::chrono_literals;

class LoggingKeysWalkTest : public ProgramWalkTest {
 protected:
  LogFileDocument& Log() { return Frame()->GetLogFileController()->GetDocument(); }
  // A key pressed as a person presses it, into the main window.
  void Press(int key, int modifiers = wxMOD_NONE) {
    Frame()->Raise();
    ASSERT_TRUE(PumpUntil([&] { return Frame()->IsActive(); })) << "no keyboard focus";
    // The main window's accelerators take the key before any window sees
    // it: the program runs a moment for what the key started.
    wxUIActionSimulator().Char(key, modifiers);
    RunProgramFor(300ms);
  }
  // What the Logging menu shows for the entry, after the menus' update.
  bool ShownTicked(int id) {
    Frame()->DoMenuUpdates();
    return Frame()->GetMenuBar()->FindItem(id)->IsChecked();
  }
};

// The columns of the slider's picture where its thumb is drawn: those whose
// pixel just above the trough differs from the background at the picture's
// top. The thumb is taller than the trough, so only it reaches there.
std::vector<int> ThumbColumns(const wxImage& slider) {
  std::vector<int> columns;
  const int y = slider.GetHeight() / 2 - 6;
  for (int x = 0; x < slider.GetWidth(); ++x) {
    const int difference = std::abs(slider.GetRed(x, y) - slider.GetRed(x, 1)) +
                           std::abs(slider.GetGreen(x, y) - slider.GetGreen(x, 1)) +
                           std::abs(slider.GetBlue(x, y) - slider.GetBlue(x, 1));
    if (difference > 60) columns.push_back(x);
  }
  return columns;
}

// The thumbs drawn: runs of thumb columns no further apart than a thumb is
// wide (only its round edge stands out where the trough is light), by their
// centres.
std::vector<int> ThumbCentres(const std::vector<int>& columns) {
  constexpr int kThumbWidth = 24;
  std::vector<int> centres;
  for (size_t start = 0, end = 0; start < columns.size(); start = end) {
    end = start + 1;
    while (end < columns.size() && columns[end] <= columns[end - 1] + kThumbWidth) ++end;
    centres.push_back((columns[start] + columns[end - 1]) / 2);
  }
  return centres;
}

TEST_F(LoggingKeysWalkTest, OneRecordKeyRecordsAfterItWasRefusedWhileMonitoringOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());

  Press(WXK_F2);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsMonitoring(); }));
  EXPECT_TRUE(ShownTicked(ID_MONITOR));
  // Refused while monitoring: nothing changes, nothing is ticked.
  Press(WXK_F3);
  RunProgramFor(500ms);
  EXPECT_TRUE(Obd2Thread::IsMonitoring());
  EXPECT_FALSE(ShownTicked(ID_RECORD));
  Press(WXK_F4);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  EXPECT_FALSE(ShownTicked(ID_MONITOR));
  EXPECT_FALSE(ShownTicked(ID_RECORD));

  // One F3 records, and the menu says so.
  Press(WXK_F3);
  EXPECT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }, 5s));
  EXPECT_TRUE(ShownTicked(ID_RECORD));
  Press(WXK_F4);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  EXPECT_FALSE(ShownTicked(ID_RECORD));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// A recording stopped before its first frame holds nothing to save: the next
// F3 records without asking about it, Save stays off, and the exit does not
// ask about it either; a recording with frames is asked about.
TEST_F(LoggingKeysWalkTest, ARecordingOfNoFrameIsNotOfferedForSavingOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  // Record, and a stop posted right after the start: the worker mostly
  // takes both in one pass, and no frame comes between them. A busy machine
  // may hold this thread between the two posts while the worker records a
  // frame; such a recording is dropped (the person answers No to saving it)
  // and the two are posted again.
  const auto recordNoFrame = [&] {
    PersonAtScreen dropping({{"Do you want to save the current log file?", wxID_NO}});
    do {
      EventCounter events;
      Command(ID_RECORD);
      Obd2Thread::PostCommand(ObdCmdStopLoggingEvent());
      ASSERT_TRUE(RunProgramUntil([&] { return events.Count(EVT_OBD_LOGGING_STATE) >= 2; }));
      ASSERT_FALSE(Obd2Thread::IsLoggingActive());
    } while (Log().GetFrameCount() > 0);
    EXPECT_FALSE(MenuItemEnabled(ID_SAVE_LOG_FILE));
  };
  recordNoFrame();
  {
    PersonAtScreen person({});
    Press(WXK_F3);
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }, 5s));
    ASSERT_TRUE(RunProgramUntil([&] { return Log().GetFrameCount() > 0; }));
    Press(WXK_F4);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
    EXPECT_TRUE(person.Seen().empty());
  }
  EXPECT_TRUE(MenuItemEnabled(ID_SAVE_LOG_FILE));
  {
    PersonAtScreen person({{"Do you want to save the current log file?", wxID_NO}});
    Press(WXK_F3);
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
    EXPECT_EQ(person.Seen().size(), 1u);
    Press(WXK_F4);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  }
  recordNoFrame();
  PersonAtScreen leaving({{"configuration", wxID_NO}});
  ExitProgram();
  EXPECT_EQ(CountContaining(leaving.Seen(), "log file"), 0u);
}

// Ctrl+S on a new recording: the save prompt proposes "Log File" and when
// it was recorded, and "Save To File" offers that name with the log's
// ending, which Enter takes.
TEST_F(LoggingKeysWalkTest, CtrlSOnANewRecordingProposesItsNameOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  Press(WXK_F3);
  ASSERT_TRUE(RunProgramUntil([&] { return Log().GetFrameCount() > 2; }));
  Press(WXK_F4);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  const std::regex named("Log File \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d");
  wxString proposed, offered;
  {
    PersonAtScreen person(
        {{"Save Log File", wxID_NONE,
          [&](wxDialog& prompt) {
            auto* name = dynamic_cast<wxTextCtrl*>(prompt.FindWindow(SaveLogFileDialog::kNameId));
            ASSERT_NE(name, nullptr);
            proposed = name->GetValue();
            TypeKeys(name, {});
            EXPECT_TRUE(KeepScreenshot(GrabWindow(&prompt), "logging_keys_save_prompt_proposed"));
            // "Save To &File" by its key.
            wxUIActionSimulator().Char('f', wxMOD_ALT);
          }},
         {"", wxID_NONE, [&](wxDialog& shown) {
            auto& files = dynamic_cast<wxFileDialog&>(shown);
            EXPECT_TRUE(PumpUntil([&] { return ChooserNameFieldHasFocus(files) && ChooserShowsItsFolder(files); },
                                  10s));
            offered = files.GetFilename();
            EXPECT_TRUE(KeepScreenshot(GrabToolkitDialog(files), "logging_keys_save_file_proposed"));
            wxUIActionSimulator().Char(WXK_RETURN);
          }}});
    Frame()->Raise();
    ASSERT_TRUE(PumpUntil([&] { return Frame()->IsActive(); }));
    wxUIActionSimulator().Char('s', wxMOD_CONTROL);
    EXPECT_TRUE(RunProgramUntil([&] { return !Frame()->GetLogFileController()->IsUntitled(); }, 20s))
        << testing::PrintToString(person.Seen());
    RunProgramFor(500ms);
  }
  EXPECT_TRUE(std::regex_match(proposed.utf8_string(), named)) << proposed;
  EXPECT_EQ(offered, proposed + ".lgf");
  LogFileController& log = *Frame()->GetLogFileController();
  EXPECT_EQ(wxFileName(log.GetFileName()).GetFullName(), offered);
  EXPECT_TRUE(wxFileName::FileExists(log.GetFileName())) << log.GetFileName();
  EXPECT_FALSE(log.IsModified());
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
  EXPECT_EQ(CountContaining(leaving.Seen(), "log file"), 0u);
}

TEST_F(LoggingKeysWalkTest, TheSliderThumbFollowsEveryJumpOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  Press(WXK_F3);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(8s);
  Press(WXK_F4);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  const uint32_t frames = Log().GetFrameCount();
  ASSERT_GT(frames, 40u);
  auto* panel = dynamic_cast<LogFileControlPanel*>(Frame()->GetDataControlPanel());
  ASSERT_NE(panel, nullptr);
  wxSlider* slider = panel->GetSlider();
  const uint32_t bookmark = frames / 4;
  // The mouse sees the bookmark strip painted with the new bookmark.
  Mouse mouse;
  Log().AddBookmark(bookmark, "a quarter in");
  Frame()->RefreshAllChildFrames(false);
  RunProgramFor(300ms);

  // Where the one thumb is drawn, as a share of the slider's width.
  const auto expectThumbAt = [&](uint32_t frame, const char* shot) {
    RunProgramFor(300ms);
    ASSERT_EQ(Log().GetCurrentFrame(), frame) << shot;
    ASSERT_EQ(uint32_t(slider->GetValue()), frame) << shot;
    const wxImage picture = GrabWindow(slider);
    KeepScreenshot(picture, shot);
    const std::vector<int> thumbs = ThumbCentres(ThumbColumns(picture));
    ASSERT_EQ(thumbs.size(), 1u) << shot << ": thumbs at " << ::testing::PrintToString(thumbs);
    const double drawn = double(thumbs[0]) / picture.GetWidth();
    const double expected = double(frame) / (frames - 1);
    EXPECT_NEAR(drawn, expected, 0.1) << shot << ": thumb at " << thumbs[0] << " of " << picture.GetWidth();
  };
  expectThumbAt(frames - 1, "logging_keys_walk_slider_recorded");

  // A click on the bookmark's marker.
  const wxRect marker = panel->GetBookmarkStrip()->GetBookmarkRect(0);
  mouse.MoveTo(panel->GetBookmarkStrip(), marker.GetPosition() + wxPoint(marker.width / 2, marker.height / 2));
  mouse.Down();
  mouse.Up();
  expectThumbAt(bookmark, "logging_keys_walk_slider_bookmark");
  Press(WXK_END, wxMOD_ALT);
  expectThumbAt(frames - 1, "logging_keys_walk_slider_end");
  Press(WXK_HOME, wxMOD_ALT);
  expectThumbAt(0, "logging_keys_walk_slider_start");
  EXPECT_EQ(panel->GetCurrentFrameText()->GetLabel(), "0");
  KeepScreenshot(GrabWindow(Frame()), "logging_keys_walk_slider_window");
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
