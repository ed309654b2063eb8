#include "app/toolwindows/WindowOpeners.h"

#include <iterator>

#include <wx/debug.h>
#include <wx/toplevel.h>

namespace {

const char* const kWindowClassNames[] = {"YCalc", "DashEditFrame"};
static_assert(std::size(kWindowClassNames) == kWindowKindCount, "one class name per window kind");

WindowOpener g_openers[kWindowKindCount] = {};
WindowCloser g_closers[kWindowKindCount] = {};

}  // namespace

const char* GetWindowClassName(WindowKind kind) { return kWindowClassNames[size_t(kind)]; }

void SetWindowOpener(WindowKind kind, WindowOpener opener) { g_openers[size_t(kind)] = opener; }

wxWindow* OpenWindow(ShellContext& shell, const WindowRequest& request) {
  const WindowOpener opener = g_openers[size_t(request.kind)];
  wxCHECK_MSG(opener, nullptr, wxString::Format("no opener is registered for %s", GetWindowClassName(request.kind)));
  wxWindow* window = opener(shell, request);
  // The person works on in the window just opened: it comes to the front
  // with the keyboard, which a window manager otherwise leaves where it was.
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(window ? wxGetTopLevelParent(window) : nullptr)) top->Raise();
  return window;
}

void SetWindowCloser(WindowKind kind, WindowCloser closer) { g_closers[size_t(kind)] = closer; }

bool CloseOpenedWindow(WindowKind kind, bool canVeto) {
  const WindowCloser closer = g_closers[size_t(kind)];
  return closer ? closer(canVeto) : true;
}
