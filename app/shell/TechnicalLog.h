#pragma once
// The technical log: every debug-log line of the run, kept in memory, with
// an optional copy written to disk line by line (the "sequential" file) and
// the technical report that saves the whole log as one encoded file. Any
// thread appends; the lock is recursive, so a line logged while the same
// thread holds it does not deadlock.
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
  // The same for a crash, from a signal handler: it never waits for the
  // lock; when another thread holds it the report is written without it.
  bool SaveReportFromSignalHandler(const wxString& path);

  std::string GetText() const;
  bool IsSequentialWriting() const;

 private:
  bool WriteReport(const wxString& path, bool fatal);

  mutable YMutex m_mutex;
  std::string m_text;
  bool m_sequential = false;
  std::unique_ptr<YEncodedStream> m_stream;
};
