#include "foundation/YMutex.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

// Ownership is claimed under an inner mutex: a waiter that gives up at its
// time-out can never end up sharing the lock with the thread that received
// it, and a release wakes every waiter so none can miss it.
struct YRecursiveMutex {
  std::mutex guard;
  std::condition_variable released;
  std::thread::id owner;
  uint32_t recursion = 0;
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
  const std::thread::id self = std::this_thread::get_id();
  try {
    std::unique_lock<std::mutex> hold(lock->guard);
    if (lock->recursion > 0 && lock->owner == self) {
      ++lock->recursion;
      return YSTATUS_LOCKED;
    }
    auto isFree = [lock] { return lock->recursion == 0; };
    if (milliseconds == YMUTEX_INFINITE)
      lock->released.wait(hold, isFree);
    else if (!lock->released.wait_for(hold, std::chrono::milliseconds(milliseconds), isFree))
      return YSTATUS_LOCK_TIMEOUT;
    lock->owner = self;
    lock->recursion = 1;
    return YSTATUS_LOCKED;
  } catch (const std::system_error&) {
    return YSTATUS_LOCK_WAIT_FAILED;
  }
}

// Only the owner's unlocks count; a stray unlock by another thread is ignored
// rather than freeing a lock that someone else holds.
YStatus YMutexUnlock(YRecursiveMutex* lock) {
  if (!lock) return YSTATUS_SUCCESS;
  {
    std::lock_guard<std::mutex> hold(lock->guard);
    if (lock->recursion == 0 || lock->owner != std::this_thread::get_id()) return YSTATUS_SUCCESS;
    if (--lock->recursion > 0) return YSTATUS_SUCCESS;
    lock->owner = std::thread::id();
  }
  lock->released.notify_all();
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
