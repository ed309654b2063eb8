#pragma once
// The main window's fixed pieces as the toolkit finds them, for the tests
// that look at them: the frame's status bar, the AUI manager that manages the
// frame, and the toolbars and the profile window among the frame's own
// children (a control inside a tab may have a toolbar's id).
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include "app/base/CommandIds.h"
#include "app/status/ProfileWindow.h"
#include "app/status/VexdralStatusBar.h"

inline VexdralStatusBar* MainStatusBar(const wxFrame* frame) {
  return dynamic_cast<VexdralStatusBar*>(frame->GetStatusBar());
}

inline wxAuiManager& MainAuiManager(wxFrame* frame) { return *wxAuiManager::GetManager(frame); }

// The frame's own child of that type, with that id unless wxID_ANY.
template <class Window>
Window* MainWindowChild(const wxFrame* frame, wxWindowID id = wxID_ANY) {
  for (wxWindow* child : frame->GetChildren()) {
    auto* window = dynamic_cast<Window*>(child);
    if (window && (id == wxID_ANY || child->GetId() == id)) return window;
  }
  return nullptr;
}

inline wxToolBar* MainToolBar(const wxFrame* frame) { return MainWindowChild<wxToolBar>(frame, ID_MAIN_TOOLBAR); }
inline wxToolBar* FullScreenToolBar(const wxFrame* frame) {
  return MainWindowChild<wxToolBar>(frame, ID_FULL_SCREEN_TOOLBAR);
}
inline ProfileWindow* MainProfileWindow(const wxFrame* frame) { return MainWindowChild<ProfileWindow>(frame); }
