#include "ui/designer/DesignerToolFrame.h"

#include <wx/settings.h>

#include <algorithm>

#include "ui/designer/DashEditFrame.h"

DesignerToolFrame::DesignerToolFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                     const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style) {
  Bind(wxEVT_CLOSE_WINDOW, &DesignerToolFrame::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &DesignerToolFrame::OnCharHook, this);
}

// A tool window is a top-level window of its own: the designer's menu bar
// sees no key typed here unless it is passed on, before the window that has
// the focus takes it.
void DesignerToolFrame::OnCharHook(wxKeyEvent& event) {
  auto* designer = dynamic_cast<DashEditFrame*>(GetParent());
  if (designer && designer->RunMenuKey(event)) return;
  event.Skip();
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
