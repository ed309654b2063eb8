#include "ui/designer/DesignerToolFrame.h"

DesignerToolFrame::DesignerToolFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                     const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style) {
  Bind(wxEVT_CLOSE_WINDOW, &DesignerToolFrame::OnClose, this);
}

void DesignerToolFrame::OnClose(wxCloseEvent& event) {
  // The designer frame destroys its tool windows with itself; a close that
  // cannot be refused (the toolkit's own) goes on.
  if (!event.CanVeto()) {
    event.Skip();
    return;
  }
  event.Veto();
  Hide();
}
