/*
 * Keeps promise jobs in a rooted vector and runs them in arrival order. The engine adds jobs
 * through enqueuePromiseJob, and runJobs calls RunFirst until none is left or one fails; next_
 * marks the first job not yet run. After Detach there is no vector, so the queue counts as empty
 * and refuses new jobs.
 */
#include "engine/script/internal/YScriptJobQueue.h"

YScriptJobQueue::YScriptJobQueue(JSContext* cx)
    : jobs_(std::make_unique<JS::PersistentRootedObjectVector>(cx)) {}

bool YScriptJobQueue::IsEmpty() const { return !jobs_ || next_ >= jobs_->length(); }

bool YScriptJobQueue::RunFirst(JSContext* cx) {
  JS::RootedObject job(cx, (*jobs_)[next_]);
  // Finished jobs are let go at once; the storage is reused once all ran.
  (*jobs_)[next_++].set(nullptr);
  // Clearing before the call lets a job that enqueues others fill the vector from index 0.
  if (IsEmpty()) Clear();
  JSAutoRealm realm(cx, job);
  JS::RootedValue result(cx);
  return JS::Call(cx, JS::UndefinedHandleValue, job, JS::HandleValueArray::empty(), &result);
}

void YScriptJobQueue::Clear() {
  if (jobs_) jobs_->clear();
  next_ = 0;
}

void YScriptJobQueue::Detach() {
  jobs_.reset();
  next_ = 0;
}

JSObject* YScriptJobQueue::getIncumbentGlobal(JSContext* cx) { return JS::CurrentGlobalOrNull(cx); }

bool YScriptJobQueue::enqueuePromiseJob(JSContext* cx, JS::HandleObject, JS::HandleObject job,
                                        JS::HandleObject, JS::HandleObject) {
  if (!jobs_ || !jobs_->append(job)) {
    JS_ReportOutOfMemory(cx);
    return false;
  }
  return true;
}

void YScriptJobQueue::runJobs(JSContext* cx) {
  while (!IsEmpty() && RunFirst(cx)) {
  }
}

js::UniquePtr<JS::JobQueue::SavedJobQueue> YScriptJobQueue::saveJobQueue(JSContext* cx) {
  // Only the Debugger API saves queues, and scripts are given none.
  JS_ReportOutOfMemory(cx);
  return nullptr;
}
