#pragma once
// How many stops GTK's Tab key makes in a control: the control's own widget
// and its inner parts that take the focus (an editable combo box's text and
// drop-down button are two unless the program takes the button out). GTK is
// in the process through the toolkit, so its functions are looked up by name.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/window.h>

#include <set>

#include "app/base/ToolkitFunction.h"

// The distinct parts that may take the focus, sensitive or not: a drop-down
// button turns sensitive once its list holds entries. -1 without GTK.
inline int CountGtkTabStops(wxWindow* control) {
  struct Count {
    using Forall = void (*)(void*, void (*)(void*, void*), void*);
    Forall forall = FindToolkitFunction<Forall>("gtk_container_forall");
    int (*isA)(void*, unsigned long) = FindToolkitFunction<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    unsigned long (*containerType)() = FindToolkitFunction<unsigned long (*)()>("gtk_container_get_type");
    int (*canFocus)(void*) = FindToolkitFunction<int (*)(void*)>("gtk_widget_get_can_focus");
    // A part can be listed twice (as an inner part and as the child).
    std::set<void*> stops;
    static void Visit(void* widget, void* data) {
      auto& count = *static_cast<Count*>(data);
      if (count.canFocus(widget)) count.stops.insert(widget);
      if (count.isA(widget, count.containerType())) count.forall(widget, &Visit, data);
    }
  } count;
  if (!count.forall || !count.isA || !count.containerType || !count.canFocus || !control->GetHandle()) return -1;
  Count::Visit(control->GetHandle(), &count);
  return int(count.stops.size());
}

// Expects every combo box inside the window, the window included, to be one
// Tab stop; answers how many it checked.
inline int CheckComboBoxTabStops(wxWindow* window) {
  int checked = 0;
  if (auto* box = wxDynamicCast(window, wxComboBox)) {
    EXPECT_EQ(CountGtkTabStops(box), 1) << "combo box " << box->GetId();
    ++checked;
  }
  for (wxWindow* child : window->GetChildren()) checked += CheckComboBoxTabStops(child);
  return checked;
}
