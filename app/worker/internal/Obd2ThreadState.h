#pragma once
// The worker's process-wide state, shared by the worker's source files.
// Every field is guarded by the recursive worker mutex, except the engine,
// which only the worker thread uses once the thread runs, and the services,
// which are set before it starts.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include <wx/event.h>
#include <wx/string.h>

#include "app/events/QueueGate.h"
#include "app/worker/Obd2Thread.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

struct Obd2ThreadState {
  std::recursive_mutex lock;
  std::deque<std::unique_ptr<wxEvent>> commands;
  // Signalled when a command is queued, so that an idle worker need not poll.
  std::condition_variable_any commandQueued;
  std::unique_ptr<ObdiiInternalAPI> engine;
  Obd2Thread* thread = nullptr;
  // An ended thread is being joined (without the lock); signalled when done.
  bool joining = false;
  std::condition_variable_any threadJoined;
  Obd2ThreadServices services;

  bool running = false;
  bool connected = false;
  bool auxInputOnly = false;
  uint32_t protocol = 0;
  wxString connectedPort = "N/A";
  YString systemId;
  YString systemName;
  YArrayString systemIds;
  YArrayString systemNames;
  bool auxInputConnected = false;
  wxString auxInputPort = "N/A";
  uint32_t loggingMode = 0;
  uint32_t scanKind = 0;
  bool loggingPaused = false;
  bool frameStartPending = true;
  // Set by the logging callback when the data log refused a frame; the loop
  // stops the recording after the engine step.
  bool frameRefused = false;
  // The engine's logging start time, copied by the worker whenever it may
  // have changed, for the GUI thread, which never reads the engine.
  int64_t loggingStartTime = 0;
  uint32_t keepAliveInterval = 3000;
  uint32_t responseTimeout = 200;
  uint32_t primaryEcuAddress = 0;
  bool mode09Disabled = false;
  // Paces the logging's PID values and frame updates to the GUI (its own
  // lock): a simulated vehicle answers faster than the windows can show.
  QueueGate liveData{Obd2Thread::kLiveDataBurst};
};

Obd2ThreadState& WorkerState();
using WorkerLock = std::lock_guard<std::recursive_mutex>;

// Worker thread only: the engine (never null while the thread runs).
inline ObdiiInternalAPI& Engine() { return *WorkerState().engine; }

// Worker thread only: the engine's logging start time (local milliseconds
// since 1970), 0 when not logging or no engine exists.
int64_t GetObdiiLoggingStartTime();
// Worker thread, lock held: copies it into the state for the GUI thread.
void CopyLoggingStartTime(Obd2ThreadState& s);

// Queues a notification to the main window.
void PostToGui(const wxEvent& event);

// wxString and YString cross as UTF-8.
inline YString ToYString(const wxString& text) { return YString(text.utf8_str().data()); }
inline wxString ToWxString(const char* text) { return wxString::FromUTF8(text ? text : ""); }

// Writes a finished (translated, formatted) text with one of the debug-log writers.
inline void LogText(void (*writer)(const char*, ...), const wxString& text) { writer("%s", text.utf8_str().data()); }

// The services the worker was started with.
inline AppSettings& Settings() { return *WorkerState().services.settings; }
inline PidSelection& Selection() { return *WorkerState().services.pidSelection; }
inline LogFileDocument& LogDocument() { return *WorkerState().services.logDocument; }
