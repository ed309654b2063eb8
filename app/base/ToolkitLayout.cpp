/*
 * Finds GTK's resize function once by name and runs it on the window's top-level widget, doing
 * nothing if any part is missing.
 */
#include "app/base/ToolkitLayout.h"

#include <wx/toplevel.h>

#include "app/base/ToolkitFunction.h"

void LayOutPendingWidgets(wxWindow* window) {
  using CheckResize = void (*)(void* container);
  static const CheckResize checkResize = FindToolkitFunction<CheckResize>("gtk_container_check_resize");
  wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
  if (checkResize && top && top->GetHandle()) checkResize(top->GetHandle());
}
