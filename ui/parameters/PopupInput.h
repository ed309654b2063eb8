#pragma once
// Input and place of a popup window that lists choices for a field of a
// top-level window (the search list). Does nothing on other toolkits, or
// when the toolkit's functions are not found.
class wxPoint;
class wxWindow;

// A modal dialog's grab hands the mouse of every window of the program to
// the dialog, the popup's too; the dialog passes the popup's own pointer
// events on to the popup, where they belong, and keeps its keys and the
// rest of its clicks. Answers the connection to give to
// StopPassingPopupPointerEvents (0 when there is none).
unsigned long PassPopupPointerEvents(wxWindow& popup, wxWindow& topLevel);
void StopPassingPopupPointerEvents(wxWindow& topLevel, unsigned long connection);

// Puts a shown popup at a screen position. GTK shows a popup that was
// hidden where it last showed, whatever place it was given while hidden,
// and the toolkit, which has passed that place on, takes the popup for
// being there: only a place given while it shows reaches the screen.
void MovePopupOnScreen(wxWindow& popup, const wxPoint& screen);
