#pragma once
// The main window's dock art: the toolkit's default, drawing only the parts
// of the layout that meet the paint's clipping box. GTK 3 paints the main
// window under every child window that is repainted, clipped to the
// child's changed rectangle; every caption, gripper and border of the
// whole layout would otherwise be drawn, and clipped away, at each paint of
// a tab.
#include <wx/aui/dockart.h>

class ClippedDockArt : public wxAuiDefaultDockArt {
 public:
  wxAuiDockArt* Clone() override { return new ClippedDockArt(*this); }
  void DrawSash(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override;
  void DrawBackground(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override;
  void DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                   wxAuiPaneInfo& pane) override;
  void DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;
  void DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;
  void DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                      wxAuiPaneInfo& pane) override;
};
