#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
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
  while (!done || reads <= kSaveAtRead) {
    const uint32_t count = LogFile_GetFrameCount();
    if (count == 0) continue;
    const uint32_t k = (reads * 7919u) % count;
    PidValue v;
    ASSERT_TRUE(LogFile_GetFrameValueById(k, "PID.3", v));
    EXPECT_EQ(k * 10.0 + 3, v.englishValue);
    if (LogFile_GetCurrentValueById("PID.0", v)) {
      EXPECT_EQ(0, std::fmod(v.englishValue, 10.0));
    }
    PidValue maximum;
    if (LogFile_GetMaximumValue("PID.1", maximum)) {
      EXPECT_GE(maximum.englishValue, 1);
    }
    LogFile_SetFrameFlags(k, LOG_FRAME_BOOKMARK);
    LogFile_SetBookmarkNote(k, "seen");
    EXPECT_STREQ("seen", LogFile_GetBookmarkNote(k));
    if (reads == kSaveAtRead) {
      YMemoryStream stream;
      stream.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
      // The save holds the lock: the recorder waits and no frame is half in.
      ASSERT_EQ(LOGFILE_SUCCESS, LogFile_SaveToStream(&stream, nullptr, nullptr, nullptr));
      int64_t size = 0;
      stream.GetSize(size);
      const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
      saved.assign(data, data + size);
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

}  // namespace
