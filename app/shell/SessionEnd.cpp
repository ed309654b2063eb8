#include "app/shell/SessionEnd.h"

#include <wx/app.h>

#include <algorithm>
#include <iterator>

#include "app/base/ToolkitFunction.h"
#include "app/status/DebugLog.h"

namespace {

// A message box (and the toolkit's other stock dialogs) runs the toolkit's
// own dialog loop, which wx cannot end; a response ends it as a click on a
// button would.
struct ToolkitDialogFunctions {
  unsigned long (*dialogType)() = nullptr;
  int (*isA)(void* instance, unsigned long type) = nullptr;
  void (*respond)(void* dialog, int responseId) = nullptr;
};

const ToolkitDialogFunctions& ToolkitDialogs() {
  static const ToolkitDialogFunctions functions = [] {
    ToolkitDialogFunctions found;
    found.dialogType = FindToolkitFunction<unsigned long (*)()>("gtk_dialog_get_type");
    found.isA = FindToolkitFunction<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    found.respond = FindToolkitFunction<void (*)(void*, int)>("gtk_dialog_response");
    return found;
  }();
  return functions;
}

// Ends a dialog that the toolkit's own loop runs; false when it is none.
bool RespondToToolkitDialog(void* widget, int responseId) {
  const ToolkitDialogFunctions& gtk = ToolkitDialogs();
  if (!widget || !gtk.dialogType || !gtk.isA || !gtk.respond || !gtk.isA(widget, gtk.dialogType())) return false;
  gtk.respond(widget, responseId);
  return true;
}

// The toolkit's response code for a dialog closed by its window frame.
constexpr int kResponseDeleteEvent = -4;

}  // namespace

SessionEnd::SessionEnd() { Register(); }

SessionEnd::~SessionEnd() { Unregister(); }

void SessionEnd::Begin(std::function<void()> whenNoDialog) {
  if (m_ending) return;
  m_ending = true;
  m_whenNoDialog = std::move(whenNoDialog);
  // Hooks are asked newest first: this one now answers before any other.
  Unregister();
  Register();
  CancelInnermost();
}

int SessionEnd::Enter(wxDialog* dialog) {
  if (m_ending) {
    LogMessage("Session end: \"%s\" not shown", dialog->GetTitle().utf8_string().c_str());
    return wxID_CANCEL;
  }
  m_open.push_back(dialog);
  return wxID_NONE;
}

void SessionEnd::Exit(wxDialog* dialog) {
  for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
    if (it->get() == dialog) {
      m_open.erase(std::next(it).base());
      break;
    }
  }
  Prune();
  if (!m_ending) return;
  // The dialog's caller runs on first: the next step comes from the loop.
  if (m_open.empty())
    wxTheApp->CallAfter([this] { RunWhenNoDialog(); });
  else
    wxTheApp->CallAfter([this] { CancelInnermost(); });
}

void SessionEnd::Prune() {
  m_open.erase(std::remove_if(m_open.begin(), m_open.end(), [](const wxWeakRef<wxDialog>& ref) { return !ref; }),
               m_open.end());
}

void SessionEnd::CancelInnermost() {
  Prune();
  for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
    wxDialog* dialog = it->get();
    if (dialog->IsModal()) {
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    if (RespondToToolkitDialog(dialog->GetHandle(), kResponseDeleteEvent)) return;
    // Not running: another hook answered it before it showed.
  }
  // Nothing runs any more.
  m_open.clear();
  RunWhenNoDialog();
}

void SessionEnd::RunWhenNoDialog() {
  Prune();
  if (!m_open.empty() || !m_whenNoDialog) return;
  std::function<void()> run = std::move(m_whenNoDialog);
  m_whenNoDialog = nullptr;
  run();
}
