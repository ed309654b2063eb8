/*
 * Ties the facade's journal calls to one fixed file path and turns a journal failure into a
 * translated sentence for the user.
 */
#include "app/logging/RecordingJournal.h"

#include <wx/intl.h>

#include "engine/logfile/LogFileFacade.h"
#include "foundation/YFolders.h"

// The name is appended directly, so the folder text has to end with a path separator.
std::string GetRecordingJournalPath() { return std::string(YGetAppDataFolder(true).c_str()) + "recording.journal"; }

bool StartRecordingJournal() { return LogFile_StartJournal(GetRecordingJournalPath().c_str()); }

void StopRecordingJournal() { LogFile_StopJournal(); }

bool TakeRecordingJournalFailure(wxString& message) {
  YString problem;
  // Without a failure to report, message is left untouched.
  if (!LogFile_TakeJournalFailure(problem)) return false;
  message = wxString::Format(_("The recording's journal %s cannot be written (%s). The recording goes on in memory "
                               "only: a crash would lose what is recorded from now on until the log is saved."),
                             wxString::FromUTF8(GetRecordingJournalPath()), wxString::FromUTF8(problem.c_str()));
  return true;
}

bool IsRecordingJournalFailed() { return LogFile_IsJournalFailed(); }
