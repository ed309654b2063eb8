#pragma once
// The non-modal windows of other subsystems that the application shell opens
// and forgets (the calculator, the designer): each command opens a window
// that lives on its own. app/ includes nothing of ui/, so the program's entry
// registers an opener for every kind (app/shell/WindowCreators.h, checked
// complete at start). GUI thread.
#include <cstddef>

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class ShellContext;
class wxWindow;

enum class WindowKind {
  Calculator,
  DashboardDesigner,
};
constexpr size_t kWindowKindCount = size_t(WindowKind::DashboardDesigner) + 1;
// The kind's window class, for messages: "YCalc", "DashEditFrame".
const char* GetWindowClassName(WindowKind kind);

struct WindowRequest {
  explicit WindowRequest(WindowKind window) : kind(window) {}
  WindowKind kind;
  wxWindow* parent = nullptr;
  wxWindowID id = wxID_ANY;
  wxString title;
  wxPoint position = wxDefaultPosition;
  wxSize size = wxDefaultSize;
  long style = 0;
};

// Creates the window and shows it; answers it (owned by the toolkit).
using WindowOpener = wxWindow* (*)(ShellContext& shell, const WindowRequest& request);
// A null opener removes the registration.
void SetWindowOpener(WindowKind kind, WindowOpener opener);
// The new window, brought to the front with the keyboard focus. A kind
// without an opener is a fault of the start-up (the program's set is
// complete): an assertion, and null.
wxWindow* OpenWindow(ShellContext& shell, const WindowRequest& request);

// Closes the opened window of a kind when the main window closes, asking
// what its own close asks; false when the window stays (only when the close
// may be refused).
using WindowCloser = bool (*)(bool canVeto);
// A null closer removes the registration.
void SetWindowCloser(WindowKind kind, WindowCloser closer);
// True when no closer is registered for the kind.
bool CloseOpenedWindow(WindowKind kind, bool canVeto);
