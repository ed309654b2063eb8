// The main window's logging and playback commands on the program's own
// window: playback paced by a test clock, the frame controls and the new-log
// question.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <climits>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ShellTestEnvironment.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/logging/LogFileController.h"
#include "app/base/CommandIds.h"
#include "app/shell/LoggingCommandRules.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/config/PidSelection.h"
#include "engine/logfile/LogFileV4.h"
#include "app/status/VexdralStatusBar.h"
#include "foundation/YTime.h"
#include "tests/app/WindowShot.h"
#include "tests/app/shell/PlainDialogs.h"
#include "tests/support/GuiTest.h"
#include "tests/support/MainWindowPieces.h"
#include "tests/support/ProgramObjects.h"

namespace {

class LoggingCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!IsShellStarted()) GTEST_SKIP() << "no display";
    frame_ = GetMainFrame();
    ASSERT_NE(frame_, nullptr);
    controller_ = frame_->GetLogFileController();
    controller_->SetModified(false);
    ASSERT_TRUE(frame_->GetPlaybackController().NewLogFile());
    frame_->GetPlaybackController().SetClockForTesting([this] { return now_; });
    AppSettings& settings = *GetAppSettings();
    settings.SetPlaybackSpeed(0);
    settings.SetLoopPlayback(false);
    settings.SetPauseDelayTime(1000);
  }
  void TearDown() override {
    if (!frame_) return;
    Command(ID_STOP);
    controller_->SetModified(false);
    frame_->GetPlaybackController().NewLogFile();
    frame_->GetPlaybackController().SetClockForTesting([] { return YTimeGetMonotonicMs(); });
  }

  // A log of frames every 100 ms, as a recording leaves it.
  void MakeLog(uint32_t frames) {
    LogFileDocument& log = controller_->GetDocument();
    log.SetStartTime(1000000);
    for (uint32_t i = 0; i < frames; ++i) {
      log.BeginFrame(1000000 + 100 * i);
      PidValue value;
      value.uniqueId = "SAE.RPM";
      value.valueType = PID_VALUE_TYPE_NUMBER;
      value.metricValue = value.englishValue = 700 + i;
      value.timeStamp = 100 * i;
      log.AddFrameValue(value);
      ASSERT_TRUE(log.EndFrame());
    }
    log.SetCurrentFrame(0);
    frame_->RefreshAllChildFrames(false);
  }

  // Issues a command as the menu does, with its state as of now.
  void Command(int id) {
    frame_->DoMenuUpdates();
    frame_->ProcessCommand(id);
  }
  wxMenuItem* Item(int id) {
    frame_->DoMenuUpdates();
    return frame_->GetMenuBar()->FindItem(id);
  }
  uint32_t Current() { return controller_->GetDocument().GetCurrentFrame(); }
  // The test clock moves on, then the playback timer fires when it is set.
  void Tick(int64_t advanceMs) {
    now_ += advanceMs;
    wxTimer& timer = frame_->GetPlaybackController().GetTimer();
    if (timer.IsRunning()) timer.Notify();
    wxTheApp->ProcessIdle();
  }
  wxString Activity() {
    wxTheApp->ProcessIdle();
    return MainStatusBar(frame_)->GetStatusText(VexdralStatusBar::kActivityField);
  }

  VexdralFrame* frame_ = nullptr;
  LogFileController* controller_ = nullptr;
  int64_t now_ = 100000;
};

TEST_F(LoggingCommandsTest, PlayPauseAndStopFollowTheClock) {
  MakeLog(100);
  controller_->SetModified(false);
  EXPECT_TRUE(Item(ID_PLAY)->IsEnabled());
  EXPECT_FALSE(Item(ID_PAUSE)->IsEnabled());

  Command(ID_PLAY);
  EXPECT_TRUE(frame_->GetPlaybackController().IsRunning());
  EXPECT_TRUE(Item(ID_PLAY)->IsChecked());
  EXPECT_TRUE(Item(ID_PAUSE)->IsEnabled());
  EXPECT_FALSE(Item(ID_MOVE_TO_START)->IsEnabled());
  Tick(1050);
  EXPECT_EQ(Current(), 10u);

  Command(ID_PAUSE);
  EXPECT_TRUE(Item(ID_PAUSE)->IsChecked());
  Tick(60000);
  EXPECT_EQ(Current(), 10u);
  Command(ID_PAUSE);  // resumes from the held frame
  EXPECT_FALSE(Item(ID_PAUSE)->IsChecked());
  Tick(0);
  EXPECT_EQ(Current(), 10u);
  Tick(120);
  EXPECT_EQ(Current(), 11u);

  Command(ID_STOP);
  EXPECT_FALSE(frame_->GetPlaybackController().IsRunning());
  Tick(5000);
  EXPECT_EQ(Current(), 11u);
  EXPECT_FALSE(controller_->IsModified()) << "Stop leaves the log unchanged";
}

TEST_F(LoggingCommandsTest, TheEndOfTheLogStopsPlaybackAndPlayRestartsIt) {
  MakeLog(20);
  Command(ID_PLAY);
  Tick(5000);
  EXPECT_EQ(Current(), 19u);
  EXPECT_FALSE(frame_->GetPlaybackController().IsRunning());
  Command(ID_PLAY);
  EXPECT_EQ(Current(), 0u);
  EXPECT_TRUE(frame_->GetPlaybackController().IsRunning());
}

// Playback is stepped by a one-shot timer set to when the log's next frame
// is due, never from idle time (which kept the GUI thread busy), and the
// status bar says it plays.
TEST_F(LoggingCommandsTest, PlaybackStepsFromATimerAtTheLogsPace) {
  MakeLog(20);
  wxTimer& timer = frame_->GetPlaybackController().GetTimer();
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(Activity(), "");
  Command(ID_PLAY);
  ASSERT_TRUE(timer.IsRunning());
  EXPECT_TRUE(timer.IsOneShot());
  EXPECT_EQ(timer.GetInterval(), 100);
  now_ += 1050;
  wxTheApp->ProcessIdle();
  EXPECT_EQ(Current(), 0u) << "idle time steps nothing";
  EXPECT_EQ(Activity(), "Playing back: frame 0 of 19");

  Tick(0);
  EXPECT_EQ(Current(), 10u);
  EXPECT_EQ(timer.GetInterval(), 50);
  EXPECT_EQ(Activity(), "Playing back: frame 10 of 19");
  Command(ID_PAUSE);
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(Activity(), "Playing back: frame 10 of 19 (paused)");
  Command(ID_PLAY);
  EXPECT_TRUE(timer.IsRunning());
  EXPECT_EQ(timer.GetInterval(), 100);
  Command(ID_STOP);
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(Activity(), "");
}

// With Loop Playback the log starts over at its end and plays on, at the
// log's pace rather than as fast as the loop can go.
TEST_F(LoggingCommandsTest, LoopPlaybackStartsOverAtTheLogsPace) {
  GetAppSettings()->SetLoopPlayback(true);
  MakeLog(5);
  Command(ID_PLAY);
  Tick(450);
  EXPECT_EQ(Current(), 0u);
  EXPECT_TRUE(frame_->GetPlaybackController().IsRunning());
  EXPECT_EQ(frame_->GetPlaybackController().GetTimer().GetInterval(), 100);
  Tick(250);
  EXPECT_EQ(Current(), 2u);
}

// Paused, the frame commands and the frame slider step through the log (the
// keys are the menu items' accelerators, which follow their state); Pause
// again plays on from the frame reached.
TEST_F(LoggingCommandsTest, PausedPlaybackStepsThroughTheFrames) {
  auto* slider = dynamic_cast<wxSlider*>(FullScreenToolBar(frame_)->FindControl(ID_FRAME_SLIDER));
  ASSERT_NE(slider, nullptr);
  MakeLog(100);
  Command(ID_PLAY);
  Tick(1050);
  ASSERT_EQ(Current(), 10u);
  EXPECT_FALSE(Item(ID_MOVE_TO_NEXT_FRAME)->IsEnabled()) << "not while playback advances";
  Command(ID_PAUSE);
  for (int id : {ID_MOVE_TO_START, ID_MOVE_BACKWARD_MULTIPLE_FRAMES, ID_MOVE_TO_PREVIOUS_FRAME, ID_MOVE_TO_NEXT_FRAME,
                 ID_MOVE_FORWARD_MULTIPLE_FRAMES, ID_MOVE_TO_END})
    EXPECT_TRUE(Item(id)->IsEnabled()) << id;
  Command(ID_MOVE_TO_NEXT_FRAME);
  EXPECT_EQ(Current(), 11u);
  Command(ID_MOVE_FORWARD_MULTIPLE_FRAMES);
  EXPECT_EQ(Current(), 21u);
  Command(ID_MOVE_TO_PREVIOUS_FRAME);
  EXPECT_EQ(Current(), 20u);
  EXPECT_EQ(slider->GetValue(), 20);
  EXPECT_EQ(Activity(), "Playing back: frame 20 of 99 (paused)");
  slider->SetValue(40);
  wxCommandEvent moved(wxEVT_SLIDER, ID_FRAME_SLIDER);
  moved.SetEventObject(slider);
  slider->HandleWindowEvent(moved);
  EXPECT_EQ(Current(), 40u);
  EXPECT_TRUE(frame_->GetPlaybackController().IsRunning());

  Command(ID_PAUSE);
  Tick(0);
  EXPECT_EQ(Current(), 40u);
  Tick(100);
  EXPECT_EQ(Current(), 41u);
}

// The activity has a field of its own: the vehicle description that the
// vehicle info tab writes stays while a session or playback runs, and
// after it.
TEST_F(LoggingCommandsTest, TheActivityLeavesTheVehicleDescription) {
  VexdralStatusBar* bar = MainStatusBar(frame_);
  bar->SetStatusText("Alice - 2020 Vexdral Simulated", VexdralStatusBar::kVehicleField);
  MakeLog(20);
  Command(ID_PLAY);
  EXPECT_EQ(Activity(), "Playing back: frame 0 of 19");
  EXPECT_EQ(bar->GetStatusText(VexdralStatusBar::kVehicleField), "Alice - 2020 Vexdral Simulated");
  Command(ID_STOP);
  EXPECT_EQ(Activity(), "");
  EXPECT_EQ(bar->GetStatusText(VexdralStatusBar::kVehicleField), "Alice - 2020 Vexdral Simulated");
  EXPECT_EQ(bar->GetFieldsCount(), 4);
}

// Every text the activity field can show (each session and playback state,
// paused or not, the frame numbers at their longest) shows whole in the
// program's font, on a window that shows the size grip beside that field.
TEST_F(LoggingCommandsTest, EveryActivityTextShowsWhole) {
  VexdralStatusBar* bar = MainStatusBar(frame_);
  const bool maximized = frame_->IsMaximized();
  frame_->Maximize(false);
  std::set<wxString> texts;
  for (unsigned state = 0; state < 128; ++state) {
    LoggingCommandInputs in;
    in.loggingActive = state & 1;
    in.recording = state & 2;
    in.monitoring = state & 4;
    in.loggingPaused = state & 8;
    in.playbackRunning = state & 16;
    in.playbackPaused = state & 32;
    in.journalFailed = state & 64;
    in.frameCount = UINT32_MAX;
    in.currentFrame = UINT32_MAX - 1;
    texts.insert(GetLoggingActivityText(in));
  }
  texts.erase(wxString());
  ASSERT_GE(texts.size(), 10u);
  for (const wxString& text : texts) {
    bar->SetStatusText(text, VexdralStatusBar::kActivityField);
    bar->Refresh();
    PumpGui();
    EXPECT_FALSE(bar->GetField(VexdralStatusBar::kActivityField).IsEllipsized()) << text;
    if (text == "Recording in memory only") KeepScreenshot(GrabWindow(bar), "status_bar_recording_in_memory");
  }
  bar->SetStatusText(wxString(), VexdralStatusBar::kActivityField);
  frame_->Maximize(maximized);
  PumpGui();
}

TEST_F(LoggingCommandsTest, PlayOnAnEmptyLogDoesNothing) {
  Command(ID_PLAY);
  frame_->ProcessCommand(ID_PLAY);  // also when run while disabled
  EXPECT_FALSE(frame_->GetPlaybackController().IsRunning());
  EXPECT_FALSE(Item(ID_PLAY)->IsEnabled());
}

TEST_F(LoggingCommandsTest, FrameCommandsAndTheFullScreenSlider) {
  auto* slider = dynamic_cast<wxSlider*>(FullScreenToolBar(frame_)->FindControl(ID_FRAME_SLIDER));
  auto* text = dynamic_cast<wxStaticText*>(FullScreenToolBar(frame_)->FindControl(ID_FRAME_TEXT));
  ASSERT_TRUE(slider && text);
  EXPECT_EQ(text->GetLabel(), "0 ");

  MakeLog(100);
  EXPECT_EQ(text->GetLabel(), "99 ");
  EXPECT_EQ(text->GetSize().x, text->GetBestSize().x);
  EXPECT_EQ(slider->GetMax(), 99);
  EXPECT_EQ(slider->GetPageSize(), 6);

  controller_->GetDocument().SetCurrentFrame(95);
  Command(ID_MOVE_FORWARD_MULTIPLE_FRAMES);
  EXPECT_EQ(Current(), 99u);
  EXPECT_EQ(slider->GetValue(), 99);
  EXPECT_FALSE(Item(ID_MOVE_TO_NEXT_FRAME)->IsEnabled());
  Command(ID_MOVE_TO_START);
  Command(ID_MOVE_FORWARD_MULTIPLE_FRAMES);
  Command(ID_MOVE_FORWARD_MULTIPLE_FRAMES);
  Command(ID_MOVE_FORWARD_MULTIPLE_FRAMES);
  Command(ID_MOVE_BACKWARD_MULTIPLE_FRAMES);
  EXPECT_EQ(Current(), 20u);
  Command(ID_MOVE_TO_PREVIOUS_FRAME);
  EXPECT_EQ(Current(), 19u);
  Command(ID_MOVE_TO_END);
  EXPECT_EQ(Current(), 99u);

  // Moving the slider while playback runs changes nothing.
  Command(ID_MOVE_TO_START);
  Command(ID_PLAY);
  slider->SetValue(50);
  wxCommandEvent moved(wxEVT_SLIDER, ID_FRAME_SLIDER);
  moved.SetEventObject(slider);
  slider->HandleWindowEvent(moved);
  EXPECT_EQ(Current(), 0u);
  Command(ID_STOP);
  slider->SetValue(50);
  slider->HandleWindowEvent(moved);
  EXPECT_EQ(Current(), 50u);

  // Dragged back to the value it last applied after the frame commands moved
  // on: the slider's frame becomes current again.
  slider->SetValue(10);
  slider->HandleWindowEvent(moved);
  for (int i = 0; i < 5; ++i) Command(ID_MOVE_TO_NEXT_FRAME);
  EXPECT_EQ(Current(), 15u);
  slider->SetValue(10);
  slider->HandleWindowEvent(moved);
  EXPECT_EQ(Current(), 10u);
}

TEST_F(LoggingCommandsTest, NewLogFileAsksAboutAModifiedLog) {
  MakeLog(10);
  ASSERT_TRUE(controller_->IsModified());
  {
    ModalDialogAnswers cancel({{"Do you want to save the current log file?", wxID_CANCEL}});
    Command(ID_NEW_LOG_FILE);
    EXPECT_EQ(cancel.Seen().size(), 1u);
  }
  EXPECT_EQ(controller_->GetDocument().GetFrameCount(), 10u);
  {
    ModalDialogAnswers discard({{"Do you want to save the current log file?", wxID_NO}});
    Command(ID_NEW_LOG_FILE);
  }
  EXPECT_EQ(controller_->GetDocument().GetFrameCount(), 0u);
  EXPECT_TRUE(controller_->IsUntitled());
}

// The log dialogs of the logging subsystem run through their registered
// runners with the main window as parent.
TEST_F(LoggingCommandsTest, LogDialogCommandsRunTheirDialogs) {
  static std::vector<DialogRequest> requests;
  requests.clear();
  const DialogRunner record = [](ShellContext&, const DialogRequest& request) {
    requests.push_back(request);
    return DialogResult();
  };
  const DialogKind kinds[] = {DialogKind::LogFileManager, DialogKind::LogFileExport, DialogKind::LogFileProperties,
                              DialogKind::DataImportWizard};
  for (DialogKind kind : kinds) SetDialogRunner(kind, record);
  for (int id : {ID_OPEN_LOG_FILE, ID_LOG_FILE_MANAGER, ID_LOG_EXPORT, ID_LOG_PROPERTIES, ID_IMPORT_DATA}) Command(id);
  for (DialogKind kind : kinds) SetDialogRunner(kind, RunPlainDialog);

  struct Expected {
    DialogKind kind;
    wxWindowID id;
    const char* title;
    long style;
  };
  const long base = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
  const Expected expected[] = {
      {DialogKind::LogFileManager, 10345, "Log File Manager", base},
      {DialogKind::LogFileManager, 10345, "Log File Manager", base},
      {DialogKind::LogFileExport, 10296, "Log File Export", base | wxMAXIMIZE_BOX},
      {DialogKind::LogFileProperties, 10080, "Log File Properties", base | wxCLIP_CHILDREN},
      {DialogKind::DataImportWizard, 10401, "Import Data", wxDEFAULT_DIALOG_STYLE},
  };
  ASSERT_EQ(requests.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(requests[i].kind, expected[i].kind);
    EXPECT_EQ(requests[i].parent, frame_);
    EXPECT_EQ(requests[i].id, expected[i].id);
    EXPECT_EQ(requests[i].title, expected[i].title);
    EXPECT_EQ(requests[i].size, wxSize(400, 300));
    EXPECT_EQ(requests[i].style, expected[i].style);
  }
}

// A log opened from a file without a connection describes its own PIDs to
// the windows (names, units and precisions through the PID selection); an
// id the file leaves undescribed stays unknown, and the open log stays
// unmodified.
TEST_F(LoggingCommandsTest, ALogOpenedWithoutAConnectionDescribesItsPids) {
  const std::string path = testing::TempDir() + "described.lgf";
  {
    LogFileV4 file;
    file.SetStartTime(1000000);
    LogPidInfo boost;
    boost.uniqueId = boost.dataId = "TEST.BOOST";
    boost.name = "Boost Pressure";
    boost.englishUnits = "psi";
    boost.metricUnits = "kPa";
    boost.englishPrecision = 1;
    boost.metricPrecision = 2;
    file.GetPidInfoList().Set(boost.uniqueId, boost);
    file.BeginFrame(1000000);
    for (const char* id : {"TEST.BOOST", "TEST.BARE"}) {
      PidValue value;
      value.uniqueId = id;
      value.valueType = PID_VALUE_TYPE_NUMBER;
      file.AddFrameValue(value);
    }
    ASSERT_TRUE(file.EndFrame());
    ASSERT_EQ(file.SaveToFile(path.c_str(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  }
  PidInfoRecord record;
  ASSERT_FALSE(GetPidSelection()->FindPidInfo("TEST.BOOST", record));
  ASSERT_TRUE(controller_->OpenFromFile(wxString::FromUTF8(path)));
  ASSERT_TRUE(GetPidSelection()->FindPidInfo("TEST.BOOST", record));
  EXPECT_STREQ(record.uniqueId, "TEST.BOOST");
  EXPECT_STREQ(record.name, "Boost Pressure");
  EXPECT_STREQ(record.englishUnits, "psi");
  EXPECT_STREQ(record.metricUnits, "kPa");
  EXPECT_EQ(record.englishPrecision, 1u);
  EXPECT_EQ(record.metricPrecision, 2u);
  EXPECT_EQ(record.supported, 0u);
  EXPECT_FALSE(GetPidSelection()->FindPidInfo("TEST.BARE", record));
  EXPECT_FALSE(controller_->IsModified());
  ASSERT_TRUE(frame_->GetPlaybackController().NewLogFile());
  EXPECT_FALSE(GetPidSelection()->FindPidInfo("TEST.BOOST", record));
  std::remove(path.c_str());
}

}  // namespace
