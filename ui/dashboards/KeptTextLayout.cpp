#include "ui/dashboards/KeptTextLayout.h"

#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "ui/dashboards/TextAreaPainter.h"

namespace {

// Everything of the font that the layout's description and attributes
// hold; the colour is the drawing's own.
std::string FontKey(const DashboardFont& font, int32_t pointSize) {
  return std::to_string(pointSize) + '|' + std::to_string(font.style) + '|' + std::to_string(font.weight) + '|' +
         (font.underline ? '1' : '0') + '|' + font.faceName;
}

}  // namespace

KeptTextLayout::~KeptTextLayout() {
  if (m_layout) g_object_unref(m_layout);
}

bool KeptTextLayout::Draw(wxDC& dc, const std::string& text, const DashboardFont& font, int32_t pointSize,
                          const wxColour& colour, PixelPoint at, TextExtent extent) {
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || text.empty() ||
      text.find('\n') != std::string::npos || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT ||
      dc.GetLogicalFunction() != wxCOPY)
    return false;
  cairo_t* cr = static_cast<cairo_t*>(gc->GetNativeContext());
  if (!cr) return false;

  // The same layout wxWidgets' cairo context makes for DrawText: the
  // context's resolution, font options and matrix, the font's description
  // and its underline attribute. Updating it from another cairo context
  // drops its lines only when that context differs.
  if (m_layout)
    pango_cairo_update_layout(cr, m_layout);
  else
    m_layout = pango_cairo_create_layout(cr);
  const std::string key = FontKey(font, pointSize);
  const bool relayout = key != m_fontKey || text != m_text;
  if (key != m_fontKey) {
    const wxFont made = MakeDashboardFont(font, pointSize);
    pango_layout_set_font_description(m_layout, made.GetNativeFontInfo()->description);
    pango_layout_set_attributes(m_layout, nullptr);
    made.GTKSetPangoAttrs(m_layout);
    m_fontKey = key;
  }
  if (text != m_text) {
    pango_layout_set_text(m_layout, text.data(), int(text.size()));
    m_text = text;
  }
  if (relayout) ++m_relayouts;

  // wxGCDC draws text in OVER mode whatever the context's mode.
  const wxCompositionMode mode = gc->GetCompositionMode();
  gc->SetCompositionMode(wxCOMPOSITION_OVER);
  cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                        colour.Alpha() / 255.0);
  cairo_move_to(cr, at.x, at.y);
  pango_cairo_show_layout(cr, m_layout);
  gc->SetCompositionMode(mode);
  dc.CalcBoundingBox(at.x, at.y);
  dc.CalcBoundingBox(at.x + extent.width, at.y + extent.height);
  return true;
}
