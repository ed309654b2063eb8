// A recording whose program was killed, offered back at the next start:
// Yes makes it the current log, new and not saved; only No removes its
// journal, a question closed without an answer keeps it for the next start;
// a clean save of the recovered log removes it too.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/logging/LogFileController.h"
#include "app/logging/LogFileControllerHost.h"
#include "app/logging/RecordingJournal.h"
#include "engine/logfile/LogFileFacade.h"
#include "engine/logfile/LogJournal.h"
#include "tests/foundation/StreamTestSupport.h"

namespace {

using streamtest::ScopedEnv;
using streamtest::ScratchDir;

class AnsweringHost : public LogFileControllerHost {
 public:
  int AskRecoverRecording() override {
    calls.push_back("recover?");
    return answer;
  }
  int AskSaveChanges() override { return wxNO; }
  void RefreshAllChildFrames() override { calls.push_back("refresh"); }
  void UpdateTitle() override { calls.push_back("title"); }
  void WriteLogLine(const wxString& line, bool error) override {
    lines.push_back((error ? "E:" : "") + line.utf8_string());
  }
  void ShowMessage(const wxString& text, const wxString&, long) override { boxes.push_back(text.utf8_string()); }
  LogPidDescriber GetPidDescriber() override {
    return [](const YString& uniqueId, LogPidInfo& info) {
      info.name = YString("Name of ") + uniqueId;
      return true;
    };
  }

  int answer = wxYES;
  std::vector<std::string> calls, lines, boxes;
};

class LogRecoveryTest : public testing::Test {
 protected:
  LogRecoveryTest() : data_("XDG_DATA_HOME", dir_.Path()) { log_.SetHost(&host_); }

  // A program that records `frames` frames, bookmarks frame 1, and is
  // killed a second after its last frame.
  void RecordAndGetKilled(uint32_t frames) {
    const pid_t child = ::fork();
    ASSERT_LE(0, child);
    if (child == 0) {
      LogFile_Clear();
      LogFile_SetVin("1HGCM82633Axxxxxx");
      LogFile_SetStartTime(1700000000000ull);
      if (!StartRecordingJournal()) ::_exit(1);
      for (uint32_t i = 0; i < frames; ++i) {
        LogFile_BeginFrame(1700000000000ull + 100ull * i);
        PidValue value;
        value.uniqueId = "SAE.RPM";
        value.valueType = PID_VALUE_TYPE_NUMBER;
        value.englishValue = value.metricValue = 800 + i;
        value.timeStamp = 100 * i;
        LogFile_AddFrameValue(value);
        LogFile_EndFrame();
      }
      LogFile_SetFrameFlags(1, 2);
      LogFile_SetBookmarkNote(1, "hill");
      // The worker's pass once the second is over.
      ::usleep(useconds_t(kLogJournalFlushIntervalMs) * 1000 + 50000);
      LogFile_FlushJournalIfDue();
      ::raise(SIGKILL);
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  bool JournalExists() const { return std::filesystem::exists(GetRecordingJournalPath()); }
  // The question, then the recovery when the person said Yes.
  bool Offer() { return log_.AskToRecoverInterruptedRecording() && log_.RecoverInterruptedRecording(); }

  ScratchDir dir_;
  ScopedEnv data_;
  AnsweringHost host_;
  LogFileController log_;
};

TEST_F(LogRecoveryTest, TheJournalLivesInTheUsersDataFolder) {
  EXPECT_EQ(GetRecordingJournalPath(), dir_.Path("vexdral/recording.journal"));
}

TEST_F(LogRecoveryTest, YesMakesTheRecoveredRecordingTheCurrentUnsavedLog) {
  RecordAndGetKilled(25);
  ASSERT_TRUE(JournalExists());
  ASSERT_TRUE(Offer());
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"recover?", "refresh", "title"}));
  EXPECT_EQ(host_.lines, std::vector<std::string>{"Interrupted recording recovered: 25 frames."});
  LogFileDocument& document = log_.GetDocument();
  ASSERT_EQ(document.GetFrameCount(), 25u);
  PidValue last;
  ASSERT_TRUE(document.GetFrameValue(24, "SAE.RPM", last));
  EXPECT_EQ(last.englishValue, 824);
  EXPECT_EQ(document.GetVin(), "1HGCM82633Axxxxxx");
  EXPECT_EQ(document.GetBookmarkedFrames().GetCount(), 1u);
  EXPECT_EQ(document.GetBookmarkNote(1), "hill");
  LogPidInfo info;
  ASSERT_TRUE(document.GetPidInfo("SAE.RPM", info));
  EXPECT_STREQ(info.name.c_str(), "Name of SAE.RPM");
  EXPECT_TRUE(log_.IsModified());
  EXPECT_TRUE(log_.IsUntitled());
  EXPECT_TRUE(log_.GetFileName().empty());

  // Kept until the log is saved: another kill now would lose nothing.
  EXPECT_TRUE(JournalExists());
  ASSERT_TRUE(log_.SaveToFile(wxString::FromUTF8(dir_.Path("recovered.lgf"))));
  EXPECT_FALSE(JournalExists());
}

// Only an explicit No drops the recording; a box closed by Escape, by its
// close box or by a session end answers nothing, and the next start asks
// again with the journal as it was.
TEST_F(LogRecoveryTest, OnlyNoRemovesTheJournal) {
  RecordAndGetKilled(5);
  const std::string journal = streamtest::ReadFile(GetRecordingJournalPath());
  ASSERT_FALSE(journal.empty());
  host_.answer = wxCANCEL;
  EXPECT_FALSE(log_.AskToRecoverInterruptedRecording());
  EXPECT_EQ(host_.calls, std::vector<std::string>{"recover?"});
  ASSERT_TRUE(JournalExists());
  EXPECT_EQ(streamtest::ReadFile(GetRecordingJournalPath()), journal);
  EXPECT_EQ(host_.lines, std::vector<std::string>{"The interrupted recording is kept for the next start."});
  EXPECT_EQ(log_.GetDocument().GetFrameCount(), 0u);
  EXPECT_FALSE(log_.IsModified());

  host_.answer = wxNO;
  EXPECT_FALSE(log_.AskToRecoverInterruptedRecording());
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"recover?", "recover?"}));
  EXPECT_FALSE(JournalExists());
  EXPECT_EQ(log_.GetDocument().GetFrameCount(), 0u);
  EXPECT_FALSE(log_.IsModified());
  EXPECT_FALSE(log_.AskToRecoverInterruptedRecording());
  EXPECT_EQ(host_.calls.size(), 2u);
}

TEST_F(LogRecoveryTest, WithoutAJournalNothingIsAsked) {
  EXPECT_FALSE(log_.AskToRecoverInterruptedRecording());
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(LogRecoveryTest, AJournalThatCannotBeReadIsReportedAndRemoved) {
  std::filesystem::create_directories(dir_.Path("vexdral"));
  streamtest::WriteFile(GetRecordingJournalPath(), "not a journal at all");
  EXPECT_FALSE(Offer());
  EXPECT_EQ(host_.boxes, std::vector<std::string>{"The interrupted recording could not be recovered!"});
  EXPECT_FALSE(JournalExists());
  EXPECT_EQ(log_.GetDocument().GetFrameCount(), 0u);
}

// A close that asks nothing (a session end) leaves the unsaved recording's
// journal for the next start; a log the user dropped leaves none, nor does
// a recording that ended before its first frame.
TEST_F(LogRecoveryTest, AProgramEndingWithTheLogUnsavedKeepsTheJournal) {
  struct Case {
    const char* name;
    bool dropped;
    bool framed;
  };
  for (const Case& c :
       {Case{"ended unsaved", false, true}, Case{"dropped first", true, true}, Case{"no frame recorded", false, false}}) {
    SCOPED_TRACE(c.name);
    {
      AnsweringHost host;
      host.answer = wxNO;
      LogFileController ending;
      ending.SetHost(&host);
      LogFileDocument& document = ending.GetDocument();
      document.SetStartTime(1700000000000ull);
      ASSERT_TRUE(StartRecordingJournal());
      // The recording's stamp; monitoring, which begins frames too, leaves
      // a log unmodified.
      document.SetVin("1HGCM82633A004352");
      document.BeginFrame(1700000000000ull);
      PidValue value;
      value.uniqueId = "SAE.RPM";
      document.AddFrameValue(value);
      if (c.framed) ASSERT_TRUE(document.EndFrame());
      StopRecordingJournal();
      ASSERT_TRUE(ending.IsModified());
      if (c.dropped) ASSERT_TRUE(ending.NewLogFile(false));
    }
    const bool kept = c.framed && !c.dropped;
    EXPECT_EQ(JournalExists(), kept);
    if (!kept) continue;
    ASSERT_TRUE(Offer());
    EXPECT_EQ(log_.GetDocument().GetFrameCount(), 1u);
  }
}

}  // namespace
