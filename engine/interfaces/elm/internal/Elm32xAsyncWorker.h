#pragma once
// The ELM32x connection run one short step at a time. The steps are states
// on a stack, so that the shared sub-sequences (a command, its echo, the
// prompt) return to whichever state called them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ObdiiProtocol.h"
#include "engine/ObdiiStatus.h"
#include "foundation/YArrayString.h"
#include "foundation/YTime.h"

class ObdiiDataPort;
class ObdiiInterfaceElm32x;

typedef uint32_t Elm32xAsyncState;

enum : Elm32xAsyncState {
  ELM_ASYNC_STATE_NONE,
  ELM_ASYNC_STATE_DONE,
  ELM_ASYNC_STATE_INITIALIZE,
  ELM_ASYNC_STATE_ENUMDATAPORTS,
  ELM_ASYNC_STATE_TRYNEXTPORT,
  ELM_ASYNC_STATE_OPENDATAPORT,
  ELM_ASYNC_STATE_DETECTBAUDRATE,
  ELM_ASYNC_STATE_DETECTBAUDRATE_TRYNEXTBAUDRATE,
  ELM_ASYNC_STATE_DETECTBAUDRATE_DETECTIONSTATUS,
  ELM_ASYNC_STATE_DETECTINTERFACE,
  ELM_ASYNC_STATE_DETECTINTERFACE_ENABLEECHO,
  ELM_ASYNC_STATE_DETECTINTERFACE_DISABLELINEFEEDS,
  ELM_ASYNC_STATE_DETECTINTERFACE_GETELMTYPE,
  ELM_ASYNC_STATE_DETECTINTERFACE_ISREADYORNOTDEVICE,
  ELM_ASYNC_STATE_GETELMTYPE,
  ELM_ASYNC_STATE_GETELMTYPE_PROCESSRESPONSE,
  ELM_ASYNC_STATE_ISREADYORNOTDEVICE,
  ELM_ASYNC_STATE_ISREADYORNOTDEVICE_WAITFORRESPONSE,
  ELM_ASYNC_STATE_ISREADYORNOTDEVICE_PROCESSRESPONSE,
  ELM_ASYNC_STATE_ISREADYORNOTDEVICE_SLEEP,
  ELM_ASYNC_STATE_ISREADYORNOTDEVICE_APPLYNEEDEDSETTINGS,
  ELM_ASYNC_STATE_ISREADYORNOTDEVICE_DONE,
  ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS,
  ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATE1,
  ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATL0,
  ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATCAF1,
  ELM_ASYNC_STATE_APPLYNEEDEDSETTINGS_ATH1,
  ELM_ASYNC_STATE_ESTABLISHELMCONNECTION,
  ELM_ASYNC_STATE_ELMCOMMAND,
  ELM_ASYNC_STATE_ELMCOMMAND_SENT,
  ELM_ASYNC_STATE_ELMCOMMAND_RECEIVED,
  ELM_ASYNC_STATE_WRITESTRING,
  ELM_ASYNC_STATE_WRITESTRING_READBACKECHO,
  ELM_ASYNC_STATE_WRITESTRING_READBACKECHO_RETRY,
  ELM_ASYNC_STATE_WAITFORPROMPT,
  ELM_ASYNC_STATE_COUNT
};

class Elm32xAsyncWorker {
 public:
  Elm32xAsyncWorker(ObdiiInterfaceElm32x& driver, ObdiiProtocol protocol);
  ~Elm32xAsyncWorker();
  Elm32xAsyncWorker(const Elm32xAsyncWorker&) = delete;
  Elm32xAsyncWorker& operator=(const Elm32xAsyncWorker&) = delete;

  // Runs the handler of the top state: 0 when the state changed and the next
  // step may follow at once, 1 when it waits, else the failed step's status.
  ObdiiStatus Step();

  static const char* StateName(Elm32xAsyncState state);
  // The top of the stack is element 0.
  const std::vector<Elm32xAsyncState>& Stack() const { return stack_; }

  void SetState(Elm32xAsyncState state);
  void PushState(Elm32xAsyncState state, Elm32xAsyncState returnState);
  void PopState();

 private:
  typedef ObdiiStatus (Elm32xAsyncWorker::*Handler)();
  struct StateInfo {
    const char* name;
    const char* trace;  // what the handler traces first; null when nothing
    Handler handler;
  };
  static const StateInfo kStates[ELM_ASYNC_STATE_COUNT];

  Elm32xAsyncState Top() const { return stack_.empty() ? ELM_ASYNC_STATE_NONE : stack_.front(); }
  void WriteString(const std::string& text, Elm32xAsyncState returnState, uint32_t timeoutMs);
  void WaitForPrompt(Elm32xAsyncState returnState, uint32_t timeoutMs, char terminator);
  // Sends one command and goes on at `next` once its prompt has come.
  ObdiiStatus Command(const char* text, Elm32xAsyncState next, ObdiiStatus result);
  // Ends a sub-sequence: the result goes to the state below.
  ObdiiStatus PopWith(ObdiiStatus result);
  bool IsTcp() const;
  bool IsSerial() const;
  ObdiiDataPort* Port() const;

  ObdiiStatus Done();
  ObdiiStatus Initialize();
  ObdiiStatus EnumDataPorts();
  ObdiiStatus TryNextPort();
  ObdiiStatus OpenDataPort();
  ObdiiStatus DetectBaudRate();
  ObdiiStatus TryNextBaudRate();
  ObdiiStatus DetectionStatus();
  ObdiiStatus DetectInterface();
  ObdiiStatus DetectInterfaceEnableEcho();
  ObdiiStatus DetectInterfaceDisableLineFeeds();
  ObdiiStatus DetectInterfaceGetElmType();
  ObdiiStatus DetectInterfaceIsReadyOrNot();
  ObdiiStatus GetElmType();
  ObdiiStatus GetElmTypeProcessResponse();
  ObdiiStatus IsReadyOrNot();
  ObdiiStatus IsReadyOrNotWaitForResponse();
  ObdiiStatus IsReadyOrNotProcessResponse();
  ObdiiStatus IsReadyOrNotSleep();
  ObdiiStatus IsReadyOrNotApplyNeededSettings();
  ObdiiStatus IsReadyOrNotDone();
  ObdiiStatus ApplyNeededSettings();
  ObdiiStatus ApplyAte1();
  ObdiiStatus ApplyAtl0();
  ObdiiStatus ApplyAtcaf1();
  ObdiiStatus ApplyAth1();
  ObdiiStatus EstablishElmConnection();
  ObdiiStatus ElmCommand();
  ObdiiStatus ElmCommandSent();
  ObdiiStatus ElmCommandReceived();
  ObdiiStatus WriteStringStep();
  ObdiiStatus ReadBackEcho();
  ObdiiStatus ReadBackEchoRetry();
  ObdiiStatus WaitForPromptStep();

  ObdiiInterfaceElm32x& driver_;
  std::vector<Elm32xAsyncState> stack_;
  ObdiiProtocol protocol_;
  bool searchAllPorts_;
  YArrayString candidates_;
  uint32_t nextCandidate_;
  uint32_t currentCandidate_;
  std::vector<uint32_t> bauds_;
  uint32_t nextBaud_;
  ObdiiStatus lastResult_;
  std::string response_;
  YStopwatch readyOrNotWatch_;
  std::vector<uint8_t> readyOrNotAnswer_;
  std::string commandText_;
  uint32_t commandTimeoutMs_;
  std::string writeText_;
  uint32_t writeTimeoutMs_;
  uint32_t writeAttempt_;
  YStopwatch echoRetryWatch_;
  YStopwatch promptWatch_;
  uint32_t promptTimeoutMs_;
  // The end of the wait: the time-out, stretched by a reply still streaming
  // to at most one grace past it.
  uint32_t promptLimitMs_;
  char promptTerminator_;
};
