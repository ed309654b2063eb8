#pragma once
// Ends a modal dialog as a person does without its buttons: the title bar's
// close box, or Escape typed while the focus is in the dialog.
#include <wx/dialog.h>
#include <wx/uiaction.h>

inline void LeaveWithoutButtons(wxDialog& dialog, wxWindow* focus, bool escape) {
  if (!escape) {
    dialog.Close();
    return;
  }
  // The key goes wherever the focus is, as a person's does.
  dialog.Raise();
  focus->SetFocus();
  wxUIActionSimulator().Char(WXK_ESCAPE);
}
