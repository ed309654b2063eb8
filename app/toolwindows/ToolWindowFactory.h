#pragma once
// The main window's fixed tool windows: one row per kind, in creation
// order, and the creators that build them. Apart from the console the
// windows belong to other subsystems, so the program's entry registers a
// creator for every kind, the console's among them, before the main window
// exists.
#include <cstddef>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "app/base/ToolWindowKind.h"

class ShellContext;
class VexdralChildFrame;
class wxAuiMDIParentFrame;
class wxWindow;

struct ToolWindowRow {
  ToolWindowKind kind;
  const char* className;
  const char* title;  // English; translated when the window is created
  int id;
  wxSize size;
  long style;
  bool startPage;  // refuses every close
};

// One row per kind, in the order of the kinds.
extern const ToolWindowRow kToolWindowRows[];
extern const size_t kToolWindowCount;

// Builds one tool window as a tab of parent (the arguments of the row).
using ToolWindowCreator = VexdralChildFrame* (*)(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id,
                                                 const wxString& title, const wxPoint& position, const wxSize& size,
                                                 long style);
void SetToolWindowCreator(ToolWindowKind kind, ToolWindowCreator creator);
// The registered creator; null while none is.
ToolWindowCreator GetToolWindowCreator(ToolWindowKind kind);

// The data control panel docked under the notebook.
using PanelCreator = wxWindow* (*)(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxPoint& position,
                                   const wxSize& size, long style);
void SetDataControlPanelCreator(PanelCreator creator);
// The registered creator; null while none is.
PanelCreator GetDataControlPanelCreator();

// The creator of a window class with the tool windows' constructor.
template <typename Window>
VexdralChildFrame* CreateToolWindow(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id,
                                    const wxString& title, const wxPoint& position, const wxSize& size, long style) {
  return new Window(shell, parent, id, title, position, size, style);
}
