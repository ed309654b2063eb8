// The main window's close sequence. Cancel in the log question keeps the
// program running; Exit during a recording asks first, with nothing stopped
// yet, then stops the recording, ends the worker, and the exit writes the
// settings file. The second case
// closes the program's window, so it comes last.
#include <gtest/gtest.h>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "StartupTestEnvironment.h"
#include "app/worker/Obd2Thread.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ProgramObjects.h"

namespace {

VexdralFrame& Frame() { return *GetMainFrame(); }

// Answers the close's questions and notes, for each, whether the worker was
// still logging when it was asked.
class CloseQuestions : public wxModalDialogHook {
 public:
  explicit CloseQuestions(int logAnswer) : m_logAnswer(logAnswer) { Register(); }
  ~CloseQuestions() override { Unregister(); }

  std::vector<std::string> seen;
  std::vector<bool> loggingWhenAsked;

 protected:
  int Enter(wxDialog* dialog) override {
    std::string text = dialog->GetTitle().utf8_string();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) text += "\n" + box->GetMessage().utf8_string();
    seen.push_back(text);
    loggingWhenAsked.push_back(Obd2Thread::IsLoggingActive());
    return text.find("save the current log file") != std::string::npos ? m_logAnswer : wxID_NO;
  }
  void Exit(wxDialog*) override {}

 private:
  int m_logAnswer;
};

template <typename Done>
bool RunUntil(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    RunIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(WindowClose, CancelInTheLogQuestionClosesNothing) {
  SKIP_WITHOUT_PROGRAM();
  // A recorded frame: a log without one holds nothing to ask about.
  LogFileDocument& log = Frame().GetLogFileController()->GetDocument();
  log.BeginFrame(1000);
  PidValue value;
  value.uniqueId = "SAE.RPM";
  log.AddFrameValue(value);
  ASSERT_TRUE(log.EndFrame());
  CloseQuestions questions(wxID_CANCEL);
  EXPECT_FALSE(Frame().Close(false));
  RunIdle();
  ASSERT_NE(nullptr, GetMainFrame());
  EXPECT_TRUE(Frame().IsShown());
  EXPECT_TRUE(Obd2Thread::IsRunning());
  EXPECT_TRUE(Frame().GetLogFileController()->IsModified());
  // Only the log was asked about.
  ASSERT_EQ(1u, questions.seen.size());
  EXPECT_NE(std::string::npos, questions.seen[0].find("Do you want to save the current log file?"));
  log.Clear();
  Frame().GetLogFileController()->SetModified(false);
}

TEST(WindowClose, ExitAsksFirstThenStopsTheRecordingEndsTheWorkerAndWritesTheSettings) {
  SKIP_WITHOUT_PROGRAM();
  setenv("VEXDRAL_SIM_CONFIG", "bus=can11; delay=0", 1);
  {
    // The connection asks for a vehicle (none is selected here) and greets
    // with its "Connected" box.
    ModalDialogAnswers connection({{"Please select a vehicle.", wxID_OK}, {"Connected", wxID_OK}});
    Obd2Thread::PostCommand(ObdCmdLoadParameterSetEvent(YString(""), YString(""), YString(""), YString(""),
                                                        YString("OBDII_GENERIC"), 0u));
    Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), false));
    Obd2Thread::PostCommand(ObdCmdDetectSupportedPidsEvent(1, YString("")));
    ASSERT_NE(nullptr, GetPidSelection());
    Obd2Thread::PostCommand(ObdCmdStartLoggingEvent(1, 1, GetPidSelection()->GetSelectedPidList()));
    ASSERT_TRUE(RunUntil([] { return Obd2Thread::IsRecording(); })) << "no recording started";
    ASSERT_TRUE(RunUntil([] { return GetLogFileDocument()->GetFrameCount() > 0; }));
  }

  const std::string settingsFile = HomeFolder() + "/.config/vexdral/vexdral.cfg";
  std::filesystem::remove(settingsFile);
  CloseQuestions questions(wxID_NO);
  Frame().ProcessCommand(ID_EXIT);
  ASSERT_TRUE(RunUntil([] { return GetMainFrame() == nullptr; })) << "the window stayed";

  ASSERT_FALSE(questions.seen.empty());
  EXPECT_NE(std::string::npos, questions.seen[0].find("Do you want to save the current log file?"));
  EXPECT_TRUE(questions.loggingWhenAsked[0]) << "stopped before asking";
  EXPECT_FALSE(Obd2Thread::IsConnected());
  EXPECT_FALSE(Obd2Thread::IsRunning());
  wxTheApp->OnExit();
  EXPECT_TRUE(std::filesystem::is_regular_file(settingsFile));
}

}  // namespace
