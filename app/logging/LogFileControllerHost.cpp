/*
 * Supplies the default user questions of the log controller as wx message boxes and dialogs,
 * parented to whatever GetDialogParent returns. Each call blocks until it is answered and reduces
 * the result to the few values the controller tests for. The file dialog can be replaced by a
 * function held in a file-wide variable, which is consulted first.
 */
#include "app/logging/LogFileControllerHost.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "app/base/FileKinds.h"
#include "app/base/SaveNameEnter.h"
#include "app/logging/LogFileDocument.h"
#include "app/logging/SaveLogFileDialog.h"

namespace {
LogFileDialogAnswer g_fileDialogAnswer;
}  // namespace

void SetLogFileDialogAnswerForTesting(LogFileDialogAnswer answer) { g_fileDialogAnswer = std::move(answer); }

int LogFileControllerHost::AskSaveChanges() {
  const int answer = wxMessageBox(_("Do you want to save the current log file?"), _("Confirm"),
                                  wxYES_NO | wxCANCEL | wxICON_EXCLAMATION | wxCENTRE, GetDialogParent());
  // Anything but a clear Yes or No becomes Cancel, the answer that makes NewLogFile keep the log.
  return answer == wxYES || answer == wxNO ? answer : wxCANCEL;
}

void LogFileControllerHost::ShowMessage(const wxString& text, const wxString& caption, long style) {
  wxMessageBox(text, caption, wxOK | wxCENTRE | style, GetDialogParent());
}

int LogFileControllerHost::RunSaveLogFileDialog(LogFileDocument& log, wxString& name) {
  SaveLogFileDialog dialog;
  dialog.SetLog(&log);
  dialog.SetLogName(name);
  dialog.SetComment(log.GetComment());
  dialog.Create(GetDialogParent(), SaveLogFileDialog::kDialogId, _("Save Log File"));
  const int result = dialog.ShowModal();
  // The name is written back only for OK; with other answers the caller keeps the one it proposed.
  if (result == wxID_OK) name = dialog.GetLogName();
  return result;
}

int LogFileControllerHost::RunFileDialog(wxWindow* parent, bool save, const wxString& folder,
                                         const wxString& defaultFile, wxString& path) {
  // Checked before a wxFileDialog is constructed, so no window is needed while a replacement
  // function is set.
  if (g_fileDialogAnswer) return g_fileDialogAnswer(save, folder, defaultFile, path);
  wxFileDialog dialog(parent, save ? _("Save Log File") : _("Open Log File"), folder, defaultFile,
                      GetFileKindFilter(FileKind::LogFile),
                      save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                      wxDefaultSize, "filedlg");
  LetEnterSaveTypedName(dialog);
  const int result = dialog.ShowModal();
  if (result == wxID_OK) path = dialog.GetPath();
  return result;
}

bool LogFileControllerHost::AskReplaceFile(const wxString& path) {
  // No is the default button, so pressing Enter does not replace a file, and a box closed without
  // Yes counts as a refusal.
  return wxMessageBox(wxString::Format(_("The file %s already exists. Do you want to replace it?"), path),
                      _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION | wxCENTRE,
                      GetDialogParent()) == wxYES;
}
