#pragma once
// The table dialog until it is built: it holds a copy of the item, and OK
// and Cancel only end it; the copy comes back unchanged.
#include <wx/dialog.h>

#include "ui/dashboards/DashboardTable.h"

class TableSettingsDialog : public wxDialog {
 public:
  TableSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
  void SetTable(DashboardTable item) { m_item = std::move(item); }
  DashboardTable GetTable() const { return m_item; }

 private:
  DashboardTable m_item;
};
