/*
 * Finds an ELM chip and connects to it as a state machine whose work is cut into steps, one
 * handler per call of Step. The front of the stack is the running state, and the entries behind it
 * are the states waiting for a result. A handler moves on with SetState, calls a sub-task with
 * PushState and ends one with PopWith, which leaves the outcome in lastResult_ for the state that
 * resumes. The run goes through ports, baud rates and chip detection, then hands over to the
 * driver's synchronous completion. The final outcome is kept in the driver's asyncStatus_.
 */
#include "engine/interfaces/elm/internal/Elm32xAsyncWorker.h"

#include <algorithm>
#include <iterator>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/interfaces/elm/internal/Elm32xText.h"
#include "engine/ports/ObdiiDataPortRs232Posix.h"

namespace {

const uint32_t kDebug = OBDII_DEBUG_INTERNALS;
const uint32_t kNoRate = 0xFFFFFFFF;  // the one "rate" of a TCP port
// Each serial port is tried at these rates in turn; the next port follows when all of them have
// failed.
const uint32_t kSerialRates[] = {9600, 38400, 115200};
// The longest one step waits for input: the engine step stays short while
// the waits block instead of spinning.
const uint32_t kStepWaitMs = 20;

// With a time-out of 500 ms the step waits 20 ms at first, but only 5 ms once 495 ms have passed,
// so the last step does not overrun the time-out.
uint32_t StepWaitMs(YStopwatch& watch, uint32_t timeoutMs) {
  const uint32_t remaining = watch.GetRemainingMs(timeoutMs);
  return remaining < kStepWaitMs ? remaining : kStepWaitMs;
}

typedef Elm32xAsyncWorker W;

void Banner() { ObdiiDebugPrint(kDebug, "%s\n", std::string(118, '=').c_str()); }

}  // namespace

// Indexed by the state's value, so the rows must stay in the order of the enum. A null trace text
// only keeps a state quiet in the trace; a null handler makes Step report an invalid state, which
// is how a return to ELM_ASYNC_STATE_NONE shows up.
const W::StateInfo W::kStates[ELM_ASYNC_STATE_COUNT] = {
    {"ELM_ASYNC_STATE_NONE", nullptr, nullptr},
    {"ELM_ASYNC_STATE_DONE", "Done", &W::Done},
    {"ELM_ASYNC_STATE_INITIALIZE", "Initialize", &W::Initialize},
    {"ELM_ASYNC_STATE_ENUMDATAPORTS", "EnumDataPorts", &W::EnumDataPorts},
    {"ELM_ASYNC_STATE_TRYNEXTPORT", "TryNextPort", &W::TryNextPort},
    {"ELM_ASYNC_STATE_OPENDATAPORT", "OpenDataPort", &W::OpenDataPort},
    {"ELM_ASYNC_STATE_DETECTBAUDRATE", "DetectBaudRate", &W::DetectBaudRate},
    {"ELM_ASYNC_STATE_DETECTBAUDRATE_TRYNEXTBAUDRATE", "DetectBaudRate_TryNextBaudRate", &W::TryNextBaudRate},
    {"ELM_ASYNC_STATE_DETECTBAUDRATE_DETECTIONSTATUS", "DetectBaudRate_DetectionStatus", &W::DetectionStatus},
    {"ELM_ASYNC_STATE_DETECTINTERFACE", "DetectInterface", &W::DetectInterface},
    {"ELM_ASYNC_STATE_DETECTINTERFACE_ENABLEECHO", "DetectInterface_EnableEcho", &W::DetectInterfaceEnableEcho},
    {"ELM_ASYNC_STATE_DETECTINTERFACE_DISABLELINEFEEDS", "DetectInterface_DisableLineFeeds",
     &W::DetectInterfaceDisableLineFeeds},
    {"ELM_ASYNC_STATE_DETECTINTERFACE_GETELMTYPE", "DetectInterface_GetElmType", &W::DetectInterfaceGetElmType},
    {"ELM_ASYNC_STATE_DETECTINTERFACE_ISREADYORNOTDEVICE", "DetectInterface_IsReadyOrNotDevice",
     &W::DetectInterfaceIsReadyOrNot},
    {"ELM_ASYNC_STATE_GETELMTYPE", "GetElmType", &W::GetElmType},
    {"ELM_ASYNC_STATE_GETELMTYPE_PROCESSRESPONSE", "GetElmType_ProcessResponse", &W::GetElmTypeProcessResponse},
    {"ELM_ASYNC_STATE_ISREADYORNOTDEVICE", "IsReadyOrNotDevice", &W::IsReadyOrNot},
    {"ELM_ASYNC_STATE_ISREADYORNOTDEVICE_WAITFORRESPONSE", nullptr, &W::IsReadyOrNotWaitForResponse},
    {"ELM_ASYNC_STATE_ISREADYORNOTDEVICE_PROCESSRESPONSE", "IsReadyOrNotDevice_ProcessResponse",
     &W::IsReadyOrNotProcessResponse},
    {"ELM_ASYNC_STATE_ISREADYORNOTDEVICE_SLEEP", "IsReadyOrNotDevice_Sleep", &W::IsReadyOrNotSleep},
    {"ELM_ASYNC_STATE_ISREADYORNOTDEVICE_APPLYNEEDEDSETTINGS", "IsReadyOrNotDevice_ApplyNeededSettings",
     &W::IsReadyOrNotApplyNeededSettings},
    {"ELM_ASYNC_STATE_ISREADYORNOTDEVICE_DONE", "IsReadyOrNotDevice_Done", &W::IsReadyOrNotDone},
    {"ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS", "ApplyNeededSettings", &W::ApplyNeededSettings},
    {"ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATE1", "ApplyNeededSettings_ATE1", &W::ApplyAte1},
    {"ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATL0", "ApplyNeededSettings_ATL0", &W::ApplyAtl0},
    {"ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATCAF1", "ApplyNeededSettings_ATCAF1", &W::ApplyAtcaf1},
    {"ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATH1", "ApplyNeededSettings_ATH1", &W::ApplyAth1},
    {"ELM_ASYNC_STATE_ESTABLISHELMCONNECTION", "EstablishElmConnection", &W::EstablishElmConnection},
    {"ELM_ASYNC_STATE_ELMCOMMAND", "ElmCommand", &W::ElmCommand},
    {"ELM_ASYNC_STATE_ELMCOMMAND_SENT", "ElmCommand_Sent", &W::ElmCommandSent},
    {"ELM_ASYNC_STATE_ELMCOMMAND_RECEIVED", "ElmCommand_Received", &W::ElmCommandReceived},
    {"ELM_ASYNC_STATE_WRITESTRING", nullptr, &W::WriteStringStep},
    {"ELM_ASYNC_STATE_WRITESTRING_READBACKECHO", nullptr, &W::ReadBackEcho},
    {"ELM_ASYNC_STATE_WRITESTRING_READBACKECHO_RETRY", nullptr, &W::ReadBackEchoRetry},
    {"ELM_ASYNC_STATE_WAITFORPROMPT", nullptr, &W::WaitForPromptStep},
};

Elm32xAsyncWorker::Elm32xAsyncWorker(ObdiiInterfaceElm32x& driver, ObdiiProtocol protocol)
    : driver_(driver),
      stack_{ELM_ASYNC_STATE_INITIALIZE},
      protocol_(protocol),
      searchAllPorts_(false),
      nextCandidate_(0),
      currentCandidate_(0),
      nextBaud_(0),
      lastResult_(OBDII_STATUS_SUCCESS),
      commandTimeoutMs_(500),
      writeTimeoutMs_(0),
      writeAttempt_(0),
      promptTimeoutMs_(0),
      promptLimitMs_(0),
      promptTerminator_('>') {}

Elm32xAsyncWorker::~Elm32xAsyncWorker() = default;

const char* Elm32xAsyncWorker::StateName(Elm32xAsyncState state) {
  return state < ELM_ASYNC_STATE_COUNT ? kStates[state].name : "UNKNOWN ELM CONNECTION STATE!!!";
}

// Runs exactly one handler. The returned status does not by itself end the run: PopWith hands back
// failures, such as a chip not answering at one rate, that a waiting state then turns into the
// next attempt.
ObdiiStatus Elm32xAsyncWorker::Step() {
  if (ObdiiIsTracePrintEnabled()) {
    ObdiiTracePrint("ELM Async Connection Worker State Call Stack:");
    for (size_t i = 0; i < stack_.size(); ++i) ObdiiTracePrint("%u: %s", unsigned(i), StateName(stack_[i]));
  }
  const Elm32xAsyncState top = Top();
  // The range is tested first, because the value is used as an index into the table.
  if (top >= ELM_ASYNC_STATE_COUNT || !kStates[top].handler) {
    driver_.asyncStatus_ = OBDII_STATUS_INVALID_STATE;
    return OBDII_STATUS_INVALID_STATE;
  }
  if (kStates[top].trace) ObdiiDebugPrint(kDebug, "Elm32xAsyncWorker_%s()\n", kStates[top].trace);
  return (this->*kStates[top].handler)();
}

// ---- The stack ----

void Elm32xAsyncWorker::SetState(Elm32xAsyncState state) {
  // Only the front entry changes, so the states waiting behind it still get their result when this
  // sub-task pops.
  ObdiiDebugPrint(kDebug, "Setting worker state to: %s\n", StateName(state));
  if (stack_.empty()) {
    stack_.push_back(state);
  } else {
    stack_.front() = state;
  }
}

// The caller does not stay on the stack as itself: its entry becomes the state to resume in. From
// {TRYNEXTBAUDRATE}, pushing DETECTINTERFACE with return state DETECTIONSTATUS gives
// {DETECTINTERFACE, DETECTIONSTATUS}.
void Elm32xAsyncWorker::PushState(Elm32xAsyncState state, Elm32xAsyncState returnState) {
  ObdiiDebugPrint(kDebug, "Pushing new worker state: %s (state to return to: %s)\n", StateName(state),
                  StateName(returnState));
  if (stack_.empty()) {
    ObdiiDebugPrint(kDebug, "Pushing onto invalid state!!!\n");
    stack_.push_back(ELM_ASYNC_STATE_NONE);
  }
  stack_.front() = returnState;
  stack_.insert(stack_.begin(), state);
}

void Elm32xAsyncWorker::PopState() {
  ObdiiDebugPrint(kDebug, "Popping worker state...\n");
  // Popping the last remaining state puts NONE behind it first, so the stack is not left empty and
  // the next Step reports an invalid state.
  if (stack_.size() < 2) {
    ObdiiDebugPrint(kDebug, "Popping back to an invalid state!!!\n");
    stack_.push_back(ELM_ASYNC_STATE_NONE);
  }
  ObdiiDebugPrint(kDebug, "CurrentState: %s RestoredState: %s\n", StateName(stack_[0]), StateName(stack_[1]));
  stack_.erase(stack_.begin());
}

// The result is stored before the pop, since the state that resumes learns the outcome from
// lastResult_ alone.
ObdiiStatus Elm32xAsyncWorker::PopWith(ObdiiStatus result) {
  lastResult_ = result;
  PopState();
  return result;
}

// Only prepares the write; the bytes go out in the next step. There is one set of write fields, so
// a second write must not be started before the first has popped.
void Elm32xAsyncWorker::WriteString(const std::string& text, Elm32xAsyncState returnState, uint32_t timeoutMs) {
  ObdiiDebugPrint(kDebug, "WriteStringAsync() ReturnState = %s Timeout = %u\n", StateName(returnState), timeoutMs);
  writeText_ = text;
  writeTimeoutMs_ = timeoutMs;
  writeAttempt_ = 0;
  PushState(ELM_ASYNC_STATE_WRITESTRING, returnState);
}

// The clock starts here, not at the first read. response_ is emptied, so whatever an earlier wait
// collected must be used before a new one begins. The echo is awaited with '\r' as terminator and
// a reply with '>'.
void Elm32xAsyncWorker::WaitForPrompt(Elm32xAsyncState returnState, uint32_t timeoutMs, char terminator) {
  ObdiiDebugPrint(kDebug, "WaitForPromptAsync(%u) ReturnState = %s\n", timeoutMs, StateName(returnState));
  response_.clear();
  promptWatch_.Start();
  promptTimeoutMs_ = timeoutMs;
  promptLimitMs_ = timeoutMs;
  promptTerminator_ = terminator;
  PushState(ELM_ASYNC_STATE_WAITFORPROMPT, returnState);
}

// Queues a complete command: write, echo and reply up to the prompt. State `next` then finds the
// outcome in lastResult_ and the reply in response_. `result` is merely what the calling handler
// returns for this step.
ObdiiStatus Elm32xAsyncWorker::Command(const char* text, Elm32xAsyncState next, ObdiiStatus result) {
  commandText_ = text;
  PushState(ELM_ASYNC_STATE_ELMCOMMAND, next);
  return result;
}

ObdiiDataPort* Elm32xAsyncWorker::Port() const { return driver_.GetDataPort(); }
bool Elm32xAsyncWorker::IsTcp() const { return driver_.IsTcp(); }
bool Elm32xAsyncWorker::IsSerial() const { return driver_.IsSerial(); }

// ---- Port search ----

ObdiiStatus Elm32xAsyncWorker::Done() { return driver_.asyncStatus_; }

ObdiiStatus Elm32xAsyncWorker::Initialize() {
  // A port that is already set skips the search and goes straight to the baud rates.
  if (Port()) {
    ObdiiDebugPrint(kDebug, "Data port already provided, using it...\n");
    searchAllPorts_ = false;
    SetState(ELM_ASYNC_STATE_DETECTBAUDRATE);
  } else {
    ObdiiDebugPrint(kDebug, "No data port set, searching all data ports!\n");
    searchAllPorts_ = true;
    SetState(ELM_ASYNC_STATE_ENUMDATAPORTS);
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus Elm32xAsyncWorker::EnumDataPorts() {
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Searching for %s interface...", driver_.GetInterfaceName().c_str());
  candidates_ = driver_.SearchCandidates();
  nextCandidate_ = 0;
  SetState(ELM_ASYNC_STATE_TRYNEXTPORT);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus Elm32xAsyncWorker::TryNextPort() {
  // A value above 0 means that an earlier candidate was tried and failed; currentCandidate_ still
  // names it until it is moved on below.
  if (nextCandidate_ > 0) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s interface not found on %s!", driver_.GetInterfaceName().c_str(),
                    ObdiiInterfaceElm32x::DisplayName(candidates_.GetAt(currentCandidate_)).c_str());
  }
  // When the port was supplied, the candidate list was never filled. A failure on that port
  // therefore falls through to the not-found result at once.
  if (nextCandidate_ < candidates_.GetCount()) {
    currentCandidate_ = nextCandidate_++;
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Checking %s...",
                    ObdiiInterfaceElm32x::DisplayName(candidates_.GetAt(currentCandidate_)).c_str());
    SetState(ELM_ASYNC_STATE_OPENDATAPORT);
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiDebugPrint(kDebug, "No more data ports left to try!\n");
  // Stored in the driver because Done returns this status on every later step.
  driver_.asyncStatus_ = OBDII_STATUS_INTERFACE_NOT_FOUND;
  SetState(ELM_ASYNC_STATE_DONE);
  return OBDII_STATUS_INTERFACE_NOT_FOUND;
}

// A Wi-Fi candidate connects within its own connect time-out, as in the
// synchronous search; a port that does not open moves on to the next.
ObdiiStatus Elm32xAsyncWorker::OpenDataPort() {
  ObdiiDataPort* port = driver_.OpenCandidate(candidates_.GetAt(currentCandidate_));
  if (!port) {
    SetState(ELM_ASYNC_STATE_TRYNEXTPORT);
    return OBDII_STATUS_SUCCESS;
  }
  driver_.SetDataPort(port);
  // The rate remembered for the previous port says nothing about this one.
  driver_.serialRate_ = 0;
  SetState(ELM_ASYNC_STATE_DETECTBAUDRATE);
  return OBDII_STATUS_SUCCESS;
}

// ---- Baud rate ----

ObdiiStatus Elm32xAsyncWorker::DetectBaudRate() {
  if (!Port()) {
    ObdiiDebugPrint(kDebug, "Data port not open!\n");
    SetState(ELM_ASYNC_STATE_TRYNEXTPORT);
    return 1;
  }
  if (IsTcp()) {
    // A TCP port has no rate to vary, so one pass with the placeholder rate is enough.
    bauds_.assign(1, kNoRate);
    commandTimeoutMs_ = 500;
  } else {
    bauds_.assign(std::begin(kSerialRates), std::end(kSerialRates));
    // Keeps wrong rates cheap. At a silent rate, ATE1 and ATL0 each wait 150 ms for an echo and
    // are not retried, so the rate is given up after about 300 ms.
    commandTimeoutMs_ = 150;
  }
  nextBaud_ = 0;
  SetState(ELM_ASYNC_STATE_DETECTBAUDRATE_TRYNEXTBAUDRATE);
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::TryNextBaudRate() {
  if (nextBaud_ >= bauds_.size()) {
    ObdiiDebugPrint(kDebug, "No more baud rates left to try!\n");
    SetState(ELM_ASYNC_STATE_TRYNEXTPORT);
    return 1;
  }
  // The index moves on before the attempt, so coming back to this state after any failure takes
  // the next rate.
  const uint32_t index = nextBaud_++;
  const uint32_t rate = bauds_[index];
  Banner();
  if (rate == kNoRate) {
    ObdiiDebugPrint(kDebug, "Trying TCP data port (doesn't use a specific baud rate)...\n");
  } else {
    ObdiiDebugPrint(kDebug, "Trying %u baud...\n", rate);
  }
  Banner();
  if (IsSerial()) {
    if (!driver_.SetSerialRate(rate)) {
      ObdiiDebugPrint(kDebug, "Error configuring COMM port!\n");
      SetState(ELM_ASYNC_STATE_DETECTBAUDRATE_TRYNEXTBAUDRATE);
      return 1;
    }
    // What was sent at the previous rate may sit in the chip as an unfinished line. The carriage
    // return ends that line, the pause gives the chip time to react, and the flush in
    // DetectInterface drops its answer. The first rate has nothing before it to clear.
    if (index > 0) {
      Port()->TracedWriteByte('\r');
      YSleep(50);
    }
  }
  PushState(ELM_ASYNC_STATE_DETECTINTERFACE, ELM_ASYNC_STATE_DETECTBAUDRATE_DETECTIONSTATUS);
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::DetectionStatus() {
  const YString portName = Port() ? Port()->GetPortName() : YString();
  // A failure moves to the next rate, not the next port. The host is told of the failure for each
  // rate that fails.
  if (lastResult_ != OBDII_STATUS_SUCCESS) {
    ObdiiDebugPrint(kDebug, "Failed to detect ELM interface on %s!\n", portName.c_str());
    driver_.ReportInterface(false);
    SetState(ELM_ASYNC_STATE_DETECTBAUDRATE_TRYNEXTBAUDRATE);
    return 1;
  }
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Found %s interface on %s!", driver_.GetInterfaceName().c_str(),
                  portName.c_str());
  // The rate is recorded for serial ports only; 0 stands for a port without one.
  driver_.detectedBaudRate_ = IsSerial() ? driver_.SerialRate() : 0;
  driver_.ReportInterface(true);
  SetState(ELM_ASYNC_STATE_ESTABLISHELMCONNECTION);
  return OBDII_STATUS_SUCCESS;
}

// ---- Interface detection ----

ObdiiStatus Elm32xAsyncWorker::DetectInterface() {
  Port()->Flush();
  return Command("ATE1\r", ELM_ASYNC_STATE_DETECTINTERFACE_ENABLEECHO, OBDII_STATUS_SUCCESS);
}

// Whether the echo could be switched on does not matter: the line feed
// command decides.
ObdiiStatus Elm32xAsyncWorker::DetectInterfaceEnableEcho() {
  Port()->Flush();
  return Command("ATL0\r", ELM_ASYNC_STATE_DETECTINTERFACE_DISABLELINEFEEDS, OBDII_STATUS_SUCCESS);
}

ObdiiStatus Elm32xAsyncWorker::DetectInterfaceDisableLineFeeds() {
  // Success means that the command was echoed and the prompt came. The text of the reply is not
  // examined.
  if (lastResult_ != OBDII_STATUS_SUCCESS) {
    ObdiiDebugPrint(kDebug, "Failed to disable line feeds!\n");
    return PopWith(lastResult_);
  }
  PushState(ELM_ASYNC_STATE_GETELMTYPE, ELM_ASYNC_STATE_DETECTINTERFACE_GETELMTYPE);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus Elm32xAsyncWorker::DetectInterfaceGetElmType() {
  // An unknown identification string also ends up here, so a chip that answers but is not
  // recognised counts as a failed rate.
  if (lastResult_ != OBDII_STATUS_SUCCESS) {
    ObdiiDebugPrint(kDebug, "Failed to get ELM type!\n");
    return PopWith(lastResult_);
  }
  PushState(ELM_ASYNC_STATE_ISREADYORNOTDEVICE, ELM_ASYNC_STATE_DETECTINTERFACE_ISREADYORNOTDEVICE);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus Elm32xAsyncWorker::DetectInterfaceIsReadyOrNot() {
  // Not being such a device is a normal outcome. It is kept in readyOrNot_, and the detection as a
  // whole pops with success, replacing the probe's error in lastResult_.
  driver_.readyOrNot_ = lastResult_ == OBDII_STATUS_SUCCESS;
  PopWith(OBDII_STATUS_SUCCESS);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus Elm32xAsyncWorker::GetElmType() {
  return Command("ATI\r", ELM_ASYNC_STATE_GETELMTYPE_PROCESSRESPONSE, OBDII_STATUS_SUCCESS);
}

ObdiiStatus Elm32xAsyncWorker::GetElmTypeProcessResponse() {
  if (lastResult_ != OBDII_STATUS_SUCCESS) return PopWith(lastResult_);
  // With echo on, the reply may begin with the command itself, which must not be parsed as part of
  // the identification.
  response_ = Elm32xWithoutEchoLine(response_);
  ObdiiDebugPrint(kDebug, "ELM returned identification string: %s\n", response_.c_str());
  driver_.Elm32xGetElmVersion(response_);
  ObdiiStatus result = OBDII_STATUS_SUCCESS;
  if (!driver_.Elm32xIdentifyIc(response_)) {
    ObdiiDebugPrint(kDebug, "Unknown ELM type and/or brand!\n");
    result = OBDII_STATUS_INTERFACE_NOT_SUPPORTED;
  }
  return PopWith(result);
}

// ---- Ready-or-Not device ----

ObdiiStatus Elm32xAsyncWorker::IsReadyOrNot() {
  if (!IsSerial()) {
    ObdiiDebugPrint(kDebug,
                    "Elm32xAsyncWorker_IsReadyOrNotDevice() Data port type isn't RS232, can't be a RoN device!\n");
    return PopWith(OBDII_STATUS_INTERFACE_NOT_SUPPORTED);
  }
  // The probe is written raw, without the echo and prompt handling of an ELM command, because the
  // expected answer is four binary bytes and not text.
  const uint8_t probe[2] = {0x01, 0x03};
  if (!Port()->TracedWriteBuffer(probe, sizeof probe)) {
    ObdiiDebugPrint(kDebug, "Elm32xAsyncWorker_IsReadyOrNotDevice() Failed to send request!\n");
    return PopWith(OBDII_STATUS_INTERFACE_NOT_SUPPORTED);
  }
  // The 200 ms for the answer start after the write and run across all the waiting steps.
  readyOrNotWatch_.Start();
  readyOrNotAnswer_.clear();
  SetState(ELM_ASYNC_STATE_ISREADYORNOTDEVICE_WAITFORRESPONSE);
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::IsReadyOrNotWaitForResponse() {
  uint8_t byte = 0;
  // At most one byte is taken per step, after a wait of no more than 20 ms. The fourth byte or the
  // end of the 200 ms ends the collection, so the answer is never longer than four bytes.
  if (Port()->TracedReadByteWithin(byte, StepWaitMs(readyOrNotWatch_, 200))) readyOrNotAnswer_.push_back(byte);
  if (readyOrNotAnswer_.size() > 3 || readyOrNotWatch_.Update() > 200) {
    SetState(ELM_ASYNC_STATE_ISREADYORNOTDEVICE_PROCESSRESPONSE);
  }
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::IsReadyOrNotProcessResponse() {
  const std::vector<uint8_t>& answer = readyOrNotAnswer_;
  // The first two bytes decide, and the other two may have any value. Fewer than four bytes count
  // as no answer.
  if (answer.size() == 4 && answer[0] == 0x01 && answer[1] == 0x83) {
    ObdiiDebugPrint(kDebug,
                    "Elm32xAsyncWorker_IsReadyOrNotDevice_ProcessResponse() Successfully detected RoN device!!\n");
    // The same stopwatch is started again to time the pause in the next state.
    readyOrNotWatch_.Start();
    SetState(ELM_ASYNC_STATE_ISREADYORNOTDEVICE_SLEEP);
    return 1;
  }
  if (answer.size() == 4) {
    ObdiiDebugPrint(kDebug,
                    "Elm32xAsyncWorker_IsReadyOrNotDevice_ProcessResponse() Incorrect Ready-or-Not response!\n");
  } else {
    ObdiiDebugPrint(kDebug, "Elm32xAsyncWorker_IsReadyOrNotDevice_ProcessResponse() Failed to read response!\n");
  }
  return PopWith(OBDII_STATUS_INTERFACE_NOT_SUPPORTED);
}

ObdiiStatus Elm32xAsyncWorker::IsReadyOrNotSleep() {
  // The pause of 1400 ms is counted over many steps instead of slept through, so that no single
  // step blocks for that long.
  if (readyOrNotWatch_.Update() < 1400) return 1;
  const uint8_t clear[2] = {'A', '\r'};
  Port()->TracedWriteBuffer(clear, sizeof clear);
  // The bare "A" line is sent without an echo check; the wait for '>' is there to bring the device
  // back to its prompt. The next state goes on whether or not the prompt came.
  WaitForPrompt(ELM_ASYNC_STATE_ISREADYORNOTDEVICE_APPLYNEEDEDSETTINGS, 500, '>');
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::IsReadyOrNotApplyNeededSettings() {
  // ATE1 and ATL0 were already sent during detection and go out again here, followed by CAN
  // formatting and header display.
  PushState(ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS, ELM_ASYNC_STATE_ISREADYORNOTDEVICE_DONE);
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::IsReadyOrNotDone() {
  // The device was recognised by its answer to the probe, so a setting that failed afterwards does
  // not change this result.
  PopWith(OBDII_STATUS_SUCCESS);
  return OBDII_STATUS_SUCCESS;
}

// ---- Needed settings ----

ObdiiStatus Elm32xAsyncWorker::ApplyNeededSettings() { return Command("ATE1\r", ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATE1, 1); }

// Each handler in this chain is named after the command whose outcome it checks, and it then sends
// the next one. This one checks ATE1 and sends ATL0; the first failure ends the chain.
ObdiiStatus Elm32xAsyncWorker::ApplyAte1() {
  if (lastResult_ != OBDII_STATUS_SUCCESS) {
    ObdiiDebugPrint(kDebug, "Failed to enable echo!\n");
    return PopWith(lastResult_);
  }
  return Command("ATL0\r", ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATL0, 1);
}

ObdiiStatus Elm32xAsyncWorker::ApplyAtl0() {
  if (lastResult_ != OBDII_STATUS_SUCCESS) {
    ObdiiDebugPrint(kDebug, "Failed to disable line feeds!\n");
    return PopWith(lastResult_);
  }
  // CAN formatting is set on the ELM327 alone; other chips go straight to the header command.
  if (driver_.GetIcType() != ELM32X_IC_ELM327) return Command("ATH1\r", ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATH1, 1);
  // These two brands are given ATCA1 where the others get ATCAF1. Both forms continue in the same
  // state.
  const bool shortForm = driver_.GetBrand() == ELM32X_BRAND_AGV || driver_.GetBrand() == ELM32X_BRAND_OBDKEY;
  return Command(shortForm ? "ATCA1\r" : "ATCAF1\r", ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATCAF1, 1);
}

ObdiiStatus Elm32xAsyncWorker::ApplyAtcaf1() {
  if (lastResult_ != OBDII_STATUS_SUCCESS) {
    ObdiiDebugPrint(kDebug, "Failed to enable CAN auto formatting!\n");
    return PopWith(lastResult_);
  }
  return Command("ATH1\r", ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATH1, 1);
}

ObdiiStatus Elm32xAsyncWorker::ApplyAth1() {
  // The last command of the chain: its result becomes the result of the whole group of settings.
  if (lastResult_ != OBDII_STATUS_SUCCESS) ObdiiDebugPrint(kDebug, "Failed to enable header display!\n");
  return PopWith(lastResult_);
}

// ---- Connection ----

// The chip is found and set up: the rest is the synchronous open's own
// completion (protocol, time-out, faster rate), and its result ends the run.
ObdiiStatus Elm32xAsyncWorker::EstablishElmConnection() {
  // This call does its work within a single step, so the step may last far longer than
  // kStepWaitMs. A failure here ends the run; no further rate or port is tried.
  const ObdiiStatus status = driver_.Elm32xCompleteElmConnection(protocol_);
  driver_.asyncStatus_ = status;
  SetState(ELM_ASYNC_STATE_DONE);
  return status;
}

// ---- Commands and line I/O ----

ObdiiStatus Elm32xAsyncWorker::ElmCommand() {
  WriteString(commandText_, ELM_ASYNC_STATE_ELMCOMMAND_SENT, commandTimeoutMs_);
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::ElmCommandSent() {
  // Without a confirmed echo the chip may not have got the command, so no reply is waited for.
  if (lastResult_ != OBDII_STATUS_SUCCESS) return PopWith(lastResult_);
  // The reply gets extra time on TCP through WithTcpAllowance, while the echo in ElmCommand has
  // the plain time-out.
  WaitForPrompt(ELM_ASYNC_STATE_ELMCOMMAND_RECEIVED, driver_.WithTcpAllowance(commandTimeoutMs_), '>');
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::ElmCommandReceived() { return PopWith(lastResult_); }

ObdiiStatus Elm32xAsyncWorker::WriteStringStep() {
  ObdiiDebugPrint(kDebug, "Elm32xAsyncWorker_WriteString() RetryNumber = %u\n", writeAttempt_);
  // The count survives a retry because ReadBackEchoRetry returns here with SetState, and only
  // WriteString resets it. A command is thus written at most three times.
  if (writeAttempt_ >= 3) {
    ObdiiDebugPrint(kDebug, "AsyncWorker_WriteString(): retry count exceeded\n");
    return PopWith(OBDII_STATUS_WRITE_ERROR);
  }
  ++writeAttempt_;
  if (!Port()) {
    ObdiiDebugPrint(kDebug, "AsyncWorker_WriteString(): data port not open\n");
    return PopWith(OBDII_STATUS_WRITE_ERROR);
  }
  // Old input must go before the write, or it would be read as the start of the echo.
  Port()->Flush();
  if (!Port()->TracedWriteBuffer(writeText_.data(), uint32_t(writeText_.size()))) {
    ObdiiDebugPrint(kDebug, "AsyncWorker_WriteString(): failed to write data buffer\n");
    return PopWith(OBDII_STATUS_WRITE_ERROR);
  }
  // The echo is taken up to its carriage return, so the written text has to end in '\r' for the
  // comparison to match.
  WaitForPrompt(ELM_ASYNC_STATE_WRITESTRING_READBACKECHO, writeTimeoutMs_, '\r');
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::ReadBackEcho() {
  ObdiiDebugPrint(kDebug, "AsyncWorker_WriteString_ReadBackEcho()\n");
  const bool wholeLine = lastResult_ == OBDII_STATUS_SUCCESS;
  if (!wholeLine) {
    ObdiiDebugPrint(kDebug, "AsyncWorker_WriteString_ReadBackEcho(): failed to read back echo\n");
    // Complete silence is not retried, as it usually means a wrong rate or no chip. A partial or
    // wrong echo shows that something is there and is worth another attempt.
    if (response_.empty()) return PopWith(lastResult_);
  }
  // The wait drops the terminator, so it is put back to compare with a text such as "ATL0\r".
  response_ += '\r';
  if (wholeLine) {
    if (Elm32xCheckEcho(response_, writeText_)) return PopWith(OBDII_STATUS_SUCCESS);
    ObdiiDebugPrint(kDebug, "AsyncWorker_WriteString_ReadBackEcho(): invalid echo: %s\n", response_.c_str());
  }
  echoRetryWatch_.Start();
  SetState(ELM_ASYNC_STATE_WRITESTRING_READBACKECHO_RETRY);
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::ReadBackEchoRetry() {
  ObdiiDebugPrint(kDebug, "AsyncWorker_WriteString_ReadBackEcho_Retry()\n");
  const ObdiiDataPortType type = Port()->GetPortType();
  // Late bytes can trail in longer over a network, so the line is kept clear for 200 ms there and
  // for 50 ms elsewhere.
  const uint32_t flushMs = type == OBDII_DATA_PORT_TCP || type == OBDII_DATA_PORT_UDP ? 200 : 50;
  ObdiiDebugPrint(kDebug, "AsyncWorker_WriteString_ReadBackEcho_Retry(): retrying (after %ums of flushing...)\n",
                  flushMs);
  Port()->Flush();
  // A byte that arrives is thrown away and the state runs again until the time is up; the window
  // does not restart. A lost port ends it early, and the next write attempt then deals with the
  // port.
  if (echoRetryWatch_.Update() < flushMs && !Port()->IsLost()) {
    uint8_t byte = 0;
    if (Port()->TracedReadByteWithin(byte, StepWaitMs(echoRetryWatch_, flushMs))) Port()->Flush();
    return 1;
  }
  Port()->Flush();
  SetState(ELM_ASYNC_STATE_WRITESTRING);
  return 1;
}

ObdiiStatus Elm32xAsyncWorker::WaitForPromptStep() {
  if (!Port()) {
    ObdiiDebugPrint(kDebug, "AsyncWorker_WaitForPrompt(): data port not open\n");
    return PopWith(OBDII_STATUS_READ_ERROR);
  }
  uint8_t byte = 0;
  // Takes every byte that is ready and leaves the loop once nothing comes within the step's wait.
  // The unfinished reply stays in response_ for the next step.
  while (Port()->TracedReadByteWithin(byte, StepWaitMs(promptWatch_, promptLimitMs_))) {
    // The terminator itself is not added to response_. Anything after it stays in the port and is
    // dropped by the flush before the next write.
    if (char(byte) == promptTerminator_) return PopWith(OBDII_STATUS_SUCCESS);
    if (byte == 0) {
      ObdiiDebugPrint(kDebug, "AsyncWorker_WaitForPrompt(): NULL byte found! Discarding...\n");
    } else {
      // Each stored byte may push the limit back: one arriving at 490 ms of 500 moves it to 490
      // plus the grace, as far as the cap from WithGrace. The limit never moves forward to an
      // earlier time.
      response_ += char(byte);
      // A reply still streaming gets a little time after each byte, once
      // past the time-out at most.
      promptLimitMs_ =
          std::min(ObdiiInterfaceElm32x::WithGrace(promptTimeoutMs_, ObdiiInterfaceElm32x::kReplyGraceMs),
                   std::max(promptLimitMs_, promptWatch_.Update() + ObdiiInterfaceElm32x::kReplyGraceMs));
    }
    // Bytes that keep coming do not hold the step past its limit.
    if (promptWatch_.Update() >= promptLimitMs_) break;
  }
  // Checked ahead of the time-out, so a lost port fails now instead of using up the remaining
  // time.
  if (Port()->IsLost()) {
    ObdiiDebugPrint(kDebug, "AsyncWorker_WaitForPrompt(): data port lost\n");
    return PopWith(OBDII_STATUS_READ_ERROR);
  }
  // There is still time, so the state stays in front and the next step resumes with the same
  // stopwatch and limit.
  if (promptWatch_.Update() < promptLimitMs_) return 1;
  ObdiiDebugPrint(kDebug, "AsyncWorker_WaitForPrompt(): timeout\n");
  return PopWith(OBDII_STATUS_READ_ERROR);
}
