#pragma once
// Screen captures of windows for the GUI tests: the pixels a user would see
// (read back from the X server), and a PNG copy kept in the build's test
// output folder for a person to look at.
#include <wx/image.h>
#include <wx/string.h>
#include <wx/window.h>

class wxDialog;

// Runs the toolkit's pending work, paints included, for a few frames. Test
// programs have no running event loop, so this lends them one.
void PumpGui();
// Other test programs may share the display (ctest runs them side by side):
// a window placed here, in the bottom right corner, keeps out of the way of
// theirs, which open at the top left.
wxPoint OutOfTheWay(const wxSize& windowSize);
// The window's pixels as shown on screen, after the pending paints. Its
// top-level window is raised first, above any other program's.
wxImage GrabWindow(wxWindow* window);
// The whole screen as shown, every program's windows and the window
// manager's frames included.
wxImage GrabScreen();
// A dialog that the toolkit draws itself (GTK's file chooser), which no wx
// window DC reaches.
wxImage GrabToolkitDialog(wxDialog& dialog);
// Writes the image as <test output folder>/<name>.png; false on failure.
bool KeepScreenshot(const wxImage& image, const wxString& name);
