/*
 * Routes Escape through Close, so both ways out reach one handler, which cancels a modal dialog
 * and hides a modeless one.
 */
#include "ui/vehicle/UnansweredEnd.h"

void EndUnansweredOnEscapeOrClose(wxDialog& dialog) {
  dialog.Bind(wxEVT_CLOSE_WINDOW, [&dialog](wxCloseEvent&) {
    if (dialog.IsModal())
      dialog.EndModal(wxID_CANCEL);
    else
      dialog.Hide();
  });
  dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE)
      dialog.Close();
    else
      event.Skip();
  });
}
