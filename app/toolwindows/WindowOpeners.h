#pragma once
// The non-modal windows of other subsystems that the application shell opens
// and forgets (the calculator, the designer): each command opens a window
// that lives on its own. app/ includes nothing of ui/, so the program's entry
// registers an opener per window class. GUI thread.
#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

struct WindowRequest {
  const char* className;  // "YCalc", ...
  wxWindow* parent = nullptr;
  wxWindowID id = wxID_ANY;
  wxString title;
  wxPoint position = wxDefaultPosition;
  wxSize size = wxDefaultSize;
  long style = 0;
};

// Creates the window and shows it; answers it (owned by the toolkit).
using WindowOpener = wxWindow* (*)(const WindowRequest& request);
// A null opener removes the registration.
void SetWindowOpener(const char* className, WindowOpener opener);
// The new window, or null when no opener is registered for the class.
wxWindow* OpenWindow(const WindowRequest& request);

// Closes the opened window of a class when the main window closes, asking
// what its own close asks; false when the window stays (only when the close
// may be refused).
using WindowCloser = bool (*)(bool canVeto);
// A null closer removes the registration.
void SetWindowCloser(const char* className, WindowCloser closer);
// True when no closer is registered for the class.
bool CloseOpenedWindow(const char* className, bool canVeto);
