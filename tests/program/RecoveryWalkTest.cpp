// A recording the program was killed in, on a fresh desktop whose home holds
// nothing but its journal: each start offers it back before asking for a
// vehicle. The question closed without an answer - by Escape, by its close
// box, by a session end (SIGTERM) while it shows - or a session end after
// Yes, while the vehicle is asked for, keeps the recording, and the next
// start offers it again; Yes recovers every frame. Each start is a process
// of its own on the walk's home, as a person's starts are.
#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/ToolkitFunction.h"
#include "app/logging/LogFileController.h"
#include "app/logging/RecordingJournal.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "engine/logfile/LogFileFacade.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "tests/support/ProgramObjects.h"

namespace {

using namespace std::chrono_literals;

constexpr char kRecoveryQuestion[] = "A recording was interrupted: recover it?";
constexpr char kWay[] = "VEXDRAL_RECOVERY_WALK_WAY";
constexpr uint32_t kFrames = 400;

class RecoveryWalkTest : public DesktopWalkTest {};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What a program killed while it recorded leaves behind: a process of its
// own records kFrames frames into the journal and is killed.
void LeaveAKilledRecording() {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LogFile_Clear();
    LogFile_SetStartTime(1700000000000ull);
    if (!StartRecordingJournal()) _exit(1);
    for (uint32_t i = 0; i < kFrames; ++i) {
      LogFile_BeginFrame(1700000000000ull + 100ull * i);
      for (const char* id : {"SAE.RPM", "SAE.VSS", "SAE.ECT"}) {
        PidValue value;
        value.uniqueId = id;
        value.valueType = PID_VALUE_TYPE_NUMBER;
        value.englishValue = value.metricValue = 800 + i;
        value.timeStamp = 100 * i;
        LogFile_AddFrameValue(value);
      }
      LogFile_EndFrame();
    }
    StopRecordingJournal();
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
}

// Whether the toolkit's own window of the dialog has the keyboard.
bool IsActive(wxDialog& dialog) {
  const auto active = FindToolkitFunction<int (*)(void*)>("gtk_window_is_active");
  return active && dialog.GetHandle() && active(dialog.GetHandle());
}

// The message box as a person sees it: shown and active, then kept.
void LookAt(wxDialog& box, const wxString& name) {
  ASSERT_TRUE(PumpUntil([&] { return IsActive(box); }, 10s)) << "the question never took the keyboard";
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), name));
}

// The close box in the window manager's title bar of the toolkit's window
// of the dialog, clicked.
void ClickCloseBox(wxDialog& box) {
  struct Rectangle {
    int x, y, width, height;
  };
  const auto window = FindToolkitFunction<void* (*)(void*)>("gtk_widget_get_window");
  const auto frame = FindToolkitFunction<void (*)(void*, Rectangle*)>("gdk_window_get_frame_extents");
  const auto origin = FindToolkitFunction<int (*)(void*, int*, int*)>("gdk_window_get_origin");
  ASSERT_TRUE(window && frame && origin);
  void* shown = window(box.GetHandle());
  ASSERT_NE(shown, nullptr);
  Rectangle outer{};
  frame(shown, &outer);
  int x = 0, y = 0;
  origin(shown, &x, &y);
  const int titleHeight = y - outer.y;
  ASSERT_GT(titleHeight, 4) << "no title bar";
  // The title bar's last button, at its right end.
  const int border = x - outer.x;
  const wxPoint closeBox(outer.x + outer.width - border - titleHeight / 2, outer.y + titleHeight / 2);
  wxUIActionSimulator mouse;
  mouse.MouseMove(closeBox);
  EXPECT_TRUE(PumpUntil([&] { return wxGetMousePosition() == closeBox; })) << "the pointer did not get there";
  mouse.MouseClick();
}

// The steps of one start: how the recovery question ends, then the rest of
// a start without a vehicle (its question, the vehicle manager, the connect
// prompt).
std::vector<PersonStep> StepsFor(const std::string& way) {
  std::vector<PersonStep> steps;
  if (way == "escape") {
    steps.push_back({kRecoveryQuestion, wxID_NONE, [](wxDialog& box) {
                       LookAt(box, "recovery_question_desktop");
                       wxUIActionSimulator().Char(WXK_ESCAPE);
                     }});
  } else if (way == "close box") {
    steps.push_back({kRecoveryQuestion, wxID_NONE, [](wxDialog& box) {
                       LookAt(box, "recovery_question_close_box_desktop");
                       ClickCloseBox(box);
                     }});
  } else if (way == "session end") {
    steps.push_back({kRecoveryQuestion, wxID_NONE, [](wxDialog& box) {
                       LookAt(box, "recovery_question_session_end_desktop");
                       kill(getpid(), SIGTERM);
                     }});
  } else {
    steps.push_back({kRecoveryQuestion, wxID_YES});
  }
  if (way == "yes, then a session end") {
    steps.push_back({"Select Vehicle", wxID_NONE, [](wxDialog& box) {
                       ASSERT_TRUE(PumpUntil([&] { return IsActive(box); }, 10s));
                       kill(getpid(), SIGTERM);
                     }});
  }
  for (PersonStep& step : NoVehicleSteps()) steps.push_back(std::move(step));
  return steps;
}

bool EndsTheSession(const std::string& way) { return way.find("session end") != std::string::npos; }

TEST_F(RecoveryWalkTest, OnlyNoDropsAnInterruptedRecordingOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(LeaveAKilledRecording());
  const std::string journal = GetRecordingJournalPath();
  const std::string bytes = ReadBytes(journal);
  ASSERT_FALSE(bytes.empty());
  for (const char* way : {"escape", "close box", "session end", "yes, then a session end"}) {
    SCOPED_TRACE(way);
    setenv(kWay, way, 1);
    EXPECT_EQ(RunAgain("RecoveryWalkTest.DISABLED_AStart"), 0);
    ASSERT_TRUE(std::filesystem::exists(journal)) << "the recording is gone";
    EXPECT_TRUE(ReadBytes(journal) == bytes) << "the recording changed";
  }
  setenv(kWay, "yes", 1);
  EXPECT_EQ(RunAgain("RecoveryWalkTest.DISABLED_AStart"), 0);
  unsetenv(kWay);
  // Recovered, then dropped by the person at the exit's question.
  EXPECT_FALSE(std::filesystem::exists(journal));
}

// One start of the walk above, in a process of its own on its home.
TEST_F(RecoveryWalkTest, DISABLED_AStart) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as a start of the recovery walk";
  const char* chosen = std::getenv(kWay);
  ASSERT_NE(chosen, nullptr);
  const std::string way = chosen;
  PersonAtScreen person(StepsFor(way));
  ASSERT_TRUE(StartProgram());
  ASSERT_FALSE(person.Seen().empty());
  EXPECT_NE(person.Seen()[0].find(kRecoveryQuestion), std::string::npos) << "asked first: " << person.Seen()[0];
  if (EndsTheSession(way)) {
    EXPECT_TRUE(RunProgramUntil([] { return GetMainFrame() == nullptr; }));
    // The session end cancelled what came after the question it met.
    EXPECT_EQ(person.Seen().size(), way == "session end" ? 1u : 2u);
    ExitProgram();
    return;
  }
  ASSERT_TRUE(RunProgramUntil([&] { return person.Seen().size() >= 4u; }));
  EXPECT_NE(person.Seen()[1].find("Select Vehicle"), std::string::npos) << person.Seen()[1];
  LogFileController& log = *Frame()->GetLogFileController();
  if (way == "yes") {
    EXPECT_EQ(log.GetDocument().GetFrameCount(), kFrames);
    EXPECT_TRUE(log.IsModified());
    KeepScreenshot(GrabScreen(), "recovery_recovered_desktop");
    PersonAtScreen leaving({{"Do you want to save the current log file?", wxID_NO}});
    ExitProgram();
    EXPECT_EQ(leaving.Seen().size(), 1u);
    return;
  }
  EXPECT_EQ(log.GetDocument().GetFrameCount(), 0u);
  EXPECT_FALSE(log.IsModified());
  PersonAtScreen leaving({});
  ExitProgram();
  EXPECT_TRUE(leaving.Seen().empty());
}

}  // namespace
