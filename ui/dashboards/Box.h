#pragma once
// One framed child window of a box layout view: it paints its own frame,
// caption, title and caption buttons, moves when its caption is dragged and
// resizes when its border is; what it shows inside and what its buttons do
// come from subclasses.
//
// The box draws frame and content into a back buffer of its own, kept
// between paints, and its paint handler copies that buffer to the screen.
// A change (RefreshContent) only marks the buffer stale and invalidates the
// window, at most once every 15 ms: a later change within that time is
// painted by a one-shot timer. The worker delivers thousands of frames a
// second; a box repaints at most at the screen's pace and never
// synchronously.
#include <chrono>

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "ui/dashboards/BoxRules.h"

class BoxLayoutView;

class Box : public wxWindow {
 public:
  // The shortest time between two invalidations of one box: about 80 a
  // second, so that a box still shows 60 frames a second when its paint
  // waits for a busy GUI.
  static constexpr std::chrono::milliseconds kRefreshInterval{12};

  Box();
  ~Box() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxPanelNameStr);

  // Marks the box changed and has it painted soon, when it is shown or
  // force is set.
  virtual void RefreshContent(bool force);
  // Destroys the box.
  virtual void Remove();
  virtual void ShowSettings() {}
  virtual void ZoomIn() {}
  virtual void ZoomOut() {}
  // After every placement.
  virtual void OnRectChanged() {}
  // Draws what the box shows into the rectangle of dc: on screen with the
  // three flags false, for printing with printing set and the other two from
  // the view's print options. Never called with a rectangle without area.
  virtual void DrawContent(wxDC& dc, int x, int y, int width, int height, bool printing,
                           bool transparentBackground, bool blackText);
  virtual wxString GetDescription() const;
  virtual wxString GetTypeName() const;
  virtual bool CanZoom() const { return false; }
  // The size at which the content prints before it is scaled; (−1, −1)
  // prints at the requested size.
  virtual wxSize GetBestItemSize() const { return wxSize(-1, -1); }

  // Places the box: clamped to the view's origin, snapped to its grid, never
  // smaller than one grid step. Stores the percent rectangle when asked, and
  // recomputes the view's scroll extent when asked.
  void SetRect(int x, int y, int width, int height, bool storePercent, bool updateView);
  const BoxPercentRect& GetPercentRect() const { return m_percent; }
  void SetPercentRect(const BoxPercentRect& percent) { m_percent = percent; }
  BoxPercentRect RectToPercent(int x, int y, int width, int height) const;
  wxRect PercentToRect(const BoxPercentRect& percent) const;

  // The frame's rectangles at the current size and view settings.
  BoxFrameLayout GetFrameLayout() const;
  bool IsDragging() const { return m_dragging; }
  bool IsResizing() const { return m_resizing; }
  bool IsCancelled() const { return m_cancelled; }
  // How often the back buffer has been drawn anew.
  int GetBufferDrawCount() const { return m_bufferDraws; }

 protected:
  BoxLayoutView* GetView() const;
  // A right click on the window, or on any window inside it, opens this
  // box's menu as one on the box does: the windows that show the box's
  // content (a grid and its label and cell windows) are part of the box.
  void TakeRightClicksOf(wxWindow& window);

 private:
  void Invalidate();
  void DrawBox(wxDC& dc);
  void DrawCaptionButtons(wxDC& dc, const BoxFrameLayout& layout);
  void ClearPress();

  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnContentRightDown(wxMouseEvent& event);
  // The view's layout menu for this box at a screen position: none during
  // a drag, a resize or a press.
  void ShowMenuAt(const wxPoint& screen);
  void OnChar(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnThrottle(wxTimerEvent& event);

  wxPoint m_pressPointer;
  wxRect m_pressRect;
  bool m_dragging = false;
  bool m_resizing = false;
  BoxResizeEdges m_edges;
  bool m_cancelled = false;
  BoxPercentRect m_percent;
  bool m_closePressed = false;
  bool m_settingsPressed = false;
  bool m_zoomInPressed = false;
  bool m_zoomOutPressed = false;
  wxStockCursor m_cursor = wxCURSOR_ARROW;

  wxBitmap m_buffer;
  // The title as last fitted to the caption: measuring it takes a text
  // layout per try, and the box is drawn anew at every shown change.
  wxString m_titleSource;
  int m_titleWidth = -1;
  wxString m_fittedTitle;
  int m_titleCharHeight = 0;
  bool m_bufferStale = true;
  bool m_paintPending = false;
  int m_bufferDraws = 0;
  std::chrono::steady_clock::time_point m_lastInvalidate;
  wxTimer m_throttle;

  wxDECLARE_ABSTRACT_CLASS(Box);
};
