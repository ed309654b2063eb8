#include "app/toolwindows/WindowOpeners.h"

#include <iterator>

#include <wx/debug.h>
#include <wx/toplevel.h>

#include "app/toolwindows/internal/KindNames.h"

namespace {

const char* const kWindowClassNames[] = {"YCalc", "DashEditFrame"};
static_assert(std::size(kWindowClassNames) == kWindowKindCount, "one class name per window kind");

WindowOpener g_openers[kWindowKindCount] = {};
WindowCloser g_closers[kWindowKindCount] = {};

bool FindKind(const char* className, WindowKind& kind) {
  if (FindKindByClassName(kWindowClassNames, className, kind)) return true;
  wxFAIL_MSG(wxString::Format("no window kind is named %s", className ? className : "(null)"));
  return false;
}

}  // namespace

const char* GetWindowClassName(WindowKind kind) { return kWindowClassNames[size_t(kind)]; }

void SetWindowOpener(WindowKind kind, WindowOpener opener) { g_openers[size_t(kind)] = opener; }

wxWindow* OpenWindow(const WindowRequest& request) {
  WindowKind kind{};
  if (!FindKind(request.className, kind)) return nullptr;
  const WindowOpener opener = g_openers[size_t(kind)];
  wxWindow* window = opener ? opener(request) : nullptr;
  // The person works on in the window just opened: it comes to the front
  // with the keyboard, which a window manager otherwise leaves where it was.
  if (auto* top = wxDynamicCast(window ? wxGetTopLevelParent(window) : nullptr, wxTopLevelWindow)) top->Raise();
  return window;
}

void SetWindowCloser(WindowKind kind, WindowCloser closer) { g_closers[size_t(kind)] = closer; }

bool CloseOpenedWindow(const char* className, bool canVeto) {
  WindowKind kind{};
  if (!FindKind(className, kind)) return true;
  const WindowCloser closer = g_closers[size_t(kind)];
  return closer ? closer(canVeto) : true;
}
