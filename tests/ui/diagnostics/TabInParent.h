#pragma once
// A diagnostic tab in an MDI parent of its own, out of the way on the
// screen: the window tests' set-up and tear-down.
#include <utility>

#include <wx/aui/tabmdi.h>

#include "tests/app/WindowShot.h"

class TabInParent {
 public:
  // The parent at parentSize and the tab in it, made as the program makes
  // its tabs, with the tab's own leading arguments (its shell context, its
  // port); shown by Show.
  template <typename Tab, typename... Leading>
  Tab* Open(const wxString& caption, const wxSize& parentSize, wxWindowID id, const wxString& title,
            const wxSize& tabSize, Leading&&... leading) {
    m_parent = new wxAuiMDIParentFrame(nullptr, wxID_ANY, caption, OutOfTheWay(parentSize), parentSize);
    auto* tab = new Tab(std::forward<Leading>(leading)..., m_parent, id, title, wxDefaultPosition, tabSize,
                        wxDEFAULT_FRAME_STYLE);
    m_tab = tab;
    return tab;
  }
  wxAuiMDIParentFrame* Show() {
    m_parent->Show();
    PumpGui();
    return m_parent;
  }
  // The tab leaves its notebook first: the parent's own destruction does
  // not survive a child frame still in it.
  void Close() {
    if (m_tab) m_tab->Destroy();
    PumpGui();
    if (m_parent) m_parent->Destroy();
    PumpGui();
    m_tab = nullptr;
    m_parent = nullptr;
  }

 private:
  wxAuiMDIParentFrame* m_parent = nullptr;
  wxWindow* m_tab = nullptr;
};
