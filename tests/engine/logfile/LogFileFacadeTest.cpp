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

TEST_F(LogFileFacadeTest, PlayingAFrameCountsItsValuesInTheStatistics) {
  RecordFrames(2);
  PidValue average;
  ASSERT_TRUE(LogFile_GetAverageValue("SAE.RPM", average));
  EXPECT_EQ(1000.5, average.englishValue);
  LogFile_SetCurrentFrame(1);
  LogFile_SetCurrentFrame(1);
  ASSERT_TRUE(LogFile_GetAverageValue("SAE.RPM", average));
  EXPECT_EQ((1000.0 + 1001 * 3) / 4, average.englishValue);
  PidValue minimum;
  ASSERT_TRUE(LogFile_GetMinimumValue("SAE.RPM", minimum));
  EXPECT_EQ(1000, minimum.englishValue);
  EXPECT_FALSE(LogFile_GetMinimumValue("SAE.VSS", minimum));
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
