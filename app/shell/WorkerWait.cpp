/*
 * Polls a condition on the calling thread until it holds or a monotonic clock shows the limit
 * reached.
 */
#include "app/shell/WorkerWait.h"

#include <wx/utils.h>

#include "app/status/DebugLog.h"
#include "foundation/YTime.h"

namespace {

constexpr int64_t kWorkerWaitLimitMs = 30000;
constexpr uint32_t kWorkerWaitPollMs = 10;

}  // namespace

bool WaitForWorker(const char* what, bool (*done)()) {
  const int64_t start = YTimeGetMonotonicMs();
  // The condition is tested before the time, so work that finishes just at the limit still counts.
  while (!done()) {
    if (YTimeGetMonotonicMs() - start >= kWorkerWaitLimitMs) {
      LogError("Gave up waiting for %s after %lld ms", what, static_cast<long long>(kWorkerWaitLimitMs));
      return false;
    }
    // Keeps the worker's events flowing while no window takes input.
    wxSafeYield();
    YSleep(kWorkerWaitPollMs);
  }
  return true;
}
