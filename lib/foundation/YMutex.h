#pragma once
// The program's one lock: a recursive mutex with a time-out. The owning
// thread may lock it again any number of times and unlocks as often; only the
// owner unlocks; unlocks by other threads are ignored. Results are the lock
// codes of YStatus.h.
#include <cstdint>

#include "foundation/YStatus.h"

// Wait without a time-out.
constexpr uint32_t YMUTEX_INFINITE = 0xFFFFFFFFu;

struct YRecursiveMutex;

YRecursiveMutex* YMutexCreate(int32_t kind);
void YMutexDestroy(YRecursiveMutex* lock);
YStatus YMutexLock(YRecursiveMutex* lock);
// YSTATUS_LOCKED, YSTATUS_LOCK_TIMEOUT after the time has passed, or
// YSTATUS_LOCK_WAIT_FAILED; on anything but YSTATUS_LOCKED the caller holds
// nothing and must not unlock.
YStatus YMutexLockTimeout(YRecursiveMutex* lock, uint32_t milliseconds);
YStatus YMutexUnlock(YRecursiveMutex* lock);

// Owns one recursive lock for its lifetime.
class YMutex {
 public:
  YMutex();
  ~YMutex();
  YMutex(const YMutex&) = delete;
  YMutex& operator=(const YMutex&) = delete;

  YRecursiveMutex* Get() const { return mutex; }
  operator YRecursiveMutex*() const { return mutex; }

 private:
  YRecursiveMutex* mutex;
};

// Locks for its scope; unlocks only what it locked.
class YMutexLocker {
 public:
  explicit YMutexLocker(YMutex& mutex);
  explicit YMutexLocker(YMutex* mutex);
  ~YMutexLocker();
  YMutexLocker(const YMutexLocker&) = delete;
  YMutexLocker& operator=(const YMutexLocker&) = delete;

  bool IsLocked() const { return locked; }

 private:
  bool locked;
  YMutex* mutex;
};
