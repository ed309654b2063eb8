// Signals handed to the event loop: two signals sent together, again and
// again from another thread while the loop runs, each reach their handler
// every time, on the loop's thread.
#include <gtest/gtest.h>
#include <wx/evtloop.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ShellTestEnvironment.h"
#include "app/shell/ProgramSignals.h"

namespace {

// Signals the program itself leaves alone.
constexpr int kFirst = SIGUSR2;
constexpr int kSecond = SIGWINCH;

struct Counts {
  std::mutex mutex;
  std::condition_variable changed;
  int first = 0;
  int second = 0;
  bool offLoopThread = false;
};

TEST(ProgramSignalsTest, SignalsSentTogetherAreEachHandledOnTheLoopThread) {
  SKIP_WITHOUT_SHELL();
  Counts counts;
  const std::thread::id loopThread = std::this_thread::get_id();
  ProgramSignals signals;
  auto count = [&](int& which) {
    std::lock_guard<std::mutex> lock(counts.mutex);
    ++which;
    if (std::this_thread::get_id() != loopThread) counts.offLoopThread = true;
    counts.changed.notify_all();
  };
  ASSERT_TRUE(signals.Watch(kFirst, [&](int) { count(counts.first); }));
  ASSERT_TRUE(signals.Watch(kSecond, [&](int) { count(counts.second); }));
  // One object per signal.
  EXPECT_FALSE(signals.Watch(kFirst, [](int) {}));
  ProgramSignals other;
  EXPECT_FALSE(other.Watch(kSecond, [](int) {}));
  EXPECT_FALSE(other.Watch(SIGKILL, [](int) {}));

  constexpr int kRounds = 300;
  wxGUIEventLoop loop;
  bool allArrived = true;
  // The sender waits for each pair before the next: a signal sent while
  // its earlier one is still pending would merge with it.
  std::thread sender([&] {
    for (int round = 1; round <= kRounds && allArrived; ++round) {
      kill(getpid(), kFirst);
      kill(getpid(), kSecond);
      std::unique_lock<std::mutex> lock(counts.mutex);
      allArrived = counts.changed.wait_for(lock, std::chrono::seconds(30),
                                           [&] { return counts.first >= round && counts.second >= round; });
    }
    wxTheApp->CallAfter([&loop] { loop.Exit(); });
  });
  loop.Run();
  sender.join();

  EXPECT_TRUE(allArrived) << "first " << counts.first << ", second " << counts.second;
  EXPECT_EQ(kRounds, counts.first);
  EXPECT_EQ(kRounds, counts.second);
  EXPECT_FALSE(counts.offLoopThread);
}

}  // namespace
