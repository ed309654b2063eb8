#pragma once
// Input of a popup window that lists choices for a field of another window
// (the search list). Both do nothing on other toolkits, or when the
// toolkit's functions are not found.
class wxWindow;

// Once, after creation: keys arriving at the popup go on, as typed, to the
// window that has the focus in the top-level window of the popup's parent
// (the field), or to that window's accelerators; never to the popup.
void ForwardPopupKeys(wxWindow& popup);

// While grab is set, the popup holds the toolkit's grab: a click in it
// reaches it even inside a modal dialog (whose grab otherwise takes every
// click of the program), and the keys come to the popup (and on, with
// ForwardPopupKeys). Clicks on other windows of the program are dropped
// meanwhile.
void SetPopupGrab(wxWindow& popup, bool grab);
