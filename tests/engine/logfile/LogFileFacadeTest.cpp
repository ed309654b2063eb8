#include "engine/logfile/LogFileFacade.h"

#include <gtest/gtest.h>

#include "LogTestSupport.h"

namespace {

// Every test runs in a process of its own (one per test case), and starts
// from an emptied log.
class LogFileFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override { LogFile_Clear(); }

  // Frames at start + 100 ms * i, each with one RPM value.
  static void RecordFrames(uint32_t count, uint64_t start = 1000) {
    LogFile_SetStartTime(start);
    for (uint32_t i = 0; i < count; ++i) {
      LogFile_BeginFrame(start + 100 * i);
      LogFile_AddFrameValue(NumberValue("SAE.RPM", 1000 + i, 1000 + i, 100 * i));
      ASSERT_TRUE(LogFile_EndFrame());
    }
  }
};

TEST(LogFileFacadeFirstUseTest, FirstCallCreatesAnEmptyLog) {
  EXPECT_EQ(0u, LogFile_GetFrameCount());
  EXPECT_EQ(0u, LogFile_GetCurrentValueCount());
  EXPECT_EQ(0u, LogFile_GetCurrentFrame());
}

TEST_F(LogFileFacadeTest, EachFrameCarriesTheLatestValueOfEveryPid) {
  LogFile_BeginFrame(1);
  LogFile_AddFrameValue(NumberValue("A", 1, 1));
  LogFile_AddFrameValue(NumberValue("B", 2, 2));
  ASSERT_TRUE(LogFile_EndFrame());
  LogFile_BeginFrame(2);
  LogFile_AddFrameValue(NumberValue("A", 3, 3));
  ASSERT_TRUE(LogFile_EndFrame());
  ASSERT_EQ(2u, LogFile_GetFrameCount());
  EXPECT_EQ(1u, LogFile_GetCurrentFrame());
  EXPECT_EQ(2u, LogFile_GetFrameValueCount(1));
  PidValue v;
  ASSERT_TRUE(LogFile_GetFrameValueById(1, "a", v));
  EXPECT_EQ(3, v.englishValue);
  ASSERT_TRUE(LogFile_GetFrameValue(1, 1, v));
  EXPECT_STREQ("B", v.uniqueId);
  EXPECT_EQ(2, v.englishValue);
  EXPECT_EQ(2u, LogFile_GetFrameTime(1));
}

TEST_F(LogFileFacadeTest, LowerCaseIdOverwritesTheValueButNotTheStatistics) {
  LogFile_BeginFrame(0);
  LogFile_AddFrameValue(NumberValue("SAE.RPM", 800, 800));
  LogFile_AddFrameValue(NumberValue("sae.rpm", 900, 900));
  ASSERT_EQ(1u, LogFile_GetCurrentValueCount());
  PidValue v;
  ASSERT_TRUE(LogFile_GetCurrentValue(0, v));
  EXPECT_STREQ("sae.rpm", v.uniqueId);
  EXPECT_EQ(900, v.englishValue);
  PidValue upper, lower;
  ASSERT_TRUE(LogFile_GetMaximumValue("SAE.RPM", upper));
  ASSERT_TRUE(LogFile_GetMaximumValue("sae.rpm", lower));
  EXPECT_EQ(800, upper.englishValue);
  EXPECT_EQ(900, lower.englishValue);
}

TEST_F(LogFileFacadeTest, SetCurrentFrameClampsAndKeepsValuesAtPauseFrames) {
  LogFile_SetCurrentFrame(5);
  EXPECT_EQ(0u, LogFile_GetCurrentFrame());

  RecordFrames(10);
  LogFile_SetCurrentFrame(100);
  EXPECT_EQ(9u, LogFile_GetCurrentFrame());

  LogFile_SetFrameFlags(4, LOG_FRAME_PAUSE);
  LogFile_SetCurrentFrame(3);
  LogFile_SetCurrentFrame(4);
  EXPECT_EQ(4u, LogFile_GetCurrentFrame());
  PidValue v;
  ASSERT_TRUE(LogFile_GetCurrentValueById("SAE.RPM", v));
  EXPECT_EQ(1003, v.englishValue);  // frame 3's value stays
}

// Minimum, average and maximum of one id as the facade reads them.
struct Stats {
  double minimum, average, maximum;
};
bool ReadStats(const char* id, Stats& out) {
  PidValue minimum, average, maximum;
  if (!LogFile_GetMinimumValue(id, minimum) || !LogFile_GetAverageValue(id, average) ||
      !LogFile_GetMaximumValue(id, maximum))
    return false;
  out = {minimum.englishValue, average.englishValue, maximum.englishValue};
  return true;
}

TEST_F(LogFileFacadeTest, RecordingCountsEveryValueAdded) {
  RecordFrames(2);
  Stats s{};
  ASSERT_TRUE(ReadStats("SAE.RPM", s));
  EXPECT_EQ(1000, s.minimum);
  EXPECT_EQ(1000.5, s.average);
  EXPECT_EQ(1001, s.maximum);
  EXPECT_FALSE(ReadStats("SAE.VSS", s));
}

// Once a frame is made current, the statistics are those of the log's
// frames 0 to the current one, whatever the jumps: playing a frame again
// counts nothing twice, a jump counts the frames it passes and a jump back
// forgets the frames after the target. Pause frames count nothing.
TEST_F(LogFileFacadeTest, PlayedStatisticsAreThoseOfTheFramesUpToTheCurrentOne) {
  const double values[] = {821, 2400, 1949, 2558, 990, 3000};
  LogFile_SetStartTime(0);
  for (uint32_t i = 0; i < 6; ++i) {
    LogFile_BeginFrame(100 * i);
    LogFile_AddFrameValue(NumberValue("SAE.RPM", values[i], values[i]));
    ASSERT_TRUE(LogFile_EndFrame());
  }
  LogFile_SetFrameFlags(4, LOG_FRAME_PAUSE);
  const struct {
    uint32_t frame;
    Stats expected;
  } jumps[] = {
      {0, {821, 821, 821}},
      {3, {821, (821 + 2400 + 1949 + 2558) / 4.0, 2558}},
      {3, {821, (821 + 2400 + 1949 + 2558) / 4.0, 2558}},
      {1, {821, (821 + 2400) / 2.0, 2400}},
      {4, {821, (821 + 2400 + 1949 + 2558) / 4.0, 2558}},  // the pause frame adds nothing
      {5, {821, (821 + 2400 + 1949 + 2558 + 3000) / 5.0, 3000}},
      {0, {821, 821, 821}},
  };
  for (const auto& jump : jumps) {
    LogFile_SetCurrentFrame(jump.frame);
    Stats s{};
    ASSERT_TRUE(ReadStats("SAE.RPM", s)) << jump.frame;
    EXPECT_EQ(s.minimum, jump.expected.minimum) << jump.frame;
    EXPECT_DOUBLE_EQ(s.average, jump.expected.average) << jump.frame;
    EXPECT_EQ(s.maximum, jump.expected.maximum) << jump.frame;
  }
}

// A long log with several ids, some coming late, against the same values
// counted one by one from the first frame: the saved states on the way
// agree with counting from the start, after jumps either way.
TEST_F(LogFileFacadeTest, PlayedStatisticsOfALongLogAgreeWithCountingFromTheStart) {
  const uint32_t frames = 3 * LogPrefixStatistics::kCheckpointInterval + 100;
  auto rpm = [](uint32_t i) { return double((i * 7919) % 6000); };
  auto speed = [](uint32_t i) { return double((i * 31) % 130); };
  LogFile_SetStartTime(0);
  for (uint32_t i = 0; i < frames; ++i) {
    LogFile_BeginFrame(10 * i);
    LogFile_AddFrameValue(NumberValue("SAE.RPM", rpm(i), rpm(i)));
    if (i >= 700) LogFile_AddFrameValue(NumberValue("SAE.VSS", speed(i), speed(i) * 1.609));
    ASSERT_TRUE(LogFile_EndFrame());
  }
  for (const uint32_t target : {frames - 1, 718u, 5u, 1500u, 1024u, 1023u, 699u, 700u, frames - 1, 0u}) {
    LogFile_SetCurrentFrame(target);
    LogPidStatisticsTable counted;
    for (uint32_t i = 0; i <= target; ++i) {
      counted.Update(NumberValue("SAE.RPM", rpm(i), rpm(i)));
      if (i >= 700) counted.Update(NumberValue("SAE.VSS", speed(i), speed(i) * 1.609));
    }
    for (const char* id : {"SAE.RPM", "SAE.VSS"}) {
      const LogPidStatistics* expected = counted.Find(id);
      Stats s{};
      ASSERT_EQ(ReadStats(id, s), expected != nullptr) << id << " at " << target;
      if (!expected) continue;
      EXPECT_EQ(s.minimum, expected->minimum.englishValue) << id << " at " << target;
      EXPECT_EQ(s.average, expected->average.englishValue) << id << " at " << target;
      EXPECT_EQ(s.maximum, expected->maximum.englishValue) << id << " at " << target;
      PidValue metric;
      ASSERT_TRUE(LogFile_GetAverageValue(id, metric));
      EXPECT_EQ(metric.metricValue, expected->average.metricValue) << id << " at " << target;
    }
  }
}

// Monitoring a loaded log: its values show with statistics of their own,
// the log's frames stay as they were, and when the session ends the log's
// current frame shows again with the statistics of the frames up to it.
TEST_F(LogFileFacadeTest, MonitoredValuesNeverMixWithTheLogsOwn) {
  RecordFrames(10);
  LogFile_SetCurrentFrame(4);
  LogFile_BeginFrame(50000);
  LogFile_AddFrameValue(NumberValue("SAE.RPM", 3000, 3000));
  LogFile_AddFrameValue(NumberValue("SAE.VSS", 80, 129));
  EXPECT_EQ(10u, LogFile_GetFrameCount());
  EXPECT_EQ(4u, LogFile_GetCurrentFrame());
  Stats s{};
  ASSERT_TRUE(ReadStats("SAE.RPM", s));
  EXPECT_EQ(3000, s.minimum);
  EXPECT_EQ(3000, s.maximum);
  EXPECT_EQ(2u, LogFile_GetCurrentValueCount());

  LogFile_EndLiveValues();
  EXPECT_EQ(10u, LogFile_GetFrameCount());
  ASSERT_TRUE(ReadStats("SAE.RPM", s));
  EXPECT_EQ(1000, s.minimum);
  EXPECT_EQ(1002, s.average);
  EXPECT_EQ(1004, s.maximum);
  EXPECT_FALSE(ReadStats("SAE.VSS", s));
  PidValue v;
  EXPECT_FALSE(LogFile_GetCurrentValueById("SAE.VSS", v));
  ASSERT_TRUE(LogFile_GetCurrentValueById("SAE.RPM", v));
  EXPECT_EQ(1004, v.englishValue);

  // The next session starts from no values and no statistics.
  LogFile_BeginFrame(60000);
  LogFile_AddFrameValue(NumberValue("SAE.VSS", 50, 80));
  EXPECT_EQ(1u, LogFile_GetCurrentValueCount());
  EXPECT_FALSE(ReadStats("SAE.RPM", s));
}

// A session on an empty log keeps showing its last values once it ended;
// the next session starts afresh all the same.
TEST_F(LogFileFacadeTest, AnEndedSessionOnAnEmptyLogKeepsItsValuesUntilTheNext) {
  LogFile_BeginFrame(1);
  LogFile_AddFrameValue(NumberValue("SAE.RPM", 900, 900));
  LogFile_EndLiveValues();
  Stats s{};
  ASSERT_TRUE(ReadStats("SAE.RPM", s));
  EXPECT_EQ(900, s.maximum);
  LogFile_BeginFrame(2);
  LogFile_AddFrameValue(NumberValue("SAE.RPM", 700, 700));
  ASSERT_TRUE(ReadStats("SAE.RPM", s));
  EXPECT_EQ(700, s.maximum);
}

TEST_F(LogFileFacadeTest, TimesOfFrames) {
  RecordFrames(3, 5000);
  EXPECT_EQ(LogFile_GetFrameElapsedTime(0), LogFile_GetFrameDeltaTime(0));
  EXPECT_EQ(0u, LogFile_GetFrameElapsedTime(0));
  EXPECT_EQ(200u, LogFile_GetFrameElapsedTime(2));
  EXPECT_EQ(100u, LogFile_GetFrameDeltaTime(2));
  EXPECT_EQ(0u, LogFile_GetFrameElapsedTime(3));
  EXPECT_EQ(0u, LogFile_GetFrameDeltaTime(3));
  EXPECT_EQ(0u, LogFile_GetFrameTime(3));
}

struct AdvanceCase {
  uint32_t from;
  uint64_t time;
  uint32_t expected;
};

class LogFileAdvanceTest : public LogFileFacadeTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(LogFileAdvanceTest, MovesOnlyForward) {
  RecordFrames(5);  // elapsed 0, 100, 200, 300, 400
  LogFile_SetCurrentFrame(GetParam().from);
  LogFile_AdvanceToTime(GetParam().time);
  EXPECT_EQ(GetParam().expected, LogFile_GetCurrentFrame());
}

INSTANTIATE_TEST_SUITE_P(Cases, LogFileAdvanceTest,
                         ::testing::Values(AdvanceCase{0, 100, 1},    // exactly the next frame's time
                                           AdvanceCase{0, 99, 0},     // before it
                                           AdvanceCase{0, 250, 2},    // between frames
                                           AdvanceCase{1, 10000, 4},  // past the last frame
                                           AdvanceCase{3, 50, 3},     // never backward
                                           AdvanceCase{4, 10000, 4}));

TEST_F(LogFileFacadeTest, FlagsAreOnlyEverSetAndNotesKept) {
  RecordFrames(2);
  LogFile_SetFrameFlags(0, LOG_FRAME_PAUSE);
  LogFile_SetFrameFlags(0, LOG_FRAME_BOOKMARK);
  EXPECT_TRUE(LogFile_IsPauseFrame(0));
  EXPECT_TRUE(LogFile_IsBookmarkFrame(0));
  EXPECT_FALSE(LogFile_IsBookmarkFrame(1));
  LogFile_SetBookmarkNote(0, "Launch");
  EXPECT_STREQ("Launch", LogFile_GetBookmarkNote(0));
  EXPECT_STREQ("", LogFile_GetBookmarkNote(7));
  EXPECT_EQ(0u, LogFile_GetFrameFlags(7));
  LogFile_SetFrameFlags(7, LOG_FRAME_BOOKMARK);
  EXPECT_EQ(2u, LogFile_GetFrameCount());
}

TEST_F(LogFileFacadeTest, PauseMarksTheWorkingFrame) {
  LogFile_BeginFrame(10);
  LogFile_AddFrameValue(NumberValue("A", 1, 1));
  LogFile_MarkPauseFrame();
  ASSERT_TRUE(LogFile_EndFrame());
  EXPECT_TRUE(LogFile_IsPauseFrame(0));
  LogFile_BeginFrame(20);  // clears the flags, keeps the values
  ASSERT_TRUE(LogFile_EndFrame());
  EXPECT_FALSE(LogFile_IsPauseFrame(1));
  EXPECT_EQ(1u, LogFile_GetFrameValueCount(1));
}

TEST_F(LogFileFacadeTest, WithoutAWorkingFrame) {
  // After a clear there is none: ending stores nothing and says so; adding
  // a value begins one.
  EXPECT_FALSE(LogFile_EndFrame());
  EXPECT_EQ(0u, LogFile_GetFrameCount());
  EXPECT_EQ(0u, LogFile_GetCurrentFrame());
  LogFile_AddFrameValue(NumberValue("A", 1, 1));
  EXPECT_EQ(1u, LogFile_GetCurrentValueCount());
  PidValue v = NumberValue("kept", 0, 0);
  EXPECT_FALSE(LogFile_GetCurrentValue(3, v));
  EXPECT_FALSE(LogFile_GetFrameValue(0, 0, v));
  EXPECT_STREQ("kept", v.uniqueId);
}

TEST_F(LogFileFacadeTest, TextsExtraInformationAndDescriptions) {
  LogFile_SetVin("VIN9");
  LogFile_SetComment("Comment");
  EXPECT_STREQ("VIN9", LogFile_GetVin());
  EXPECT_STREQ("Comment", LogFile_GetComment());

  LogFile_SetExtraInfoUint32("weight_pounds", 3500);
  EXPECT_STREQ("3500", LogFile_GetExtraInfoString("weight_pounds"));
  EXPECT_EQ(3500u, LogFile_GetExtraInfoUint32("weight_pounds"));
  EXPECT_EQ(0u, LogFile_GetExtraInfoUint32("absent"));
  EXPECT_STREQ("", LogFile_GetExtraInfoString("absent"));
  LogFile_SetExtraInfoString("Weight_Pounds", "x");  // names are case-sensitive
  LogFile_SetExtraInfoUint32("weight_pounds", 4000);
  EXPECT_EQ(4000u, LogFile_GetExtraInfoUint32("weight_pounds"));
  EXPECT_STREQ("x", LogFile_GetExtraInfoString("Weight_Pounds"));

  LogPidInfo info;
  info.name = "Engine RPM";
  EXPECT_FALSE(LogFile_HasPidInfo("SAE.RPM"));
  LogFile_SetPidInfo("SAE.RPM", info);
  EXPECT_TRUE(LogFile_HasPidInfo("SAE.RPM"));
  LogPidInfo out;
  ASSERT_TRUE(LogFile_GetPidInfo("SAE.RPM", out));
  EXPECT_STREQ("Engine RPM", out.name);
  EXPECT_STREQ("SAE.RPM", out.uniqueId);

  LogFile_Clear();
  EXPECT_STREQ("", LogFile_GetVin());
  EXPECT_FALSE(LogFile_HasPidInfo("SAE.RPM"));
  EXPECT_EQ(0u, LogFile_GetExtraInfoUint32("weight_pounds"));
}

// A progress callback may call the facade again: the lock is recursive.
int32_t CountFramesFromCallback(double, void* user) {
  *static_cast<uint32_t*>(user) = LogFile_GetFrameCount();
  return 1;
}

TEST_F(LogFileFacadeTest, StreamRoundTripWithACallbackThatUsesTheFacade) {
  RecordFrames(12);
  LogFile_SetFrameFlags(2, LOG_FRAME_BOOKMARK);
  LogFile_SetBookmarkNote(2, "here");
  YMemoryStream stream;
  stream.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
  uint32_t seen = 0;
  ASSERT_EQ(LOGFILE_SUCCESS, LogFile_SaveToStream(&stream, nullptr, CountFramesFromCallback, &seen));
  EXPECT_EQ(12u, seen);
  LogFile_Clear();
  stream.Seek(0, YSTREAM_SEEK_START);
  ASSERT_EQ(LOGFILE_SUCCESS, LogFile_LoadFromStream(&stream, nullptr, nullptr, nullptr));
  EXPECT_EQ(12u, LogFile_GetFrameCount());
  EXPECT_EQ(0u, LogFile_GetCurrentFrame());
  EXPECT_STREQ("here", LogFile_GetBookmarkNote(2));
  PidValue v;
  ASSERT_TRUE(LogFile_GetCurrentValue(0, v));
  EXPECT_EQ(1000, v.englishValue);
}

}  // namespace
