/*
 * With no escape button set, plain Escape is caught and closes the dialog; other keys pass on.
 */
#include "ui/parameters/DiscardOnEscape.h"

#include <wx/dialog.h>

void DiscardOnCloseBoxAndEscape(wxDialog* dialog) {
  dialog->SetEscapeId(wxID_NONE);
  dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
      dialog->Close();
    else
      event.Skip();
  });
}
