#pragma once
// The technical log: every debug-log line of the run, kept in memory, with
// an optional copy written to disk line by line (the "sequential" file) and
// the technical report that saves the whole log as one encoded file. Any
// thread appends; the lock is recursive, so a line logged while the same
// thread holds it does not deadlock. Every file of the log is its user's
// alone (0600): it holds the owner's name and the vehicle's data.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include <wx/string.h>

#include "foundation/YMutex.h"

class YEncodedStream;

class TechnicalLog {
 public:
  TechnicalLog();
  ~TechnicalLog();
  TechnicalLog(const TechnicalLog&) = delete;
  TechnicalLog& operator=(const TechnicalLog&) = delete;

  // Appends the line and "\n"; the sequential copy gets it too, flushed, so
  // that the file is complete up to this line at every moment.
  void Append(const wxString& line);
  // Closes an earlier copy and starts a new one at path; only later lines
  // reach it. False when the file cannot be opened (later lines stay in
  // memory only).
  bool StartSequentialWriting(const wxString& path);
  // Appends "Saving techlog: <path>" (after the fatal-exception lines when
  // fatal) and writes the whole log to path as one encoded file.
  bool SaveReport(const wxString& path, bool fatal);
  // Makes what a crash report needs before any crash comes: the report's
  // path, the temporary file's beside it and the report's last line.
  void PrepareCrashReport(const wxString& path);
  // The fatal report of a crash, from a signal handler: async-signal-safe
  // calls only (no allocation, no lock). It goes to the temporary file,
  // which then replaces the prepared report, stored unencoded (encoding
  // allocates). A log that another thread is changing at that moment is
  // left out, the crash lines are not. Only the first crash writes: one on
  // another thread meanwhile waits for the end of the process. False when
  // nothing was prepared or the file could not be written.
  bool SaveCrashReport();

  std::string GetText() const;
  bool IsSequentialWriting() const;

 private:
  bool WriteReport(const wxString& path, bool fatal);
  // Lock held. The one change of the text.
  void AppendText(const std::string& text);

  mutable YMutex m_mutex;
  std::string m_text;
  // Read by the crash report without the lock: a change of the text is
  // under way, a crash report is, and the local time's offset from UTC.
  std::atomic<bool> m_changing{false};
  std::atomic<bool> m_crashing{false};
  std::atomic<int64_t> m_localOffsetMs{0};
  std::string m_crashPath;
  std::string m_crashTemporary;
  std::string m_crashLastLine;
  bool m_sequential = false;
  std::unique_ptr<YEncodedStream> m_stream;
};
