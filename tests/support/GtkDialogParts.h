#pragma once
// The GTK parts of a dialog that the toolkit does not reach from a test:
// the colour chooser's selection, the keyboard focus and the print dialog.
// GTK is in the process through the toolkit, so its functions are looked up
// by name.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "app/base/ToolkitFunction.h"
#include "tests/support/Keyboard.h"

// Picks the colour in GTK's colour selection, which the colour dialog reads
// its answer from (GTK is in the process through the toolkit).
inline void PickInChooser(wxDialog& dialog, const wxColour& colour) {
  struct Rgba {
    double red, green, blue, alpha;
  };
  using Selection = void* (*)(void*);
  using SetRgba = void (*)(void*, const Rgba*);
  const auto selection =
      FindToolkitFunction<Selection>("gtk_color_selection_dialog_get_color_selection");
  const auto set = FindToolkitFunction<SetRgba>("gtk_color_selection_set_current_rgba");
  ASSERT_TRUE(selection && set);
  const Rgba picked{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
  set(selection(dialog.GetHandle()), &picked);
}

// The control among the candidates that holds GTK's keyboard focus (a
// choice's focus is in a GTK part of its own that the toolkit does not know).
inline wxWindow* FocusedControl(wxDialog* dialog, const std::vector<wxWindow*>& candidates) {
  using Widget = void* (*)(void*);
  const auto focus = FindToolkitFunction<Widget>("gtk_window_get_focus");
  const auto parent = FindToolkitFunction<Widget>("gtk_widget_get_parent");
  if (!focus || !parent) return nullptr;
  for (void* widget = focus(dialog->GetHandle()); widget; widget = parent(widget))
    for (wxWindow* candidate : candidates)
      if (candidate->GetHandle() == widget) return candidate;
  return nullptr;
}

// From the first of the stops, each Tab key moves the focus to the next;
// all holds every control of the dialog that may take it.
inline void ExpectDialogTabOrder(wxDialog* dialog, const std::vector<wxWindow*>& stops,
                                 const std::vector<wxWindow*>& all) {
  stops.front()->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return FocusedControl(dialog, all) == stops.front(); }));
  for (size_t i = 1; i < stops.size(); ++i) {
    wxUIActionSimulator().Char(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return FocusedControl(dialog, all) == stops[i]; })) << "stop " << i;
  }
}

// Whether GTK's file chooser has the keyboard and its name field the focus:
// then keys typed through the X server go into the name.
inline bool ChooserNameFieldHasFocus(wxDialog& chooser) {
  using IsActive = int (*)(void*);
  using Widget = void* (*)(void*);
  using TypeName = const char* (*)(void*);
  const auto active = FindToolkitFunction<IsActive>("gtk_window_is_active");
  const auto focus = FindToolkitFunction<Widget>("gtk_window_get_focus");
  const auto typeName = FindToolkitFunction<TypeName>("g_type_name_from_instance");
  void* window = chooser.GetHandle();
  if (!active || !focus || !typeName || !window || !active(window)) return false;
  void* focused = focus(window);
  return focused && std::strcmp(typeName(focused), "GtkFileChooserEntry") == 0;
}

// Whether GTK's file chooser shows the files of its folder: it reads the
// folder in the background, and a chooser closed before that read ends
// meets the read's answers after it is gone (GTK then reports criticals).
// A person sees the files before answering; a test waits for them too.
inline bool ChooserShowsItsFolder(wxDialog& chooser) {
  struct Search {
    using Forall = void (*)(void*, void (*)(void*, void*), void*);
    using Widget = void* (*)(void*);
    using TypeName = const char* (*)(void*);
    using IsA = int (*)(void*, unsigned long);
    using TypeOf = unsigned long (*)();
    Forall forall = FindToolkitFunction<Forall>("gtk_container_forall");
    Widget model = FindToolkitFunction<Widget>("gtk_tree_view_get_model");
    TypeName typeName = FindToolkitFunction<TypeName>("g_type_name_from_instance");
    IsA isA = FindToolkitFunction<IsA>("g_type_check_instance_is_a");
    TypeOf containerType = FindToolkitFunction<TypeOf>("gtk_container_get_type");
    bool shown = false;
    // Every widget inside the chooser, its own inner parts included.
    static void Visit(void* widget, void* data) {
      auto& s = *static_cast<Search*>(data);
      if (std::strcmp(s.typeName(widget), "GtkTreeView") == 0 && s.model(widget)) s.shown = true;
      if (s.isA(widget, s.containerType())) s.forall(widget, &Visit, data);
    }
  } search;
  if (!search.forall || !search.model || !search.typeName || !search.isA || !search.containerType ||
      !chooser.GetHandle())
    return false;
  search.forall(chooser.GetHandle(), &Search::Visit, &search);
  return search.shown;
}

// Answers GTK's file chooser with the path as a person does: the path given,
// and the answer once the chooser shows it (it takes the folder in the
// background). Whether it came to show it.
inline bool ChooseInFileDialog(wxFileDialog& files, const wxString& path,
                               std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  files.SetPath(path);
  return PumpUntil([&] { return files.GetPath() == path && ChooserShowsItsFolder(files); }, limit);
}

// GTK's print dialog, which the toolkit runs on its own: found among the
// toolkit's windows, with what it offers.
class GtkPrintDialog {
 public:
  static constexpr int kOk = -5;        // GTK_RESPONSE_OK
  static constexpr int kCancel = -6;    // GTK_RESPONSE_CANCEL
  static constexpr int kAllPages = 0;   // GTK_PRINT_PAGES_ALL

  GtkPrintDialog()
      : m_toplevels(FindToolkitFunction<void* (*)()>("gtk_window_list_toplevels")),
        m_typeName(FindToolkitFunction<const char* (*)(void*)>("g_type_name_from_instance")),
        m_printer(FindToolkitFunction<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer")),
        m_printerName(FindToolkitFunction<const char* (*)(void*)>("gtk_printer_get_name")),
        m_settings(FindToolkitFunction<void* (*)(void*)>("gtk_print_unix_dialog_get_settings")),
        m_pages(FindToolkitFunction<int (*)(void*)>("gtk_print_settings_get_print_pages")),
        m_unref(FindToolkitFunction<void (*)(void*)>("g_object_unref")),
        m_active(FindToolkitFunction<int (*)(void*)>("gtk_window_is_active")),
        m_respond(FindToolkitFunction<void (*)(void*, int)>("gtk_dialog_response")),
        m_free(FindToolkitFunction<void (*)(void*)>("g_list_free")) {}
  bool Usable() const {
    return m_toplevels && m_typeName && m_printer && m_printerName && m_settings && m_pages && m_unref && m_active &&
           m_respond && m_free;
  }
  // The dialog among the toolkit's windows, whatever its state; null when
  // none shows.
  void* Find() const {
    struct Link {
      void* data;
      Link* next;
      Link* prev;
    };
    void* found = nullptr;
    Link* list = static_cast<Link*>(m_toplevels());
    for (Link* link = list; link; link = link->next)
      if (std::strcmp(m_typeName(link->data), "GtkPrintUnixDialog") == 0) found = link->data;
    m_free(list);
    return found;
  }
  // Whether the dialog has listed its printers and chosen one.
  bool HasPrinter(void* dialog) const { return m_printer(dialog) != nullptr; }
  // The dialog shown, with the keyboard, once its printers are listed and
  // one chosen.
  void* Ready() const {
    void* found = Find();
    return found && m_active(found) && HasPrinter(found) ? found : nullptr;
  }
  std::string PrinterName(void* dialog) const { return m_printerName(m_printer(dialog)); }
  // One of GTK_PRINT_PAGES_*: kAllPages, or 2 for a page range.
  int Pages(void* dialog) const {
    void* settings = m_settings(dialog);
    const int pages = m_pages(settings);
    m_unref(settings);
    return pages;
  }
  // Answers the dialog as its buttons do (kOk, kCancel).
  void Respond(void* dialog, int response) const { m_respond(dialog, response); }

 private:
  void* (*m_toplevels)();
  const char* (*m_typeName)(void*);
  void* (*m_printer)(void*);
  const char* (*m_printerName)(void*);
  void* (*m_settings)(void*);
  int (*m_pages)(void*);
  void (*m_unref)(void*);
  int (*m_active)(void*);
  void (*m_respond)(void*, int);
  void (*m_free)(void*);
};
