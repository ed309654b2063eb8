// A fault that escapes the worker's loop ends the program: the program as it
// starts writes the technical report into the user's data folder first, with
// the whole technical log in it, for the user alone, and asks for the fatal
// box. An abort on the worker (a library's failed check) writes the report
// too and ends as an abort ends.
#include <gtest/gtest.h>

#include <wx/thread.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>

#include "ProgramWalk.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/VexdralApp.h"
#include "app/status/DebugLog.h"
#include "app/status/TechReport.h"
#include "app/worker/Obd2Thread.h"
#include "tests/foundation/StreamTestSupport.h"

namespace {

class WorkerCrashWalkTest : public ProgramWalkTest {
 protected:
  // The program started with its worker, the connect prompt cancelled, and
  // no report yet.
  void StartWithoutConnecting() {
    AddVehicleBeforeStart();
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(Obd2Thread::IsRunning());
    ASSERT_FALSE(std::filesystem::exists(ReportPath()));
  }
  static std::string ReportPath() { return GetFatalTechReportPath().utf8_string(); }
};

mode_t ModeOf(const std::string& path) {
  struct stat file = {};
  return ::stat(path.c_str(), &file) == 0 ? file.st_mode & 07777 : 0;
}

wxString& FatalMessage() {
  static wxString message;
  return message;
}

// Every line goes to the technical log, as the program's own sink sends it.
void ToTechLog(const wxString& line) { wxGetApp().AppendTechLog(line); }

// The same, and a fault on the worker thread as the script loader starts:
// an exception out of a command's handler.
void ToTechLogFailingOnTheWorker(const wxString& line) {
  ToTechLog(line);
  if (!wxThread::IsMain() && line.Contains("Loading PID scripts...")) throw std::runtime_error("a handler's fault");
}

TEST_F(WorkerCrashWalkTest, AFaultInTheWorkerWritesTheTechnicalReport) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(StartWithoutConnecting());
  const std::string path = ReportPath();

  // The fatal box would end the test's process: the test takes its message.
  SetFatalErrorHandler([](const wxString& message) { FatalMessage() = message; });
  SetTechLogSink(ToTechLogFailingOnTheWorker);
  Obd2Thread::PostCommand(ObdCmdLoadPidScriptsEvent());
  const bool ended = RunProgramUntil([] { return !Obd2Thread::IsRunning(); });
  SetTechLogSink(ToTechLog);
  SetFatalErrorHandler(nullptr);
  ASSERT_TRUE(ended);
  EXPECT_EQ(FatalMessage(), "Unhandled exception in OBD-II worker thread!");

  // The report is the technical log as it stood, the start-up's lines and
  // the worker's last ones among them, with the crash lines at its end.
  const std::string report = streamtest::ReadDecodedFile(path);
  const std::string log = wxGetApp().GetTechnicalLog().GetText();
  EXPECT_EQ(0u, log.find(report)) << report;
  for (const std::string& part :
       {std::string("CWD: "), std::string("Loading PID scripts...\n"),
        std::string("Unhandled exception in OBD-II worker thread!\n"), std::string("Fatal exception occurred on: ["),
        "] wxThread::IsMain() = 0\nA fatal exception has occurred! Generating technical report...\nSaving techlog: " +
            path + "\n"})
    EXPECT_NE(report.find(part), std::string::npos) << part;
  EXPECT_EQ(0600u, ModeOf(path));
}

// The worker aborts in a child of the program, forked from the worker as it
// starts loading the scripts; the program itself goes on. The GUI thread
// waits meanwhile, so that no line is being added as the child is made.
struct WorkerFork {
  std::mutex mutex;
  std::condition_variable forked;
  pid_t child = -1;
};

WorkerFork& AbortingFork() {
  static WorkerFork fork;
  return fork;
}

void ToTechLogAbortingOnTheWorker(const wxString& line) {
  ToTechLog(line);
  if (wxThread::IsMain() || !line.Contains("Loading PID scripts...")) return;
  WorkerFork& state = AbortingFork();
  const pid_t child = fork();
  // As the C library ends a failed check of its own (std::abort is
  // SpiderMonkey's in the program: it crashes as a fault does).
  if (child == 0) {
    std::raise(SIGABRT);
    _exit(0);
  }
  std::lock_guard<std::mutex> lock(state.mutex);
  state.child = child;
  state.forked.notify_all();
}

TEST_F(WorkerCrashWalkTest, AnAbortInTheWorkerWritesTheCrashReportAndEndsAsAnAbort) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(StartWithoutConnecting());
  const std::string path = ReportPath();

  WorkerFork& state = AbortingFork();
  pid_t child = -1;
  {
    std::unique_lock<std::mutex> lock(state.mutex);
    SetTechLogSink(ToTechLogAbortingOnTheWorker);
    Obd2Thread::PostCommand(ObdCmdLoadPidScriptsEvent());
    state.forked.wait_for(lock, std::chrono::seconds(60), [&state] { return state.child != -1; });
    SetTechLogSink(ToTechLog);
    child = state.child;
  }
  ASSERT_NE(-1, child);
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(SIGABRT, WTERMSIG(status));
  EXPECT_TRUE(Obd2Thread::IsRunning());

  const std::string report = streamtest::ReadDecodedFile(path);
  for (const std::string& part :
       {std::string("CWD: "), std::string("Loading PID scripts...\nFatal exception occurred on: ["),
        "] wxThread::IsMain() = 0\nA fatal exception has occurred! Generating technical report...\nSaving techlog: " +
            path + "\n"})
    EXPECT_NE(report.find(part), std::string::npos) << part;
  EXPECT_EQ(0600u, ModeOf(path));
}

}  // namespace
