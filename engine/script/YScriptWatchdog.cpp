#include "engine/script/internal/YScriptWatchdog.h"

#include "foundation/YTime.h"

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
  // Expired once the whole milliseconds passed exceed the time-out: never
  // before it has fully passed.
  deadlineMs_ = YTimeGetMonotonicMs() + timeoutMs + 1;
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
      continue;
    }
    const int64_t leftMs = deadlineMs_ - YTimeGetMonotonicMs();
    if (expired_ == token_ || leftMs <= 0) {
      expired_ = token_;
      lock.unlock();
      onExpire_();
      lock.lock();
      // The run is asked again until it ends: the engine may lose a request
      // (a conversion inside a native that ignores its failure).
      wake_.wait_for(lock, std::chrono::milliseconds(kRepeatMs));
    } else {
      // Looks again at the real time the deadline is away; a test's virtual
      // clock that moves meanwhile is seen then.
      wake_.wait_for(lock, std::chrono::milliseconds(leftMs));
    }
  }
}
