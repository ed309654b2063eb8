/*
 * Turns numeric results into short translated phrases that callers append to their failure
 * messages. One function maps log results through a fixed table; the other picks a reason for a
 * failed database store, from the most specific source to the most general.
 */
#include "app/logging/LogFailureReason.h"

#include <wx/intl.h>

#include "app/base/FileFailure.h"
#include "app/logging/LogFileControllerHost.h"
#include "engine/logfile/LogFile.h"
#include "foundation/YFile.h"

wxString LogResultReason(uint32_t result) {
  switch (result) {
    case LOGFILE_ERROR_CANCELLED:
      return _("cancelled");
    case LOGFILE_ERROR_NOT_A_LOG:
      return _("the file is not a log file");
    case LOGFILE_ERROR_PASSWORD:
      return _("the password is wrong");
    case LOGFILE_ERROR_VERSION:
      return _("the log was written by another version of this program");
    case LOGFILE_ERROR_TOO_LARGE:
      return _("file too large");
    // These six results differ only in which check failed, so the user gets one shared wording.
    case LOGFILE_ERROR_READ:
    case LOGFILE_ERROR_TAG:
    case LOGFILE_ERROR_ZERO_LENGTH:
    case LOGFILE_ERROR_MISSING_NUL:
    case LOGFILE_ERROR_BYTE_SUM:
    case LOGFILE_ERROR_PID_INDEX:
      return DamagedFileReason();
    case LOGFILE_ERROR_OPEN:
      return _("the file cannot be opened");
    case LOGFILE_ERROR_WRITE:
      return _("the log could not be written");
    // Success also lands here. Callers must cope with an empty reason.
    default:
      return wxString();
  }
}

wxString StoreFailureReason(uint32_t code, const wxString& databasePath) {
  if (code == LogFileControllerHost::kNoDatabase) return _("no vehicle database is open");
  const wxString written = _("the database could not be written");
  if (!databasePath.empty()) return FileFailureReason(databasePath, true, written);
  const wxString refused = wxString::FromUTF8(YTakeWriteFailure().c_str());
  // Without a path there is no file to probe, so the text from YTakeWriteFailure is used, and the
  // general sentence when that is empty.
  return refused.empty() ? written : refused;
}
