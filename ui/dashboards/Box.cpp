/*
 * Paints a framed child window through a back buffer and turns mouse and key events on its frame
 * into moves, resizes and button presses. A change goes from RefreshContent to Invalidate,
 * directly or by way of the one-shot timer; OnPaint then redraws the stale buffer with DrawBox and
 * copies it to the screen. A press is recorded in OnLeftDown, followed in OnMotion and ended in
 * OnLeftUp or OnCaptureLost, which both reset the shared press state. Drawing and hit testing take
 * their rectangles from the same GetFrameLayout. A parent view, where there is one, supplies the
 * lock, the grid step and the button settings.
 */
#include "ui/dashboards/Box.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>

#include "ui/dashboards/BoxLayoutView.h"

wxIMPLEMENT_ABSTRACT_CLASS(Box, wxWindow);

namespace {

// The zoom buttons' pictures on the 10 × 10 square around the button.
const char* const kZoomInPicture[10] = {
    "...####...", "..#....#..", ".#..##..#.", "#...##...#", "#.######.#",
    "#.######.#", "#...##...#", ".#..##..#.", "..#....#..", "...####...",
};
const char* const kZoomOutPicture[10] = {
    "...####...", "..#....#..", ".#......#.", "#........#", "#.######.#",
    "#.######.#", "#........#", ".#......#.", "..#....#..", "...####...",
};

void FillRect(wxDC& dc, const wxRect& rect, const wxColour& colour) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(rect);
}

// Four 1-pixel bars: top and left in the first colour, bottom and right in
// the second.
void DrawBevel(wxDC& dc, const wxRect& r, const wxColour& first, const wxColour& second) {
  FillRect(dc, wxRect(r.x, r.y, r.width, 1), first);
  FillRect(dc, wxRect(r.x, r.y, 1, r.height), first);
  FillRect(dc, wxRect(r.x, r.y + r.height - 1, r.width, 1), second);
  FillRect(dc, wxRect(r.x + r.width - 1, r.y, 1, r.height), second);
}

// Sets points with the pen already selected in dc, so the caller chooses the colour; the dots
// leave the caption behind them untouched.
void DrawPicture(wxDC& dc, const char* const picture[10], int x, int y) {
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 10; ++column)
      if (picture[row][column] == '#') dc.DrawPoint(x + column, y + row);
}

}  // namespace

Box::Box() : m_throttle(this) { SetBackgroundStyle(wxBG_STYLE_PAINT); }

// The timer sends its events to this box, so it is stopped before the box goes away.
Box::~Box() { m_throttle.Stop(); }

bool Box::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                 const wxString& name) {
  // Escape must reach the box even inside a dialog.
  if (!wxWindow::Create(parent, id, position, size, style | wxWANTS_CHARS, name)) return false;
  // The caption's font, set once: a window without a font of its own asks
  // the toolkit's style for one whenever a paint begins.
  SetFont(*wxNORMAL_FONT);
  Bind(wxEVT_PAINT, &Box::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  Bind(wxEVT_LEFT_DOWN, &Box::OnLeftDown, this);
  // The second press of a quick pair arrives as a double click instead of a press; without this
  // binding it would start no drag and press no button.
  Bind(wxEVT_LEFT_DCLICK, &Box::OnLeftDown, this);
  Bind(wxEVT_MOTION, &Box::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &Box::OnLeftUp, this);
  Bind(wxEVT_RIGHT_DOWN, &Box::OnRightDown, this);
  Bind(wxEVT_RIGHT_DCLICK, &Box::OnRightDown, this);
  // Handled without Skip, so the release gets no default processing after the press has opened the
  // menu.
  Bind(wxEVT_RIGHT_UP, [](wxMouseEvent&) {});
  Bind(wxEVT_CHAR, &Box::OnChar, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &Box::OnCaptureLost, this);
  Bind(wxEVT_SIZE, &Box::OnSize, this);
  Bind(wxEVT_TIMER, &Box::OnThrottle, this, m_throttle.GetId());
  return true;
}

// Null when the parent is not a BoxLayoutView. Callers then treat the box as unlocked, with a grid
// step of 1, both caption buttons shown and no menu.
BoxLayoutView* Box::GetView() const { return wxDynamicCast(GetParent(), BoxLayoutView); }

void Box::RefreshContent(bool force) {
  // A hidden box still notes the change, for when it is shown again.
  m_bufferStale = true;
  if (!IsShown() && !force) return;
  // An invalidation not yet painted shows this change too.
  if (m_paintPending) return;
  const auto since = std::chrono::steady_clock::now() - m_lastInvalidate;
  if (since >= kRefreshInterval) {
    Invalidate();
    return;
  }
  // A timer already running covers this change as well, since the stale flag is all it needs. With
  // the 12 ms interval and an invalidation 5 ms ago, the wait is 7 ms; a remainder below one
  // millisecond is cut to 0 and raised to 1.
  if (!m_throttle.IsRunning()) {
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kRefreshInterval - since);
    m_throttle.StartOnce(std::max<int>(1, int(wait.count())));
  }
}

void Box::Invalidate() {
  // Queues a paint without erasing the background; the buffer itself is redrawn later, in OnPaint.
  Refresh(false);
  m_paintPending = true;
  m_lastInvalidate = std::chrono::steady_clock::now();
}

void Box::OnThrottle(wxTimerEvent&) {
  // A paint with another cause may have redrawn the buffer while the timer ran; then there is
  // nothing left to show.
  if (m_bufferStale && !m_paintPending) Invalidate();
}

void Box::Remove() { Destroy(); }

void Box::DrawContent(wxDC&, int, int, int, int, bool, bool, bool) {}

wxString Box::GetDescription() const { return _("(Unknown)"); }

wxString Box::GetTypeName() const { return _("Box"); }

// The one way a box is placed: dragging, tiling, snapping and rescaling all end here. The percent
// rectangle is taken from the placed rectangle, after clamping and snapping, not from the
// requested one. The closing refresh is needed for a pure move too, which brings no size event.
void Box::SetRect(int x, int y, int width, int height, bool storePercent, bool updateView) {
  BoxLayoutView* view = GetView();
  const wxRect placed =
      PlaceBoxRect(wxRect(x, y, width, height), m_edges, m_resizing, view ? view->GetGridSize() : 1);
  SetSize(placed);
  if (storePercent) m_percent = RectToPercent(placed.x, placed.y, placed.width, placed.height);
  if (updateView && view) view->UpdateVirtualSize();
  OnRectChanged();
  RefreshContent(true);
}

BoxPercentRect Box::RectToPercent(int x, int y, int width, int height) const {
  wxWindow* view = GetParent();
  if (!view) return {};
  return ::RectToPercent(wxRect(x, y, width, height), view->GetClientSize(), view->GetVirtualSize());
}

wxRect Box::PercentToRect(const BoxPercentRect& percent) const {
  wxWindow* view = GetParent();
  return view ? ::PercentToRect(percent, view->GetClientSize()) : wxRect();
}

// Computed anew on each call from the current size and the view's settings, so a changed setting
// takes effect at the next drawing or hit test without being stored in the box.
BoxFrameLayout Box::GetFrameLayout() const {
  BoxLayoutView* view = GetView();
  BoxFrameOptions options;
  options.showClose = !view || view->GetShowCloseButtons();
  options.showSettings = !view || view->GetShowSettingsButtons();
  options.canZoom = CanZoom();
  return LayoutBoxFrame(GetClientSize(), options);
}

void Box::OnPaint(wxPaintEvent&) {
  // A paint handler has to create its paint DC even when it draws nothing. The pending flag is
  // cleared before the size check, because RefreshContent would otherwise keep waiting for a paint
  // that has already happened.
  wxPaintDC dc(this);
  m_paintPending = false;
  const wxSize size = GetClientSize();
  if (size.x < 1 || size.y < 1) return;
  if (m_bufferStale || !m_buffer.IsOk() || m_buffer.GetSize() != size) {
    if (!m_buffer.IsOk() || m_buffer.GetSize() != size) m_buffer.Create(size);
    // Lives only inside this block, so the bitmap is no longer selected into a memory DC when it
    // is drawn to the screen below.
    wxMemoryDC memory(m_buffer);
    FillRect(memory, wxRect(size), *wxWHITE);
    DrawBox(memory);
    m_bufferStale = false;
    ++m_bufferDraws;
  }
  dc.DrawBitmap(m_buffer, 0, 0, false);
}

void Box::DrawBox(wxDC& dc) {
  const wxSize size = GetClientSize();
  if (size.x < 1 || size.y < 1) return;
  const BoxFrameLayout layout = GetFrameLayout();
  const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
  const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  FillRect(dc, wxRect(size), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME));
  DrawBevel(dc, wxRect(size), light, dark);
  // The inner bevels lie one pixel outside the caption and the content and swap the two colours,
  // so these areas look sunken while the outer frame looks raised.
  DrawBevel(dc, wxRect(layout.caption).Inflate(1), dark, light);
  DrawBevel(dc, wxRect(layout.content).Inflate(1), dark, light);
  FillRect(dc, layout.caption, wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION));

  dc.SetFont(*wxNORMAL_FONT);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT));
  const wxRect& title = layout.title;
  const wxString description = GetDescription();
  // The title is fitted again only when its text or the width available changes. The font must be
  // set before this, as both the fitting and the character height are measured with it.
  if (description != m_titleSource || title.width != m_titleWidth) {
    m_fittedTitle = FitBoxTitle(description, title.width, [&dc](const wxString& s) { return dc.GetTextExtent(s).x; });
    m_titleSource = description;
    m_titleWidth = title.width;
    m_titleCharHeight = dc.GetCharHeight();
  }
  // Centres the text vertically: with title.y 4, a height of 16 and a character height of 13 it
  // starts at 4 + 8 - 6 = 6.
  dc.DrawText(m_fittedTitle, title.x, title.y + title.height / 2 - m_titleCharHeight / 2);

  DrawCaptionButtons(dc, layout);
  const wxRect& content = layout.content;
  // A box too small for a content area draws none.
  if (content.width > 0 && content.height > 0)
    DrawContent(dc, content.x, content.y, content.width, content.height, false, false, false);
}

void Box::DrawCaptionButtons(wxDC& dc, const BoxFrameLayout& layout) {
  const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT);
  dc.SetPen(wxPen(ink, 1, wxPENSTYLE_SOLID));
  // A pressed button's picture moves one pixel right and down. A width of 0 in the layout means
  // that the button is not there.
  const auto origin = [](const wxRect& button, bool pressed) {
    return pressed ? wxPoint(button.x + 1, button.y + 1) : button.GetPosition();
  };
  if (layout.close.width > 0) {
    const wxPoint p = origin(layout.close, m_closePressed);
    // Two parallel lines for each diagonal make the cross two pixels thick.
    dc.DrawLine(p.x, p.y, p.x + 7, p.y + 7);
    dc.DrawLine(p.x + 1, p.y, p.x + 8, p.y + 7);
    dc.DrawLine(p.x + 7, p.y, p.x, p.y + 7);
    dc.DrawLine(p.x + 6, p.y, p.x - 1, p.y + 7);
  }
  if (layout.settings.width > 0) {
    const wxPoint p = origin(layout.settings, m_settingsPressed);
    dc.SetBrush(wxBrush(ink, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(p.x + 1, p.y + 1, layout.settings.width - 2, layout.settings.height - 2);
  }
  if (layout.zoomIn.width > 0) {
    const wxPoint p = origin(layout.zoomIn, m_zoomInPressed);
    DrawPicture(dc, kZoomInPicture, p.x - 1, p.y - 1);
  }
  if (layout.zoomOut.width > 0) {
    const wxPoint p = origin(layout.zoomOut, m_zoomOutPressed);
    DrawPicture(dc, kZoomOutPicture, p.x - 1, p.y - 1);
  }
}

void Box::ClearPress() {
  m_pressPointer = wxPoint();
  m_pressRect = wxRect();
  m_dragging = m_resizing = m_cancelled = false;
  m_edges = BoxResizeEdges();
  m_closePressed = m_settingsPressed = m_zoomInPressed = m_zoomOutPressed = false;
}

void Box::OnLeftDown(wxMouseEvent& event) {
  UnsetToolTip();
  ClearPress();
  // Kept in screen coordinates, because the box moves under the pointer during a drag and its
  // client coordinates move with it. The rectangle beside it is in the parent's coordinates.
  m_pressPointer = ClientToScreen(event.GetPosition());
  m_pressRect = wxRect(GetPosition(), GetSize());
  BoxLayoutView* view = GetView();
  const bool locked = view && view->IsLocked();
  const BoxFrameLayout layout = GetFrameLayout();
  switch (const BoxArea area = layout.HitTest(event.GetPosition())) {
    case BoxArea::CloseButton:
      m_closePressed = true;
      break;
    case BoxArea::SettingsButton:
      m_settingsPressed = true;
      break;
    case BoxArea::ZoomInButton:
      m_zoomInPressed = true;
      break;
    case BoxArea::ZoomOutButton:
      m_zoomOutPressed = true;
      break;
    case BoxArea::Caption:
      m_dragging = !locked;
      break;
    default:
      // What remains after the buttons and the caption is the border, apart from the content and
      // points outside every area. A locked view starts no resize here, just as it starts no drag
      // above.
      if (!locked && area != BoxArea::None && area != BoxArea::Content) {
        m_resizing = true;
        m_edges = layout.EdgesAt(event.GetPosition());
      }
      break;
  }
  // With the capture, moves and the release still reach the box when the pointer leaves it. The
  // focus taken below lets Escape cancel the drag.
  if (!HasCapture()) CaptureMouse();
  Raise();
  SetFocus();
  RefreshContent(true);
}

void Box::OnMotion(wxMouseEvent& event) {
  BoxLayoutView* view = GetView();
  const bool locked = view && view->IsLocked();
  if ((m_dragging || m_resizing) && !locked && !m_cancelled) {
    const wxPoint pointer = ClientToScreen(event.GetPosition());
    // The offset counts from the press, not from the last move, so grid snapping does not add up.
    // A press at screen (500, 300) with the pointer now at (530, 290) gives (30, -10), applied to
    // the rectangle at the press.
    const wxRect wanted = DraggedBoxRect(m_pressRect, pointer - m_pressPointer, m_dragging, m_edges);
    SetRect(wanted.x, wanted.y, wanted.width, wanted.height, true, true);
  }
  const BoxPointerLook look =
      LookForPointer(m_dragging, m_resizing, m_edges, locked, GetFrameLayout().HitTest(event.GetPosition()));
  if (look.cursor != m_cursor) {
    m_cursor = look.cursor;
    SetCursor(wxCursor(look.cursor));
  }
  if (look.tooltip.empty())
    UnsetToolTip();
  else if (!GetToolTip() || GetToolTipText() != look.tooltip)
    SetToolTip(look.tooltip);
  if ((m_dragging || m_resizing) && view) view->UpdateVirtualSize();
}

// A button acts only when press and release fall on the same one; pressing close and releasing on
// zoom does nothing. The capture is released before any action runs, so a window opened by
// ShowSettings can receive the mouse.
void Box::OnLeftUp(wxMouseEvent& event) {
  const BoxArea area = GetFrameLayout().HitTest(event.GetPosition());
  if (HasCapture()) ReleaseMouse();
  const bool remove = area == BoxArea::CloseButton && m_closePressed;
  if (!remove) {
    if (area == BoxArea::SettingsButton && m_settingsPressed)
      ShowSettings();
    else if (area == BoxArea::ZoomInButton && m_zoomInPressed)
      ZoomIn();
    else if (area == BoxArea::ZoomOutButton && m_zoomOutPressed)
      ZoomOut();
  }
  ClearPress();
  if (BoxLayoutView* view = GetView()) view->UpdateVirtualSize();
  RefreshContent(true);
  // Comes last because Remove may delete this box; no member may be touched after it.
  if (remove) Remove();
}

void Box::OnRightDown(wxMouseEvent& event) { ShowMenuAt(ClientToScreen(event.GetPosition())); }

void Box::OnContentRightDown(wxMouseEvent& event) {
  // The event's position is relative to the window clicked, which may be a grid inside the box, so
  // that window converts it to screen coordinates.
  auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
  if (!window) {
    event.Skip();
    return;
  }
  ShowMenuAt(window->ClientToScreen(event.GetPosition()));
}

void Box::ShowMenuAt(const wxPoint& screen) {
  Raise();
  SetFocus();
  BoxLayoutView* view = GetView();
  // No menu during a drag, a resize or a pressed button.
  if (HasCapture() || !view) return;
  const wxPoint at = view->ScreenToClient(screen);
  // The chosen command can remove this box before the call returns, so nothing of the box is used
  // afterwards.
  view->ShowLayoutMenu(this, at.x, at.y);
}

void Box::TakeRightClicksOf(wxWindow& window) {
  // Taken before the window's own handling (a grid has none for the right
  // button): the menu may remove the box, and the window with it.
  for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK}) {
    // Unbinding first keeps a repeated call from attaching the handler twice. Windows created
    // inside later are reached only by calling this again.
    window.Unbind(type, &Box::OnContentRightDown, this);
    window.Bind(type, &Box::OnContentRightDown, this);
  }
  for (wxWindow* child : window.GetChildren()) TakeRightClicksOf(*child);
}

void Box::OnChar(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_ESCAPE) {
    event.Skip();
    return;
  }
  // Without a drag or resize Escape is consumed and does nothing. Otherwise the drag flags stay
  // set until the button is released, and m_cancelled keeps OnMotion from moving the restored box
  // again.
  if (!m_dragging && !m_resizing) return;
  m_cancelled = true;
  SetRect(m_pressRect.x, m_pressRect.y, m_pressRect.width, m_pressRect.height, true, true);
  RefreshContent(true);
}

void Box::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // The capture is already gone, so it is not released here. The box stays where the drag had
  // brought it.
  ClearPress();
  if (BoxLayoutView* view = GetView()) view->UpdateVirtualSize();
  RefreshContent(true);
}

void Box::OnSize(wxSizeEvent& event) {
  RefreshContent(true);
  event.Skip();
}
