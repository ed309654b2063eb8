// The recording journal: a recording whose process is killed is recovered
// frame for frame at the next start; a torn or damaged tail is cut at the
// last whole record; a clean save or a dropped log removes the journal.
#include "engine/logfile/LogJournal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "LogTestSupport.h"
#include "tests/support/FullDisk.h"
#include "engine/logfile/LogFileFacade.h"
#include "engine/logfile/LogFileV4.h"
#include "foundation/YTime.h"

namespace {

constexpr uint64_t kStart = 1700000000000ull;
constexpr uint32_t kPids = 5;

PidValue ValueOf(uint32_t frame, uint32_t pid) {
  if (pid == kPids - 1) {
    PidValue v = TextValue("SAE.FUELSYS", frame % 2 ? "Open loop" : "Closed loop", "", frame * 50 + pid);
    v.metricText = v.englishText;
    return v;
  }
  const std::string id = "SAE.PID" + std::to_string(pid);
  PidValue v = NumberValue(id.c_str(), frame * 10.0 + pid, (frame * 10.0 + pid) * 1.609344, frame * 50 + pid);
  v.dataId = "0C";
  return v;
}

// What the worker's logging callback and the main window do while a
// recording runs, through the process-wide log: `frames` frames, frame 7 a
// pause frame, frame 3 bookmarked on the way.
void RecordThroughTheFacade(uint32_t frames, uint32_t firstFrame = 0) {
  for (uint32_t i = firstFrame; i < firstFrame + frames; ++i) {
    LogFile_BeginFrame(kStart + 50ull * i);
    for (uint32_t p = 0; p < kPids; ++p) LogFile_AddFrameValue(ValueOf(i, p));
    if (i == 7) LogFile_MarkPauseFrame();
    ASSERT_TRUE(LogFile_EndFrame());
    if (i == 3) {
      LogFile_SetFrameFlags(3, LOG_FRAME_BOOKMARK);
      LogFile_SetBookmarkNote(3, "first stop");
    }
  }
}

void StartRecording(const std::string& journal) {
  LogFile_Clear();
  LogFile_SetVin("1HGCM82633Axxxxxx");
  LogFile_SetExtraInfoString("vehicle_make", "Honda");
  LogFile_SetStartTime(kStart);
  ASSERT_TRUE(LogFile_StartJournal(journal.c_str()));
}

void ExpectRecordedFrames(uint32_t frames) {
  ASSERT_EQ(LogFile_GetFrameCount(), frames);
  for (uint32_t i = 0; i < frames; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(LogFile_GetFrameTime(i), kStart + 50ull * i);
    ASSERT_EQ(LogFile_GetFrameValueCount(i), kPids);
    for (uint32_t p = 0; p < kPids; ++p) {
      PidValue got;
      ASSERT_TRUE(LogFile_GetFrameValue(i, p, got));
      const PidValue want = ValueOf(i, p);
      EXPECT_STREQ(got.uniqueId.c_str(), want.uniqueId.c_str());
      EXPECT_STREQ(got.dataId.c_str(), want.dataId.c_str());
      EXPECT_EQ(got.valueType, want.valueType);
      EXPECT_EQ(got.englishValue, want.englishValue);
      EXPECT_EQ(got.metricValue, want.metricValue);
      EXPECT_STREQ(got.englishText.c_str(), want.englishText.c_str());
      EXPECT_EQ(got.timeStamp, want.timeStamp);
    }
    EXPECT_EQ(LogFile_IsPauseFrame(i), i == 7);
  }
  if (frames > 3) {
    EXPECT_TRUE(LogFile_IsBookmarkFrame(3));
    EXPECT_STREQ(LogFile_GetBookmarkNote(3).c_str(), "first stop");
  }
  EXPECT_EQ(LogFile_GetStartTime(), kStart);
  EXPECT_STREQ(LogFile_GetVin().c_str(), "1HGCM82633Axxxxxx");
  EXPECT_STREQ(LogFile_GetExtraInfoString("vehicle_make").c_str(), "Honda");
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class LogJournalTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/log_journal_XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    folder_ = pattern;
    journal_ = folder_ + "/recording.journal";
  }
  void TearDown() override {
    LogFile_Clear();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  bool JournalExists() const { return std::filesystem::exists(journal_); }

  std::string folder_;
  std::string journal_;
};

// The program is killed while it records: the journal holds every frame
// recorded before the last hand-over to the system, which the worker makes
// at least once a second, and the next start recovers them all.
TEST_F(LogJournalTest, ARecordingKilledWithSigkillIsRecoveredFrameForFrame) {
  constexpr uint32_t kFrames = 40;
  const pid_t child = ::fork();
  ASSERT_LE(0, child);
  if (child == 0) {
    YVirtualClock clock(5000);
    StartRecording(journal_);
    RecordThroughTheFacade(kFrames);
    // A second on, the worker's pass hands the buffered frames over.
    clock.Advance(kLogJournalFlushIntervalMs);
    LogFile_FlushJournalIfDue();
    ::raise(SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  ASSERT_TRUE(LogJournalIsLeftBehind(journal_));
  uint32_t frames = 0;
  ASSERT_EQ(LogFile_RecoverJournal(journal_.c_str(), frames), LOGFILE_SUCCESS);
  EXPECT_EQ(frames, kFrames);
  ExpectRecordedFrames(kFrames);
  EXPECT_EQ(LogFile_GetCurrentFrame(), 0u);
}

// Without the second having passed nothing is handed over per frame: the
// recording's pace does not pay a system call for each frame.
TEST_F(LogJournalTest, FramesWaitInMemoryUntilTheirSecondHasPassed) {
  YVirtualClock clock(5000);
  StartRecording(journal_);
  const size_t header = Contents(journal_).size();
  RecordThroughTheFacade(10);
  EXPECT_EQ(Contents(journal_).size(), header);
  LogFile_FlushJournalIfDue();
  EXPECT_EQ(Contents(journal_).size(), header);
  clock.Advance(kLogJournalFlushIntervalMs);
  // The next frame after the second hands over everything before it too.
  RecordThroughTheFacade(1, 10);
  EXPECT_GT(Contents(journal_).size(), header);
  const size_t handed = Contents(journal_).size();
  // The next second counts from the first frame that waits.
  clock.Advance(500);
  RecordThroughTheFacade(1, 11);
  clock.Advance(kLogJournalFlushIntervalMs - 1);
  LogFile_FlushJournalIfDue();
  EXPECT_EQ(Contents(journal_).size(), handed);
  clock.Advance(1);
  LogFile_FlushJournalIfDue();
  EXPECT_GT(Contents(journal_).size(), handed);
}

// A kill part-way through a write, or a crash that leaves rubbish behind:
// the journal is read up to its last whole record.
TEST_F(LogJournalTest, ATornOrDamagedTailIsCutAtTheLastWholeFrame) {
  constexpr uint32_t kFrames = 12;
  StartRecording(journal_);
  RecordThroughTheFacade(kFrames);
  LogFile_StopJournal();
  const std::string whole = Contents(journal_);
  LogFile_Clear();
  ASSERT_FALSE(JournalExists());

  // The same recording one frame shorter: where the last record begins.
  std::string oneFrameLess;
  {
    StartRecording(journal_);
    RecordThroughTheFacade(kFrames - 1);
    LogFile_StopJournal();
    oneFrameLess = Contents(journal_);
    LogFile_Clear();
  }
  const size_t lastRecord = whole.size() - oneFrameLess.size();
  ASSERT_GT(lastRecord, 20u);

  struct Case {
    const char* name;
    std::string bytes;
    uint32_t frames;
    bool cut;
  };
  std::string flipped = whole;
  flipped[whole.size() - lastRecord / 2] ^= 0x40;
  std::string zeroed = whole.substr(0, whole.size() - lastRecord / 3) + std::string(lastRecord / 3, '\0');
  const Case cases[] = {
      {"whole", whole, kFrames, false},
      {"one byte short", whole.substr(0, whole.size() - 1), kFrames - 1, true},
      {"half the last record", whole.substr(0, whole.size() - lastRecord / 2), kFrames - 1, true},
      {"only the last record's type", whole.substr(0, oneFrameLess.size() + 1), kFrames - 1, true},
      {"a bit flipped in the last record", flipped, kFrames - 1, true},
      {"the last record's end zeroed", zeroed, kFrames - 1, true},
      {"rubbish after the last record", whole + "\x46garbage", kFrames, true},
      {"a length beyond the bound", whole + std::string("F\xff\xff\xff\x7f", 5), kFrames, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(journal_, c.bytes);
    FILE* in = std::fopen(journal_.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    LogFileV4 log;
    LogJournalContent content;
    EXPECT_TRUE(LogJournalRead(in, log, content));
    std::fclose(in);
    EXPECT_EQ(content.frames, c.frames);
    EXPECT_EQ(log.GetFrameCount(), c.frames);
    EXPECT_EQ(content.cut, c.cut);
    EXPECT_EQ(content.validBytes, c.frames == kFrames ? whole.size() : oneFrameLess.size());

    // Recovered, the journal is cut after its last whole record and goes on
    // from there.
    uint32_t frames = 0;
    ASSERT_EQ(LogFile_RecoverJournal(journal_.c_str(), frames), LOGFILE_SUCCESS);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(Contents(journal_).size(), content.validBytes);
    LogFile_BeginFrame(kStart + 50ull * c.frames);
    for (uint32_t p = 0; p < kPids; ++p) LogFile_AddFrameValue(ValueOf(c.frames, p));
    ASSERT_TRUE(LogFile_EndFrame());
    LogFile_StopJournal();
    ASSERT_EQ(LogFile_RecoverJournal(journal_.c_str(), frames), LOGFILE_SUCCESS);
    EXPECT_EQ(frames, c.frames + 1);
    LogFile_Clear();
  }
}

TEST_F(LogJournalTest, BytesThatAreNoJournalRecoverNothing) {
  StartRecording(journal_);
  RecordThroughTheFacade(3);
  LogFile_StopJournal();
  const std::string whole = Contents(journal_);
  LogFile_Clear();
  const std::string cases[] = {"", "VXJOURN", "VXJOURN2" + whole.substr(8), "VXJOURN1", whole.substr(0, 20),
                               std::string(100, '\0')};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    WriteBytes(journal_, bytes);
    uint32_t frames = 7;
    EXPECT_EQ(LogFile_RecoverJournal(journal_.c_str(), frames), LOGFILE_ERROR_NOT_A_LOG);
    EXPECT_EQ(frames, 0u);
    EXPECT_EQ(LogFile_GetFrameCount(), 0u);
  }
  std::remove(journal_.c_str());
  uint32_t frames = 0;
  EXPECT_EQ(LogFile_RecoverJournal(journal_.c_str(), frames), LOGFILE_ERROR_OPEN);
}

// Saved or dropped, the log needs no journal; a save while the recording
// goes on keeps it, for the frames still to come.
TEST_F(LogJournalTest, ACleanSaveOrADroppedLogRemovesTheJournal) {
  const std::string saved = folder_ + "/saved.lgf";
  struct Case {
    const char* name;
    void (*end)(const std::string& saved);
    bool kept;
  };
  const Case cases[] = {
      {"saved after the recording",
       [](const std::string& path) {
         LogFile_StopJournal();
         ASSERT_EQ(LogFile_SaveToFile(path.c_str(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
         LogFile_EndJournal();
       },
       false},
      {"saved while recording",
       [](const std::string& path) {
         ASSERT_EQ(LogFile_SaveToFile(path.c_str(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
         LogFile_EndJournal();
       },
       true},
      {"stopped, not saved", [](const std::string&) { LogFile_StopJournal(); }, true},
      {"a new log", [](const std::string&) { LogFile_Clear(); }, false},
      {"another log opened",
       [](const std::string& path) {
         LogFile_StopJournal();
         ASSERT_EQ(LogFile_SaveToFile(path.c_str(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
         ASSERT_EQ(LogFile_LoadFromFile(path.c_str(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRecording(journal_);
    RecordThroughTheFacade(5);
    c.end(saved);
    EXPECT_EQ(JournalExists(), c.kept);
    EXPECT_EQ(LogFile_IsJournalKept(), c.kept);
    LogFile_Clear();
    EXPECT_FALSE(JournalExists());
  }
}

// The journal of a program that still runs is its own: another process
// neither offers it back nor takes it over.
TEST_F(LogJournalTest, AJournalInUseIsNotLeftBehind) {
  StartRecording(journal_);
  RecordThroughTheFacade(2);
  const pid_t child = ::fork();
  ASSERT_LE(0, child);
  if (child == 0) {
    LogFileV4 log;
    LogJournalWriter other;
    ::_exit(!LogJournalIsLeftBehind(journal_) && !other.Start(journal_, log) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  LogFile_StopJournal();
  EXPECT_FALSE(LogJournalIsLeftBehind(journal_));
  EXPECT_FALSE(LogJournalIsLeftBehind(folder_ + "/missing.journal"));
}

// Whatever stands at the journal's place that is not a regular file of this
// user with no other name is refused at once, never blocks the start, and
// stays as it was; the recording goes on in memory and the failure is told
// once, with why.
TEST_F(LogJournalTest, ALinkOrPipeAtTheJournalsPlaceIsRefusedUntouched) {
  const std::string target = folder_ + "/precious.txt";
  struct Case {
    const char* name;
    void (*place)(const std::string& journal, const std::string& target);
    const char* problem;
  };
  const Case cases[] = {
      {"symbolic link", [](const std::string& j, const std::string& t) { ASSERT_EQ(::symlink(t.c_str(), j.c_str()), 0); },
       "it is a symbolic link"},
      {"dangling symbolic link",
       [](const std::string& j, const std::string& t) { ASSERT_EQ(::symlink((t + ".none").c_str(), j.c_str()), 0); },
       "it is a symbolic link"},
      {"pipe", [](const std::string& j, const std::string&) { ASSERT_EQ(::mkfifo(j.c_str(), 0600), 0); },
       "it is not a regular file"},
      {"hard link", [](const std::string& j, const std::string& t) { ASSERT_EQ(::link(t.c_str(), j.c_str()), 0); },
       "it has another name (a hard link)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(target, "keep me");
    c.place(journal_, target);
    LogFile_Clear();
    // A start that blocked would end the test here.
    ::alarm(20);
    EXPECT_FALSE(LogFile_StartJournal(journal_.c_str()));
    ::alarm(0);
    EXPECT_FALSE(LogFile_IsJournalKept());
    EXPECT_TRUE(LogFile_IsJournalFailed());
    YString problem;
    ASSERT_TRUE(LogFile_TakeJournalFailure(problem));
    EXPECT_STREQ(problem.c_str(), c.problem);
    EXPECT_FALSE(LogFile_TakeJournalFailure(problem));
    RecordThroughTheFacade(4);
    EXPECT_EQ(LogFile_GetFrameCount(), 4u);
    EXPECT_EQ(Contents(target), "keep me");
    EXPECT_FALSE(std::filesystem::exists(target + ".none"));
    // Neither is it offered back or read at the next start.
    EXPECT_FALSE(LogJournalIsLeftBehind(journal_));
    uint32_t frames = 0;
    EXPECT_EQ(LogFile_RecoverJournal(journal_.c_str(), frames), LOGFILE_ERROR_OPEN);
    EXPECT_EQ(Contents(target), "keep me");
    struct stat st;
    ASSERT_EQ(::lstat(journal_.c_str(), &st), 0);
    EXPECT_FALSE(S_ISREG(st.st_mode) && st.st_nlink == 1);
    std::remove(journal_.c_str());
  }
}

// The disk fills while recording: the journal stops being written, the
// failure is told once with the system's reason, the frames go on into the
// log, and a save afterwards removes the journal and the failure.
TEST_F(LogJournalTest, AFullDiskEndsTheJournalButNotTheRecording) {
  YVirtualClock clock(5000);
  StartRecording(journal_);
  RecordThroughTheFacade(10);
  clock.Advance(kLogJournalFlushIntervalMs);
  LogFile_FlushJournalIfDue();
  const std::string before = Contents(journal_);
  YString problem;
  EXPECT_FALSE(LogFile_TakeJournalFailure(problem));
  EXPECT_FALSE(LogFile_IsJournalFailed());

  ASSERT_TRUE(FillDiskUnder(journal_));
  RecordThroughTheFacade(10, 10);
  clock.Advance(kLogJournalFlushIntervalMs);
  LogFile_FlushJournalIfDue();
  EXPECT_TRUE(LogFile_IsJournalFailed());
  ASSERT_TRUE(LogFile_TakeJournalFailure(problem));
  EXPECT_STREQ(problem.c_str(), "No space left on device");
  // Later frames and seconds tell nothing more.
  RecordThroughTheFacade(10, 20);
  clock.Advance(kLogJournalFlushIntervalMs);
  LogFile_FlushJournalIfDue();
  EXPECT_FALSE(LogFile_TakeJournalFailure(problem));
  ExpectRecordedFrames(30);
  EXPECT_EQ(Contents(journal_), before);

  LogFile_StopJournal();
  ASSERT_EQ(LogFile_SaveToFile((folder_ + "/saved.lgf").c_str(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  LogFile_EndJournal();
  EXPECT_FALSE(JournalExists());
  EXPECT_FALSE(LogFile_IsJournalFailed());
}

}  // namespace
