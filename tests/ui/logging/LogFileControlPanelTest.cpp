// The data control panel and its bookmark strip under the display, in a
// frame of their own, with a recording port in place of the main window and
// the worker.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/logging/AddBookmarkDialog.h"
#include "app/base/CommandIds.h"
#include "tests/app/PixelShare.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Mouse.h"
#include "tests/ui/logging/RecordingLoggingPort.h"
#include "tests/ui/vehicle/VehicleDialogTest.h"
#include "ui/logging/LogFileControlPanel.h"

namespace {

// The tests and the recording port share state_: a test sets the logging mode or playback there
// and reads back the refreshes and marks that the panel caused.
class LogFileControlPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves SetUp at once, with frame_ still null. TearDown runs all the same, hence its
    // check.
    if (!StartVehicleDialogTests()) GTEST_SKIP() << "no display";
    const wxSize size(1000, 130);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Data control panel test", OutOfTheWay(size), size);
    // The panel owns the port, so the test looks in through state_ instead of keeping a pointer.
    // The panel itself belongs to frame_ and goes with it.
    panel_ = new LogFileControlPanel(state_.shell, std::make_unique<RecordingLoggingPort>(state_), frame_,
                                     ID_DATA_CONTROL_PANEL, wxDefaultPosition, wxSize(100, 80),
                                     wxBORDER_SUNKEN | wxTAB_TRAVERSAL | wxCLIP_CHILDREN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel_, 1, wxEXPAND);
    frame_->SetSizer(sizer);
    state_.shell.mainWindow = frame_;
    frame_->Show();
    frame_->Layout();
    PumpGui();
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    // Destroy only marks a top-level window for deletion. Pumping the events lets that happen now,
    // while the state_ that the panel's port uses is still alive.
    PumpGui();
  }

  LogFileDocument& Log() { return state_.controller.GetDocument(); }
  // Adds frames 250 ms apart to the log.
  void MakeLog(uint32_t frames) {
    Log().SetStartTime(1000000);
    // Numbering goes on from the frames already there, so a second call extends the log. The end
    // is worked out once, as the frame count grows inside the loop. Frame i lies 250 * i ms after
    // the start, frame 5 at 1250 ms.
    for (uint32_t i = Log().GetFrameCount(), end = i + frames; i < end; ++i) {
      Log().BeginFrame(1000000 + 250 * i);
      ASSERT_TRUE(Log().EndFrame());
    }
  }
  void UpdateUi() {
    // Sends the update events at once instead of waiting for idle time. A change in state_ sends
    // no event of its own, so tests call this before they look at colours or enabled controls.
    panel_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    PumpGui();
  }
  double Share(const wxColour& colour) { return PixelShare(panel_, colour); }
  // Hands the event straight to the strip, in the strip's own coordinates. The real pointer plays
  // no part.
  void Mouse(wxEventType type, const wxPoint& at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(panel_->GetBookmarkStrip());
    panel_->GetBookmarkStrip()->GetEventHandler()->ProcessEvent(event);
  }
  void MoveSlider(int value) {
    panel_->GetSlider()->SetValue(value);
    // SetValue sends no event, so the one that a drag would cause is made by hand. It reaches the
    // handlers even when the slider is disabled.
    wxCommandEvent moved(wxEVT_SLIDER, ID_FRAME_SLIDER);
    moved.SetEventObject(panel_->GetSlider());
    moved.SetInt(value);
    panel_->GetSlider()->GetEventHandler()->ProcessEvent(moved);
  }

  RecordingLoggingPort::State state_;
  wxFrame* frame_ = nullptr;
  LogFileControlPanel* panel_ = nullptr;
};

TEST_F(LogFileControlPanelTest, ToolsInOrderWithTheirHelpTexts) {
  wxToolBar* bar = panel_->GetToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetId(), LogFileControlPanel::kToolBarId);
  EXPECT_EQ(bar->GetName(), "toolbar");
  // The order of this table is the order on the bar, separators included. The export tool has an
  // empty label and is known by its help text.
  const struct {
    int id;
    const char* label;
    wxItemKind kind;
    const char* shortHelp;
    const char* longHelp;
  } tools[] = {
      {ID_MOVE_TO_START, "Move to Start", wxITEM_NORMAL, "Move to Start (Alt+Home)",
       "Move to the start of the log file"},
      {ID_MOVE_BACKWARD_MULTIPLE_FRAMES, "Move Backward Multiple Frames", wxITEM_NORMAL,
       "Move Backward Multiple Frames (Alt+PgUp)", "Move backward multiple frames in the log file"},
      {ID_MOVE_TO_PREVIOUS_FRAME, "Move to Previous Frame", wxITEM_NORMAL, "Move to Previous Frame (Alt+Left)",
       "Move to the previous frame in the log file"},
      {ID_MONITOR, "Monitor", wxITEM_CHECK, "Monitor (F2)", "Starts monitoring real-time data"},
      {ID_RECORD, "Record", wxITEM_CHECK, "Record (F3)", "Starts recording log data to the end of the log file"},
      {ID_PAUSE, "Pause", wxITEM_CHECK, "Pause (Ctrl+Space)",
       "Pauses or resumes recording, monitoring, or playback of real-time data"},
      {ID_PLAY, "Play", wxITEM_CHECK, "Play", "Plays back the log data starting from the current frame"},
      {ID_STOP, "Stop", wxITEM_CHECK, "Stop (F4)", "Stops recording or playback of log data"},
      {ID_MOVE_TO_NEXT_FRAME, "Move to Next Frame", wxITEM_NORMAL, "Move to Next Frame (Alt+Right)",
       "Move to the next frame in the log file"},
      {ID_MOVE_FORWARD_MULTIPLE_FRAMES, "Move Forward Multiple Frames", wxITEM_NORMAL,
       "Move Forward Multiple Frames (Alt+PgDn)", "Moves forward multiple frames in the log file"},
      {ID_MOVE_TO_END, "Move to End", wxITEM_NORMAL, "Move to End (Alt+End)", "Move to the end of the log file"},
      {wxID_SEPARATOR, "", wxITEM_SEPARATOR, "", ""},
      {ID_NEW_LOG_FILE, "New Log File", wxITEM_NORMAL, "New Log File", "Creates a new empty log file"},
      {ID_OPEN_LOG_FILE, "Open Log File", wxITEM_NORMAL, "Open Log File", "Opens an existing log file for playback"},
      {ID_SAVE_LOG_FILE, "Save Log File", wxITEM_NORMAL, "Save Log File", "Saves the current log file"},
      {wxID_SEPARATOR, "", wxITEM_SEPARATOR, "", ""},
      {ID_ADD_BOOKMARK, "Add Bookmark", wxITEM_NORMAL, "Add Bookmark (F6)", "Adds a bookmark to the log file"},
      {ID_LOG_EXPORT, "", wxITEM_NORMAL, "Export", "Exports data from the log file"},
      {ID_LOG_PROPERTIES, "Properties", wxITEM_NORMAL, "Log File Properties",
       "Shows the current log file's properties"},
  };
  // Asserted and not just expected, since the loop below asks for a tool at each position of the
  // table.
  ASSERT_EQ(bar->GetToolsCount(), std::size(tools));
  int withBitmaps = 0;
  for (size_t i = 0; i < std::size(tools); ++i) {
    const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
    SCOPED_TRACE(i);
    if (tools[i].kind == wxITEM_SEPARATOR) {
      EXPECT_TRUE(tool->IsSeparator());
      continue;
    }
    EXPECT_EQ(tool->GetId(), tools[i].id);
    EXPECT_EQ(tool->GetLabel(), tools[i].label);
    EXPECT_EQ(tool->GetKind(), tools[i].kind);
    EXPECT_EQ(tool->GetShortHelp(), tools[i].shortHelp);
    EXPECT_EQ(tool->GetLongHelp(), tools[i].longHelp);
    if (tool->GetNormalBitmap().IsOk()) ++withBitmaps;
  }
  // The 19 entries less the two separators: each real tool has a picture.
  EXPECT_EQ(withBitmaps, 17);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(panel_), "data_control_panel"));
}

TEST_F(LogFileControlPanelTest, GreenWhileMonitoringRedWhileRecording) {
  // Share is the part of the panel's pixels with exactly this colour. Buttons, texts and the
  // slider cover much of the background, so 0.3 is already a clear sign of it, and under 0.05
  // counts as absent.
  const wxColour green(0, 255, 0), red(255, 0, 0);
  UpdateUi();
  EXPECT_LT(Share(green), 0.05);
  EXPECT_LT(Share(red), 0.05);
  state_.shell.loggingMode = 2;
  UpdateUi();
  EXPECT_GT(Share(green), 0.3);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(panel_), "data_control_panel_monitoring"));
  state_.shell.loggingMode = 1;
  UpdateUi();
  EXPECT_GT(Share(red), 0.3);
  // Going straight from monitoring to recording must leave none of the green behind.
  EXPECT_LT(Share(green), 0.05);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(panel_), "data_control_panel_recording"));
  // Another logging session (a data import) shows the panel's own colour.
  state_.shell.loggingMode = 6;
  UpdateUi();
  EXPECT_LT(Share(red), 0.05);
  EXPECT_LT(Share(green), 0.05);
}

TEST_F(LogFileControlPanelTest, FrameControlsShowTheLog) {
  panel_->UpdateFrameControls();
  // An empty log has no last frame, yet shows "0". Taking one from an unsigned count of zero would
  // give a huge number instead.
  EXPECT_EQ(panel_->GetLastFrameText()->GetLabel(), "0");
  EXPECT_EQ(panel_->GetCurrentFrameText()->GetLabel(), "0");
  // GTK's slider keeps a range of at least one step; 0 to 0 shows as 0 to 1.
  EXPECT_EQ(panel_->GetSlider()->GetMin(), 0);
  EXPECT_LE(panel_->GetSlider()->GetMax(), 1);
  EXPECT_EQ(panel_->GetSlider()->GetValue(), 0);
  EXPECT_EQ(panel_->GetTimeText()->GetLabel(), Log().FormatFrameElapsedTime(0));

  MakeLog(30);
  Log().SetCurrentFrame(5);
  panel_->UpdateFrameControls();
  // Frames are numbered from 0, so the last of 30 is 29, which is also the end of the slider's
  // range.
  EXPECT_EQ(panel_->GetLastFrameText()->GetLabel(), "29");
  EXPECT_EQ(panel_->GetCurrentFrameText()->GetLabel(), "5");
  EXPECT_EQ(panel_->GetTimeText()->GetLabel(), "00:00:01.250");
  EXPECT_EQ(panel_->GetSlider()->GetMin(), 0);
  EXPECT_EQ(panel_->GetSlider()->GetMax(), 29);
  EXPECT_EQ(panel_->GetSlider()->GetValue(), 5);
  // The page grows with the log, one step for every 15 frames: 30 / 15 = 2.
  EXPECT_EQ(panel_->GetSlider()->GetPageSize(), 2);
}

TEST_F(LogFileControlPanelTest, SliderMovesTheFrameOnlyWhileNothingRuns) {
  MakeLog(30);
  panel_->UpdateFrameControls();
  MoveSlider(10);
  EXPECT_EQ(Log().GetCurrentFrame(), 10u);
  // Exactly one refresh, with the value false, for one move of the slider.
  EXPECT_EQ(state_.shell.refreshes, std::vector<bool>{false});
  // The frame commands moved on; the slider dragged back to the value it
  // last applied shows that frame again.
  Log().SetCurrentFrame(15);
  MoveSlider(10);
  EXPECT_EQ(Log().GetCurrentFrame(), 10u);

  // Playback without logging comes first, then recording without playback. Either alone has to
  // block the slider.
  for (const bool playing : {true, false}) {
    state_.playbackRunning = playing;
    state_.shell.loggingMode = playing ? 0 : 1;
    UpdateUi();
    EXPECT_FALSE(panel_->GetSlider()->IsEnabled()) << playing;
    // The made-up event gets past the disabled slider, so the panel's own handler has to refuse it
    // too.
    MoveSlider(20);
    EXPECT_EQ(Log().GetCurrentFrame(), 10u) << playing;
  }
  state_.playbackRunning = false;
  state_.shell.loggingMode = 0;
  UpdateUi();
  EXPECT_TRUE(panel_->GetSlider()->IsEnabled());
}

// A person's click in the middle of the frame slider (through the X
// server): with no frame or one there is nowhere to move, and the slider
// stays as it was; with a few frames (a page less than 15 frames' share)
// the click moves to a frame. Neither raises a toolkit assertion.
TEST_F(LogFileControlPanelTest, AClickOnTheSliderRaisesNoAssertion) {
  // Unlike MoveSlider, this test clicks through the display, so the toolkit's own handling of the
  // range and page is exercised as well.
  wxSlider* slider = panel_->GetSlider();
  // As the main window refreshes its windows.
  state_.shell.refresh = [this] { panel_->UpdateFrameControls(); };
  const auto click = [&] {
    // The range is set from the log first, then the update events decide whether the slider is
    // enabled. The click must meet both in their final state.
    panel_->UpdateFrameControls();
    UpdateUi();
    // The theme fades a slider into its disabled look: the look has settled
    // once two grabs a few frames apart are the same.
    wxImage before = GrabWindow(slider);
    PumpUntil([&] {
      // The inner condition is never true, so this simply pumps events for 100 ms between two
      // grabs.
      PumpUntil([] { return false; }, std::chrono::milliseconds(100));
      const wxImage now = GrabWindow(slider);
      // The sizes are compared first, since the byte comparison would read past the end of a
      // smaller image. An image has three bytes to a pixel.
      const bool settled = now.GetSize() == before.GetSize() &&
                           std::equal(now.GetData(), now.GetData() + 3 * now.GetWidth() * now.GetHeight(),
                                      before.GetData());
      before = now;
      return settled;
    });
    ClickWhereShown(slider, ClientMiddle(slider));
    // The pointer away, so that nothing under it is drawn lit.
    ClickWhereShown(panel_->GetTimeText(), ClientMiddle(panel_->GetTimeText()));
    PumpGui();
    // The picture from before the click, for the caller to compare with the one after it.
    return before;
  };
  for (const uint32_t frames : {0u, 1u}) {
    // Adds only what is missing: nothing in the first round, one frame in the second.
    MakeLog(frames - Log().GetFrameCount());
    const wxImage before = click();
    EXPECT_FALSE(slider->IsEnabled()) << frames;
    EXPECT_EQ(slider->GetValue(), 0) << frames;
    EXPECT_EQ(Log().GetCurrentFrame(), 0u) << frames;
    const wxImage after = GrabWindow(slider);
    ASSERT_EQ(after.GetSize(), before.GetSize());
    EXPECT_TRUE(std::equal(before.GetData(), before.GetData() + 3 * before.GetWidth() * before.GetHeight(),
                           after.GetData()))
        << "the thumb moved, " << frames << " frames";
  }
  // One frame is there from the loop, so four more make five.
  MakeLog(4);
  ASSERT_EQ(Log().GetFrameCount(), 5u);
  click();
  EXPECT_TRUE(slider->IsEnabled());
  // How far a click moves is left to the toolkit. What must hold is that the frame moved and that
  // slider and log agree on it.
  EXPECT_GT(Log().GetCurrentFrame(), 0u);
  EXPECT_EQ(uint32_t(slider->GetValue()), Log().GetCurrentFrame());
  KeepScreenshot(GrabWindow(panel_), "data_control_panel_slider_clicked");
}

TEST_F(LogFileControlPanelTest, StripShowsJumpsToAndEditsBookmarks) {
  MakeLog(2);
  Log().AddBookmark(1, "Wide open throttle");
  Log().SetCurrentFrame(0);
  panel_->UpdateFrameControls();
  PumpGui();
  LogFileBookmarkWindow* strip = panel_->GetBookmarkStrip();
  EXPECT_EQ(strip->GetId(), LogFileControlPanel::kBookmarkStripId);
  EXPECT_EQ(strip->GetClientSize().GetHeight(), 8);
  const wxRect marker = strip->GetBookmarkRect(0);
  // The marker must be wide enough for a point one pixel inside its left edge. The other point
  // lies two pixels to the left of it, and both at height 3 of the strip's 8.
  ASSERT_GT(marker.width, 3);
  const wxPoint on(marker.x + 1, 3), off(marker.x - 2, 3);
  EXPECT_EQ(strip->HitTest(on), 0);
  EXPECT_EQ(strip->HitTest(off), -1);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(panel_), "data_control_panel_bookmark"));

  Mouse(wxEVT_MOTION, on);
  EXPECT_EQ(strip->GetToolTipText(), "Frame 1\nWide open throttle");
  Mouse(wxEVT_MOTION, off);
  EXPECT_EQ(strip->GetToolTipText(), "");

  // A click jumps during playback too, never while logging.
  state_.playbackRunning = true;
  Mouse(wxEVT_LEFT_DOWN, on);
  EXPECT_EQ(Log().GetCurrentFrame(), 1u);
  // The jump causes one refresh. The list is compared again further down and must still hold just
  // this one, so neither a click while logging nor one beside the marker refreshes anything.
  EXPECT_EQ(state_.shell.refreshes, std::vector<bool>{false});
  Log().SetCurrentFrame(0);
  state_.playbackRunning = false;
  state_.shell.loggingMode = 2;
  Mouse(wxEVT_LEFT_DOWN, on);
  EXPECT_EQ(Log().GetCurrentFrame(), 0u);
  Mouse(wxEVT_LEFT_DOWN, off);
  EXPECT_EQ(state_.shell.refreshes, std::vector<bool>{false});

  // A right click edits the note, while logging too.
  bool edited = false;
  // Has to stand ready before the right click: the dialog is modal, so the call that sends the
  // click does not return until the dialog is closed.
  WhenModal<AddBookmarkDialog> person([&](AddBookmarkDialog& dialog) {
    edited = dialog.IsEditMode();
    EXPECT_EQ(dialog.GetTitle(), "Edit Bookmark");
    EXPECT_EQ(dialog.GetId(), LogFileControlPanel::kEditBookmarkDialogId);
    EXPECT_EQ(dialog.GetNotesControl()->GetValue(), "Wide open throttle");
    dialog.GetNotesControl()->SetValue("Second gear");
    PressButton(&dialog, wxID_OK);
  });
  Mouse(wxEVT_RIGHT_DOWN, on);
  EXPECT_TRUE(edited);
  EXPECT_EQ(Log().GetBookmarkNote(1), "Second gear");
  // The changed note marks the log as modified once. The count must still be 1 after the cancelled
  // edit below.
  EXPECT_EQ(state_.modifiedMarks, 1);

  // Cancelled, nothing changes.
  {
    ModalDialogAnswers cancel({{"Bookmark", wxID_CANCEL}});
    Mouse(wxEVT_RIGHT_DOWN, on);
    Mouse(wxEVT_RIGHT_DOWN, off);
    // Two right clicks but one dialog: the click beside the marker opens none.
    EXPECT_EQ(cancel.Seen().size(), 1u);
  }
  EXPECT_EQ(Log().GetBookmarkNote(1), "Second gear");
  EXPECT_EQ(state_.modifiedMarks, 1);
}

// A jump to a bookmark moves the slider's thumb there, also while playback
// advances and the slider is disabled.
TEST_F(LogFileControlPanelTest, ABookmarkJumpMovesTheSlider) {
  state_.shell.refresh = [this] { panel_->UpdateFrameControls(); };
  MakeLog(30);
  Log().AddBookmark(20, "Overtaking");
  Log().SetCurrentFrame(0);
  panel_->UpdateFrameControls();
  state_.playbackRunning = true;
  UpdateUi();
  EXPECT_FALSE(panel_->GetSlider()->IsEnabled());
  const wxRect marker = panel_->GetBookmarkStrip()->GetBookmarkRect(0);
  // The middle of the marker, so that the click hits it whatever its width.
  Mouse(wxEVT_LEFT_DOWN, wxPoint(marker.x + marker.width / 2, 3));
  UpdateUi();
  EXPECT_EQ(Log().GetCurrentFrame(), 20u);
  // Disabling the slider stops the user, not the program: its value still follows the log.
  EXPECT_EQ(panel_->GetSlider()->GetValue(), 20);
  EXPECT_EQ(panel_->GetCurrentFrameText()->GetLabel(), "20");
  KeepScreenshot(GrabWindow(panel_), "data_control_panel_after_jump");
}

}  // namespace
