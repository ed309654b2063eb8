#pragma once
// Watches the time of script runs on a thread of its own. A run arms it with
// its time-out and disarms it when it ends; when a run is still armed at its
// deadline, the watchdog marks that run as expired and calls the expiry
// function (which asks the engine to interrupt the script), and calls it
// again every kRepeatMs until the run is disarmed. Time is the foundation's
// monotonic clock, so a test's virtual clock governs it: while virtual time
// stands still, no run expires.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class YScriptWatchdog {
 public:
  explicit YScriptWatchdog(std::function<void()> onExpire);
  ~YScriptWatchdog();
  YScriptWatchdog(const YScriptWatchdog&) = delete;
  YScriptWatchdog& operator=(const YScriptWatchdog&) = delete;

  // Starts timing a run; the token names it in Expired.
  uint64_t Arm(uint32_t timeoutMs);
  void Disarm();
  // True once the run of this token has passed its deadline.
  bool Expired(uint64_t token) const;

  static constexpr uint32_t kRepeatMs = 10;

 private:
  void Watch();

  std::function<void()> onExpire_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  int64_t deadlineMs_ = 0;  // on the foundation's monotonic clock
  uint64_t token_ = 0;
  uint64_t expired_ = 0;
  bool armed_ = false;
  bool idle_ = false;
  bool stop_ = false;
  std::thread thread_;
};
