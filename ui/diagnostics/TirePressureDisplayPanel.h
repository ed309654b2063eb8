#pragma once
// The tire tab's picture: a car seen from above on a dark ground, each of
// its four tyres filled in the colour the tab gives it.
#include <wx/panel.h>

#include "ui/diagnostics/TirePressureRules.h"

class wxDC;

class TirePressureDisplayPanel : public wxPanel {
 public:
  TirePressureDisplayPanel() = default;
  TirePressureDisplayPanel(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  // Takes the colours and repaints the whole panel.
  void SetTireColors(const TireColors& colors);
  const TireColors& GetTireColors() const { return m_colors; }

  // Paints the picture for a client area of client's size.
  void Draw(wxDC& dc, const wxSize& client) const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent& event);

  TireColors m_colors = GetGreyTireColors();

  wxDECLARE_DYNAMIC_CLASS(TirePressureDisplayPanel);
  wxDECLARE_EVENT_TABLE();
};
