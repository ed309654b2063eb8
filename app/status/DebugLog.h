#pragma once
// The process-wide debug log. Any thread writes lines; each line is
// time-stamped, marked with its kind, handed at once to the technical log
// and queued for the console, which the GUI thread fills by draining the
// queue. The technical log and the console are sinks the application
// installs; without them lines are only queued (and dropped by a drain).
#include <cstdint>
#include <string>

#include <wx/string.h>

enum class LogLineKind { Normal, Trace, Error, Debug };

// One pending line for the console: the finished text and its kind.
struct DebugLogLine {
  wxString text;
  bool normal = false;
  bool trace = false;
  bool error = false;
  bool debug = false;
};

// Writers, printf-style, callable from any thread. LogTrace writes nothing
// while tracing is off.
void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Removes up to six trailing line breaks, in the order LF, CR, LF, CR, LF, CR.
void TrimLogLineBreaks(std::string& text);
// The finished line for a message written at localMs (milliseconds since
// 1970 in local time): time stamp, kind text, message; CRs removed and every
// continuation line prefixed like the first.
std::string FormatLogLine(LogLineKind kind, int64_t localMs, const std::string& message);

// Debug Options, GUI thread: the engine's debug level and its trace output.
void SetDebugLevelOff();
void SetDebugLevel1();
void SetDebugLevel3();
void SetDebugLevel5();
void SetDebugLevel7();
void SetDebugLevel9();
void EnableDebugTracing(bool on);
// The debug level set last (0 when off), for output shown only while debugging.
uint32_t GetDebugLevel();

// The engine's debug and trace output enter the log through these.
void ConnectDebugLogToEngine();
void OnEngineDebugPrint(uint32_t level, const char* text);
void OnEngineTracePrint(const char* text);

// Receives every finished line, from the writing thread; must be callable
// from any thread. Installed once at start-up (null removes it).
using TechLogSink = void (*)(const wxString& line);
void SetTechLogSink(TechLogSink sink);

// The console the drain fills (GUI thread).
class DebugLogConsole {
 public:
  virtual ~DebugLogConsole() = default;
  virtual void BeginUpdate() = 0;
  virtual void AppendLine(const wxString& line, bool normal, bool trace, bool error, bool debug) = 0;
  virtual void EndUpdate() = 0;
};
// GUI thread; null removes it, after which drained lines are dropped.
void SetDebugLogConsole(DebugLogConsole* console);

// GUI thread: takes the oldest queued line; false when the queue is empty.
bool PopLogLine(DebugLogLine& line);
// GUI thread: moves every queued line into the console as one batch; an
// empty queue leaves the console untouched.
void FlushLogToConsole();
