#pragma once
// Log playback paced by a monotonic clock: the log time played is the time
// elapsed since the playback start time multiplied by the speed factor. The
// main window's playback timer calls PlaybackStep with the program's clock
// and sleeps for PlaybackWaitMs between steps; tests use their own clock.
#include <cstdint>
#include <functional>

// What a step reads and moves of the current log, and the window that
// shows it.
class PlaybackTarget {
 public:
  virtual ~PlaybackTarget() = default;
  virtual uint32_t GetFrameCount() = 0;
  virtual uint32_t GetCurrentFrame() = 0;
  virtual void SetCurrentFrame(uint32_t frame) = 0;
  // Forward only, to the last frame whose elapsed time is not above the time.
  virtual void AdvanceToTime(uint64_t elapsedMs) = 0;
  virtual uint64_t GetFrameElapsedTime(uint32_t frame) = 0;
  virtual bool IsPauseFrame(uint32_t frame) = 0;
  // The step moved the current frame: every window shows it.
  virtual void ShowCurrentFrame() = 0;
  // The last frame played without looping: the Stop command ends playback.
  virtual void StopPlayback() = 0;
};

struct PlaybackState {
  bool running = false;
  bool paused = false;
  // The clock time, in ms, at which log time 0 counts as played; negative
  // when that lies before the clock's origin.
  int64_t startTime = 0;
  // Set while a step runs, so that a step entered again from a refresh that
  // yields to the event loop does nothing.
  bool busy = false;
};

struct PlaybackSettings {
  double speedFactor = 1.0;
  uint32_t pauseDelayMs = 0;
  bool loop = false;
};

using PlaybackClockFn = std::function<int64_t()>;

// A factor that is not a positive finite number plays at 1.
double UsableSpeedFactor(double factor);
// The start time that makes the log time elapsedMs the one playing at now.
int64_t PlaybackStartTimeFor(int64_t now, uint64_t elapsedMs, double speedFactor);
// The log time playing at now (0 before the start time), in whole ms.
uint64_t PlaybackPosition(int64_t now, int64_t startTime, double speedFactor);

// One step of a running, unpaused playback: moves the log forward to
// the clock's position (and shows it), holds a pause frame for the pause
// delay, and at the last frame loops to frame 0 or stops. True when
// playback runs (also for a step entered again while one is under way): the
// caller schedules the next step.
bool PlaybackStep(PlaybackState& state, PlaybackTarget& target, const PlaybackSettings& settings,
                  const PlaybackClockFn& clock);

// The longest wait between two steps, so that a change of the speed factor
// or a long gap in the log is followed soon.
constexpr int64_t kPlaybackMaxWaitMs = 250;
// How long after now the next step has something to do: until the next
// frame's time, or the end of a pause frame's hold when that is sooner; at
// least 1 ms and at most kPlaybackMaxWaitMs (also when no frame follows).
int64_t PlaybackWaitMs(const PlaybackState& state, PlaybackTarget& target, const PlaybackSettings& settings,
                       int64_t now);
