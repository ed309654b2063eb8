/*
 * Puts saving and recording through success and failure: replaced files, links, full disks,
 * cancelled and killed saves, and streams that refuse bytes. The fixture gives each of its tests a
 * new folder, so a listing of names reveals whatever a save left behind. Failures that would harm
 * the test process itself, a file size limit or a kill, happen in a forked child, and the parent
 * judges them by the exit status and the files on disk. What most of these tests demand is that a
 * failed save leaves the old file as it was.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LogTestSupport.h"
#include "engine/logfile/LogFileV4.h"
#include "foundation/YSaveTemporary.h"

namespace {

class LogFileSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/logfile_save_XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    folder_ = pattern;
    path_ = folder_ + "/run.lgf";
  }
  void TearDown() override {
    // Hidden leftovers must go too, because rmdir removes only an empty folder.
    for (const std::string& name : Names()) ::unlink((folder_ + "/" + name).c_str());
    ::rmdir(folder_.c_str());
  }

  // Every name in the folder, hidden ones too, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder_.c_str())) {
      while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A file that cannot be opened gives an empty string, so a match with non-empty old contents
  // also proves that the file still exists.
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Frame i has time i and twenty values; PID.p holds i * p as English and i as metric value, so
  // PID.4 in frame 3 is 12 and 3. ASSERT_TRUE needs a void function and leaves just this helper,
  // not the test that called it.
  static void Record(LogFile& log, uint32_t frames) {
    for (uint32_t i = 0; i < frames; ++i) {
      log.BeginFrame(i);
      for (int p = 0; p < 20; ++p) log.AddFrameValue(NumberValue(YString::FromFormat("PID.%d", p), i * p, i));
      ASSERT_TRUE(log.EndFrame());
    }
  }

  // Saves in a child process whose files may not grow past `limit` bytes;
  // returns the save's result code.
  uint32_t SaveWithFileSizeLimit(LogFile& log, rlim_t limit) {
    // A lowered hard limit cannot be raised again by an ordinary process and would apply to the
    // test runner's own files, so a child takes it. The child saves the copy of the log that fork
    // gave it.
    const pid_t child = ::fork();
    if (child == 0) {
      YIgnoreFileSizeSignal();  // as the program does: a write past the limit fails instead
      // The child leaves with _exit, which skips exit handlers and does not write out buffered
      // output inherited from the parent.
      const rlimit rl = {limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &rl);
      ::_exit(int(log.SaveToFile(path_.c_str(), nullptr, nullptr, nullptr)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit status carries just eight bits, so the result codes must stay below 256. 0xFFFFFFFF
    // stands for a child that did not exit normally, which no such code can equal.
    return WIFEXITED(status) ? uint32_t(WEXITSTATUS(status)) : 0xFFFFFFFFu;
  }

  std::string folder_;
  std::string path_;
};

TEST_F(LogFileSaveTest, SaveReplacesTheFileAndKeepsItsPermissions) {
  { std::ofstream(path_) << "old"; }
  ::chmod(path_.c_str(), 0640);
  LogFileV4 log;
  log.SetVin("SAVED");
  Record(log, 3);
  ASSERT_EQ(LOGFILE_SUCCESS, log.SaveToFile(path_.c_str(), nullptr, nullptr, nullptr));
  // The single name shows that a successful save leaves no temporary file behind.
  EXPECT_EQ(std::vector<std::string>{"run.lgf"}, Names());
  struct stat st;
  ASSERT_EQ(0, ::stat(path_.c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);

  LogFileV4 back;
  ASSERT_EQ(LOGFILE_SUCCESS, back.LoadFromFile(path_.c_str(), nullptr, nullptr, nullptr));
  EXPECT_STREQ("SAVED", back.GetVin());
  EXPECT_EQ(3u, back.GetFrameCount());
}

TEST_F(LogFileSaveTest, SaveThroughALinkReplacesTheFileItNames) {
  const std::string real = folder_ + "/real.lgf";
  { std::ofstream(real) << "old"; }
  // The target is relative, so it counts from the folder of the link and not from the working
  // directory; the save has to resolve it that way.
  ASSERT_EQ(0, ::symlink("real.lgf", path_.c_str()));
  LogFileV4 log;
  log.SetVin("LINKED");
  ASSERT_EQ(LOGFILE_SUCCESS, log.SaveToFile(path_.c_str(), nullptr, nullptr, nullptr));
  struct stat st;
  // lstat looks at the link itself. stat would follow it and could not tell whether the save had
  // replaced the link by a regular file.
  ASSERT_EQ(0, ::lstat(path_.c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  LogFileV4 back;
  ASSERT_EQ(LOGFILE_SUCCESS, back.LoadFromFile(real.c_str(), nullptr, nullptr, nullptr));
  EXPECT_STREQ("LINKED", back.GetVin());
}

TEST_F(LogFileSaveTest, MissingFilesAndFolders) {
  LogFileV4 log;
  EXPECT_EQ(LOGFILE_ERROR_OPEN, log.LoadFromFile((folder_ + "/absent.lgf").c_str(), nullptr, nullptr, nullptr));
  EXPECT_EQ(LOGFILE_ERROR_OPEN, log.SaveToFile((folder_ + "/no/such/folder.lgf").c_str(), nullptr, nullptr, nullptr));
  EXPECT_EQ(LOGFILE_ERROR_OPEN, log.SaveToFile("", nullptr, nullptr, nullptr));
  // None of the failed calls may have created a file, not even a temporary one.
  EXPECT_TRUE(Names().empty());
}

TEST_F(LogFileSaveTest, SaveIntoAFullDiskKeepsTheOldFile) {
  LogFileV4 old;
  old.SetVin("OLD");
  ASSERT_EQ(LOGFILE_SUCCESS, old.SaveToFile(path_.c_str(), nullptr, nullptr, nullptr));
  const std::string before = Contents(path_);

  LogFileV4 big;
  // 2000 frames of 20 values make 40000 values, which cannot fit into the 4096 bytes allowed
  // below.
  Record(big, 2000);
  EXPECT_EQ(LOGFILE_ERROR_WRITE, SaveWithFileSizeLimit(big, 4096));  // fails while writing blocks
  EXPECT_EQ(before, Contents(path_));
  EXPECT_EQ(std::vector<std::string>{"run.lgf"}, Names());

  LogFileV4 small;
  small.SetVin("NEW");
  EXPECT_EQ(LOGFILE_ERROR_WRITE, SaveWithFileSizeLimit(small, 10));  // fails only at the final flush
  EXPECT_EQ(before, Contents(path_));
  EXPECT_EQ(std::vector<std::string>{"run.lgf"}, Names());
}

TEST_F(LogFileSaveTest, CancelledSaveKeepsTheOldFile) {
  { std::ofstream(path_) << "old"; }
  LogFileV4 log;
  Record(log, 30);
  // Returning 1 lets the save go on and 0 cancels it. The cancel comes with the first report of 70
  // percent or more, when part of the work is done.
  auto cancelPartWay = [](double percent, void*) -> int32_t { return percent < 70 ? 1 : 0; };
  EXPECT_EQ(LOGFILE_ERROR_CANCELLED, log.SaveToFile(path_.c_str(), nullptr, cancelPartWay, nullptr));
  EXPECT_EQ("old", Contents(path_));
  EXPECT_EQ(std::vector<std::string>{"run.lgf"}, Names());
}

// A save killed part-way leaves only a hidden file of ours, which the next
// save removes; a temporary file that a running save holds stays.
TEST_F(LogFileSaveTest, InterruptedSaveLeavesAHiddenFileThatTheNextSaveRemoves) {
  { std::ofstream(path_) << "old"; }
  // What another save still writes, and a file that only looks like ours.
  const std::string running = folder_ + "/.save-0badcafe.tmp";
  const int held = ::open(running.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_LE(0, held);
  // The lock is what tells a file in use from a leftover. It belongs to the open file, which the
  // forked child shares, so the death of the child does not release it while the parent keeps held
  // open.
  ASSERT_EQ(0, ::flock(held, LOCK_EX));
  const std::string foreign = folder_ + "/.save-notours.tmp";
  { std::ofstream(foreign) << "someone else's"; }

  LogFileV4 log;
  Record(log, 30);
  const pid_t child = ::fork();
  if (child == 0) {
    // SIGKILL cannot be caught, so no clean-up code runs in the child and its temporary file stays
    // on disk.
    auto die = [](double percent, void*) -> int32_t {
      if (percent > 50) ::raise(SIGKILL);
      return 1;
    };
    ::_exit(int(log.SaveToFile(path_.c_str(), nullptr, die, nullptr)));
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  // Proves that the child died in the callback; a save that ran to its end would have left through
  // _exit.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ("old", Contents(path_));
  const std::vector<std::string> known = {".save-0badcafe.tmp", ".save-notours.tmp", "run.lgf"};
  // The name of the leftover is not known in advance, so it is found as the one name that is not
  // in known.
  std::vector<std::string> left;
  for (const std::string& name : Names()) {
    if (std::find(known.begin(), known.end(), name) == known.end()) left.push_back(name);
  }
  ASSERT_EQ(1u, left.size());
  // rfind with position 0 can match only at the start, which makes this a test for the prefix.
  EXPECT_EQ(0u, left[0].rfind(".save-", 0)) << left[0];

  ASSERT_EQ(LOGFILE_SUCCESS, log.SaveToFile(path_.c_str(), nullptr, nullptr, nullptr));
  EXPECT_EQ(known, Names());
  ::close(held);
}

// A full disk while recording: the frame that does not fit is reported and
// not counted; the frames before it stay readable.
TEST(LogFileRecordingTest, FrameThatCannotBeStoredIsReported) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past 8192 bytes fails with an error instead of ending the
    // process.
    const rlimit rl = {8192, 8192};
    ::setrlimit(RLIMIT_FSIZE, &rl);
    LogFileV4 log;
    uint32_t stored = 0;
    for (uint32_t i = 0; i < 1000; ++i) {
      log.BeginFrame(i);
      for (int p = 0; p < 20; ++p) log.AddFrameValue(NumberValue(YString::FromFormat("PID.%d", p), i, i));
      if (!log.EndFrame()) break;
      ++stored;
    }
    std::unique_ptr<LogFrame> last(stored ? log.GetFrameStore().ReadFrame(stored - 1) : nullptr);
    // Assertions made in a child do not reach the parent's test result, so all conditions are
    // folded into the exit status. stored < 1000 shows that the limit was really hit. Frame times
    // equal their indexes: with 12 frames stored, the current frame is 11 and the last one read
    // back has time 11.
    const bool ok = stored > 0 && stored < 1000 && log.GetFrameCount() == stored &&
                    log.GetCurrentFrame() == stored - 1 && last && last->GetTime() == stored - 1;
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

// A destination that takes every write but fails to flush, or that stops
// taking bytes after a few.
class FailingStream : public YMemoryStream {
 public:
  // room is the number of bytes the stream still accepts. The memory stream is opened here so that
  // a test can pass the object straight to Write.
  explicit FailingStream(int64_t room) : room_(room) {
    Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
  }
  YStatus Write(const void* buffer, int64_t n, int64_t& count) override {
    // A write is taken whole or not at all, and a refused one uses up no room. With room 64, a
    // write of 40 leaves 24; one of 30 then fails, but one of 20 would still succeed.
    if (n > room_) {
      count = 0;
      return YSTATUS_WRITE_FAILED;
    }
    room_ -= n;
    return YMemoryStream::Write(buffer, n, count);
  }
  YStatus Flush() override { return YSTATUS_FLUSH_FAILED; }

 private:
  int64_t room_;
};

TEST(LogFileStreamSaveTest, FailuresOfTheDestinationAreReported) {
  LogFileV4 log;
  log.SetComment("c");
  // There is room for the whole log, so the failing Flush is the one thing left to report.
  FailingStream noFlush(1 << 20);
  EXPECT_EQ(LOGFILE_ERROR_WRITE, log.Write(&noFlush, nullptr, nullptr, nullptr));
  FailingStream noRoom(0);
  EXPECT_EQ(LOGFILE_ERROR_OPEN, log.Write(&noRoom, nullptr, nullptr, nullptr));  // not even a header
  // 64 bytes let the header through but not the rest, which changes the code from an open error to
  // a write error.
  FailingStream headerOnly(64);
  EXPECT_EQ(LOGFILE_ERROR_WRITE, log.Write(&headerOnly, nullptr, nullptr, nullptr));
  LogFileXml xml;
  FailingStream xmlNoRoom(0);
  // The XML writer reports a different code from the binary one for a destination that takes no
  // bytes.
  EXPECT_EQ(LOGFILE_ERROR_NOT_IMPLEMENTED, xml.Write(&xmlNoRoom, nullptr, nullptr, nullptr));
}

}  // namespace
