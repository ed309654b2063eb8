#pragma once
// The starting tree of a drag-strip run: a grey field with a pole, two
// columns of five lamps (three amber rows, green, red) and, during the
// countdown, a large number. Drawn with cairo in a 0..100 by 0..100 unit
// space stretched over the panel, so lamps turn into ellipses on a panel that
// is not square. The dark tree is kept in an image surface rebuilt on each
// size change; a paint puts it and the lit lamps into a buffer surface shown
// through the paint DC.
#include <wx/image.h>
#include <wx/panel.h>

#include "nivragfex/YGChartText.h"

class DragStripRenderPanel : public wxPanel {
 public:
  DragStripRenderPanel();
  DragStripRenderPanel(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
  ~DragStripRenderPanel() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  // Below 0: the countdown shows -stage; 0: dark; 1..3: amber rows; 4: green.
  // Each repaints only when the value changes.
  void SetStage(int stage);
  int GetStage() const { return m_stage; }
  void SetRedLight(bool on);
  bool GetRedLight() const { return m_redLight; }

  // The tree as the panel shows it, at its client size (for an image file).
  wxImage RenderImage();

 private:
  void SetUpCountdownText();
  void BuildBackground();
  void ReleaseBackground();
  // The whole picture at width × height pixels onto a context in pixels.
  void DrawTree(cairo_t* cr, int width, int height);

  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}

  int m_stage = 0;
  bool m_redLight = false;
  cairo_surface_t* m_background = nullptr;
  cairo_t* m_backgroundContext = nullptr;
  int m_backgroundWidth = 0;
  int m_backgroundHeight = 0;
  YGChartText m_countdown;

  wxDECLARE_DYNAMIC_CLASS(DragStripRenderPanel);
  wxDECLARE_EVENT_TABLE();
};
