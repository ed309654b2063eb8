#pragma once
// Clocks, sleeping and the stopwatch used for every time-out.
//
// Time stamps come from the wall clock: milliseconds since 1970-01-01 00:00,
// either in local time or in UTC. A change of the system time moves both.
// Stopwatches, time-outs and sleeps run on a monotonic clock instead
// (YTimeGetMonotonicMs), which never jumps.
//
// Test seam: while a YVirtualClock exists, YTimeGetMonotonicMs returns its
// virtual time and YSleep advances that time instead of blocking, so a loop
// that polls a stopwatch and sleeps between polls runs through a time-out of
// many seconds at once. The wall clock is not affected. Only one virtual
// clock may exist at a time; it is meant for tests.
#include <cstdint>

int64_t YTimeGetLocalMs();
int64_t YTimeGetUtcMs();
// Convert with the offset between the two clocks as of now, not as of t.
int64_t YTimeLocalToUtc(int64_t t);
int64_t YTimeUtcToLocal(int64_t t);

// Milliseconds on a clock that only moves forward (origin unspecified).
int64_t YTimeGetMonotonicMs();

// Suspends the calling thread; 0 yields the rest of the time slice.
void YSleep(uint32_t milliseconds);

class YVirtualClock {
 public:
  // Installs the clock; virtual time starts at startMs.
  explicit YVirtualClock(int64_t startMs = 0);
  ~YVirtualClock();
  YVirtualClock(const YVirtualClock&) = delete;
  YVirtualClock& operator=(const YVirtualClock&) = delete;

  void Advance(int64_t milliseconds);
  int64_t Now() const;
};

class YStopwatch {
 public:
  YStopwatch();
  ~YStopwatch();

  void Start();
  // Refreshes and returns the elapsed time while running; 0 when stopped.
  uint32_t Update();
  uint32_t Stop();
  void Reset();
  uint32_t GetElapsedMs();
  // The start on the monotonic clock.
  int64_t GetStartTime() const;
  // What is left of timeout after the elapsed time; 0 once it is over.
  uint32_t GetRemainingMs(uint32_t timeout);

 private:
  bool running;
  int64_t start;
  uint32_t elapsed;
};
