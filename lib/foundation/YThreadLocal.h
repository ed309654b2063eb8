#pragma once
// One instance of something per thread, made on the thread's first Get.
// Entries live until DestroyAll; the end of a thread does not remove its
// entry, so a later thread that gets the same id from the system gets the
// same instance. A derived class calls DestroyAll in its own destructor.
#include "foundation/YArrayNumeric.h"
#include "foundation/YArrayPointer.h"
#include "foundation/YMutex.h"

class YThreadLocal {
 public:
  YThreadLocal();
  virtual ~YThreadLocal();
  YThreadLocal(const YThreadLocal&) = delete;
  YThreadLocal& operator=(const YThreadLocal&) = delete;

  // The calling thread's instance, created on first use.
  void* Get();
  // Destroys every instance; the next Get on any thread creates a new one.
  void DestroyAll();

 protected:
  // Both run while the lock is held.
  virtual void* CreateInstance() = 0;
  virtual void DestroyInstance(void* instance) = 0;

 private:
  YMutex lock;
  YArrayPointer instances;
  YArrayUint32 threadIds;  // entry i belongs to instances entry i
};
