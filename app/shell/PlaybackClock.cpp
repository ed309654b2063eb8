/*
 * Recomputes the log position from the clock at each step, so a late timer skips frames instead of
 * slowing the log down. PlaybackStep turns the clock into a position, advances the log to it and,
 * for the end of a pause hold or a loop, moves the start time rather than counting time
 * separately. PlaybackWaitMs uses the same conversion to find when the next step is due.
 */
#include "app/shell/PlaybackClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

double UsableSpeedFactor(double factor) { return std::isfinite(factor) && factor > 0 ? factor : 1.0; }

// Inverse of PlaybackPosition. With now 10000, elapsedMs 3000 and factor 2 the offset is 1500 and
// the result 8500; at the same now, PlaybackPosition gives 1500 * 2 = 3000 back.
int64_t PlaybackStartTimeFor(int64_t now, uint64_t elapsedMs, double speedFactor) {
  const double offset = static_cast<double>(elapsedMs) / UsableSpeedFactor(speedFactor);
  // A log time beyond any clock reach plays from the clock's far past.
  if (!(offset < 9.0e15)) return std::numeric_limits<int64_t>::min() / 2;
  return now - std::llround(offset);
}

uint64_t PlaybackPosition(int64_t now, int64_t startTime, double speedFactor) {
  if (now <= startTime) return 0;
  const double position = static_cast<double>(now - startTime) * UsableSpeedFactor(speedFactor);
  if (!(position < 1.8e19)) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(position);
}

bool PlaybackStep(PlaybackState& state, PlaybackTarget& log, const PlaybackSettings& settings,
                  const PlaybackClockFn& clock) {
  if (!state.running || state.paused) return false;
  if (state.busy) return true;
  state.busy = true;

  const int64_t now = clock();
  const uint64_t position = PlaybackPosition(now, state.startTime, settings.speedFactor);
  const uint32_t before = log.GetCurrentFrame();
  log.AdvanceToTime(position);
  const uint32_t current = log.GetCurrentFrame();
  if (current != before) {
    log.ShowCurrentFrame();
  } else if (log.IsPauseFrame(current) && position >= log.GetFrameElapsedTime(current) + settings.pauseDelayMs) {
    // A frame recorded at a pause holds for the pause delay; playback then
    // goes on with the next frame instead of playing the paused time.
    state.startTime = PlaybackStartTimeFor(clock(), log.GetFrameElapsedTime(current + 1), settings.speedFactor);
  }

  // The sum is done in 64 bits so that the highest frame number cannot wrap to 0. An empty log
  // also counts as being at its end.
  if (uint64_t(current) + 1 >= log.GetFrameCount()) {
    if (settings.loop) {
      log.SetCurrentFrame(0);
      state.startTime = now;
    } else {
      log.StopPlayback();
    }
  }
  state.busy = false;
  return true;
}

int64_t PlaybackWaitMs(const PlaybackState& state, PlaybackTarget& log, const PlaybackSettings& settings,
                       int64_t now) {
  const uint32_t current = log.GetCurrentFrame();
  if (uint64_t(current) + 1 >= log.GetFrameCount()) return kPlaybackMaxWaitMs;
  uint64_t due = log.GetFrameElapsedTime(current + 1);
  if (log.IsPauseFrame(current)) due = std::min(due, log.GetFrameElapsedTime(current) + settings.pauseDelayMs);
  const uint64_t position = PlaybackPosition(now, state.startTime, settings.speedFactor);
  if (due <= position) return 1;
  // Rounded up so that the timer does not wake just before the frame is due: 100 ms of log time at
  // factor 3 gives 34, not 33.
  const double wait = std::ceil(static_cast<double>(due - position) / UsableSpeedFactor(settings.speedFactor));
  return wait < double(kPlaybackMaxWaitMs) ? std::max<int64_t>(1, static_cast<int64_t>(wait)) : kPlaybackMaxWaitMs;
}
