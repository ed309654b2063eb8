// Record from the simulated vehicle through the main window's commands with
// the real worker, then Save Log File As: the .lgf file reads back with the
// recorded frames, and a screenshot of the window is kept.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

#include "ShellTestEnvironment.h"
#include "app/worker/Obd2Thread.h"
#include "app/events/VexdralEvents.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileControllerHost.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/VexdralFrame.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/interfaces/j2534/ObdiiJ2534Install.h"
#include "engine/logfile/LogFileV4.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/engine/support/LazyScriptSets.h"
#include "tests/support/ProgramObjects.h"

namespace {

class RecordLogTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!IsShellStarted()) GTEST_SKIP() << "no display";
    frame_ = GetMainFrame();
    ASSERT_NE(frame_, nullptr);
    frame_->Bind(EVT_OBD_PARAMETER_SET_LOADED, &RecordLogTest::Count, this);
    frame_->Bind(EVT_OBD_CONNECTED, &RecordLogTest::Count, this);
    frame_->Bind(EVT_OBD_PID_VALIDATION_DONE, &RecordLogTest::Count, this);
    ObdiiInstallJ2534Driver();
    GetAppSettings()->SetObdiiInterfaceType("J2534");
    selection_.SetDefaults(true);
  }
  void TearDown() override {
    if (!frame_) return;
    if (Obd2Thread::IsRunning()) {
      Obd2Thread::PostCommand(ObdCmdExitEvent());
      EXPECT_TRUE(WaitFor([] { return !Obd2Thread::IsRunning(); }));
      wxThread::Sleep(20);
    }
    frame_->Unbind(EVT_OBD_PARAMETER_SET_LOADED, &RecordLogTest::Count, this);
    frame_->Unbind(EVT_OBD_CONNECTED, &RecordLogTest::Count, this);
    frame_->Unbind(EVT_OBD_PID_VALIDATION_DONE, &RecordLogTest::Count, this);
    ObdiiRegisterInterfaceDriver("J2534", nullptr);
    unsetenv("VEXDRAL_SIM_CONFIG");
    frame_->GetLogFileController()->SetModified(false);
    frame_->GetPlaybackController().NewLogFile();
  }

  void Count(wxEvent& event) {
    ++seen_[event.GetEventType()];
    event.Skip();
  }

  // Turns the event loop until done() or the limit has passed.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      RunIdle();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  bool WaitForEvent(wxEventType type, int count) {
    return WaitFor([&] { return seen_[type] >= count; });
  }
  void Command(int id) {
    frame_->DoMenuUpdates();
    frame_->ProcessCommand(id);
  }

  // The worker on the simulated vehicle, connected, its PIDs detected.
  void StartConnected() {
    Obd2ThreadServices services;
    services.scriptSets = &scriptSets_;
    services.settings = GetAppSettings();
    services.pidSelection = &selection_;
    services.logDocument = &frame_->GetLogFileController()->GetDocument();
    Obd2Thread::Start(services);
    ASSERT_TRUE(Obd2Thread::IsRunning());
    Obd2Thread::PostCommand(ObdCmdLoadParameterSetEvent(YString(""), YString(""), YString(""), YString(""),
                                                        YString("OBDII_GENERIC"), 0u));
    ASSERT_TRUE(WaitForEvent(EVT_OBD_PARAMETER_SET_LOADED, 1));
    setenv("VEXDRAL_SIM_CONFIG", "bus=can11; delay=0", 1);
    {
      // The main window greets the connection with its "Connected" box.
      ModalDialogAnswers connected({{"Connected", wxID_OK}});
      Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), false));
      ASSERT_TRUE(WaitForEvent(EVT_OBD_CONNECTED, 1));
      Obd2Thread::PostCommand(ObdCmdDetectSupportedPidsEvent(1, YString("")));
      ASSERT_TRUE(WaitForEvent(EVT_OBD_PID_VALIDATION_DONE, 1));
    }
  }

  VexdralFrame* frame_ = nullptr;
  LazyScriptSets scriptSets_;
  PidSelection selection_;
  std::map<wxEventType, int> seen_;
};

TEST_F(RecordLogTest, RecordThreeSecondsThenSaveAs) {
  StartConnected();
  if (HasFatalFailure()) return;
  frame_->DoMenuUpdates();
  EXPECT_TRUE(frame_->GetMenuBar()->FindItem(ID_RECORD)->IsEnabled());
  Command(ID_RECORD);
  ASSERT_TRUE(WaitFor([] { return Obd2Thread::IsRecording(); }));
  frame_->DoMenuUpdates();
  EXPECT_TRUE(frame_->GetMenuBar()->FindItem(ID_RECORD)->IsChecked());
  EXPECT_FALSE(frame_->GetMenuBar()->FindItem(ID_MONITOR)->IsEnabled());
  EXPECT_FALSE(frame_->GetMenuBar()->FindItem(ID_PLAY)->IsEnabled());
  // Recorded until the log holds a few frames, however slowly a busy machine
  // records them (a recording that ended brings no more).
  LogFileController& controller = *frame_->GetLogFileController();
  WaitFor([&] { return controller.GetDocument().GetFrameCount() > 3 || !Obd2Thread::IsRecording(); },
          kAsLongAsItTakes);

  // Pause posts the pause; Record during the paused session resumes it.
  Command(ID_PAUSE);
  ASSERT_TRUE(WaitFor([] { return Obd2Thread::IsLoggingPaused(); }));
  Command(ID_RECORD);
  ASSERT_TRUE(WaitFor([] { return !Obd2Thread::IsLoggingPaused(); }));
  EXPECT_TRUE(Obd2Thread::IsRecording());
  Command(ID_STOP);
  ASSERT_TRUE(WaitFor([] { return !Obd2Thread::IsLoggingActive(); }));

  const uint32_t frames = controller.GetDocument().GetFrameCount();
  EXPECT_GT(frames, 3u);
  EXPECT_TRUE(controller.IsModified());
  frame_->RefreshAllChildFrames(false);
  KeepScreenshot(GrabWindow(frame_), "recorded_log");

  // Record on the modified log, with Cancel in the save question, starts
  // no session and keeps the recording.
  {
    ModalDialogAnswers cancel({{"Do you want to save the current log file?", wxID_CANCEL}});
    Command(ID_RECORD);
    EXPECT_EQ(cancel.Seen().size(), 1u);
  }
  WaitFor([] { return false; }, std::chrono::seconds(1));
  EXPECT_FALSE(Obd2Thread::IsLoggingActive());
  EXPECT_EQ(controller.GetDocument().GetFrameCount(), frames);

  const wxString path = wxString::FromUTF8(ShellHomeFolder()) + "/recorded.lgf";
  int fileDialogs = 0;
  SetLogFileDialogAnswerForTesting([&](bool save, const wxString& folder, const wxString& defaultFile, wxString& chosen) {
    ++fileDialogs;
    EXPECT_TRUE(save);
    EXPECT_EQ(folder, LogFileController::GetLogsFolder());
    // A new recording proposes its kind and when it was recorded.
    EXPECT_TRUE(defaultFile.StartsWith("Log File ")) << defaultFile;
    EXPECT_TRUE(defaultFile.EndsWith(".lgf")) << defaultFile;
    chosen = path;
    return int(wxID_OK);
  });
  {
    // "Save To &File" in the save prompt leads to the file dialog.
    ModalDialogAnswers prompt({{"Save Log File", wxID_NO}});
    Command(ID_SAVE_LOG_FILE_AS);
    EXPECT_EQ(prompt.Seen().size(), 1u);
  }
  SetLogFileDialogAnswerForTesting({});
  EXPECT_EQ(fileDialogs, 1);
  EXPECT_FALSE(controller.IsModified());
  EXPECT_EQ(controller.GetFileName(), path);
  LogFileV4 readBack;
  ASSERT_EQ(readBack.LoadFromFile(path.utf8_str().data(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  EXPECT_EQ(readBack.GetFrameCount(), frames);
  EXPECT_EQ(readBack.GetStartTime(), controller.GetDocument().GetStartTime());
}

// New while recording stops the session and waits for the worker before it
// empties the log, so no frame of the old recording lands in the new log.
TEST_F(RecordLogTest, NewDuringARecordingLeavesTheNewLogEmpty) {
  StartConnected();
  if (HasFatalFailure()) return;
  Command(ID_RECORD);
  ASSERT_TRUE(WaitFor([] { return Obd2Thread::IsRecording(); }));
  LogFileDocument& log = frame_->GetLogFileController()->GetDocument();
  ASSERT_TRUE(WaitFor([&] { return log.GetFrameCount() > 5; }));
  {
    ModalDialogAnswers discard({{"Do you want to save the current log file?", wxID_NO}});
    Command(ID_NEW_LOG_FILE);
    EXPECT_EQ(discard.Seen().size(), 1u);
  }
  EXPECT_FALSE(Obd2Thread::IsLoggingActive());
  EXPECT_EQ(log.GetFrameCount(), 0u);
  // Whatever the worker still had queued has run by now.
  WaitFor([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(log.GetFrameCount(), 0u);
  EXPECT_EQ(log.GetCurrentValueCount(), 0u);
}

}  // namespace
