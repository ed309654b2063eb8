#include "app/base/SaveNameEnter.h"

#ifdef __WXGTK__
#include <cstring>

#include "app/base/ToolkitFunction.h"

namespace {

// The chooser's functions of the toolkit's.
struct ChooserFunctions {
  unsigned long (*connect)(void* instance, const char* signal, void* handler, void* data, void* destroy,
                           int flags) = nullptr;
  int (*eventKeyval)(const void* event, unsigned* keyval) = nullptr;
  void* (*focus)(void* window) = nullptr;
  const char* (*typeName)(void* instance) = nullptr;
  const char* (*entryText)(void* entry) = nullptr;
  void* (*responseWidget)(void* dialog, int responseId) = nullptr;
  int (*isSensitive)(void* widget) = nullptr;
  void (*setSensitive)(void* widget, int sensitive) = nullptr;

  bool Found() const {
    return connect && eventKeyval && focus && typeName && entryText && responseWidget && isSensitive && setSensitive;
  }
};

template <typename Function>
void Find(Function& function, const char* name) {
  function = FindToolkitFunction<Function>(name);
}

const ChooserFunctions& Chooser() {
  static const ChooserFunctions functions = [] {
    ChooserFunctions found;
    Find(found.connect, "g_signal_connect_data");
    Find(found.eventKeyval, "gdk_event_get_keyval");
    Find(found.focus, "gtk_window_get_focus");
    Find(found.typeName, "g_type_name_from_instance");
    Find(found.entryText, "gtk_entry_get_text");
    Find(found.responseWidget, "gtk_dialog_get_widget_for_response");
    Find(found.isSensitive, "gtk_widget_get_sensitive");
    Find(found.setSensitive, "gtk_widget_set_sensitive");
    return found;
  }();
  return functions;
}

constexpr int kResponseAccept = -3;
constexpr unsigned kEnterKeys[] = {0xff0d /* Return */, 0xff8d /* KP_Enter */, 0xfe34 /* ISO_Enter */};

bool IsEnter(unsigned keyval) {
  for (unsigned enter : kEnterKeys)
    if (keyval == enter) return true;
  return false;
}

// Runs before the chooser sees the key. With a name in the name field, the
// Save button is enabled at once, as the chooser would a moment later; the
// key then goes on and presses it, and the chooser checks the name itself
// as it saves. An empty name keeps the button as the chooser left it.
int OnChooserKey(void* window, const void* event, void*) {
  const ChooserFunctions& gtk = Chooser();
  unsigned keyval = 0;
  if (!gtk.eventKeyval(event, &keyval) || !IsEnter(keyval)) return 0;
  void* focused = gtk.focus(window);
  if (!focused || std::strcmp(gtk.typeName(focused), "GtkFileChooserEntry") != 0) return 0;
  const char* name = gtk.entryText(focused);
  if (!name || !*name) return 0;
  void* save = gtk.responseWidget(window, kResponseAccept);
  if (save && !gtk.isSensitive(save)) gtk.setSensitive(save, 1);
  return 0;
}

}  // namespace

void LetEnterSaveTypedName(wxFileDialog& dialog) {
  const ChooserFunctions& gtk = Chooser();
  void* window = dialog.GetHandle();
  if (!window || !dialog.HasFdFlag(wxFD_SAVE) || !gtk.Found()) return;
  gtk.connect(window, "key-press-event", reinterpret_cast<void*>(&OnChooserKey), nullptr, nullptr, 0);
}

#else

void LetEnterSaveTypedName(wxFileDialog&) {}

#endif
