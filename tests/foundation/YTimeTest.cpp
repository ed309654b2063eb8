/*
 * Checks the wall clocks, the monotonic clock, YSleep and YStopwatch. The stopwatch and time-out
 * tests install a YVirtualClock, which supplies the monotonic time while it exists and makes
 * YSleep move that time forward instead of waiting. Long waits can thus be checked to the exact
 * millisecond.
 */
#include "foundation/YTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

TEST(YTimeTest, WallClocksDifferByTheZoneOffset) {
  time_t now = time(nullptr);
  tm local;
  ASSERT_TRUE(localtime_r(&now, &local));
  int64_t utc = YTimeGetUtcMs();
  int64_t offset = YTimeGetLocalMs() - utc;
  // Allow for the clock ticking between the two reads.
  EXPECT_NEAR(double(offset), double(local.tm_gmtoff) * 1000, 1000);
  // now is cut to whole seconds, so utc can be almost a second ahead before any delay is counted.
  EXPECT_NEAR(double(utc), double(now) * 1000, 2000);
}

TEST(YTimeTest, LocalAndUtcConversionsAreInverse) {
  const int64_t times[] = {0, 1234567890123, YTimeGetLocalMs(), -5000};
  for (int64_t t : times) {
    EXPECT_EQ(YTimeLocalToUtc(YTimeUtcToLocal(t)), t);
    EXPECT_EQ(YTimeUtcToLocal(YTimeLocalToUtc(t)), t);
  }
}

TEST(YTimeTest, RealSleepWaitsOnTheMonotonicClock) {
  int64_t before = YTimeGetMonotonicMs();
  YSleep(30);
  int64_t after = YTimeGetMonotonicMs();
  EXPECT_GE(after - before, 30);
  YSleep(0);
  EXPECT_GE(YTimeGetMonotonicMs(), after);
}

TEST(YVirtualClockTest, TenSecondTimeOutExpiresWithoutWaiting) {
  // steady_clock does not follow the virtual clock, so it can show at the end how much real time
  // went by.
  auto realStart = std::chrono::steady_clock::now();
  YVirtualClock clock(1000);
  EXPECT_EQ(YTimeGetMonotonicMs(), 1000);

  YStopwatch stopwatch;
  stopwatch.Start();
  EXPECT_EQ(stopwatch.GetRemainingMs(10000), 10000u);
  clock.Advance(9999);
  EXPECT_EQ(stopwatch.GetRemainingMs(10000), 1u);
  clock.Advance(1);
  EXPECT_EQ(stopwatch.GetElapsedMs(), 10000u);
  EXPECT_EQ(stopwatch.GetRemainingMs(10000), 0u);

  // A polling loop that sleeps between polls, as every device wait does.
  stopwatch.Start();
  int polls = 0;
  while (stopwatch.GetElapsedMs() < 10000) {
    YSleep(50);
    ++polls;
  }
  EXPECT_EQ(polls, 200);
  // The start at 1000, the 10000 advanced by hand and 200 sleeps of 50 add up to 21000.
  EXPECT_EQ(clock.Now(), 21000);
  // The ten virtual seconds must not have been waited for in real time.
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5));
}

TEST(YVirtualClockTest, RemovingTheClockRestoresRealTime) {
  {
    YVirtualClock clock(-1);
    EXPECT_EQ(YTimeGetMonotonicMs(), -1);
  }
  EXPECT_GT(YTimeGetMonotonicMs(), 0);
}

TEST(YStopwatchTest, FollowsItsStates) {
  YVirtualClock clock(500);
  YStopwatch sw;
  EXPECT_EQ(sw.GetStartTime(), 0);
  EXPECT_EQ(sw.GetElapsedMs(), 0u);
  EXPECT_EQ(sw.Update(), 0u);

  sw.Start();
  EXPECT_EQ(sw.GetStartTime(), 500);
  clock.Advance(80);
  // 80 ms have passed, more than the 50 allowed. The result stops at 0, where a plain unsigned
  // subtraction would wrap to a huge number.
  EXPECT_EQ(sw.GetRemainingMs(50), 0u);
  EXPECT_EQ(sw.GetRemainingMs(100), 20u);
  EXPECT_EQ(sw.Update(), 80u);

  clock.Advance(20);
  EXPECT_EQ(sw.Stop(), 100u);
  clock.Advance(1000);
  // Stopped: the last value stays; Update reports 0 without touching it.
  EXPECT_EQ(sw.GetElapsedMs(), 100u);
  EXPECT_EQ(sw.Update(), 0u);
  EXPECT_EQ(sw.GetElapsedMs(), 100u);
  // A second Stop finds nothing running and returns 0, not the 100 kept from the first.
  EXPECT_EQ(sw.Stop(), 0u);

  sw.Reset();
  EXPECT_EQ(sw.GetElapsedMs(), 0u);
  EXPECT_EQ(sw.GetStartTime(), 0);

  sw.Start();
  clock.Advance(30);
  sw.Reset();  // running: restarts
  EXPECT_EQ(sw.GetStartTime(), clock.Now());
  EXPECT_EQ(sw.GetElapsedMs(), 0u);
  clock.Advance(7);
  EXPECT_EQ(sw.GetElapsedMs(), 7u);
}

}  // namespace
