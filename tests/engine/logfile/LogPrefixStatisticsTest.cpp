#include "engine/logfile/LogPrefixStatistics.h"

#include <gtest/gtest.h>

#include "LogTestSupport.h"
#include "engine/logfile/LogFrameFileStore.h"

namespace {

constexpr uint32_t kInterval = LogPrefixStatistics::kCheckpointInterval;

class LogPrefixStatisticsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (uint32_t i = 0; i < 4 * kInterval; ++i) {
      LogFrame frame;
      frame.SetTime(i);
      frame.AddCopy(NumberValue("SAE.RPM", i % 700, i % 700));
      ASSERT_TRUE(store_.AddFrame(&frame, false));
    }
  }
  // Frames read by one Through call.
  uint64_t ReadsFor(uint32_t last) {
    const uint64_t before = prefix_.GetFramesRead();
    prefix_.Through(store_, last);
    return prefix_.GetFramesRead() - before;
  }

  LogFrameFileStore store_;
  LogPrefixStatistics prefix_;
};

// The first pass reads each frame once; afterwards a jump anywhere, back or
// forward, reads fewer frames than the distance between saved states.
TEST_F(LogPrefixStatisticsTest, AJumpReadsAtMostTheFramesSinceTheNearestSavedState) {
  EXPECT_EQ(ReadsFor(4 * kInterval - 1), 4u * kInterval);
  EXPECT_EQ(ReadsFor(4 * kInterval - 1), 0u);
  const struct {
    uint32_t last;
    uint64_t reads;
  } jumps[] = {
      {10, 11},
      {2 * kInterval + 5, 6},
      {kInterval - 2, kInterval - 1},
      {kInterval - 1, 0},  // a saved state of its own
      {3 * kInterval, 1},
      {3 * kInterval + 20, 20},  // on from where it stands
      {0, 1},
  };
  for (const auto& jump : jumps) EXPECT_EQ(ReadsFor(jump.last), jump.reads) << jump.last;
}

// Clear forgets the saved states: the log changed under them.
TEST_F(LogPrefixStatisticsTest, ClearStartsOver) {
  prefix_.Through(store_, 2 * kInterval);
  prefix_.Clear();
  EXPECT_EQ(ReadsFor(2 * kInterval), 2u * kInterval + 1);
  EXPECT_EQ(699, prefix_.Through(store_, 2 * kInterval).Find("SAE.RPM")->maximum.englishValue);
  EXPECT_EQ(5, prefix_.Through(store_, 5).Find("SAE.RPM")->maximum.englishValue);
}

}  // namespace
