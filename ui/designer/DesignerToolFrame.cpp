#include "ui/designer/DesignerToolFrame.h"

#include <wx/settings.h>

#include <algorithm>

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

void DesignerToolFrame::WidenForTitle() {
  const int caption = std::max(wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, this), GetCharHeight() * 2);
  SetSize(std::max(GetSize().x, GetTextExtent(GetTitle()).x + 5 * caption), -1);
  SetMinSize(GetSize());
}
