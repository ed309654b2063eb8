#pragma once
// The designer's canvas: it holds the edited dashboard, draws it over its
// whole client area and, on top, the designer's overlays: the last render
// time, a crawling outline of the object selected in the object tree, the
// control boxes around it (resize boxes, a move handle and, for layers and
// containers, a rotation arm) and a crosshair under the mouse. Dragging a
// box resizes, moves or rotates the selection; Esc cancels the drag.
//
// Everything is painted into a back buffer the canvas keeps, and the buffer
// is copied to the window: GTK 3 can neither read a window back nor draw
// with XOR on it.
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "ui/designer/CanvasGeometry.h"
#include "vector-dashboard/Kelvoboard.h"

class DashEditFrame;
class DashObjectView;

class KelvoboardView : public wxPanel {
 public:
  // Sets nothing up; for the class factory.
  KelvoboardView();
  KelvoboardView(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);
  ~KelvoboardView() override;

  Kelvoboard& GetDashboard() { return m_dashboard; }
  // Follows the object tree's selection: the highlight, the selection box,
  // the rotation data and the control boxes. No selection, or the root,
  // clears them.
  void UpdateSelection();
  // Draws the crosshair at a view position on the device context and shows
  // the position in the XY window; without a device context the position
  // is kept and the canvas repainted, which draws it there.
  void DrawCrosshair(const wxPoint& position, wxDC* dc);
  // Takes the crosshair away until the mouse next moves over the canvas.
  void HideCrosshair();
  // The dashboard point under a view position, to the thousandth the XY
  // window shows: what a person reads there is the point a click takes.
  YGPoint PointerToDashboard(const wxPoint& position) const;

  // The object the overlays show (null: none); the drag state, the selection
  // box and the cursor shown, for the designer's other windows and tests.
  KelvoObject* GetSelectedObject() const { return m_selection.object; }
  const CanvasBox& GetSelectionBox() const { return m_selection.box; }
  double GetRotationAngle() const { return m_selection.rotationAngle; }
  bool IsDragging() const { return m_dragging; }
  bool IsCrosshairEnabled() const { return m_crosshairEnabled; }
  wxStockCursor GetShownCursor() const { return m_shownCursor; }
  bool IsCrawling() const { return m_crawl.IsRunning(); }
  // The view pixel at the centre of a control box; false when it is not
  // shown.
  bool GetBoxCentre(int box, wxPoint& centre) const;
  // Draws the dashboard, the render time, the overlays and the crosshair
  // into the back buffer within the area (view pixels); the paint handler
  // then copies the buffer to the window.
  void PaintBackBuffer(const wxRect& area);

 private:
  void Init();
  DashEditFrame* GetEditFrame() const;
  DashObjectView* GetObjectView() const;
  CanvasOptions ReadOptions() const;
  void RebuildControlBoxes();
  void UpdateCrawl();
  void ShowCursor(int box);

  void DrawTexts(cairo_t* cr, int width, int height);
  void DrawOverlay(cairo_t* cr, int width, int height);
  void DrawCrosshairLines(cairo_t* cr, const wxPoint& position, int width, int height) const;
  void ShowPosition(const wxPoint& position);

  void StartDrag(int box, const wxPoint& position);
  void SaveDragStart();
  void PreviewDrag(const wxPoint& position, bool shiftDown);
  void CommitDrag(const wxPoint& position, bool shiftDown);
  // Releases the mouse and resets the drag state.
  void EndDrag();
  void ResetDrag();
  // Whether the object tree still selects the object the drag works on.
  bool SelectionStillHeld() const;

  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnCrawl(wxTimerEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  Kelvoboard m_dashboard;
  wxPoint m_lastMouse{-1, -1};
  bool m_crosshairEnabled = true;
  CanvasSelection m_selection;
  CanvasControlBoxes m_boxes;

  CanvasPath m_startPath;
  CanvasDragStart m_start;
  double m_dragStartAngle = 0.0;
  cairo_matrix_t m_accumulated;
  int m_activeBox = -1;
  bool m_dragging = false;
  CanvasDragEdges m_edges;

  cairo_surface_t* m_buffer = nullptr;  // owned; the client size
  wxRect m_overlayArea;                 // view pixels the crawl repaints
  wxTimer m_crawl;
  wxStockCursor m_shownCursor = wxCURSOR_ARROW;
  wxString m_shownX;
  wxString m_shownY;

  wxDECLARE_DYNAMIC_CLASS(KelvoboardView);
};
