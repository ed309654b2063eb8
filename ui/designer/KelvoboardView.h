#pragma once
// The designer's canvas: it holds the edited dashboard and draws it over
// its whole client area.
#include <wx/dc.h>
#include <wx/panel.h>

#include "vector-dashboard/Kelvoboard.h"

class KelvoboardView : public wxPanel {
 public:
  KelvoboardView(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);

  Kelvoboard& GetDashboard() { return m_dashboard; }
  // Follows the object tree's selection: the highlight and the control boxes.
  void UpdateSelection();
  // Draws the crosshair at a view position (on the client area when no
  // device context is given) and shows the position in the XY window.
  void DrawCrosshair(const wxPoint& position, wxDC* dc);

 private:
  void OnPaint(wxPaintEvent& event);

  Kelvoboard m_dashboard;
};
