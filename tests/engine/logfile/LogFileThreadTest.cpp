/*
 * Uses the process-wide log behind the LogFile_ functions from two threads at once: one records
 * frames while the other reads, sets bookmarks or saves. Recorded values are computed from frame
 * index and PID, so a reader can check what it gets without knowing how far the recorder has come.
 * Both tests begin with LogFile_Clear because the log outlives a single test. Saved streams are
 * loaded into a separate LogFileV4 to see which frames the save caught.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "LogTestSupport.h"
#include "engine/logfile/LogFileFacade.h"
#include "engine/logfile/LogFileV4.h"

namespace {

constexpr uint32_t kFrames = 1500;
constexpr int kPids = 5;
constexpr uint32_t kSaveAtRead = 50;

// The recorder's values: PID p of frame i holds i * 10 + p.
void RecordAll() {
  LogFile_SetStartTime(0);
  for (uint32_t i = 0; i < kFrames; ++i) {
    LogFile_BeginFrame(i);
    for (int p = 0; p < kPids; ++p) {
      LogFile_AddFrameValue(NumberValue(YString::FromFormat("PID.%d", p), i * 10.0 + p, i, i));
    }
    ASSERT_TRUE(LogFile_EndFrame());
  }
}

TEST(LogFileThreadTest, RecorderAndReaderShareTheLog) {
  LogFile_Clear();
  std::atomic<bool> done(false);
  std::thread recorder([&] {
    RecordAll();
    done = true;
  });

  uint32_t savedCount = 0;
  Bytes saved;
  uint32_t reads = 0;
  // The second condition keeps the loop going through read number kSaveAtRead even if the recorder
  // finishes early; without it saved could stay empty.
  while (!done || reads <= kSaveAtRead) {
    const uint32_t count = LogFile_GetFrameCount();
    // Nothing is recorded yet, and the modulo below would divide by zero.
    if (count == 0) continue;
    // The large step scatters the reads over the log: read 3 of 100 frames gives 23757 % 100 = 57,
    // where PID.3 must be 573. Any index below count is a finished frame and has to be readable
    // while others are added.
    const uint32_t k = (reads * 7919u) % count;
    PidValue v;
    ASSERT_TRUE(LogFile_GetFrameValueById(k, "PID.3", v));
    EXPECT_EQ(k * 10.0 + 3, v.englishValue);
    if (LogFile_GetCurrentValueById("PID.0", v)) {
      // The current frame can be any one, but PID.0 holds i * 10 in all of them.
      EXPECT_EQ(0, std::fmod(v.englishValue, 10.0));
    }
    PidValue maximum;
    if (LogFile_GetMaximumValue("PID.1", maximum)) {
      // PID.1 holds i * 10 + 1, so even the maximum of frame 0 alone is 1.
      EXPECT_GE(maximum.englishValue, 1);
    }
    LogFile_SetFrameFlags(k, LOG_FRAME_BOOKMARK);
    LogFile_SetBookmarkNote(k, "seen");
    EXPECT_STREQ("seen", LogFile_GetBookmarkNote(k));
    if (reads == kSaveAtRead) {
      YMemoryStream stream;
      stream.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
      // The save copies the log under the lock: no frame is half in.
      ASSERT_EQ(LOGFILE_SUCCESS, LogFile_SaveToStream(&stream, nullptr, nullptr, nullptr));
      int64_t size = 0;
      stream.GetSize(size);
      const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
      saved.assign(data, data + size);
      // count was taken before the save, so the saved log may hold more frames than this but not
      // fewer.
      savedCount = count;
    }
    ++reads;
  }
  recorder.join();

  EXPECT_EQ(kFrames, LogFile_GetFrameCount());
  PidValue last;
  ASSERT_TRUE(LogFile_GetFrameValueById(kFrames - 1, "PID.4", last));
  EXPECT_EQ((kFrames - 1) * 10.0 + 4, last.englishValue);
  LogFileV4 snapshot;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(snapshot, saved));
  EXPECT_GE(snapshot.GetFrameCount(), savedCount);
}

// While a save writes, the recorder (another thread) stores a frame: the
// save must not hold the lock while it writes, and it writes the log as it
// was when it began.
struct RecordDuringSave {
  std::mutex mutex;
  std::condition_variable changed;
  bool recorded = false;
  bool recordedWhileSaving = false;
  std::thread recorder;

  // Starts the recorder at the first report above zero percent; joinable is true from then on, so
  // later reports return at once.
  static int32_t Progress(double percent, void* user) {
    auto& self = *static_cast<RecordDuringSave*>(user);
    if (percent <= 0 || self.recorder.joinable()) return 1;
    self.recorder = std::thread([&self] {
      LogFile_BeginFrame(1000);
      LogFile_AddFrameValue(NumberValue("PID.0", 1, 1));
      LogFile_EndFrame();
      std::lock_guard<std::mutex> hold(self.mutex);
      self.recorded = true;
      self.changed.notify_all();
    });
    std::unique_lock<std::mutex> hold(self.mutex);
    // The predicate covers a recorder that finishes before the wait begins. If the save did hold
    // the lock, the recorder would block, and the ten seconds turn that deadlock into a false
    // result.
    self.recordedWhileSaving = self.changed.wait_for(hold, std::chrono::seconds(10), [&self] { return self.recorded; });
    return 1;
  }
};

TEST(LogFileThreadTest, RecordingGoesOnWhileASaveWrites) {
  LogFile_Clear();
  for (uint32_t i = 0; i < 100; ++i) {
    LogFile_BeginFrame(i);
    LogFile_AddFrameValue(NumberValue("PID.0", i, i));
    ASSERT_TRUE(LogFile_EndFrame());
  }
  RecordDuringSave probe;
  YMemoryStream stream;
  stream.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
  const uint32_t result = LogFile_SaveToStream(&stream, nullptr, RecordDuringSave::Progress, &probe);
  // Joining a thread that was not started would throw. The join comes before the next ASSERT
  // because a return with the thread still joinable would end the program.
  ASSERT_TRUE(probe.recorder.joinable());
  probe.recorder.join();
  ASSERT_EQ(LOGFILE_SUCCESS, result);
  EXPECT_TRUE(probe.recordedWhileSaving);
  EXPECT_EQ(101u, LogFile_GetFrameCount());

  int64_t size = 0;
  stream.GetSize(size);
  const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
  LogFileV4 saved;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(saved, Bytes(data, data + size)));
  // The live log has 101 frames, but the one added during the save must be absent here.
  EXPECT_EQ(100u, saved.GetFrameCount());
}

}  // namespace
