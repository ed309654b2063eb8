#pragma once
// Where the main window goes: its first size on a display, and a stored
// place kept where a person can reach it. Plain rectangles, no windows.
#include <wx/gdicmn.h>

// The first start's window: most of the display's work area (never below a
// usable size the area allows), centred in it.
wxRect FirstStartWindowRect(const wxRect& workArea);

// A stored rectangle as it was left, when its title bar still lies on the
// work area and it fits there; otherwise fitted to the area and centred.
wxRect KeepWindowOnArea(const wxRect& stored, const wxRect& workArea);
