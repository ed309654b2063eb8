#include "foundation/YThreadLocal.h"

#include <unistd.h>

YThreadLocal::YThreadLocal() {}

// Waits for a thread still inside Get or DestroyAll before going away.
YThreadLocal::~YThreadLocal() { YMutexLocker wait(lock); }

void* YThreadLocal::Get() {
  // The id is asked of the system once per thread: every call of the flat
  // XML functions comes here, and the system call cost more than the rest.
  static thread_local const uint32_t id = uint32_t(gettid());
  YMutexLocker hold(lock);
  uint32_t index;
  if (threadIds.Find(id, &index)) return *instances.GetAt(index);
  void* instance = CreateInstance();
  instances.Add(instance);
  threadIds.Add(id);
  return instance;
}

void YThreadLocal::DestroyAll() {
  YMutexLocker hold(lock);
  while (!instances.IsEmpty()) {
    void* instance = *instances.GetAt(0);
    instances.RemoveAt(0);
    threadIds.RemoveAt(0);
    DestroyInstance(instance);
  }
}
