// The technical log, its sequential copy and the technical report, read back
// through the encoded-file layer; the crash report from the signal handler.
#include "app/shell/TechnicalLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

#include <wx/event.h>
#include <wx/evtloop.h>

#include "ShellTestEnvironment.h"
#include "app/shell/VexdralApp.h"
#include "app/status/TechReport.h"
#include "tests/foundation/StreamTestSupport.h"

namespace {

using streamtest::ReadDecodedFile;

bool IsEncoded(const std::string& path) { return streamtest::ReadFile(path).compare(0, 4, "QMKF") == 0; }

class TechnicalLogFiles : public testing::Test {
 protected:
  streamtest::ScratchDir dir_;
  TechnicalLog log_;
};

TEST_F(TechnicalLogFiles, ReportIsTheLogPlusItsSavingLine) {
  log_.Append("[10:00:00.000] first");
  log_.Append("[10:00:01.000] second");
  const std::string path = dir_.Path("report.tr");
  ASSERT_TRUE(log_.SaveReport(wxString::FromUTF8(path), false));
  EXPECT_TRUE(IsEncoded(path));
  const std::string expected = "[10:00:00.000] first\n[10:00:01.000] second\nSaving techlog: " + path + "\n";
  EXPECT_EQ(expected, ReadDecodedFile(path));
  EXPECT_EQ(expected, log_.GetText());
}

TEST_F(TechnicalLogFiles, SecondReportHoldsTheFirstAndASecondSavingLine) {
  log_.Append("line");
  const std::string first = dir_.Path("first.tr"), second = dir_.Path("second.tr");
  ASSERT_TRUE(log_.SaveReport(wxString::FromUTF8(first), false));
  ASSERT_TRUE(log_.SaveReport(wxString::FromUTF8(second), false));
  EXPECT_EQ(ReadDecodedFile(first) + "Saving techlog: " + second + "\n", ReadDecodedFile(second));
}

TEST_F(TechnicalLogFiles, FatalReportStartsWithTheCrashLines) {
  log_.Append("before");
  const std::string path = dir_.Path("fatal.tr");
  ASSERT_TRUE(log_.SaveReport(wxString::FromUTF8(path), true));
  const std::string text = ReadDecodedFile(path);
  EXPECT_EQ(0u, text.find("before\nFatal exception occurred on: ["));
  EXPECT_NE(std::string::npos, text.find("] wxThread::IsMain() = 1\n"
                                          "A fatal exception has occurred! Generating technical report...\n"
                                          "Saving techlog: " + path + "\n"));
}

TEST_F(TechnicalLogFiles, ReportThatCannotBeWrittenFailsAndKeepsTheLog) {
  log_.Append("kept");
  EXPECT_FALSE(log_.SaveReport(wxString::FromUTF8(dir_.Path("missing/report.tr")), false));
  EXPECT_EQ(0u, log_.GetText().find("kept\n"));
}

TEST_F(TechnicalLogFiles, SequentialFileReadsBackAfterEachLine) {
  log_.Append("before the copy");
  const std::string path = dir_.Path("sequential.tr");
  ASSERT_TRUE(log_.StartSequentialWriting(wxString::FromUTF8(path)));
  EXPECT_TRUE(log_.IsSequentialWriting());
  std::string expected = "Enabling sequential writing to file: " + path + "\n";
  EXPECT_EQ(expected, ReadDecodedFile(path));
  for (const char* line : {"one", "two", "three"}) {
    log_.Append(line);
    expected += std::string(line) + "\n";
    EXPECT_EQ(expected, ReadDecodedFile(path)) << line;
  }
}

TEST_F(TechnicalLogFiles, StartingAgainClosesTheFirstCopy) {
  const std::string first = dir_.Path("first.tr"), second = dir_.Path("second.tr");
  ASSERT_TRUE(log_.StartSequentialWriting(wxString::FromUTF8(first)));
  log_.Append("to the first");
  ASSERT_TRUE(log_.StartSequentialWriting(wxString::FromUTF8(second)));
  log_.Append("to the second");
  EXPECT_EQ("Enabling sequential writing to file: " + first + "\nto the first\n", ReadDecodedFile(first));
  EXPECT_EQ("Enabling sequential writing to file: " + second + "\nto the second\n", ReadDecodedFile(second));
}

TEST_F(TechnicalLogFiles, CopyThatCannotBeOpenedKeepsLinesInMemory) {
  EXPECT_FALSE(log_.StartSequentialWriting(wxString::FromUTF8(dir_.Path("missing/copy.tr"))));
  EXPECT_FALSE(log_.IsSequentialWriting());
  log_.Append("only here");
  EXPECT_EQ("only here\n", log_.GetText());
}

TEST_F(TechnicalLogFiles, LinesFromManyThreadsAreAllKept) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < 250; ++i) log_.Append(wxString::Format("thread %d line %d", t, i));
    });
  for (std::thread& thread : threads) thread.join();
  const std::string text = log_.GetText();
  EXPECT_EQ(1000, std::count(text.begin(), text.end(), '\n'));
  EXPECT_NE(std::string::npos, text.find("thread 3 line 249\n"));
}

// The crash report written as the signal handler writes it: the log and
// the crash lines replace the prepared file, and nothing else is left in its
// folder.
TEST_F(TechnicalLogFiles, CrashReportReplacesThePreparedFile) {
  const std::string path = dir_.Path("crash.tr");
  streamtest::WriteFile(path, "an earlier report");
  log_.PrepareCrashReport(wxString::FromUTF8(path));
  log_.Append("[10:00:00.000] last line");
  ASSERT_TRUE(log_.SaveCrashReport());
  EXPECT_TRUE(IsEncoded(path));
  const std::string text = ReadDecodedFile(path);
  EXPECT_EQ(0u, text.find("[10:00:00.000] last line\nFatal exception occurred on: [")) << text;
  EXPECT_NE(std::string::npos, text.find("] wxThread::IsMain() = 1\n"
                                          "A fatal exception has occurred! Generating technical report...\n"
                                          "Saving techlog: " + path + "\n"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(std::vector<std::string>{"crash.tr"}, names);
}

TEST_F(TechnicalLogFiles, CrashReportNeedsItsPreparationAndAFolder) {
  log_.Append("line");
  EXPECT_FALSE(log_.SaveCrashReport());
  TechnicalLog prepared;
  prepared.PrepareCrashReport(wxString::FromUTF8(dir_.Path("missing/crash.tr")));
  EXPECT_FALSE(prepared.SaveCrashReport());
  EXPECT_TRUE(dir_.IsEmpty());
}

// The log holds the user's data: each of its files, made new or written
// over one that others could read, and the crash report's temporary file
// left by an earlier crash, is the user's alone.
TEST_F(TechnicalLogFiles, EveryFileOfTheLogIsTheUsersAlone) {
  const mode_t umask = ::umask(022);
  const std::string crash = dir_.Path("crash.tr");
  log_.PrepareCrashReport(wxString::FromUTF8(crash));
  const struct {
    const char* name;
    bool existing;
    std::function<bool(const std::string&)> write;
  } writes[] = {
      {"report.tr", false, [this](const std::string& path) { return log_.SaveReport(wxString::FromUTF8(path), false); }},
      {"old-report.tr", true,
       [this](const std::string& path) { return log_.SaveReport(wxString::FromUTF8(path), true); }},
      {"copy.tr", false,
       [this](const std::string& path) { return log_.StartSequentialWriting(wxString::FromUTF8(path)); }},
      {"old-copy.tr", true,
       [this](const std::string& path) { return log_.StartSequentialWriting(wxString::FromUTF8(path)); }},
      {".crash.tr.tmp", true, [this](const std::string&) { return log_.SaveCrashReport(); }},
  };
  for (const auto& write : writes) {
    SCOPED_TRACE(write.name);
    const std::string path = dir_.Path(write.name);
    if (write.existing) {
      streamtest::WriteFile(path, "readable by all");
      ASSERT_EQ(0, ::chmod(path.c_str(), 0644));
    }
    ASSERT_TRUE(write.write(path));
    struct stat written = {};
    // The crash report's temporary file becomes the report.
    const std::string result = write.name[0] == '.' ? crash : path;
    ASSERT_EQ(0, ::stat(result.c_str(), &written));
    EXPECT_EQ(0600u, written.st_mode & 07777);
  }
  ::umask(umask);
}

// A crash reaches the application's handler, which writes the report into
// the user's data folder for the user alone, says so on the standard error
// stream and ends the process: a fault with the failure code, an abort (a
// library's failed check, std::terminate) as an abort ends. Each case
// crashes a child. (std::abort itself is SpiderMonkey's in this process: it
// crashes as a fault does.)
enum class Fault { Segfault, FailedCheck, NoexceptViolation, ExceptionOutOfAnEventHandler };

// Whether the fault ends the process through the segfault's path. Under
// ThreadSanitizer the abort() that std::terminate calls is SpiderMonkey's
// own, which ends by a segfault; the report is written all the same.
bool EndsAsASegfault(Fault fault) {
#if defined(__SANITIZE_THREAD__)
  if (fault == Fault::NoexceptViolation || fault == Fault::ExceptionOutOfAnEventHandler) return true;
#endif
  return fault == Fault::Segfault;
}

struct CrashCase {
  const char* name;
  Fault fault;
  bool onWorkerThread;
};

void Throw() { throw std::runtime_error("a fault"); }
void CallWithoutExceptions() noexcept { Throw(); }

// An event handler's exception reaches the application under a running
// loop, as in the program.
void ThrowOutOfAnEventHandler() {
  wxEventLoop loop;
  wxEventLoopActivator running(&loop);
  wxEvtHandler handler;
  handler.Bind(wxEVT_THREAD, [](wxThreadEvent&) { Throw(); });
  wxThreadEvent event;
  handler.SafelyProcessEvent(event);
}

[[noreturn]] void Crash(Fault fault) {
  switch (fault) {
    case Fault::Segfault:
      std::raise(SIGSEGV);
      break;
    case Fault::FailedCheck:
      // As the C library ends a failed check of its own.
      std::raise(SIGABRT);
      break;
    case Fault::NoexceptViolation:
      CallWithoutExceptions();
      break;
    case Fault::ExceptionOutOfAnEventHandler:
      ThrowOutOfAnEventHandler();
      break;
  }
  _exit(0);
}

class FatalException : public testing::TestWithParam<CrashCase> {};

TEST_P(FatalException, WritesTheReportAndEnds) {
  SKIP_WITHOUT_SHELL();
  const std::string path = GetFatalTechReportPath().utf8_string();
  ::unlink(path.c_str());
  wxGetApp().AppendTechLog("last line before the crash");
  int output[2];
  ASSERT_EQ(0, ::pipe(output));
  // The thread that forks is the child's one thread, and the one that
  // crashes there (ThreadSanitizer lets no thread start in the child of a
  // process with threads).
  const Fault fault = GetParam().fault;
  const auto forkAndCrash = [fault, &output] {
    const pid_t forked = fork();
    if (forked == 0) {
      ::dup2(output[1], STDERR_FILENO);
      Crash(fault);
    }
    return forked;
  };
  pid_t child = -1;
  if (GetParam().onWorkerThread)
    std::thread([&] { child = forkAndCrash(); }).join();
  else
    child = forkAndCrash();
  ::close(output[1]);
  ASSERT_NE(-1, child);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  ::close(output[0]);
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  if (EndsAsASegfault(fault)) {
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << said;
    EXPECT_EQ(EXIT_FAILURE, WEXITSTATUS(status));
  } else {
    ASSERT_TRUE(WIFSIGNALED(status)) << status << "\n" << said;
    EXPECT_EQ(SIGABRT, WTERMSIG(status));
  }
  EXPECT_NE(std::string::npos, said.find("A Fatal Error Has Occurred\n")) << said;
  const std::string text = ReadDecodedFile(path);
  EXPECT_NE(std::string::npos, text.find("last line before the crash\nFatal exception occurred on: [")) << text;
  EXPECT_NE(std::string::npos, text.find(GetParam().onWorkerThread ? "wxThread::IsMain() = 0\n"
                                                                     : "wxThread::IsMain() = 1\n"));
  EXPECT_NE(std::string::npos, text.find("Saving techlog: " + path + "\n"));
  struct stat written = {};
  ASSERT_EQ(0, ::stat(path.c_str(), &written));
  EXPECT_EQ(0600u, written.st_mode & 07777);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).parent_path() / ".vexdral.tr.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Faults, FatalException,
                         testing::Values(CrashCase{"SegfaultOnTheGuiThread", Fault::Segfault, false},
                                         CrashCase{"SegfaultOnAWorkerThread", Fault::Segfault, true},
                                         CrashCase{"FailedCheckOnTheGuiThread", Fault::FailedCheck, false},
                                         CrashCase{"FailedCheckOnAWorkerThread", Fault::FailedCheck, true},
                                         CrashCase{"NoexceptViolationOnTheGuiThread", Fault::NoexceptViolation, false},
                                         CrashCase{"NoexceptViolationOnAWorkerThread", Fault::NoexceptViolation, true},
                                         CrashCase{"ExceptionOutOfAnEventHandler",
                                                   Fault::ExceptionOutOfAnEventHandler, false}),
                         [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

}  // namespace
