/*
 * Runs an import to its end on the calling thread, stepping the source and posting the document's
 * current frame as progress. The shared logging mode is set for the length of the loop and changed
 * only under the worker's lock.
 */
#include "app/worker/DataImport.h"

#include <wx/intl.h>
#include <wx/thread.h>

#include "app/status/DebugLog.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "app/logging/LogFileDocument.h"
#include "foundation/YTime.h"

namespace {

constexpr uint32_t kProgressIntervalMs = 1000;

void SetLoggingMode(uint32_t mode) {
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  s.loggingMode = mode;
}

void PostFrameUpdate(LogFileDocument& document, bool inProgress) {
  PostToGui(ObdFrameUpdateEvent(static_cast<int32_t>(document.GetCurrentFrame()), inProgress));
}

}  // namespace

void RunDataImport(DataImportSource& source, LogFileDocument& document) {
  SetLoggingMode(OBD2_LOGGING_DATA_IMPORT);
  YStopwatch stopwatch;
  stopwatch.Start();
  while (!source.IsDone()) {
    source.Step();
    wxThread::Yield();
    if (stopwatch.Update() >= kProgressIntervalMs) {
      PostFrameUpdate(document, true);
      stopwatch.Start();
    }
  }
  // An import that is already done on entry skips the loop but still gets the stop, the message
  // and the final event. The mode is reset before that event is posted.
  source.Stop();
  LogText(LogMessage, _("Data import complete!"));
  SetLoggingMode(OBD2_LOGGING_NONE);
  PostFrameUpdate(document, false);
}
