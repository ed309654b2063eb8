#include "ui/designer/KelvoboardView.h"

#include <wx/dcclient.h>

#include "nivragfex/wx/YGPaintWithCairo.h"

KelvoboardView::KelvoboardView(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                               long style)
    : wxPanel(parent, id, position, size, style) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &KelvoboardView::OnPaint, this);
}

void KelvoboardView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  YGPaintWithCairo(dc, [this](cairo_t* cr, int width, int height) { m_dashboard.RenderToDC(cr, width, height); });
}

void KelvoboardView::UpdateSelection() { Refresh(false); }

void KelvoboardView::DrawCrosshair(const wxPoint&, wxDC*) {}
