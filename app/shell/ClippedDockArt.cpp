/*
 * Puts a visibility test in front of the default dock art's drawing methods. Each override passes
 * its DC and rectangle to Shows and calls the base method with unchanged arguments when the part
 * may be seen; otherwise it draws nothing. No state is kept between calls.
 */
#include "app/shell/ClippedDockArt.h"

#include <wx/dc.h>

namespace {

// Whether a part at the rectangle can show through the DC's clipping; a DC
// without clipping shows everything.
bool Shows(const wxDC& dc, const wxRect& rect) {
  wxRect clip;
  // A failed GetClippingBox means no clipping, so clip is not consulted then. Parts that only
  // touch the box are skipped: a clip of rows 0 to 19 does not meet a part that starts at row 20.
  return !dc.GetClippingBox(clip) || clip.Intersects(rect);
}

}  // namespace

void ClippedDockArt::DrawSash(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) {
  // The qualified call reaches the base class; unqualified, the override would call itself without
  // end.
  if (Shows(dc, rect)) wxAuiDefaultDockArt::DrawSash(dc, window, orientation, rect);
}

void ClippedDockArt::DrawBackground(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) {
  if (Shows(dc, rect)) wxAuiDefaultDockArt::DrawBackground(dc, window, orientation, rect);
}

void ClippedDockArt::DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                                 wxAuiPaneInfo& pane) {
  if (Shows(dc, rect)) wxAuiDefaultDockArt::DrawCaption(dc, window, text, rect, pane);
}

void ClippedDockArt::DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) {
  if (Shows(dc, rect)) wxAuiDefaultDockArt::DrawGripper(dc, window, rect, pane);
}

void ClippedDockArt::DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) {
  if (Shows(dc, rect)) wxAuiDefaultDockArt::DrawBorder(dc, window, rect, pane);
}

void ClippedDockArt::DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                                    wxAuiPaneInfo& pane) {
  if (Shows(dc, rect)) wxAuiDefaultDockArt::DrawPaneButton(dc, window, button, buttonState, rect, pane);
}
