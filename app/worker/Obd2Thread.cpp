#include "app/worker/Obd2Thread.h"

#include <chrono>
#include <utility>

#include <wx/intl.h>

#include "app/status/DebugLog.h"
#include "app/worker/EngineHostCallbacks.h"
#include "app/events/EventTargets.h"
#include "app/status/TechReport.h"
#include "app/config/AppSettings.h"
#include "app/logging/RecordingJournal.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "engine/logfile/LogFileFacade.h"
#include "engine/script/YScriptRuntime.h"
#include "foundation/YTime.h"

namespace {

// How long an idle or paused pass waits for a command before the next
// engine step; keep-alives and pings run on intervals of seconds.
constexpr int kIdleWaitMs = 10;
// While a session runs the loop gives the processor up at most this often:
// on a busy machine a yield on every pass hands it to every other runnable
// thread and leaves the vehicle's answers waiting.
constexpr uint32_t kYieldIntervalMs = 1;

struct ProtocolName {
  uint32_t lowByte;
  const char* name;
};

const ProtocolName kProtocolNames[] = {
    {16, "J1850-VPW"}, {17, "J1850-PWM"},    {18, "ISO-9141"},     {32, "ISO-9141"},
    {19, "ISO-14230"}, {20, "CAN (11-bit)"}, {21, "CAN (29-bit)"},
};

// The defaults of the state a start resets; the four connection settings too.
void ResetState(Obd2ThreadState& s) {
  s.connected = false;
  s.auxInputOnly = false;
  s.protocol = 0;
  s.connectedPort = _("N/A");
  s.systemId = "";
  s.systemName = "";
  s.systemIds.RemoveAll();
  s.systemNames.RemoveAll();
  s.auxInputConnected = false;
  s.auxInputPort = _("N/A");
  s.loggingMode = 0;
  s.scanKind = 0;
  s.loggingPaused = false;
  s.frameStartPending = true;
  s.frameRefused = false;
  s.loggingStartTime = 0;
  s.keepAliveInterval = 3000;
  s.responseTimeout = 200;
  s.primaryEcuAddress = 0;
  s.mode09Disabled = false;
}

template <typename T>
T Read(T Obd2ThreadState::*field) {
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  return s.*field;
}

template <typename T>
void Write(T Obd2ThreadState::*field, const T& value) {
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  s.*field = value;
}

void ShutDownEngine(Obd2ThreadState& s) {
  s.engine->Shutdown();
  s.engine.reset();
}

// The worker's end, before it reports itself stopped: the engine, and the
// script engine's context, which this thread owns once it ran a script. The
// GUI thread goes on to the process's end as soon as it sees the worker
// stopped, and must not meet that context still being torn down.
void EndWorker(Obd2ThreadState& s) {
  ShutDownEngine(s);
  s.loggingStartTime = 0;
  YScriptRuntime::EndThreadContext();
  s.running = false;
}

}  // namespace

Obd2ThreadState& WorkerState() {
  static Obd2ThreadState state;
  return state;
}

void PostToGui(const wxEvent& event) { PostToMainWindow(event); }

wxString GetObdiiProtocolName(uint32_t protocol) {
  for (const ProtocolName& entry : kProtocolNames) {
    if (entry.lowByte == (protocol & 0xFF)) return wxGetTranslation(entry.name);
  }
  return _("N/A");
}

Obd2Thread::Obd2Thread() : wxThread(wxTHREAD_JOINABLE) {}

Obd2Thread::~Obd2Thread() = default;

// The stopped worker's thread has left the engine and the lock but may still
// be in the toolkit's own end of a thread; joined, nothing of it is left when
// the GUI thread hears that it stopped and goes on to the process's end
// (which destroys the toolkit's thread bookkeeping). The join runs without
// the worker lock: on the GUI thread wxThread::Wait gives up and takes again
// the toolkit's GUI lock, which that thread holds before it takes the worker
// lock. Of two callers one joins; the other waits until it has, so that
// neither answers false before the thread is joined.
bool Obd2Thread::IsRunning() {
  Obd2ThreadState& s = WorkerState();
  Obd2Thread* ended = nullptr;
  {
    std::unique_lock<std::recursive_mutex> hold(s.lock);
    s.threadJoined.wait(hold, [&s] { return !s.joining; });
    if (s.running) return true;
    if (!s.thread) return false;
    ended = std::exchange(s.thread, nullptr);
    s.joining = true;
  }
  ended->Wait(wxTHREAD_WAIT_BLOCK);
  delete ended;
  {
    WorkerLock hold(s.lock);
    s.joining = false;
  }
  s.threadJoined.notify_all();
  return false;
}

void Obd2Thread::Start(const Obd2ThreadServices& services) {
  if (IsRunning()) return;
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  if (s.running || s.thread) return;
  s.services = services;
  s.engine.reset(new ObdiiInternalAPI());
  s.engine->GetContext().SetScriptSetFactory(services.scriptSets);
  if (const ObdiiStatus status = s.engine->Initialize(services.settings->GetLocale().utf8_str().data())) {
    s.engine.reset();
    LogError("%s", _("Failed to initialize OBD-II library!\n").utf8_str().data());
    LogError("%s", GetErrorText(status).utf8_str().data());
    return;
  }
  InstallEngineHostCallbacks(*s.engine);
  s.commands.clear();
  auto* thread = new Obd2Thread();
  if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
    ShutDownEngine(s);
    delete thread;
    return;
  }
  s.thread = thread;
  s.running = true;
  ResetState(s);
}

void Obd2Thread::PostCommand(const wxEvent& command) {
  std::unique_ptr<wxEvent> clone(command.Clone());
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  s.commands.push_back(std::move(clone));
  s.commandQueued.notify_one();
}

bool Obd2Thread::IsConnected() { return Read(&Obd2ThreadState::connected); }
bool Obd2Thread::IsAuxInputOnlyConnection() { return Read(&Obd2ThreadState::auxInputOnly); }
wxString Obd2Thread::GetConnectedPort() { return Read(&Obd2ThreadState::connectedPort); }
uint32_t Obd2Thread::GetProtocol() { return Read(&Obd2ThreadState::protocol); }
wxString Obd2Thread::GetProtocolName() { return GetObdiiProtocolName(GetProtocol()); }
YString Obd2Thread::GetDiagnosticSystemId() { return Read(&Obd2ThreadState::systemId); }
YString Obd2Thread::GetDiagnosticSystemName() { return Read(&Obd2ThreadState::systemName); }
YArrayString Obd2Thread::GetDiagnosticSystemIdList() { return Read(&Obd2ThreadState::systemIds); }
YArrayString Obd2Thread::GetDiagnosticSystemNameList() { return Read(&Obd2ThreadState::systemNames); }
bool Obd2Thread::IsAuxInputConnected() { return Read(&Obd2ThreadState::auxInputConnected); }
wxString Obd2Thread::GetAuxInputPort() { return Read(&Obd2ThreadState::auxInputPort); }
uint32_t Obd2Thread::GetLoggingMode() { return Read(&Obd2ThreadState::loggingMode); }
bool Obd2Thread::IsLoggingActive() { return GetLoggingMode() != OBD2_LOGGING_NONE; }
bool Obd2Thread::IsRecording() { return GetLoggingMode() == OBD2_LOGGING_RECORDING; }
bool Obd2Thread::IsMonitoring() { return GetLoggingMode() == OBD2_LOGGING_MONITORING; }
bool Obd2Thread::IsTerminalActive() { return GetLoggingMode() == OBD2_LOGGING_TERMINAL; }
bool Obd2Thread::IsLoggingPaused() { return Read(&Obd2ThreadState::loggingPaused); }
uint32_t Obd2Thread::GetKeepAliveInterval() { return Read(&Obd2ThreadState::keepAliveInterval); }
uint32_t Obd2Thread::GetResponseTimeout() { return Read(&Obd2ThreadState::responseTimeout); }
uint32_t Obd2Thread::GetPrimaryEcuAddress() { return Read(&Obd2ThreadState::primaryEcuAddress); }
bool Obd2Thread::GetDisableMode09Support() { return Read(&Obd2ThreadState::mode09Disabled); }
bool Obd2Thread::IsFrameStartPending() { return Read(&Obd2ThreadState::frameStartPending); }
int64_t Obd2Thread::GetLoggingStartTime() { return Read(&Obd2ThreadState::loggingStartTime); }

void Obd2Thread::SetKeepAliveInterval(uint32_t milliseconds) {
  Write(&Obd2ThreadState::keepAliveInterval, milliseconds < 1000 || milliseconds > 5000 ? 3000u : milliseconds);
}

void Obd2Thread::SetResponseTimeout(uint32_t milliseconds) {
  Write(&Obd2ThreadState::responseTimeout, milliseconds < 5 || milliseconds > 1000 ? 200u : milliseconds);
}

void Obd2Thread::SetPrimaryEcuAddress(uint32_t address) { Write(&Obd2ThreadState::primaryEcuAddress, address); }
void Obd2Thread::SetDisableMode09Support(bool disable) { Write(&Obd2ThreadState::mode09Disabled, disable); }
void Obd2Thread::SetFrameStartPending(bool pending) { Write(&Obd2ThreadState::frameStartPending, pending); }

void Obd2Thread::PostPauseLogging(bool pause) {
  PostCommand(ObdCmdPauseLoggingEvent(pause ? 1 : 0));
  Write(&Obd2ThreadState::loggingPaused, pause);
}

void Obd2Thread::PostSelectNoVehicleCommand() {
  PostCommand(ObdCmdLoadParameterSetEvent(YString("NO_YEAR"), YString("NO_MAKE"), YString("NO_MODEL"),
                                          YString("NO_TYPE"), YString("NO_OBDII_KEY"), 1u));
}

wxString Obd2Thread::GetErrorText(ObdiiStatus status) { return wxGetTranslation(ObdiiGetStatusText(status)); }

void Obd2Thread::PostErrorMessage(const wxString& message, const wxString& caption) {
  PostToGui(ObdErrorMessageEvent(message, caption));
}

wxThread::ExitCode Obd2Thread::Entry() {
  try {
    LoadObdiiDatabases();
    RunCommandLoop();
  } catch (...) {
    OnUnhandledException();
    return reinterpret_cast<ExitCode>(1);
  }
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  EndWorker(s);
  return 0;
}

// The report is written and the GUI thread asked for the fatal box; the
// engine is closed and released so that no driver keeps running meanwhile.
void Obd2Thread::OnUnhandledException() {
  const wxString text = _("Unhandled exception in OBD-II worker thread!");
  LogError("%s", text.utf8_str().data());
  SaveTechReport(GetFatalTechReportPath(), true);
  RequestFatalError(text);
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  s.engine->CloseConnection();
  EndWorker(s);
}

wxEvent* Obd2Thread::PopCommand() {
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  if (s.commands.empty()) return nullptr;
  wxEvent* command = s.commands.front().release();
  s.commands.pop_front();
  return command;
}

void Obd2Thread::RunCommandLoop() {
  Obd2ThreadState& s = WorkerState();
  YStopwatch sinceYield;
  sinceYield.Start();
  bool exit = false;
  while (!exit) {
    while (std::unique_ptr<wxEvent> command{PopCommand()}) {
      if (command->GetEventType() == EVT_OBD_CMD_EXIT) {
        exit = true;
        break;
      }
      Dispatch(*command);
    }
    Engine().ObdiiWorker();
    LogFile_FlushJournalIfDue();
    wxString journalFailure;
    if (TakeRecordingJournalFailure(journalFailure)) {
      LogText(LogError, journalFailure);
      PostErrorMessage(journalFailure, _("Error"));
    }
    bool refused = false;
    {
      WorkerLock hold(s.lock);
      refused = s.frameRefused;
      s.frameRefused = false;
      CopyLoggingStartTime(s);
    }
    if (refused) {
      StopLogging();
      PostErrorMessage(_("The data log could not store a recorded frame, so the recording was stopped."), _("Error"));
    }
    if (IsConnected() && !Engine().IsConnected()) CloseConnection();
    if (!IsLoggingActive() || IsLoggingPaused()) {
      std::unique_lock<std::recursive_mutex> hold(s.lock);
      s.commandQueued.wait_for(hold, std::chrono::milliseconds(kIdleWaitMs), [&s] { return !s.commands.empty(); });
    } else if (sinceYield.Update() >= kYieldIntervalMs) {
      wxThread::Yield();
      sinceYield.Start();
    }
  }
  if (IsConnected()) CloseConnection();
}
