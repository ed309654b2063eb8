#pragma once
// The gauge dialog until it is built: it holds a copy of the item, and OK
// and Cancel only end it; the copy comes back unchanged.
#include <wx/dialog.h>

#include "ui/dashboards/DashboardGauge.h"

class GaugeSettingsDialog : public wxDialog {
 public:
  GaugeSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
  void SetGauge(DashboardGauge item) { m_item = std::move(item); }
  DashboardGauge GetGauge() const { return m_item; }

 private:
  DashboardGauge m_item;
};
