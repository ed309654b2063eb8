#pragma once
// The help of a toolbar's disabled tools in the frame's status bar. GTK
// tells a tool that the pointer entered it only while the tool is enabled,
// so wx gives the help of enabled tools alone; the pointer's motion over the
// toolbar still arrives, and the tool under it is found among the toolkit's
// tool items. GUI thread.
#include <wx/gdicmn.h>

class wxToolBar;

// The id of the tool whose item holds the point (the toolbar's client
// coordinates); wxID_NONE over no tool or a separator, or without GTK.
int GetToolbarToolAt(const wxToolBar& bar, const wxPoint& point);

// From now on the pointer over a disabled tool of the bar shows the tool's
// help in the status bar of the bar's frame, and leaving it clears the help,
// as wx does for enabled tools.
void ShowDisabledToolHelp(wxToolBar* bar);
