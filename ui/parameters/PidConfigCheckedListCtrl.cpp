#include "ui/parameters/PidConfigCheckedListCtrl.h"

#include <algorithm>

#include "ui/parameters/PidConfigFrame.h"

PidConfigCheckedListCtrl::PidConfigCheckedListCtrl(PidConfigFrame* tab, wxWindow* parent, wxWindowID id,
                                                   const wxPoint& position, const wxSize& size, long style)
    : wxListCtrl(parent, id, position, size, style, wxDefaultValidator, "listCtrl"), m_tab(tab) {
  // The rows are drawn and pressed in the list's own child windows; a
  // handler bound there runs before the list's selection handling.
  for (wxWindow* child : GetChildren()) child->Bind(wxEVT_LEFT_DOWN, &PidConfigCheckedListCtrl::OnLeftDown, this);
}

wxString PidConfigCheckedListCtrl::OnGetItemText(long item, long column) const {
  return m_tab->GetItemText(item, column);
}

int PidConfigCheckedListCtrl::OnGetItemColumnImage(long item, long column) const {
  return m_tab->GetItemImage(item, column);
}

long PidConfigCheckedListCtrl::FindIconRow(const wxPoint& point) const {
  // Only the rows on screen can be under the point.
  const long first = std::max(0L, GetTopItem());
  const long last = std::min(long(GetItemCount()), first + GetCountPerPage() + 1);
  for (long row = first; row < last; ++row) {
    wxRect icon;
    if (GetSubItemRect(row, 0, icon, wxLIST_RECT_ICON) && icon.Contains(point)) return row;
  }
  return -1;
}

void PidConfigCheckedListCtrl::OnLeftDown(wxMouseEvent& event) {
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  const long row = window ? FindIconRow(ScreenToClient(window->ClientToScreen(event.GetPosition()))) : -1;
  if (row < 0) {
    event.Skip();
    return;
  }
  m_tab->ToggleItem(row);
}
