#pragma once
// Input for a popup window while a modal dialog runs.
class wxWindow;

// GTK hands the mouse of every window in a modal dialog's window group to
// the dialog: a popup the dialog shows (the search list) would never see a
// click. The popup gets a window group of its own. Does nothing on other
// toolkits, or when the toolkit's functions are not found.
void KeepInputDuringModalDialogs(wxWindow& popup);
