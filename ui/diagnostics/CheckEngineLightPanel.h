#pragma once
// The trouble codes tab's check-engine lamp: the engine symbol with its
// caption, coloured by the lamp state, centred on a black ground.
#include <wx/panel.h>

class wxDC;

class CheckEngineLightPanel : public wxPanel {
 public:
  CheckEngineLightPanel(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  // A CheckEngineLampState; repaints the whole panel.
  void SetState(int state);
  int GetState() const { return m_state; }

  // Paints the lamp for a client area of client's size.
  void Draw(wxDC& dc, const wxSize& client) const;

  // A picture: the Tab key passes it by.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);

  int m_state = 0;

  wxDECLARE_EVENT_TABLE();
};
