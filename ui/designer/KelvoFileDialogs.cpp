/*
 * Shows the engine's prompts as modal wxWidgets dialogs, converting its UTF-8 strings to wxString
 * and the typed password back.
 */
#include "ui/designer/KelvoFileDialogs.h"

#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

bool KelvoFileDialogs::AskPassword(const YString& message, const YString& caption, YString& entry) {
  wxPasswordEntryDialog dialog(nullptr, wxString::FromUTF8(message.c_str()), wxString::FromUTF8(caption.c_str()),
                               wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
  dialog.Centre();
  // A cancelled dialog leaves entry as the caller passed it.
  if (dialog.ShowModal() != wxID_OK) return false;
  entry = YString(dialog.GetValue().utf8_str());
  return true;
}

void KelvoFileDialogs::ShowError(const YString& message, const YString& caption) {
  wxMessageBox(wxString::FromUTF8(message.c_str()), wxString::FromUTF8(caption.c_str()), wxOK | wxICON_ERROR);
}

// Busy cursors nest in wxWidgets: each true needs its own false before the normal cursor returns.
void KelvoFileDialogs::SetBusy(bool busy) {
  if (busy) {
    wxBeginBusyCursor();
  } else {
    wxEndBusyCursor();
  }
}
