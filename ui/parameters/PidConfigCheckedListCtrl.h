#pragma once
// The PID configuration tab's list: a virtual report list that keeps no
// rows and asks its tab for every cell's text and the first column's icon.
// A press on a row's icon toggles whether that PID is logged, without
// changing which rows are selected; a press elsewhere selects as usual.
#include <wx/listctrl.h>

class PidConfigFrame;

class PidConfigCheckedListCtrl : public wxListCtrl {
 public:
  PidConfigCheckedListCtrl(PidConfigFrame* tab, wxWindow* parent, wxWindowID id, const wxPoint& position,
                           const wxSize& size, long style);

  // The row whose icon lies under the point (in the list's client
  // coordinates); -1 for none.
  long FindIconRow(const wxPoint& point) const;

  wxString OnGetItemText(long item, long column) const override;
  int OnGetItemColumnImage(long item, long column) const override;
  int OnGetItemImage(long item) const override { return OnGetItemColumnImage(item, 0); }

 private:
  void OnLeftDown(wxMouseEvent& event);

  PidConfigFrame* m_tab;
};
