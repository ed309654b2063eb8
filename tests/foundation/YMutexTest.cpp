/*
 * Tests the recursive lock from several threads: relocking by the owner, timeouts, handing over,
 * and unlocking by a thread that does not own it. Ownership belongs to a thread, so each role is
 * played by a helper thread that takes calls from a queue and runs them in order, while the test
 * waits for each result. One stress test uses plain threads instead, to make timeouts and releases
 * collide.
 */
#include "foundation/YMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace {

// A thread that runs the calls it is given, one after another, so a test can
// act as one particular thread at each step.
class TestThread {
 public:
  TestThread() : thread([this] { Loop(); }) {}
  ~TestThread() {
    // The flag is set by a task on the thread itself, so Loop reads it only after that task
    // returns and needs no lock for it.
    Run([this] { done = true; });
    thread.join();
  }

  template <typename F>
  auto Run(F f) -> decltype(f()) {
    std::packaged_task<decltype(f())()> task(f);
    auto result = task.get_future();
    {
      std::lock_guard<std::mutex> guard(mutex);
      // std::function needs a callable that can be copied and a packaged_task can only be moved,
      // so the queue holds a lambda that refers to the task.
      tasks.push([&task] { task(); });
    }
    wake.notify_one();
    return result.get();
  }

 private:
  void Loop() {
    while (!done) {
      std::function<void()> next;
      {
        std::unique_lock<std::mutex> guard(mutex);
        // The condition covers spurious wakeups and also a notification sent before this thread
        // began to wait.
        wake.wait(guard, [this] { return !tasks.empty(); });
        next = std::move(tasks.front());
        tasks.pop();
      }
      // Runs after the guard is gone, so a call that blocks on the lock under test does not keep
      // the queue locked.
      next();
    }
  }

  std::mutex mutex;
  std::condition_variable wake;
  std::queue<std::function<void()>> tasks;
  bool done = false;
  // Declared last because members are constructed in order of declaration: Loop starts at once and
  // uses the queue, the mutex and the flag.
  std::thread thread;
};

TEST(YMutexTest, OwnerRelocksOthersTimeOutAndTheLockIsHandedOver) {
  YRecursiveMutex* lock = YMutexCreate(1);
  TestThread owner, second, third;

  EXPECT_EQ(owner.Run([&] { return YMutexLock(lock); }), YSTATUS_LOCKED);
  EXPECT_EQ(owner.Run([&] { return YMutexLock(lock); }), YSTATUS_LOCKED);

  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(second.Run([&] { return YMutexLockTimeout(lock, 100); }), YSTATUS_LOCK_TIMEOUT);
  // Only the lower bound is checked, since a busy machine may wake the waiter much later than 100
  // ms.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));

  EXPECT_EQ(owner.Run([&] { return YMutexUnlock(lock); }), YSTATUS_SUCCESS);
  // One of the owner's two locks is still in force.
  EXPECT_EQ(third.Run([&] { return YMutexLockTimeout(lock, 0); }), YSTATUS_LOCK_TIMEOUT);
  // The second unlock matches the second lock, and only now can another thread take it.
  EXPECT_EQ(owner.Run([&] { return YMutexUnlock(lock); }), YSTATUS_SUCCESS);

  EXPECT_EQ(third.Run([&] { return YMutexLockTimeout(lock, 0); }), YSTATUS_LOCKED);
  EXPECT_EQ(owner.Run([&] { return YMutexLockTimeout(lock, 0); }), YSTATUS_LOCK_TIMEOUT);
  EXPECT_EQ(third.Run([&] { return YMutexUnlock(lock); }), YSTATUS_SUCCESS);
  YMutexDestroy(lock);
}

TEST(YMutexTest, AWaiterGetsTheLockWhenTheOwnerLetsGo) {
  YMutex mutex;
  TestThread owner, waiter;
  ASSERT_EQ(owner.Run([&] { return YMutexLock(mutex); }), YSTATUS_LOCKED);
  // Run blocks its caller until the lock is obtained, so it goes to a further thread; called
  // directly, it would keep this test from reaching the release.
  std::future<YStatus> waiting = std::async(std::launch::async, [&] {
    return waiter.Run([&] { return YMutexLockTimeout(mutex, 10000); });
  });
  // Still waiting after 50 ms means the waiter is blocked by the owner. Its own limit of 10000 ms
  // is far off, so the release is what lets it in.
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  owner.Run([&] { return YMutexUnlock(mutex); });
  EXPECT_EQ(waiting.get(), YSTATUS_LOCKED);
  waiter.Run([&] { return YMutexUnlock(mutex); });
}

// Waiters that give up just as the lock is released must never end up
// sharing it with the thread that received it.
TEST(YMutexTest, TimedOutWaitersNeverShareTheLock) {
  YMutex mutex;
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  std::atomic<int> acquired{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        // The 1 ms limit makes many waits expire close to a release. An attempt that timed out
        // holds nothing, so it must skip the unlock.
        if (YMutexLockTimeout(mutex, 1) != YSTATUS_LOCKED) continue;
        // fetch_add returns the count before the addition, so any value but 0 means another thread
        // is inside too.
        if (inside.fetch_add(1) != 0) ++overlaps;
        ++acquired;
        std::this_thread::yield();
        inside.fetch_sub(1);
        YMutexUnlock(mutex);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(overlaps.load(), 0);
  // Without this the test would also pass if every attempt timed out and the lock was never taken.
  EXPECT_GT(acquired.load(), 0);
}

TEST(YMutexTest, LockerUnlocksOnlyWhatItLocked) {
  YMutex mutex;
  TestThread other;
  {
    YMutexLocker outer(mutex);
    EXPECT_TRUE(outer.IsLocked());
    {
      // Locks a second time on the same thread; leaving the block must undo this one lock and keep
      // the outer one.
      YMutexLocker inner(&mutex);
      EXPECT_TRUE(inner.IsLocked());
    }
    // Still held once by this thread.
    EXPECT_EQ(other.Run([&] { return YMutexLockTimeout(mutex, 0); }), YSTATUS_LOCK_TIMEOUT);
  }
  EXPECT_EQ(other.Run([&] { return YMutexLockTimeout(mutex, 0); }), YSTATUS_LOCKED);
  other.Run([&] { return YMutexUnlock(mutex); });

  // A locker without a lock is allowed: it reports that it is not locked, and its destructor has
  // nothing to release.
  YMutexLocker none(nullptr);
  EXPECT_FALSE(none.IsLocked());
}

TEST(YMutexTest, UnlockByAnotherThreadLeavesTheLockHeld) {
  YMutex mutex;
  TestThread owner, intruder;
  ASSERT_EQ(owner.Run([&] { return YMutexLock(mutex); }), YSTATUS_LOCKED);
  // The status is success even though the caller is not the owner, so it does not tell whether the
  // lock was released; the attempt on the next line does.
  EXPECT_EQ(intruder.Run([&] { return YMutexUnlock(mutex); }), YSTATUS_SUCCESS);
  EXPECT_EQ(intruder.Run([&] { return YMutexLockTimeout(mutex, 0); }), YSTATUS_LOCK_TIMEOUT);
  owner.Run([&] { return YMutexUnlock(mutex); });
  EXPECT_EQ(intruder.Run([&] { return YMutexLockTimeout(mutex, 0); }), YSTATUS_LOCKED);
  intruder.Run([&] { return YMutexUnlock(mutex); });
}

TEST(YMutexTest, MissingLockFailsTheWait) {
  // A null lock yields an error status of its own, distinct from a timeout.
  EXPECT_EQ(YMutexLock(nullptr), YSTATUS_LOCK_WAIT_FAILED);
  EXPECT_EQ(YMutexLockTimeout(nullptr, 5), YSTATUS_LOCK_WAIT_FAILED);
}

}  // namespace
