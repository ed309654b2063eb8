// The frame update guard, without a window: PID values that come
// while a frame update runs, or while the windows take another value, are
// handed on afterwards, each once and in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/FrameUpdateGuard.h"

namespace {

PidValue Value(const char* id) {
  PidValue value;
  value.uniqueId = id;
  return value;
}

struct Windows {
  std::vector<std::string> seen;
  // Runs inside the hand-on of the value with this id, as a window that
  // pumps messages would.
  std::function<void()> whileTaking;
  std::string takingId;
};

TEST(FrameUpdateGuard, HandsOnEachValueOnceInOrderAfterWhatRunsWithTheGuardUp) {
  Windows windows;
  FrameUpdateGuard guard([&windows](const PidValue& value) {
    windows.seen.emplace_back(value.uniqueId.c_str());
    if (windows.takingId == value.uniqueId.c_str() && windows.whileTaking) windows.whileTaking();
  });

  guard.AddValue(Value("A"));
  EXPECT_EQ(windows.seen, (std::vector<std::string>{"A"}));
  EXPECT_FALSE(guard.IsUpdating());

  guard.RunFrameUpdate([&] {
    EXPECT_TRUE(guard.IsUpdating());
    guard.AddValue(Value("B"));
    guard.AddValue(Value("C"));
    // A frame update entered again while one runs does nothing.
    bool nested = false;
    guard.RunFrameUpdate([&nested] { nested = true; });
    EXPECT_FALSE(nested);
    EXPECT_EQ(windows.seen.size(), 1u);
  });
  EXPECT_EQ(windows.seen, (std::vector<std::string>{"A", "B", "C"}));

  windows.takingId = "D";
  windows.whileTaking = [&] { guard.AddValue(Value("E")); };
  guard.AddValue(Value("D"));
  EXPECT_EQ(windows.seen, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_FALSE(guard.IsUpdating());
}

}  // namespace
