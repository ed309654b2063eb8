// The offer, at start, of a recording that a killed or crashed program left
// in its journal.
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <cstdio>

#include "app/logging/LogFileController.h"
#include "app/logging/RecordingJournal.h"
#include "engine/logfile/LogFile.h"
#include "engine/logfile/LogFileFacade.h"
#include "engine/logfile/LogJournal.h"

int LogFileControllerHost::AskRecoverRecording() {
  const int answer = wxMessageBox(_("A recording was interrupted: recover it?"), _("Confirm"),
                                  wxYES_NO | wxICON_QUESTION | wxCENTRE, GetDialogParent());
  return answer == wxYES || answer == wxNO ? answer : wxCANCEL;
}

bool LogFileController::AskToRecoverInterruptedRecording() {
  const std::string path = GetRecordingJournalPath();
  if (!LogJournalIsLeftBehind(path)) return false;
  switch (m_host->AskRecoverRecording()) {
    case wxYES:
      return true;
    case wxNO:
      std::remove(path.c_str());
      return false;
    default:
      // Nobody answered: the recording waits for the next start.
      m_host->WriteLogLine(_("The interrupted recording is kept for the next start."), false);
      return false;
  }
}

bool LogFileController::RecoverInterruptedRecording() {
  const std::string path = GetRecordingJournalPath();
  uint32_t frames = 0;
  const uint32_t result = LogFile_RecoverJournal(path.c_str(), frames);
  if (result != LOGFILE_SUCCESS) {
    // Nothing of it can be read: keeping it would only ask again.
    std::remove(path.c_str());
    m_host->WriteLogLine(wxString::Format(_("The interrupted recording could not be recovered! Error %u."), result),
                         true);
    m_host->ShowMessage(_("The interrupted recording could not be recovered!"), _("Error"), wxICON_ERROR);
    m_document.RebuildBookmarkList();
    m_host->RefreshAllChildFrames();
    return false;
  }
  m_document.RebuildBookmarkList();
  m_host->WriteLogLine(wxString::Format(_("Interrupted recording recovered: %u frames."), frames), false);
  // A new log that is not saved yet: Save asks where it goes.
  SetIdentity(wxString(), true, false, -1, -1);
  SetUntitled(true);
  FillMissingPidInfo();
  m_host->RefreshAllChildFrames();
  m_host->UpdateTitle();
  return true;
}
