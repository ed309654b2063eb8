#pragma once
// The designer's canvas: it holds the edited dashboard and draws it over
// its whole client area.
#include <wx/panel.h>

#include "vector-dashboard/Kelvoboard.h"

class KelvoboardView : public wxPanel {
 public:
  KelvoboardView(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);

  Kelvoboard& GetDashboard() { return m_dashboard; }

 private:
  void OnPaint(wxPaintEvent& event);

  Kelvoboard m_dashboard;
};
