// The watchdog asks for the interrupt at the deadline and keeps asking until
// the run is disarmed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/script/internal/YScriptWatchdog.h"

namespace {

TEST(WatchdogTest, ExpiredRunIsAskedAgainUntilDisarmed) {
  std::atomic<int> requests{0};
  YScriptWatchdog watchdog([&] { ++requests; });
  const uint64_t token = watchdog.Arm(20);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (requests < 3 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(requests, 3);
  EXPECT_TRUE(watchdog.Expired(token));
  watchdog.Disarm();
  // At most the request that was already under way follows.
  std::this_thread::sleep_for(std::chrono::milliseconds(10 * YScriptWatchdog::kRepeatMs));
  const int settled = requests;
  std::this_thread::sleep_for(std::chrono::milliseconds(10 * YScriptWatchdog::kRepeatMs));
  EXPECT_EQ(settled, requests);
}

TEST(WatchdogTest, NextRunIsNotExpiredByTheLastOne) {
  std::atomic<int> requests{0};
  YScriptWatchdog watchdog([&] { ++requests; });
  const uint64_t first = watchdog.Arm(10);
  while (!watchdog.Expired(first)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  watchdog.Disarm();
  const uint64_t second = watchdog.Arm(60000);
  EXPECT_FALSE(watchdog.Expired(second));
  std::this_thread::sleep_for(std::chrono::milliseconds(5 * YScriptWatchdog::kRepeatMs));
  EXPECT_FALSE(watchdog.Expired(second));
  watchdog.Disarm();
}

}  // namespace
