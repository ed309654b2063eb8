/*
 * Collects log lines from the program and the engine and delivers them to two places. A writer
 * formats its message; WriteLine adds the time and kind, hands the line to the technical log's
 * sink at once on the calling thread, and queues it for the console. FlushLogToConsole later moves
 * the queue to the console in one batch. The queue is shared under QueueLock, while the tracing
 * flag and the sink are atomic so that writers can read them without the lock.
 */
#include "app/status/DebugLog.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <vector>

#include "engine/ObdiiTrace.h"
#include "foundation/YEncoding.h"
#include "foundation/YMutex.h"
#include "foundation/YTime.h"

namespace {

std::atomic<bool> g_tracing{false};
std::atomic<TechLogSink> g_techLog{nullptr};
DebugLogConsole* g_console = nullptr;

// Created on first use so that writers during static initialisation find it.
YMutex& QueueLock() {
  static YMutex lock;
  return lock;
}
std::deque<DebugLogLine>& Queue() {
  static std::deque<DebugLogLine> queue;
  return queue;
}

std::string FormatMessage(const char* format, va_list args) {
  char stack[512];
  va_list copy;
  // The first pass uses up its argument list, so it gets a copy and args stays fresh for the
  // second. A message of 511 bytes still fits the stack buffer with its terminator; one of 512 is
  // formatted again into 513 bytes on the heap.
  va_copy(copy, args);
  const int length = std::vsnprintf(stack, sizeof stack, format, copy);
  va_end(copy);
  if (length < 0) return std::string();
  if (static_cast<size_t>(length) < sizeof stack) return std::string(stack, static_cast<size_t>(length));
  std::vector<char> heap(static_cast<size_t>(length) + 1);
  std::vsnprintf(heap.data(), heap.size(), format, args);
  return std::string(heap.data(), static_cast<size_t>(length));
}

// Device replies and file texts reach the log through "%s": a byte that is
// not UTF-8 becomes U+FFFD, where the strict conversion would empty the
// whole line, time stamp and all.
wxString ToLogText(const std::string& text) {
  YWString wide;
  YUtf8TextToWide(text.data(), wide, int32_t(std::min<size_t>(text.size(), INT32_MAX)));
  YString utf8;
  YWideTextToUtf8(wide.c_str(), utf8, wide.Length());
  return wxString::FromUTF8(utf8.c_str(), size_t(utf8.Length()));
}

// The console shows debug lines from this debug level up; below it they
// reach only the technical log, so that a person sees a quiet console.
constexpr uint8_t kConsoleDebugLevel = 3;

void WriteLine(LogLineKind kind, std::string message) {
  TrimLogLineBreaks(message);
  const wxString line = ToLogText(FormatLogLine(kind, YTimeGetLocalMs(), message));
  if (const TechLogSink sink = g_techLog.load()) sink(line);
  if (kind == LogLineKind::Debug && ObdiiGetDebugLevel() < kConsoleDebugLevel) return;
  DebugLogLine record;
  record.text = line;
  record.normal = kind == LogLineKind::Normal;
  record.trace = kind == LogLineKind::Trace;
  record.error = kind == LogLineKind::Error;
  record.debug = kind == LogLineKind::Debug;
  YMutexLocker hold(QueueLock());
  Queue().push_back(std::move(record));
}

// Generates one writer per kind. A trace call returns before any formatting while tracing is off.
#define VEXDRAL_LOG_WRITER(Name, kind)              \
  void Name(const char* format, ...) {              \
    if ((kind) == LogLineKind::Trace && !g_tracing) \
      return;                                       \
    va_list args;                                   \
    va_start(args, format);                         \
    std::string message = FormatMessage(format, args); \
    va_end(args);                                   \
    WriteLine(kind, std::move(message));            \
  }

void SetDebugLevel(uint8_t level, const char* name) {
  // The new level is set first and so decides about its own message: at level 1 the line goes to
  // the technical log only, at 3 it also reaches the console.
  ObdiiSetDebugLevel(level);
  LogDebug("Setting debug level to: %s.", name);
}

}  // namespace

VEXDRAL_LOG_WRITER(LogMessage, LogLineKind::Normal)
VEXDRAL_LOG_WRITER(LogTrace, LogLineKind::Trace)
VEXDRAL_LOG_WRITER(LogError, LogLineKind::Error)
VEXDRAL_LOG_WRITER(LogDebug, LogLineKind::Debug)

void TrimLogLineBreaks(std::string& text) {
  // Removes at most three line ends: "a\r\n" and "a\n\n" both become "a", but four "\n" in a row
  // leave one.
  for (const char c : {'\n', '\r', '\n', '\r', '\n', '\r'})
    if (!text.empty() && text.back() == c) text.pop_back();
}

std::string FormatLogLine(LogLineKind kind, int64_t localMs, const std::string& message) {
  // 3723004 ms gives [01:02:03.004]; a negative time counts as 0.
  const uint64_t t = localMs < 0 ? 0 : static_cast<uint64_t>(localMs);
  char prefix[48];
  std::snprintf(prefix, sizeof prefix, "[%02u:%02u:%02u.%03u] %s", static_cast<unsigned>(t / 3600000 % 24),
                static_cast<unsigned>(t / 60000 % 60), static_cast<unsigned>(t / 1000 % 60),
                static_cast<unsigned>(t % 1000),
                kind == LogLineKind::Trace   ? "TRACE: "
                : kind == LogLineKind::Debug ? "\tDEBUG: "
                                             : "");
  std::string line = prefix;
  line.reserve(line.size() + message.size());
  for (const char c : message) {
    // Every line of a longer message gets the same prefix, so "a\r\nb" becomes two stamped lines;
    // the "\r" is dropped.
    if (c == '\r') continue;
    line += c;
    if (c == '\n') line += prefix;
  }
  return line;
}

void SetDebugLevelOff() { SetDebugLevel(0, "Off"); }
void SetDebugLevel1() { SetDebugLevel(1, "1"); }
void SetDebugLevel3() { SetDebugLevel(3, "3"); }
void SetDebugLevel5() { SetDebugLevel(5, "5"); }
void SetDebugLevel7() { SetDebugLevel(7, "7"); }
void SetDebugLevel9() { SetDebugLevel(9, "9"); }

void EnableDebugTracing(bool on) {
  g_tracing = on;
  ObdiiEnableTracePrint(on);
  LogDebug("%s", on ? "Enabling debug tracing." : "Disabling debug tracing.");
}

uint32_t GetDebugLevel() { return ObdiiGetDebugLevel(); }

void ConnectDebugLogToEngine() {
  ObdiiSetDebugPrintCallback(&OnEngineDebugPrint);
  ObdiiSetTracePrintCallback(&OnEngineTracePrint);
}

void OnEngineDebugPrint(uint32_t level, const char* text) {
  // A null text is logged as an empty message. Passing the text through "%s" keeps its percent
  // signs from being read as a format.
  std::string message = text ? text : "";
  TrimLogLineBreaks(message);
  // The engine passes the level whole; its low byte is the level proper.
  switch (level & 0xFF) {
    case 0:
    case 1:
      LogMessage("%s", message.c_str());
      break;
    case OBDII_DEBUG_SEND_CONFIRM:
      LogTrace("%s", message.c_str());
      break;
    default:
      LogDebug("%s", message.c_str());
  }
}

void OnEngineTracePrint(const char* text) {
  std::string message = text ? text : "";
  TrimLogLineBreaks(message);
  LogTrace("%s", message.c_str());
}

void SetTechLogSink(TechLogSink sink) { g_techLog = sink; }

// The console is not owned: it has to be replaced or set to null before it is destroyed, because
// the next flush calls it.
void SetDebugLogConsole(DebugLogConsole* console) { g_console = console; }

bool PopLogLine(DebugLogLine& line) {
  YMutexLocker hold(QueueLock());
  if (Queue().empty()) return false;
  line = std::move(Queue().front());
  Queue().pop_front();
  return true;
}

void FlushLogToConsole() {
  // Holding the lock across the loop keeps writers out until the batch is drawn, so the loop ends
  // even when the worker logs without pause. PopLogLine locks again on this thread, which the
  // mutex has to allow.
  YMutexLocker hold(QueueLock());
  DebugLogLine line;
  bool any = false;
  while (PopLogLine(line)) {
    // Without a console the lines are still taken and dropped, so the queue does not grow.
    if (!g_console) continue;
    if (!any) g_console->BeginUpdate();
    any = true;
    g_console->AppendLine(line.text, line.normal, line.trace, line.error, line.debug);
  }
  if (any) g_console->EndUpdate();
}
