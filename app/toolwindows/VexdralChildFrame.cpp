/*
 * Keeps the closing and destruction of a tab tied to the parent frame's notebook. A close event
 * goes to the host, which does the closing through CloseChildFrame; Destroy then makes sure that
 * the tab is a page before the base class destroys it.
 */
#include "app/toolwindows/VexdralChildFrame.h"

wxIMPLEMENT_DYNAMIC_CLASS(VexdralChildFrame, wxAuiMDIChildFrame);

bool VexdralChildFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                               const wxPoint& position, const wxSize& size, long style) {
  if (!wxAuiMDIChildFrame::Create(parent, id, title, position, size, style, "frame")) return false;
  CentreOnParent();
  Bind(wxEVT_CLOSE_WINDOW, &VexdralChildFrame::OnClose, this);
  return true;
}

bool VexdralChildFrame::IsTabShown() const {
  const wxAuiMDIParentFrame* parent = GetMDIParentFrame();
  return parent && parent->GetNotebook()->GetPageIndex(const_cast<VexdralChildFrame*>(this)) != wxNOT_FOUND;
}

bool VexdralChildFrame::Destroy() {
  wxAuiMDIParentFrame* parent = GetMDIParentFrame();
  if (parent && !IsTabShown()) parent->GetNotebook()->AddPage(this, GetTitle(), false);
  return wxAuiMDIChildFrame::Destroy();
}

VexdralChildFrameHost* VexdralChildFrame::GetHost() const {
  return dynamic_cast<VexdralChildFrameHost*>(GetMDIParentFrame());
}

void VexdralChildFrame::OnClose(wxCloseEvent& event) {
  VexdralChildFrameHost* host = GetHost();
  // The event is vetoed because the host takes the close over, with confirmation. A close that
  // can't be refused, or one without a host, goes on to the toolkit's own handler.
  if (event.CanVeto() && host) {
    event.Veto();
    host->CloseChildFrame(this, true);
    return;
  }
  event.Skip();
}
