#include "engine/script/internal/YScriptWatchdog.h"

YScriptWatchdog::YScriptWatchdog(std::function<void()> onExpire)
    : onExpire_(std::move(onExpire)), thread_([this] { Watch(); }) {}

YScriptWatchdog::~YScriptWatchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

uint64_t YScriptWatchdog::Arm(uint32_t timeoutMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = true;
  deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Deadlines only move later, so a watchdog that already waits for an
  // earlier one wakes in time by itself; only an idle one needs waking. This
  // keeps the cost of a short run to two uncontended locks.
  if (idle_) wake_.notify_one();
  return ++token_;
}

void YScriptWatchdog::Disarm() {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = false;
}

bool YScriptWatchdog::Expired(uint64_t token) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return token != 0 && expired_ == token;
}

void YScriptWatchdog::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (!armed_) {
      idle_ = true;
      wake_.wait(lock);
      idle_ = false;
    } else if (expired_ == token_ || std::chrono::steady_clock::now() >= deadline_) {
      expired_ = token_;
      lock.unlock();
      onExpire_();
      lock.lock();
      // The run is asked again until it ends: the engine may lose a request
      // (a conversion inside a native that ignores its failure).
      wake_.wait_for(lock, std::chrono::milliseconds(kRepeatMs));
    } else {
      wake_.wait_until(lock, deadline_);
    }
  }
}
