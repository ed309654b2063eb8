// Log playback paced by an injected clock, without a window: a log of
// frames every 100 ms, played at every speed step.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "app/shell/PlaybackClock.h"

namespace {

// Frames at the given elapsed times; AdvanceToTime moves forward only.
class FakeLog : public PlaybackTarget {
 public:
  explicit FakeLog(std::vector<uint64_t> times, std::set<uint32_t> pauses = {})
      : times(std::move(times)), pauses(std::move(pauses)) {}
  uint32_t GetFrameCount() override { return static_cast<uint32_t>(times.size()); }
  uint32_t GetCurrentFrame() override { return current; }
  void SetCurrentFrame(uint32_t frame) override {
    current = times.empty() ? 0 : std::min<uint32_t>(frame, GetFrameCount() - 1);
  }
  void AdvanceToTime(uint64_t t) override {
    while (current + 1 < GetFrameCount() && times[current + 1] <= t) ++current;
  }
  uint64_t GetFrameElapsedTime(uint32_t frame) override { return frame < times.size() ? times[frame] : 0; }
  bool IsPauseFrame(uint32_t frame) override { return pauses.count(frame) > 0; }
  void ShowCurrentFrame() override { shown.push_back(current); }
  void StopPlayback() override { ++stops; }

  std::vector<uint64_t> times;
  std::set<uint32_t> pauses;
  uint32_t current = 0;
  std::vector<uint32_t> shown;
  int stops = 0;
};

std::vector<uint64_t> EveryTenthSecond(uint32_t frames) {
  std::vector<uint64_t> times;
  for (uint32_t i = 0; i < frames; ++i) times.push_back(100 * i);
  return times;
}

double FactorOf(int step) { return step >= 0 ? std::pow(1.5, step) : std::pow(2.0 / 3.0, -step); }

class PlaybackClockTest : public testing::Test {
 protected:
  // Starts playback at the current frame, as Play does.
  void Play(FakeLog& log) {
    state_.running = true;
    state_.paused = false;
    state_.startTime = PlaybackStartTimeFor(now_, log.GetFrameElapsedTime(log.current), settings_.speedFactor);
  }
  bool Step(FakeLog& log) { return PlaybackStep(state_, log, settings_, [this] { return now_; }); }

  int64_t now_ = 5000;
  PlaybackState state_;
  PlaybackSettings settings_;
};

// At every speed step the frame playing after t ms of clock time is the
// last one at or before t × factor of log time.
TEST_F(PlaybackClockTest, PlaysLogTimeAtTheSpeedFactor) {
  for (int step = -10; step <= 10; ++step) {
    SCOPED_TRACE(testing::Message() << "speed step " << step);
    settings_.speedFactor = FactorOf(step);
    FakeLog log(EveryTenthSecond(100000));
    now_ = 5000;
    Play(log);
    for (int64_t t : {0, 50, 333, 1000, 2500}) {
      now_ = 5000 + t;
      ASSERT_TRUE(Step(log));
      const uint64_t expected = static_cast<uint64_t>(std::floor(t * settings_.speedFactor + 1e-6)) / 100;
      EXPECT_NEAR(double(log.current), double(expected), 1.0) << "after " << t << " ms";
      EXPECT_LE(log.current, expected) << "after " << t << " ms";
    }
  }
}

// Pausing holds the frame however long the pause lasts; resuming (a new
// start time from the current frame) continues from that frame.
TEST_F(PlaybackClockTest, NoJumpAfterAPauseAtAnyFactor) {
  for (int step = -10; step <= 10; ++step) {
    SCOPED_TRACE(testing::Message() << "speed step " << step);
    settings_.speedFactor = FactorOf(step);
    FakeLog log(EveryTenthSecond(100000));
    now_ = 5000;
    Play(log);
    now_ += 4000;
    Step(log);
    const uint32_t held = log.current;
    state_.paused = true;
    now_ += 600000;
    EXPECT_FALSE(Step(log));
    EXPECT_EQ(log.current, held);
    state_.paused = false;
    state_.startTime = PlaybackStartTimeFor(now_, log.GetFrameElapsedTime(log.current), settings_.speedFactor);
    Step(log);
    EXPECT_EQ(log.current, held);
    // One frame's worth of clock time later the next frame plays.
    now_ += static_cast<int64_t>(std::ceil(100 / settings_.speedFactor)) + 1;
    Step(log);
    EXPECT_EQ(log.current, held + 1);
  }
}

// A pause frame holds for "PauseDelayTime", then playback goes on with the
// next frame, skipping the paused stretch of log time.
TEST_F(PlaybackClockTest, APauseFrameHoldsForThePauseDelay) {
  settings_.pauseDelayMs = 2000;
  FakeLog log({0, 100, 200, 60000, 60100, 60200}, {2});
  Play(log);
  now_ += 200;
  Step(log);
  ASSERT_EQ(log.current, 2u);
  now_ += 1999;
  Step(log);
  EXPECT_EQ(log.current, 2u);
  now_ += 1;  // the delay is over: the next frame's time now plays
  Step(log);
  EXPECT_EQ(log.current, 2u);
  Step(log);
  EXPECT_EQ(log.current, 3u);
  now_ += 100;
  Step(log);
  EXPECT_EQ(log.current, 4u);
  EXPECT_EQ(log.shown, (std::vector<uint32_t>{2, 3, 4}));
}

TEST_F(PlaybackClockTest, TheEndOfTheLogStopsOrLoops) {
  struct Case {
    bool loop;
    int stops;
    uint32_t frameAfter;
  };
  for (const Case& c : {Case{false, 1, 4}, Case{true, 0, 0}}) {
    SCOPED_TRACE(c.loop ? "loop" : "no loop");
    settings_.loop = c.loop;
    FakeLog log(EveryTenthSecond(5));
    now_ = 1000;
    Play(log);
    now_ += 450;
    EXPECT_TRUE(Step(log));
    EXPECT_EQ(log.stops, c.stops);
    EXPECT_EQ(log.current, c.frameAfter);
    if (c.loop) {
      // Looping starts log time 0 at the step's clock time.
      EXPECT_EQ(state_.startTime, now_);
      now_ += 150;
      Step(log);
      EXPECT_EQ(log.current, 1u);
    }
  }
}

TEST_F(PlaybackClockTest, NothingRunsWhileStoppedPausedOrBusy) {
  FakeLog log(EveryTenthSecond(10));
  EXPECT_FALSE(Step(log));
  Play(log);
  state_.paused = true;
  now_ += 500;
  EXPECT_FALSE(Step(log));
  state_.paused = false;
  state_.busy = true;
  EXPECT_TRUE(Step(log));
  EXPECT_EQ(log.current, 0u);
  EXPECT_TRUE(log.shown.empty());
}

TEST_F(PlaybackClockTest, ClockArithmeticStaysInRange) {
  EXPECT_EQ(PlaybackPosition(100, 200, 1.0), 0u);
  EXPECT_EQ(PlaybackPosition(1100, 100, 1.5), 1500u);
  // A log time longer than the clock has run starts before the clock's origin.
  EXPECT_EQ(PlaybackStartTimeFor(1000, 3600000, 1.0), 1000 - 3600000);
  EXPECT_EQ(PlaybackPosition(1000, PlaybackStartTimeFor(1000, 3600000, 1.0), 1.0), 3600000u);
  for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)}) EXPECT_EQ(UsableSpeedFactor(bad), 1.0);
}

// The wait before the next step: until the next frame is due at the speed
// factor, or a pause frame's hold ends when that is sooner; 1 ms when
// overdue, the cap for a long gap and when no frame follows.
TEST_F(PlaybackClockTest, TheNextStepWaitsUntilTheNextFrameIsDue) {
  struct Case {
    const char* what;
    std::vector<uint64_t> times;
    std::set<uint32_t> pauses;
    uint32_t current;
    int64_t played;  // clock ms since the current frame started playing
    double factor;
    int64_t wait;
  };
  const Case cases[] = {
      {"next frame in 100 ms", {0, 100, 200}, {}, 0, 0, 1.0, 100},
      {"part of the gap played", {0, 100, 200}, {}, 0, 30, 1.0, 70},
      {"twice as fast", {0, 100, 200}, {}, 0, 0, 2.0, 50},
      {"half as fast", {0, 100, 200}, {}, 0, 0, 0.5, 200},
      {"overdue", {0, 100, 200}, {}, 0, 500, 1.0, 1},
      {"long gap", {0, 60000}, {}, 0, 0, 1.0, kPlaybackMaxWaitMs},
      {"last frame", {0, 100}, {}, 1, 0, 1.0, kPlaybackMaxWaitMs},
      {"single frame", {0}, {}, 0, 0, 1.0, kPlaybackMaxWaitMs},
      {"pause hold ends first", {0, 100, 5000}, {1}, 1, 0, 1.0, 40},
      {"next frame before the hold ends", {0, 100, 120}, {1}, 1, 0, 1.0, 20},
  };
  settings_.pauseDelayMs = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings_.speedFactor = c.factor;
    FakeLog log(c.times, c.pauses);
    log.current = c.current;
    Play(log);
    EXPECT_EQ(PlaybackWaitMs(state_, log, settings_, now_ + c.played), c.wait);
  }
}

}  // namespace
