#pragma once
// Windows that fit the screen they open on: a dialog sized from its content
// (a long list, a large preview) could otherwise open taller than the
// screen, its buttons out of reach. GUI thread.
#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The client area (the screen less panels and docks) of the display the
// window is on, or else of its parent's display, or else of the first one.
wxRect GetDisplayAreaOf(const wxTopLevelWindow* window);

// Shrinks the window (and its least size) to that area and moves it inside.
void FitInsideDisplay(wxTopLevelWindow* window);

// From now on, every modal dialog is fitted inside its display before it
// shows. Native message and file dialogs size themselves and are left alone.
void FitModalDialogsInsideDisplay();
