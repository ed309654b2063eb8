// The worker's logging-session commands and the logging callback, which
// writes recorded frames into the data log on the worker thread.
#include <wx/intl.h>

#include <chrono>

#include "app/status/DebugLog.h"
#include "app/worker/LogDocumentInputs.h"
#include "app/worker/Obd2Thread.h"
#include "app/config/PidSelection.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "app/logging/LogFileDocument.h"
#include "app/logging/RecordingJournal.h"
#include "foundation/YTime.h"

namespace {

// Starts, pauses, restarts and stops a logging session, and takes in what the engine reports while
// it runs. The logging mode in the worker state says whether a session runs and what becomes of
// its values; it is set before the engine starts, because the callback goes by it, and is changed
// under the worker's lock. The callback only notes the start of a frame and opens it in the log
// with the first value, whose time stamp the frame needs.
const char* StartMessage(uint32_t mode) {
  switch (mode) {
    case OBD2_LOGGING_RECORDING: return "OBD-II data recording started.";
    case OBD2_LOGGING_MONITORING: return "OBD-II data monitoring started.";
    case OBD2_LOGGING_TERMINAL: return "OBD-II terminal started.";
    case OBD2_LOGGING_DYNO: return "OBD-II dyno pull started.";
    case OBD2_LOGGING_DRAG_STRIP: return "OBD-II drag strip run started.";
    case OBD2_LOGGING_DATA_IMPORT: return "Data import started.";
    default: return "OBD-II logging started.";
  }
}

// How long a live-data event waits for the GUI to catch up before it is
// queued all the same: a GUI busy in a long handler must not stall the
// vehicle session.
constexpr std::chrono::milliseconds kLiveDataPatience{100};

// The ticket travels inside the posted event. It is fetched while the event is being built, so any
// wait falls on the worker thread before the event is queued.
QueueTicket EnterLiveDataGate() { return WorkerState().liveData.Enter(kLiveDataPatience); }

// The sentence must hold a %u and then a %s, and so must its translations: the status number and
// its text are filled in after the translation is looked up.
void LogFailure(const char* sentence, ObdiiStatus status) {
  LogText(LogError, wxString::Format(wxGetTranslation(sentence), status, Obd2Thread::GetErrorText(status)));
}

}  // namespace

int64_t GetObdiiLoggingStartTime() {
  Obd2ThreadState& s = WorkerState();
  // Without an engine the start time is 0, so this may be asked before one exists.
  return s.engine ? s.engine->LoggingGetStartTime() : 0;
}

// Both callers hold the worker's lock and call this after the engine has started or stopped, so
// the copy is what the engine says at that point.
void CopyLoggingStartTime(Obd2ThreadState& s) { s.loggingStartTime = GetObdiiLoggingStartTime(); }

YArrayString GetSelectedPidIds() { return WorkerState().services.pidSelection->GetSelectedPidList(); }

void Obd2Thread::StartLogging(const ObdCmdStartLoggingEvent& command) {
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  // A start during a running session is ignored, with no log line and no event; the session has to
  // be stopped first.
  if (s.loggingMode != OBD2_LOGGING_NONE) return;
  s.loggingMode = static_cast<uint32_t>(command.GetLoggingMode());
  s.scanKind = static_cast<uint32_t>(command.GetScanKind());
  // Any status but zero is a failure. The mode and the scan kind are then put back, or the check
  // above would turn away each later start.
  if (const ObdiiStatus status = Engine().LoggingStart(s.scanKind, command.GetPidUniqueIds())) {
    s.loggingMode = OBD2_LOGGING_NONE;
    s.scanKind = 0;
    LogFailure("Failed to initialize OBD-II data logger! Error %u: %s", status);
    return;
  }
  CopyLoggingStartTime(s);
  LogText(LogMessage, wxGetTranslation(StartMessage(s.loggingMode)));
  // Monitoring shows values without storing them: a loaded log keeps its
  // start time, which its frames' elapsed times are measured from.
  if (s.loggingMode == OBD2_LOGGING_RECORDING || s.loggingMode == OBD2_LOGGING_DATA_IMPORT)
    LogDocument().SetStartTime(static_cast<uint64_t>(YTimeLocalToUtc(GetObdiiLoggingStartTime())));
  // A journal that cannot be made is reported by the loop, as a failed write is.
  if (s.loggingMode == OBD2_LOGGING_RECORDING) StartRecordingJournal();
  // Posted last, so the mode, the start time and the journal have been dealt with before the GUI
  // can react.
  PostToGui(ObdLoggingStateEvent(OBD2_LOGGING_STARTED));
}

void Obd2Thread::StopLogging() {
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  if (s.loggingMode == OBD2_LOGGING_NONE) return;
  // This test needs the mode, so it has to come before the mode is cleared.
  if (s.loggingMode == OBD2_LOGGING_RECORDING) StopRecordingJournal();
  s.loggingPaused = false;
  // Cleared before the engine stops: a value reported during the stop is no longer added to the
  // log. The session also counts as ended when LoggingStop fails; the failure is logged and the
  // stopped event is posted all the same.
  s.loggingMode = OBD2_LOGGING_NONE;
  s.scanKind = 0;
  const ObdiiStatus status = Engine().LoggingStop();
  CopyLoggingStartTime(s);
  if (status) {
    LogFailure("Failed to stop OBD-II logging! Error %u: %s", status);
  } else {
    LogText(LogMessage, _("OBD-II logging stopped."));
  }
  LogDocument().FillMissingPidInfo(MakeLogPidDescriber(Selection()));
  PostToGui(ObdLoggingStateEvent(OBD2_LOGGING_STOPPED));
}

// One command serves both directions. The event goes out only if the engine agreed, and the mode
// is left alone, so a paused session still counts as running and StartLogging refuses a new one.
void Obd2Thread::PauseLogging(const ObdCmdPauseLoggingEvent& command) {
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  if (command.GetPause()) {
    if (const ObdiiStatus status = Engine().LoggingPause()) {
      LogFailure("Failed to pause OBD-II logging! Error %u: %s", status);
      return;
    }
    LogText(LogMessage, _("OBD-II logging paused."));
    PostToGui(ObdLoggingStateEvent(OBD2_LOGGING_PAUSED));
  } else {
    if (const ObdiiStatus status = Engine().LoggingResume()) {
      LogFailure("Failed to resume OBD-II logging! Error %u: %s", status);
      return;
    }
    LogText(LogMessage, _("OBD-II logging resumed."));
    PostToGui(ObdLoggingStateEvent(OBD2_LOGGING_RESUMED));
  }
}

// Restarts only the engine's part of a recording or monitoring session. The mode, the log document
// and the journal are left alone, and success posts no event.
void Obd2Thread::RestartLogging() {
  const uint32_t mode = GetLoggingMode();
  if (mode != OBD2_LOGGING_RECORDING && mode != OBD2_LOGGING_MONITORING) return;
  ObdiiStatus status = Engine().LoggingStop();
  if (status == OBDII_STATUS_SUCCESS) {
    uint32_t kind = 0;
    {
      Obd2ThreadState& s = WorkerState();
      WorkerLock hold(s.lock);
      kind = s.scanKind;
    }
    // The scan kind is the one StartLogging stored, but the PID selection is read anew, which is
    // how a changed selection takes effect.
    status = Engine().LoggingStart(kind, GetSelectedPidIds());
  }
  if (status == OBDII_STATUS_SUCCESS) return;
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  s.loggingMode = OBD2_LOGGING_NONE;
  s.scanKind = 0;
  LogFailure("Failed to restart OBD-II data logging! Error %u: %s", status);
}

// The flags are tested in the order start, end, value. The data pointer is read as a priority
// number for a frame's start or end and as a PidValue for a value, so a call must not mix the two
// kinds.
void ObdiiCallbackLogging(uint32_t flags, void* data) {
  if (flags & OBDII_LOGGING_FRAME_START) {
    LogTrace("ObdiiCallbackLogging(): Frame Start (Priority %u)", *static_cast<const uint32_t*>(data));
    Obd2Thread::SetFrameStartPending(true);
  }
  if (flags & OBDII_LOGGING_FRAME_END) {
    LogTrace("ObdiiCallbackLogging(): Frame End (Priority %u)", *static_cast<const uint32_t*>(data));
    const uint32_t mode = Obd2Thread::GetLoggingMode();
    // A frame still pending got no value, so BeginFrame was not called and there is nothing to
    // end. EndFrame stands last so that it runs only for an opened frame in a mode that stores; if
    // it returns false, the flag is raised for the worker loop.
    if ((mode == OBD2_LOGGING_RECORDING || mode == OBD2_LOGGING_DATA_IMPORT) && !Obd2Thread::IsFrameStartPending() &&
        !LogDocument().EndFrame()) {
      // Stopping the session inside the engine's own step is not safe; the
      // worker loop stops it once the step has returned.
      Obd2ThreadState& s = WorkerState();
      WorkerLock hold(s.lock);
      s.frameRefused = true;
    }
    // An import posts neither this update nor the value event below, so the callback never waits
    // at the live-data gate for it.
    if (mode != OBD2_LOGGING_DATA_IMPORT) {
      PostToGui(
          ObdFrameUpdateEvent(static_cast<int32_t>(LogDocument().GetCurrentFrame()), false, EnterLiveDataGate()));
    }
  }
  if (flags & OBDII_LOGGING_PID_VALUE) {
    const PidValue& value = *static_cast<const PidValue*>(data);
    LogTrace("ObdiiCallbackLogging(): PID Value (PID: %s TimeStamp: %u)", value.uniqueId.c_str(), value.timeStamp);
    const uint32_t mode = Obd2Thread::GetLoggingMode();
    if (mode == OBD2_LOGGING_RECORDING || mode == OBD2_LOGGING_MONITORING || mode == OBD2_LOGGING_DATA_IMPORT) {
      if (Obd2Thread::IsFrameStartPending()) {
        // The first value fixes the frame's time: with a start time of 1000000 and a time stamp of
        // 250 the frame begins at 1000250, converted to UTC. Later values of the frame do not
        // change it.
        LogDocument().BeginFrame(
            static_cast<uint64_t>(YTimeLocalToUtc(GetObdiiLoggingStartTime() + static_cast<int64_t>(value.timeStamp))));
        Obd2Thread::SetFrameStartPending(false);
      }
      LogDocument().AddFrameValue(value);
    }
    // Terminal, dyno and drag strip sessions add nothing to the log above, but their values still
    // go to the GUI here.
    if (mode != OBD2_LOGGING_DATA_IMPORT) PostToGui(ObdPidValueEvent(value, EnterLiveDataGate()));
  }
}
