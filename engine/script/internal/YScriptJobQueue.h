#pragma once
// The queue of Promise jobs (reactions, await continuations) of the one
// engine context. Jobs that a run queues are run before the run ends, under
// its time-out; whatever a run leaves queued (because it failed or was
// stopped) is dropped with it, so that no job of one run reaches the next.
#include <js/Promise.h>
#include <jsapi.h>

#include <memory>

class YScriptJobQueue : public JS::JobQueue {
 public:
  explicit YScriptJobQueue(JSContext* cx);

  bool IsEmpty() const;
  // Takes the first job off the queue and runs it; false when it failed.
  bool RunFirst(JSContext* cx);
  void Clear();
  // Drops the queue's roots; before the engine context is destroyed.
  void Detach();

  JSObject* getIncumbentGlobal(JSContext* cx) override;
  bool enqueuePromiseJob(JSContext* cx, JS::HandleObject promise, JS::HandleObject job,
                         JS::HandleObject allocationSite,
                         JS::HandleObject incumbentGlobal) override;
  void runJobs(JSContext* cx) override;
  bool empty() const override { return IsEmpty(); }

 private:
  js::UniquePtr<SavedJobQueue> saveJobQueue(JSContext* cx) override;

  std::unique_ptr<JS::PersistentRootedObjectVector> jobs_;
  size_t next_ = 0;
};
