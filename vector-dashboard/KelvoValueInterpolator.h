#pragma once
// KelvoValueInterpolator: smooths a stream of numbers for a needle or a text,
// so a value that arrives in steps moves there instead of jumping. Each new
// sample starts a segment from the value shown at that moment and reaches
// the sample one update interval later; the interval follows the average
// gap between samples (the newest gap weighs 1/5), capped by the maximum.
// Times come from the monotonic clock: a step of the wall clock must not
// jump a needle.
#include <cstdint>

class KelvoValueInterpolator {
 public:
  // Adaptive, update interval 100 ms, maximum 500 ms, no sample.
  KelvoValueInterpolator() = default;

  // Takes a sample at the present time. A sample equal to the newest one
  // within 2 units in the last place is ignored and leaves the interval.
  void AddSample(double value);
  // The value shown now: 0.0 before any sample, the first sample at once,
  // later the point reached on the present segment.
  double GetValue() const;

  // Stores both settings; the present update interval stays.
  void Configure(bool adaptiveInterval, uint64_t maximumIntervalMs);

  bool IsAdaptive() const { return adaptive_; }
  uint64_t GetUpdateInterval() const { return updateIntervalMs_; }
  uint64_t GetMaximumInterval() const { return maximumIntervalMs_; }
  // The newest sample, where the value is heading; 0.0 before any sample.
  double GetNewest() const { return to_; }

 private:
  // The value of the present segment at the time.
  double ValueAt(int64_t nowMs) const;

  bool hasSample_ = false;
  // The segment: from `from_` at `startMs_` to `to_` over `durationMs_`.
  double from_ = 0.0;
  double to_ = 0.0;
  int64_t startMs_ = 0;
  uint64_t durationMs_ = 0;
  bool adaptive_ = true;
  uint64_t updateIntervalMs_ = 100;
  uint64_t maximumIntervalMs_ = 500;
};
