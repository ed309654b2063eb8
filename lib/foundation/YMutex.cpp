#include "foundation/YMutex.h"

#include <chrono>
#include <mutex>
#include <system_error>

// A standard timed mutex rather than a hand-made event hand-off: a waiter that
// gives up at its time-out can never end up sharing the lock with the thread
// the lock was handed to.
struct YRecursiveMutex {
  std::recursive_timed_mutex mutex;
  int32_t kind = 0;
};

YRecursiveMutex* YMutexCreate(int32_t kind) {
  YRecursiveMutex* lock = new YRecursiveMutex;
  lock->kind = kind;
  return lock;
}

void YMutexDestroy(YRecursiveMutex* lock) { delete lock; }

YStatus YMutexLock(YRecursiveMutex* lock) { return YMutexLockTimeout(lock, YMUTEX_INFINITE); }

YStatus YMutexLockTimeout(YRecursiveMutex* lock, uint32_t milliseconds) {
  if (!lock) return YSTATUS_LOCK_WAIT_FAILED;
  try {
    if (milliseconds == YMUTEX_INFINITE) {
      lock->mutex.lock();
      return YSTATUS_LOCKED;
    }
    if (lock->mutex.try_lock_for(std::chrono::milliseconds(milliseconds))) return YSTATUS_LOCKED;
    return YSTATUS_LOCK_TIMEOUT;
  } catch (const std::system_error&) {
    return YSTATUS_LOCK_WAIT_FAILED;
  }
}

YStatus YMutexUnlock(YRecursiveMutex* lock) {
  if (lock) lock->mutex.unlock();
  return YSTATUS_SUCCESS;
}

YMutex::YMutex() : mutex(YMutexCreate(1)) {}

YMutex::~YMutex() { YMutexDestroy(mutex); }

YMutexLocker::YMutexLocker(YMutex& mutex) : YMutexLocker(&mutex) {}

YMutexLocker::YMutexLocker(YMutex* mutex)
    : locked(mutex && YMutexLock(mutex->Get()) == YSTATUS_LOCKED), mutex(mutex) {}

YMutexLocker::~YMutexLocker() {
  if (locked) YMutexUnlock(mutex->Get());
}
