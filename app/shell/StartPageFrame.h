#pragma once
// The five start pages as tabs of the main window: each holds the page's
// content panel, whose rows act through the main window as its host.
#include "app/toolwindows/VexdralChildFrame.h"
#include "app/config/StartPage.h"

class ShellContext;

class StartPageFrame : public VexdralChildFrame {
 public:
  // parent must be a StartPageHost for the page to have content.
  StartPageFrame(wxAuiMDIParentFrame* parent, StartPageKind kind, wxWindowID id, const wxString& title,
                 const wxPoint& position, const wxSize& size, long style);
  // Null when the parent is no host.
  StartPagePanel* GetPanel() const { return m_panel; }

 private:
  StartPagePanel* m_panel = nullptr;
};

// The tool-window creator of a start page.
template <StartPageKind Kind>
VexdralChildFrame* CreateStartPage(ShellContext&, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& position, const wxSize& size, long style) {
  return new StartPageFrame(parent, Kind, id, title, position, size, style);
}
