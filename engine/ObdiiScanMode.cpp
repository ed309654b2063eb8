/*
 * Runs a logging session as a state machine that reads PIDs one after another. StartLogging turns
 * the requested ids into a PID list and frame lists; Worker then runs the handler of the current
 * state. A PID that answers passes through PreScan, PostScan and Scaling, and StateNextPidOrFrame
 * chooses what follows. Frame lists, the black list and the counters all refer to a PID by its
 * position in scanPids_, so they are built and emptied together. Values and frame boundaries reach
 * the host through its logging callback.
 */
#include "engine/ObdiiScanMode.h"

#include <algorithm>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiPid.h"
#include "engine/ObdiiScanModeObdiiTerminal.h"
#include "engine/ObdiiScanModeSinglePid.h"
#include "engine/ObdiiTrace.h"
#include "engine/ObdiiTranslateText.h"

namespace {

// GetStateName indexes this array with the state's number, so the entries must keep the order of
// the state values.
const char* const kStateNames[] = {
    "ScanModeState_Unknown",  "ScanModeState_Starting", "ScanModeState_Stopping",  "ScanModeState_Stopped",
    "ScanModeState_Pausing",  "ScanModeState_Paused",   "ScanModeState_Resuming",  "ScanModeState_PreScan",
    "ScanModeState_PostScan", "ScanModeState_Scaling",  "ScanModeState_NextPidOrFrame",
};

// A level-1 debug line from a translated text whose "%s" is the unique id.
// The id is put in by replacement: a translated text is never a format.
void DebugTranslated(const char* text, const char* uniqueId) {
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s", Obdii_TranslateText(text).Replace("%s", uniqueId).c_str());
}

}  // namespace

// Returns a newly allocated scan mode, or null for a kind not listed here.
ObdiiScanMode* ObdiiCreateScanMode(ObdiiContext* context, uint32_t kind) {
  switch (kind) {
    case OBDII_SCAN_MODE_SINGLE_PID:
      return new ObdiiScanModeSinglePid(context);
    case OBDII_SCAN_MODE_TERMINAL:
      return new ObdiiScanModeObdiiTerminal(context);
  }
  return nullptr;
}

ObdiiScanMode::ObdiiScanMode(ObdiiContext* context) : context_(context) {}

ObdiiScanMode::~ObdiiScanMode() = default;

YString ObdiiScanMode::GetStateName(uint32_t state) {
  if (state < sizeof(kStateNames) / sizeof(kStateNames[0])) return kStateNames[state];
  YString name;
  name.Format("Unknown State: %d", static_cast<int32_t>(state));
  return name;
}

// Only records the change; the new state's handler runs in the next Worker step. The trace check
// avoids building the name when nobody reads it.
void ObdiiScanMode::SetState(ScanModeState state) {
  previousState_ = state_;
  state_ = state;
  if (ObdiiIsTracePrintEnabled()) ObdiiTracePrint("State set to %s.", GetStateName(state).c_str());
}

// Position -1 means that no PID is current, as after a start or a stop.
ObdiiPid* ObdiiScanMode::GetCurrentPid() const {
  if (currentPosition_ < 0 || static_cast<size_t>(currentPosition_) >= scanPids_.size()) return nullptr;
  return scanPids_[currentPosition_];
}

// Gives an empty string instead of null, so the trace calls can print it with "%s" at any time.
const char* ObdiiScanMode::CurrentId() const {
  ObdiiPid* pid = GetCurrentPid();
  return pid ? pid->GetUniqueId().c_str() : "";
}

// The status is ignored: if the lookup writes nothing, the fallback stays in place.
uint32_t ObdiiScanMode::GetOptionUint32(uint32_t id, uint32_t fallback) const {
  uint32_t value = fallback;
  context_->GetOptions().GetOptionUint32(id, &value);
  return value;
}

double ObdiiScanMode::GetOptionDouble(uint32_t id, double fallback) const {
  double value = fallback;
  context_->GetOptions().GetOptionFloat64(id, &value);
  return value;
}

// Everything is checked before the state changes, so a refused start leaves the session stopped.
// The terminal kind scans no PID list and skips those checks. StateStarting does not ask to
// continue, so this call only resets the session; the first PID is chosen by a later Worker call.
ObdiiStatus ObdiiScanMode::StartLogging(const YArrayString& uniqueIds) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "OBD-II data logging started.\n");
  if (state_ != ScanModeState_Stopped) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Cannot start data logging, it is already going!\n");
    return OBDII_STATUS_LOGGING_NOT_STOPPED;
  }
  if (GetKind() != OBDII_SCAN_MODE_TERMINAL) {
    if (uniqueIds.GetCount() == 0) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Cannot start data logging, PID list is empty.\n");
      return OBDII_STATUS_PARAMETER_LIST_EMPTY;
    }
    if (ObdiiGetDebugLevel() > 2) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Dumping PID list:\n");
      for (uint32_t i = 0; i < uniqueIds.GetCount(); ++i) {
        ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "%s\n", uniqueIds.GetAt(i).c_str());
      }
    }
    requestedIds_ = uniqueIds;
    if (!BuildScanLists()) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Cannot start data logging, PID list is empty (after sorting).\n");
      return OBDII_STATUS_PARAMETER_LIST_EMPTY;
    }
  }
  SetState(ScanModeState_Starting);
  return Worker();
}

// The state is set before the worker runs, because the handler is picked from it. A paused session
// can be stopped directly.
ObdiiStatus ObdiiScanMode::StopLogging() {
  if (state_ == ScanModeState_Stopping || state_ == ScanModeState_Stopped) return OBDII_STATUS_LOGGING_ALREADY_STOPPED;
  SetState(ScanModeState_Stopping);
  // Stopping needs no vehicle: a session whose connection has been closed or
  // lost still ends, and that is a success.
  if (context_->GetObdiiLink() == nullptr) return StateStopping();
  return Worker();
}

ObdiiStatus ObdiiScanMode::PauseLogging() {
  if (state_ == ScanModeState_Pausing || state_ == ScanModeState_Paused) return OBDII_STATUS_LOGGING_ALREADY_PAUSED;
  SetState(ScanModeState_Pausing);
  return Worker();
}

ObdiiStatus ObdiiScanMode::ResumeLogging() {
  // Pausing is accepted as well as Paused: without a link Worker returns before StatePausing can
  // run, and the state stays at Pausing.
  if (state_ != ScanModeState_Pausing && state_ != ScanModeState_Paused) return OBDII_STATUS_LOGGING_NOT_PAUSED;
  SetState(ScanModeState_Resuming);
  return Worker();
}

// Unknown and unsupported ids are reported and left out, so positions count only accepted PIDs.
// For ids A (priority 1), an unknown one and C (priority 2), scanPids_ is A, C, the frame with all
// PIDs is 0, 1, the priority 1 frame is 0 and the priority 2 frame is 1. Returns false when
// nothing was accepted.
bool ObdiiScanMode::BuildScanLists() {
  const bool withoutValidation = GetOptionUint32(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 0) != 0;
  EmptyLists();
  ObdiiPidList& pids = context_->GetPidList();
  for (uint32_t i = 0; i < requestedIds_.GetCount(); ++i) {
    const char* id = requestedIds_.GetAt(i).c_str();
    const int32_t index = pids.FindIndex(id);
    if (index < 0) {
      DebugTranslated("Invalid parameter: %s!\n", id);
      continue;
    }
    ObdiiPid* pid = pids.GetAt(static_cast<uint32_t>(index));
    // With the option set, unsupported PIDs are scanned too; StatePostScan may then black-list
    // those that do not answer.
    if (!withoutValidation && !pid->IsSupported()) {
      DebugTranslated("Warning: Not scanning unsupported parameter: %s\n", id);
      continue;
    }
    // Taken before the push, so it is the index the PID is about to get. The counters grow in step
    // and share that index.
    const uint32_t position = static_cast<uint32_t>(scanPids_.size());
    scanPids_.push_back(pid);
    allPidsFrame_.push_back(position);
    failCounts_.push_back(0);
    successCounts_.push_back(0);
    switch (pid->GetPriority()) {
      case 2:
        priority2Frame_.push_back(position);
        break;
      case 3:
        priority3Frame_.push_back(position);
        break;
      // Any priority other than 2 or 3 is scanned with priority 1, so no accepted PID is left
      // without a frame.
      default:
        priority1Frame_.push_back(position);
    }
    // A script failure is only reported; the PID stays in the lists.
    if (pid->CompileScripts() != OBDII_STATUS_SUCCESS) {
      DebugTranslated("%s: Failed to compile PID scripts!\n", pid->GetUniqueId().c_str());
    }
  }
  SortFrameList(allPidsFrame_);
  SortFrameList(priority1Frame_);
  SortFrameList(priority2Frame_);
  SortFrameList(priority3Frame_);
  return !scanPids_.empty();
}

// Positions are appended in increasing order, so this usually finds nothing
// to swap; it keeps the lists ascending whatever order they were built in.
void ObdiiScanMode::SortFrameList(std::vector<uint32_t>& list) {
  for (size_t i = 1; i < list.size();) {
    if (list[i - 1] > list[i]) {
      std::swap(list[i - 1], list[i]);
      // Starts over after a swap: 3, 1, 2 becomes 1, 3, 2, then 1, 2, 3, and a last pass finds
      // nothing to swap.
      i = 1;
    } else {
      ++i;
    }
  }
}

// Positions mean nothing once scanPids_ is cleared, so every list that uses them goes at the same
// time.
void ObdiiScanMode::EmptyLists() {
  scanPids_.clear();
  allPidsFrame_.clear();
  priority1Frame_.clear();
  priority2Frame_.clear();
  priority3Frame_.clear();
  blackList_.clear();
  failCounts_.clear();
  successCounts_.clear();
}

bool ObdiiScanMode::IsBlackListed(uint32_t position) const {
  for (uint32_t entry : blackList_) {
    if (entry == position) return true;
  }
  return false;
}

// Runs at least one handler per call. It runs more only while each handler asks to continue and
// the worker timeout has not been reached.
ObdiiStatus ObdiiScanMode::Worker() {
  ObdiiTracePrint("ObdiiScanMode::Worker()");
  if (context_->GetObdiiLink() == nullptr) {
    ObdiiTracePrint("ObdiiScanMode::Worker() GetObdiiLink() returned NULL!!!");
    ObdiiTracePrint("ObdiiScanMode::Worker() We must be reconnecting, or the reconnection failed!!!");
    return OBDII_STATUS_INTERFACE_NOT_CONNECTED;
  }
  const uint32_t timeout = GetOptionUint32(OBDII_OPTION_WORKER_TIMEOUT, 0);
  YStopwatch watch;
  watch.Start();
  ObdiiStatus status;
  for (;;) {
    status = RunStateHandler();
    // Read and cleared before either exit, so a request to continue never carries over into the
    // next call.
    const bool wasContinue = continue_;
    continue_ = false;
    if (!wasContinue) break;
    // With a timeout of 0, the fallback, this is true at once and each call runs a single step.
    if (watch.Update() >= timeout) break;
  }
  return status;
}

ObdiiStatus ObdiiScanMode::RunStateHandler() {
  switch (state_) {
    case ScanModeState_Starting:
      return StateStarting();
    case ScanModeState_Stopping:
      return StateStopping();
    case ScanModeState_Stopped:
      return StateStopped();
    case ScanModeState_Pausing:
      return StatePausing();
    case ScanModeState_Paused:
      return StatePaused();
    case ScanModeState_Resuming:
      return StateResuming();
    case ScanModeState_PreScan:
      return StatePreScan();
    case ScanModeState_PostScan:
      return StatePostScan();
    case ScanModeState_Scaling:
      return StateScaling();
    case ScanModeState_NextPidOrFrame:
      return StateNextPidOrFrame();
    default:
      return StateUnknown();
  }
}

ObdiiStatus ObdiiScanMode::StateUnknown() {
  ObdiiTracePrint("ObdiiScanMode::StateUnknown()");
  return OBDII_STATUS_NOT_IMPLEMENTED;
}

ObdiiStatus ObdiiScanMode::StateStarting() {
  ObdiiTracePrint("ObdiiScanMode::StateStarting()");
  currentPosition_ = -1;
  // Kind 0 matches no case in StateNextPidOrFrame, so the first frame is chosen without counting a
  // finished one.
  currentFrameKind_ = 0;
  pending_.clear();
  // Makes the first frame cover every PID, whatever its priority, so the host gets a full set
  // early.
  scanAll_ = true;
  priority1FrameCount_ = 0;
  priority2FrameCount_ = 0;
  frameOpen_ = false;
  startTime_ = YTimeGetLocalMs();
  SetState(ScanModeState_NextPidOrFrame);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiScanMode::StateStopping() {
  ObdiiTracePrint("ObdiiScanMode::StateStopping()");
  SetState(ScanModeState_Stopped);
  EmptyLists();
  pending_.clear();
  currentPosition_ = -1;
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiScanMode::StateStopped() {
  ObdiiTracePrint("ObdiiScanMode::StateStopped()");
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiScanMode::StatePausing() {
  ObdiiTracePrint("ObdiiScanMode::StatePausing()");
  SetState(ScanModeState_Paused);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiScanMode::StatePaused() {
  ObdiiTracePrint("ObdiiScanMode::StatePaused()");
  return OBDII_STATUS_SUCCESS;
}

// The pending positions and frame counters survive a pause, so the scan goes on with the rest of
// the frame. A PID interrupted between its steps is not taken up again in that frame, as its
// position has already left pending_.
ObdiiStatus ObdiiScanMode::StateResuming() {
  ObdiiTracePrint("ObdiiScanMode::StateResuming()");
  SetState(ScanModeState_NextPidOrFrame);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiScanMode::StatePreScan() {
  ObdiiTracePrint("ObdiiScanMode::StatePreScan(): %s", CurrentId());
  ObdiiTracePrint("Current PID is %s.", CurrentId());
  ObdiiPid* pid = GetCurrentPid();
  const ObdiiStatus status = pid ? pid->PreScan() : OBDII_STATUS_NOT_IMPLEMENTED;
  // A failed pre-scan moves on to the next PID without touching the fail count; only StatePostScan
  // counts failures.
  if (status != OBDII_STATUS_SUCCESS) {
    ObdiiTracePrint("%s: PreScan failed.", CurrentId());
    SetState(ScanModeState_NextPidOrFrame);
  } else {
    ObdiiTracePrint("%s: PreScan successful.", CurrentId());
    // The response timeout runs from here, after the pre-scan has succeeded, so time spent in the
    // pre-scan is not charged to the answer.
    postScanWatch_.Start();
    SetState(ScanModeState_PostScan);
  }
  SetContinue();
  return status;
}

// Called repeatedly for the same PID until it has an answer, fails or runs out of time. While more
// processing is required the state stays at PostScan, so the next step polls the same PID again.
ObdiiStatus ObdiiScanMode::StatePostScan() {
  ObdiiTracePrint("ObdiiScanMode::StatePostScan(): %s", CurrentId());
  const uint32_t timeout = GetOptionUint32(OBDII_OPTION_RESPONSE_TIMEOUT, 300);
  ObdiiPid* pid = GetCurrentPid();
  ObdiiStatus status = pid ? pid->PostScan() : OBDII_STATUS_NOT_IMPLEMENTED;
  if (status == OBDII_STATUS_MORE_PROCESSING_REQUIRED) {
    const uint32_t elapsed = postScanWatch_.Update();
    if (elapsed <= timeout) {
      ObdiiTracePrint("%s: PostScan needs more processing.", CurrentId());
      // With a timeout of 300 ms and 120 ms elapsed, 180 ms remain, and the wait is limited to one
      // slice of that.
      WaitForAnswer(timeout - elapsed);
      return status;
    }
    // A timeout joins the failure path below, so silence counts the same as an error.
    status = OBDII_STATUS_TIMEOUT;
    ObdiiTracePrint("%s: PostScan has timed out.", CurrentId());
  } else if (status != OBDII_STATUS_SUCCESS) {
    ObdiiTracePrint("%s: PostScan failed.", CurrentId());
  }
  postScanWatch_.Stop();
  SetState(status == OBDII_STATUS_SUCCESS ? ScanModeState_Scaling : ScanModeState_NextPidOrFrame);
  SetContinue();
  const uint32_t position = static_cast<uint32_t>(currentPosition_);
  if (status == OBDII_STATUS_SUCCESS) {
    ObdiiTracePrint("%s: PostScan successful.", CurrentId());
    ++successCounts_[position];
    // The fail count therefore measures failures in a row, while the success count only grows
    // during a session.
    failCounts_[position] = 0;
    return status;
  }
  ++failCounts_[position];
  ObdiiTracePrint("%s: Fail count is now %u. (Success count is %u)", CurrentId(), failCounts_[position],
                  successCounts_[position]);
  // Drops a PID that has never answered: with the fallback of 3, its third failure in a row
  // black-lists it. One success in the session protects it for good. With validation in use this
  // does not apply, since unsupported PIDs were filtered out by BuildScanLists.
  if (GetOptionUint32(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 0) != 0 &&
      failCounts_[position] >= GetOptionUint32(OBDII_OPTION_PID_LOGGING_RETRY_COUNT, 3) &&
      successCounts_[position] == 0) {
    blackList_.push_back(position);
    ObdiiTracePrint("%s: PID has been black listed.", CurrentId());
  }
  return status;
}

// The worker sleeps in the driver's receive, not in a loop of steps: up to
// a slice of the time left, so that it still takes commands between slices.
// Once a message has come the scan goes on in the same step.
void ObdiiScanMode::WaitForAnswer(uint32_t remainingMs) {
  ObdiiInterface* link = context_->GetObdiiLink();
  const uint32_t wait = std::min(remainingMs, kPostScanWaitSliceMs);
  // Without a message no continuation is requested, so Worker returns to its caller and a later
  // call polls again. At exactly the timeout the wait is 0 and the driver is not called.
  if (link && wait > 0 && link->WaitForMessage(wait)) SetContinue();
}

namespace {

// A value of no type, without numbers or texts.
void ClearPidValue(PidValue& value) {
  value.valueType = PID_VALUE_TYPE_NONE;
  value.englishValue = 0.0;
  value.metricValue = 0.0;
  value.englishText = "";
  value.metricText = "";
}

}  // namespace

ObdiiStatus ObdiiScanMode::StateScaling() {
  ObdiiTracePrint("ObdiiScanMode::StateScaling(): %s", CurrentId());
  ObdiiPid* pid = GetCurrentPid();
  ObdiiStatus status = OBDII_STATUS_NOT_IMPLEMENTED;
  if (pid) {
    PidValue& value = pid->GetPidValue();
    value.uniqueId = pid->GetUniqueId();
    // Cleared before scaling, so that a number or text from the previous round cannot pass as the
    // new one.
    ClearPidValue(value);
    value.timeStamp = pid->GetRawValue().GetTimeStamp();
    status = pid->ScaleValue();
  }
  if (status != OBDII_STATUS_SUCCESS) {
    ObdiiTracePrint("%s: Scaling failed.", CurrentId());
    // The PID answered without a value (a sensor that reports none): it
    // keeps its place in the frame, with no value.
    if (pid) {
      PidValue& value = pid->GetPidValue();
      // Cleared again because scaling may have filled part of the value before it failed. The id
      // and time stamp remain, so the host can tell which PID gave no value and when.
      ClearPidValue(value);
      context_->GetHostCallbacks().CallLogging(OBDII_LOGGING_PID_VALUE, &value);
    }
  } else {
    PidValue& value = pid->GetPidValue();
    if (ObdiiIsTracePrintEnabled()) {
      const char* id = CurrentId();
      ObdiiTracePrint("%s: Scaling successful.", id);
      ObdiiTracePrint("%s PidValueType: %u", id, value.valueType);
      ObdiiTracePrint("%s EnglishValue: %g", id, value.englishValue);
      ObdiiTracePrint("%s MetricValue: %g", id, value.metricValue);
      ObdiiTracePrint("%s EnglishValueString: %s", id, value.englishText.c_str());
      ObdiiTracePrint("%s MetricValueString: %s", id, value.metricText.c_str());
      ObdiiTracePrint("%s TimeStamp: %u", id, value.timeStamp);
    }
    context_->GetHostCallbacks().CallLogging(OBDII_LOGGING_PID_VALUE, &value);
  }
  SetState(ScanModeState_NextPidOrFrame);
  SetContinue();
  return status;
}

// Priority 3 is tested first, or a due priority 3 frame could be put off by a priority 2 frame.
// With the fallbacks 10 and 5, ten priority 1 frames are followed by one of priority 2, and the
// fifth priority 2 frame is followed at once by one of priority 3.
uint32_t ObdiiScanMode::GetNextFrameKind() const {
  if (priority2FrameCount_ >= GetOptionDouble(OBDII_OPTION_PRIORITY3_FRAME_WAIT_COUNT, 5)) return 3;
  if (priority1FrameCount_ >= GetOptionDouble(OBDII_OPTION_PRIORITY2_FRAME_WAIT_COUNT, 10)) return 2;
  return 1;
}

const std::vector<uint32_t>& ObdiiScanMode::GetNextFrameList(uint32_t frameKind) {
  // Used up by the first call after a start. Only the list is replaced: the frame keeps the kind
  // it was given, 1 at that point, and counts as such.
  if (scanAll_) {
    scanAll_ = false;
    ObdiiTracePrint("Scanning a frame with all parameters.\n");
    return allPidsFrame_;
  }
  if (frameKind == 2) {
    ObdiiTracePrint("Scanning a priority 2 frame.\n");
    return priority2Frame_;
  }
  if (frameKind == 3) {
    ObdiiTracePrint("Scanning a priority 3 frame.\n");
    return priority3Frame_;
  }
  ObdiiTracePrint("Scanning a priority 1 frame.\n");
  return priority1Frame_;
}

// Picks the next position of the current frame or, when none is left, closes the frame, counts it
// and opens the next. Only a frame with PIDs still pending asks to continue, so Worker returns to
// its caller at each frame boundary even with time to spare.
ObdiiStatus ObdiiScanMode::StateNextPidOrFrame() {
  ObdiiTracePrint("ObdiiScanMode::StateNextPidOrFrame()");
  if (!pending_.empty()) {
    SetContinue();
  } else {
    // The flag pairs the callbacks: a frame with an empty list gets no start and therefore no end.
    if (frameOpen_) {
      OnFrameEnd(currentFrameKind_);
      frameOpen_ = false;
    }
    // Counts the frame just finished, even an empty one. Without priority 2 PIDs, kind 2 still
    // resets the priority 1 count, so the rotation does not get stuck on it.
    switch (currentFrameKind_) {
      case 1:
        ++priority1FrameCount_;
        break;
      case 2:
        priority1FrameCount_ = 0;
        ++priority2FrameCount_;
        break;
      case 3:
        priority2FrameCount_ = 0;
        break;
    }
    currentFrameKind_ = GetNextFrameKind();
    // A copy, so erasing positions as they are scanned leaves the frame list whole for its next
    // turn.
    pending_ = GetNextFrameList(currentFrameKind_);
    if (!pending_.empty()) {
      OnFrameStart(currentFrameKind_);
      frameOpen_ = true;
    }
  }
  if (!pending_.empty() && IsBlackListed(pending_.front())) pending_.erase(pending_.begin());
  if (!pending_.empty()) {
    currentPosition_ = static_cast<int32_t>(pending_.front());
    // Removed before the PID is scanned, so a failing PID is not repeated within the frame.
    pending_.erase(pending_.begin());
    SetState(ScanModeState_PreScan);
  } else {
    SetState(ScanModeState_NextPidOrFrame);
  }
  return OBDII_STATUS_SUCCESS;
}

// The host gets the address of a parameter, which is valid only during the call.
void ObdiiScanMode::OnFrameStart(uint32_t frameKind) {
  context_->GetHostCallbacks().CallLogging(OBDII_LOGGING_FRAME_START, &frameKind);
}

void ObdiiScanMode::OnFrameEnd(uint32_t frameKind) {
  context_->GetHostCallbacks().CallLogging(OBDII_LOGGING_FRAME_END, &frameKind);
}

// Sends no request. If a PID's PreScan passes this status on, StatePreScan treats it as a failure
// and moves to the next PID.
ObdiiStatus ObdiiScanMode::DefaultObdiiPidPreScan(ObdiiPid*) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Error: ObdiiScanMode::DefaultObdiiPidPreScan() called!\n");
  return OBDII_STATUS_NOT_IMPLEMENTED;
}

ObdiiStatus ObdiiScanMode::DefaultObdiiPidPostScan(ObdiiPid*) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Error: ObdiiScanMode::DefaultObdiiPidPostScan() called!\n");
  return OBDII_STATUS_NOT_IMPLEMENTED;
}
