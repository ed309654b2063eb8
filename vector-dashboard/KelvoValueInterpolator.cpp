/*
 * Moves a shown number in a straight line from where it stands to the newest sample, computing the
 * position from the clock at each read, so no timer is needed.
 */
#include "vector-dashboard/KelvoValueInterpolator.h"

#include <cmath>

#include "foundation/YNumberText.h"
#include "foundation/YTime.h"

namespace {

const int64_t kSameValueUlps = 2;

}  // namespace

void KelvoValueInterpolator::AddSample(double value) {
  if (hasSample_ && YDoubleNearlyEqual(value, to_, kSameValueUlps)) return;
  const int64_t now = YTimeGetMonotonicMs();
  if (!hasSample_) {
    from_ = value;
  } else {
    // Must be read before to_, startMs_ and durationMs_ change: it is the point reached on the old
    // segment, where the new one begins without a jump.
    from_ = ValueAt(now);
    // A segment from or to a value that is not a number would never show a
    // number again before it ends.
    if (!std::isfinite(from_) || !std::isfinite(value)) from_ = value;
    if (adaptive_) {
      const uint64_t gap = now > startMs_ ? uint64_t(now - startMs_) : 0;
      // With an interval of 100 ms and a gap of 200 ms, (400 + 200) / 5 gives 120 ms.
      updateIntervalMs_ = (4 * updateIntervalMs_ + gap) / 5;
      if (updateIntervalMs_ > maximumIntervalMs_) updateIntervalMs_ = maximumIntervalMs_;
    }
  }
  to_ = value;
  startMs_ = now;
  durationMs_ = updateIntervalMs_;
  hasSample_ = true;
}

double KelvoValueInterpolator::GetValue() const { return hasSample_ ? ValueAt(YTimeGetMonotonicMs()) : 0.0; }

double KelvoValueInterpolator::ValueAt(int64_t nowMs) const {
  const uint64_t elapsed = nowMs > startMs_ ? uint64_t(nowMs - startMs_) : 0;
  // A duration of 0 also ends here, which keeps the division below from dividing by zero.
  if (elapsed >= durationMs_) return to_;
  return from_ + (double(elapsed) / double(durationMs_)) * (to_ - from_);
}

void KelvoValueInterpolator::Configure(bool adaptiveInterval, uint64_t maximumIntervalMs) {
  adaptive_ = adaptiveInterval;
  maximumIntervalMs_ = maximumIntervalMs;
}
