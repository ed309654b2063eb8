#include "ui/dashboards/KeptTextLayout.h"

#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <utility>

#include "ui/dashboards/TextAreaPainter.h"

namespace {

// Everything of the font that the layout's description and attributes
// hold; the colour is the drawing's own.
std::string FontKey(const DashboardFont& font, int32_t pointSize) {
  return std::to_string(pointSize) + '|' + std::to_string(font.style) + '|' + std::to_string(font.weight) + '|' +
         (font.underline ? '1' : '0') + '|' + font.faceName;
}

}  // namespace

// The layout and what its Pango context was last brought up to date from:
// the cairo context's font options, its target's and its matrix without
// the offset. pango_cairo_update_layout drops the layout's lines on every
// call, so it is called only when one of them changed.
struct KeptTextLayout::Pango {
  PangoLayout* layout = nullptr;
  cairo_font_options_t* contextOptions = cairo_font_options_create();
  cairo_font_options_t* surfaceOptions = cairo_font_options_create();
  cairo_matrix_t matrix{};

  ~Pango() {
    if (layout) g_object_unref(layout);
    cairo_font_options_destroy(contextOptions);
    cairo_font_options_destroy(surfaceOptions);
  }

  // Makes the layout on first use and updates it from a changed context.
  void UseContext(cairo_t* cr) {
    cairo_font_options_t* contextNow = cairo_font_options_create();
    cairo_font_options_t* surfaceNow = cairo_font_options_create();
    cairo_get_font_options(cr, contextNow);
    cairo_surface_get_font_options(cairo_get_target(cr), surfaceNow);
    cairo_matrix_t matrixNow;
    cairo_get_matrix(cr, &matrixNow);
    matrixNow.x0 = matrixNow.y0 = 0;
    if (!layout) {
      layout = pango_cairo_create_layout(cr);
    } else if (!cairo_font_options_equal(contextNow, contextOptions) ||
               !cairo_font_options_equal(surfaceNow, surfaceOptions) ||
               matrixNow.xx != matrix.xx || matrixNow.yx != matrix.yx || matrixNow.xy != matrix.xy ||
               matrixNow.yy != matrix.yy) {
      pango_cairo_update_layout(cr, layout);
    }
    std::swap(contextNow, contextOptions);
    std::swap(surfaceNow, surfaceOptions);
    matrix = matrixNow;
    cairo_font_options_destroy(contextNow);
    cairo_font_options_destroy(surfaceNow);
  }
};

KeptTextLayout::KeptTextLayout() : m_pango(std::make_unique<Pango>()) {}

KeptTextLayout::~KeptTextLayout() = default;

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
  // and its underline attribute.
  m_pango->UseContext(cr);
  PangoLayout* layout = m_pango->layout;
  const std::string key = FontKey(font, pointSize);
  const bool relayout = key != m_fontKey || text != m_text;
  if (key != m_fontKey) {
    const wxFont made = MakeDashboardFont(font, pointSize);
    pango_layout_set_font_description(layout, made.GetNativeFontInfo()->description);
    pango_layout_set_attributes(layout, nullptr);
    made.GTKSetPangoAttrs(layout);
    m_fontKey = key;
  }
  if (text != m_text) {
    pango_layout_set_text(layout, text.data(), int(text.size()));
    m_text = text;
  }
  if (relayout) ++m_relayouts;

  // wxGCDC draws text in OVER mode whatever the context's mode.
  const wxCompositionMode mode = gc->GetCompositionMode();
  gc->SetCompositionMode(wxCOMPOSITION_OVER);
  cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                        colour.Alpha() / 255.0);
  cairo_move_to(cr, at.x, at.y);
  pango_cairo_show_layout(cr, layout);
  gc->SetCompositionMode(mode);
  dc.CalcBoundingBox(at.x, at.y);
  dc.CalcBoundingBox(at.x + extent.width, at.y + extent.height);
  return true;
}
