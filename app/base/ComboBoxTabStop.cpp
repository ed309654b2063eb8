/*
 * Takes the drop-down button of a combo box out of the focus chain through GTK functions looked up
 * by name. The lookup happens once, on first use, and MakeComboBoxOneTabStop checks its result
 * before it starts the walk over the widget's parts.
 */
#include "app/base/ComboBoxTabStop.h"

#include <wx/combobox.h>

#include "app/base/ToolkitFunction.h"

namespace {

// The toolkit's functions that walk a widget's parts, its own inner ones
// included, and take a part out of the focus chain.
struct PartFunctions {
  using Visit = void (*)(void* widget, void* data);
  void (*forAll)(void* container, Visit visit, void* data) = nullptr;
  unsigned long (*toggleButtonType)() = nullptr;
  unsigned long (*containerType)() = nullptr;
  int (*isA)(void* instance, unsigned long type) = nullptr;
  void (*setCanFocus)(void* widget, int canFocus) = nullptr;

  // The walk calls these pointers without testing them, so a single missing function has to rule
  // out the whole operation.
  bool Found() const { return forAll && toggleButtonType && containerType && isA && setCanFocus; }
};

const PartFunctions& Parts() {
  static const PartFunctions functions = [] {
    PartFunctions found;
    found.forAll = FindToolkitFunction<decltype(found.forAll)>("gtk_container_forall");
    found.toggleButtonType = FindToolkitFunction<decltype(found.toggleButtonType)>("gtk_toggle_button_get_type");
    found.containerType = FindToolkitFunction<decltype(found.containerType)>("gtk_container_get_type");
    found.isA = FindToolkitFunction<decltype(found.isA)>("g_type_check_instance_is_a");
    found.setCanFocus = FindToolkitFunction<decltype(found.setCanFocus)>("gtk_widget_set_can_focus");
    return found;
  }();
  return functions;
}

// The drop-down button is the combo box's one toggle button.
void TakeButtonOffTab(void* widget, void* data) {
  const PartFunctions& gtk = Parts();
  // A GTK toggle button is itself a container, so this test must come first; in the other order
  // the walk would enter the button and leave its focus setting unchanged.
  if (gtk.isA(widget, gtk.toggleButtonType()))
    gtk.setCanFocus(widget, 0);
  else if (gtk.isA(widget, gtk.containerType()))
    gtk.forAll(widget, TakeButtonOffTab, data);
}

}  // namespace

void MakeComboBoxOneTabStop(wxComboBox* box) {
  const PartFunctions& gtk = Parts();
  if (!gtk.Found() || !box || !box->GetHandle()) return;
  gtk.forAll(box->GetHandle(), TakeButtonOffTab, nullptr);
}
