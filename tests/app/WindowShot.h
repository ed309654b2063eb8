#pragma once
// Screen captures of windows for the GUI tests: the pixels a user would see
// (read back from the X server), and a PNG copy kept in the build's test
// output folder for a person to look at.
#include <wx/image.h>
#include <wx/string.h>
#include <wx/window.h>

// Runs the toolkit's pending work, paints included, for a few frames. Test
// programs have no running event loop, so this lends them one.
void PumpGui();
// The window's pixels as shown on screen, after the pending paints.
wxImage GrabWindow(wxWindow* window);
// Writes the image as <test output folder>/<name>.png; false on failure.
bool KeepScreenshot(const wxImage& image, const wxString& name);
