#pragma once
// The GTK parts of a dialog that the toolkit does not reach from a test:
// the colour chooser's selection and the keyboard focus. GTK is in the
// process through the toolkit, so its functions are looked up by name.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstring>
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
