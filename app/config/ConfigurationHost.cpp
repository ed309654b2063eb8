/*
 * Supplies the default wx dialogs for the questions and messages of the configuration document,
 * parented to whatever window GetDialogParent returns.
 */
#include "app/config/ConfigurationHost.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "app/config/EnterPasswordDialog.h"

int ConfigurationHost::AskSaveChanges() {
  const int answer = wxMessageBox(_("Do you want to save the current configuration file?"), _("Confirm"),
                                  wxYES_NO | wxCANCEL | wxICON_EXCLAMATION | wxCENTRE, GetDialogParent());
  // Anything other than Yes or No becomes wxCANCEL, which SavePrompt treats as a refusal to go on.
  return answer == wxYES || answer == wxNO ? answer : wxCANCEL;
}

void ConfigurationHost::ShowMessage(const wxString& text, const wxString& caption, long style) {
  wxMessageBox(text, caption, wxOK | style, GetDialogParent());
}

bool ConfigurationHost::AskPassword(wxString& password) {
  EnterPasswordDialog dialog(GetDialogParent(), EnterPasswordDialog::kDialogId, _("Enter Password"));
  const bool ok = dialog.ShowModal() == wxID_OK;
  // The text is copied out even after Cancel; callers must go by the return value.
  password = dialog.GetPassword();
  return ok;
}
