#pragma once
// The map dialog until it is built: it holds a copy of the item, and OK
// and Cancel only end it; the copy comes back unchanged.
#include <wx/dialog.h>

#include "ui/dashboards/DashboardMap.h"

class MapSettingsDialog : public wxDialog {
 public:
  MapSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
  void SetMap(DashboardMap item) { m_item = std::move(item); }
  DashboardMap GetMap() const { return m_item; }

 private:
  DashboardMap m_item;
};
