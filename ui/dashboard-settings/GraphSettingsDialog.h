#pragma once
// The graph dialog until it is built: it holds a copy of the item, and OK
// and Cancel only end it; the copy comes back unchanged.
#include <wx/dialog.h>

#include "ui/dashboards/DashboardGraph.h"

class GraphSettingsDialog : public wxDialog {
 public:
  GraphSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
  void SetGraph(DashboardGraph item) { m_item = std::move(item); }
  DashboardGraph GetGraph() const { return m_item; }

 private:
  DashboardGraph m_item;
};
