#pragma once
// wx turns the close box and Escape into a click on the affirmative button
// when a dialog has no Cancel button. The script list and the plug-in
// manager store their work on Close (their OK button); their close box and
// Escape must end them with wxID_CANCEL instead, storing nothing.
class wxDialog;

void DiscardOnCloseBoxAndEscape(wxDialog* dialog);
