#pragma once
// The log file manager's import and export of .lgf files, apart from its
// window. An import stores the file's bytes unchanged once they have been
// read as a log (so a damaged file or one with a password never enters the
// database); an export writes the stored bytes through a temporary file
// that replaces the target only when every byte is written.
#include <cstdint>

#include <wx/string.h>

class LogManagerPort;
class LogProgress;

// Where an import stopped.
enum class LogImportStep { Done, OpenFile, ReadLog, StoreLog };

struct LogImportResult {
  LogImportStep step = LogImportStep::Done;
  uint32_t code = 0;  // the failing step's code
  uint32_t logKey = 0;
  wxString reason;    // why it failed, in words; empty when that is not known
};

// Reads the file as a log (no password; code 4 for a log that has one, 2
// when progress reports Cancel), then adds its bytes as a stored log named
// name, with the log's start time and comment, for vehicleKey (-1: none).
LogImportResult ImportLogFile(LogManagerPort& port, const wxString& path, const wxString& name, int32_t vehicleKey,
                              LogProgress* progress);
// The debug-log line and the box text of a failed import of the file at
// path, each with why.
wxString GetImportErrorLine(const LogImportResult& result);
wxString GetImportErrorBox(const LogImportResult& result, const wxString& path);

// Writes the stored log's bytes to path; false, with the file as it was,
// when the log cannot be read or the file not written.
bool ExportStoredLog(LogManagerPort& port, uint32_t logKey, const wxString& path);
