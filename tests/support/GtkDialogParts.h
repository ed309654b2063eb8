#pragma once
// The GTK parts of a dialog that the toolkit does not reach from a test:
// the colour chooser's selection and the keyboard focus. GTK is in the
// process through the toolkit, so its functions are looked up by name.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <wx/dialog.h>
#include <wx/uiaction.h>

#include <vector>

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
      reinterpret_cast<Selection>(dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
  const auto set = reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
  ASSERT_TRUE(selection && set);
  const Rgba picked{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
  set(selection(dialog.GetHandle()), &picked);
}

// The control among the candidates that holds GTK's keyboard focus (a
// choice's focus is in a GTK part of its own that the toolkit does not know).
inline wxWindow* FocusedControl(wxDialog* dialog, const std::vector<wxWindow*>& candidates) {
  using Widget = void* (*)(void*);
  const auto focus = reinterpret_cast<Widget>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
  const auto parent = reinterpret_cast<Widget>(dlsym(RTLD_DEFAULT, "gtk_widget_get_parent"));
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
