/*
 * Reads the wall clock and the monotonic clock in whole milliseconds, sleeps, and measures elapsed
 * time. The stopwatch takes its time from YTimeGetMonotonicMs, so a virtual clock, kept in two
 * process-wide atomics, steers stopwatches and YSleep together.
 */
#include "foundation/YTime.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

std::atomic<bool> virtualInstalled{false};
std::atomic<int64_t> virtualNow{0};

int64_t RealtimeMs(time_t* seconds) {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  *seconds = ts.tv_sec;
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Offset of local time from UTC at the given instant, daylight saving included.
int64_t LocalOffsetMs(time_t seconds) {
  tm local;
  // A time that cannot be converted is treated as UTC.
  if (!localtime_r(&seconds, &local)) return 0;
  return int64_t(local.tm_gmtoff) * 1000;
}

int64_t CurrentOffsetMs() {
  time_t seconds;
  RealtimeMs(&seconds);
  return LocalOffsetMs(seconds);
}

}  // namespace

int64_t YTimeGetUtcMs() {
  time_t seconds;
  return RealtimeMs(&seconds);
}

int64_t YTimeGetLocalMs() {
  time_t seconds;
  int64_t utc = RealtimeMs(&seconds);
  return utc + LocalOffsetMs(seconds);
}

// One offset for the whole conversion, so converting back and forth is exact.
int64_t YTimeLocalToUtc(int64_t t) { return t - CurrentOffsetMs(); }

int64_t YTimeUtcToLocal(int64_t t) { return t + CurrentOffsetMs(); }

int64_t YTimeGetMonotonicMs() {
  if (virtualInstalled.load()) return virtualNow.load();
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void YSleep(uint32_t milliseconds) {
  if (virtualInstalled.load()) {
    // An atomic add, so sleeps on several threads sum up: two of 10 ms move virtual time by 20.
    virtualNow.fetch_add(milliseconds);
    std::this_thread::yield();
  } else if (milliseconds == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

YVirtualClock::YVirtualClock(int64_t startMs) {
  virtualNow.store(startMs);
  // Set after the time, so a thread that sees the clock installed also sees its start value.
  virtualInstalled.store(true);
}

YVirtualClock::~YVirtualClock() { virtualInstalled.store(false); }

void YVirtualClock::Advance(int64_t milliseconds) { virtualNow.fetch_add(milliseconds); }

int64_t YVirtualClock::Now() const { return virtualNow.load(); }

YStopwatch::YStopwatch() : running(false), start(0), elapsed(0) {}

YStopwatch::~YStopwatch() {}

void YStopwatch::Start() {
  running = true;
  start = YTimeGetMonotonicMs();
  elapsed = 0;
}

uint32_t YStopwatch::Update() {
  if (!running) return 0;
  // Kept in 32 bits, which wraps after about 49.7 days.
  elapsed = uint32_t(YTimeGetMonotonicMs() - start);
  return elapsed;
}

uint32_t YStopwatch::Stop() {
  // Must run before running is cleared, because Update returns 0 on a stopped watch. elapsed keeps
  // the final value for GetElapsedMs.
  uint32_t result = Update();
  running = false;
  return result;
}

void YStopwatch::Reset() {
  if (running) {
    Start();
  } else {
    start = 0;
    elapsed = 0;
  }
}

uint32_t YStopwatch::GetElapsedMs() {
  if (running) Update();
  return elapsed;
}

int64_t YStopwatch::GetStartTime() const { return start; }

uint32_t YStopwatch::GetRemainingMs(uint32_t timeout) {
  uint32_t spent = GetElapsedMs();
  // Compared first because the unsigned subtraction would wrap: 100 with 130 spent gives 0.
  return timeout < spent ? 0 : timeout - spent;
}
