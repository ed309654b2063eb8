// The watchdog asks for the interrupt at the deadline and keeps asking until
// the run is disarmed.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/script/internal/YScriptWatchdog.h"
#include "foundation/YTime.h"

namespace {

// Counts the watchdog's requests; a test waits for a count, as long as it
// takes.
class Requests {
 public:
  void Count() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++count_;
    changed_.notify_all();
  }
  void WaitFor(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return count_ >= count; });
  }
  // Whether the count passes `count` within `window`; a fault shows then,
  // while a slow machine can only hide it.
  bool PassesWithin(int count, std::chrono::milliseconds window) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, window, [&] { return count_ > count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

TEST(WatchdogTest, ExpiredRunIsAskedAgainUntilDisarmed) {
  Requests requests;
  int calls = 0;
  YScriptWatchdog* self = nullptr;
  // The third request disarms the run from the watchdog's own call, so that
  // no request is under way once it is disarmed.
  YScriptWatchdog watchdog([&] {
    if (++calls == 3) self->Disarm();
    requests.Count();
  });
  self = &watchdog;
  const uint64_t token = watchdog.Arm(20);
  requests.WaitFor(3);
  EXPECT_TRUE(watchdog.Expired(token));
  EXPECT_FALSE(requests.PassesWithin(3, std::chrono::milliseconds(10 * YScriptWatchdog::kRepeatMs)));
}

TEST(WatchdogTest, NextRunIsNotExpiredByTheLastOne) {
  // Virtual time moves only when the test moves it: the second run's long
  // deadline is never reached, however slow the machine.
  YVirtualClock clock;
  Requests requests;
  YScriptWatchdog* self = nullptr;
  // Each request ends its run as the engine does, before the next is armed.
  YScriptWatchdog watchdog([&] {
    self->Disarm();
    requests.Count();
  });
  self = &watchdog;
  const uint64_t first = watchdog.Arm(10);
  clock.Advance(20);
  requests.WaitFor(1);
  EXPECT_TRUE(watchdog.Expired(first));
  const uint64_t second = watchdog.Arm(60000);
  EXPECT_FALSE(watchdog.Expired(second));
  EXPECT_FALSE(requests.PassesWithin(1, std::chrono::milliseconds(5 * YScriptWatchdog::kRepeatMs)));
  EXPECT_FALSE(watchdog.Expired(second));
  watchdog.Disarm();
}

}  // namespace
