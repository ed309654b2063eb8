#include "ui/dashboards/KeptTextLayout.h"

#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstring>
#include <utility>

#include "ui/dashboards/TextAreaPainter.h"

namespace {

// Everything of the font that the layout's description and attributes
// hold; the colour is the drawing's own.
std::string FontKey(const DashboardFont& font, int32_t pointSize) {
  return std::to_string(pointSize) + '|' + std::to_string(font.style) + '|' + std::to_string(font.weight) + '|' +
         (font.underline ? '1' : '0') + '|' + font.faceName;
}

// The characters of plain numeric texts: ASCII digits and the signs, marks
// and spaces of numbers, times and percentages. They are all of one script
// class and one direction, so any two such texts in one font are one run
// each, with the same analysis.
constexpr char kNumericCharacters[] = "0123456789 +-.,:/%";
constexpr size_t kNumericCount = sizeof(kNumericCharacters) - 1;

// The character's place in kNumericCharacters, or kNumericCount.
size_t NumericIndex(char c) {
  const char* found = static_cast<const char*>(memchr(kNumericCharacters, c, kNumericCount));
  return found ? size_t(found - kNumericCharacters) : kNumericCount;
}

bool IsNumericText(const std::string& text) {
  for (const char c : text)
    if (NumericIndex(c) == kNumericCount) return false;
  return !text.empty();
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

  // The run a numeric text was laid out in: its analysis (font, script,
  // direction), the line's baseline, and which numeric characters the font
  // has. Another numeric text in the same font and context is shaped with
  // that analysis and drawn at that baseline, which is what laying it out
  // would do, without itemizing, breaking and measuring a layout.
  bool runKept = false;
  PangoAnalysis analysis{};
  int baseline = 0;
  bool covered[kNumericCount] = {};
  PangoGlyphString* glyphs = pango_glyph_string_new();

  ~Pango() {
    ForgetRun();
    pango_glyph_string_free(glyphs);
    if (layout) g_object_unref(layout);
    cairo_font_options_destroy(contextOptions);
    cairo_font_options_destroy(surfaceOptions);
  }

  void ForgetRun() {
    if (runKept) g_object_unref(analysis.font);
    runKept = false;
  }

  // Keeps the laid-out text's run when the text is numeric, the layout one
  // line of one run at the left edge, in a font without attributes.
  void KeepRun(const std::string& text) {
    if (runKept || !IsNumericText(text) || pango_layout_get_attributes(layout) ||
        pango_layout_get_line_count(layout) != 1)
      return;
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (!line->runs || line->runs->next) return;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    const int lineBaseline = pango_layout_iter_get_baseline(iter);
    pango_layout_iter_free(iter);
    const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
    const PangoAnalysis& a = run->item->analysis;
    if (logical.x != 0 || a.extra_attrs || (a.level & 1) || !a.font) return;
    analysis = a;
    g_object_ref(analysis.font);
    baseline = lineBaseline;
    for (size_t i = 0; i < kNumericCount; ++i)
      covered[i] = pango_font_has_char(analysis.font, gunichar(kNumericCharacters[i]));
    runKept = true;
  }

  bool CanShape(const std::string& text) const {
    if (!runKept || !IsNumericText(text)) return false;
    for (const char c : text)
      if (!covered[NumericIndex(c)]) return false;
    return true;
  }

  // Shapes the text as the layout shapes its runs; false when a glyph is
  // moved off the baseline, which the layout would place by another sum.
  bool Shape(const std::string& text) {
    const bool round = pango_context_get_round_glyph_positions(pango_layout_get_context(layout));
    pango_shape_with_flags(text.data(), int(text.size()), text.data(), int(text.size()), &analysis, glyphs,
                           round ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE);
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      if (glyphs->glyphs[i].geometry.y_offset != 0) return false;
      // Drawn from the top left as the layout's line is: the renderer adds a
      // glyph's offset to the current point.
      glyphs->glyphs[i].geometry.y_offset = baseline;
    }
    return true;
  }

  // Makes the layout on first use and updates it from a changed context;
  // true when it did either.
  bool UseContext(cairo_t* cr) {
    cairo_font_options_t* contextNow = cairo_font_options_create();
    cairo_font_options_t* surfaceNow = cairo_font_options_create();
    cairo_get_font_options(cr, contextNow);
    cairo_surface_get_font_options(cairo_get_target(cr), surfaceNow);
    cairo_matrix_t matrixNow;
    cairo_get_matrix(cr, &matrixNow);
    matrixNow.x0 = matrixNow.y0 = 0;
    bool changed = true;
    if (!layout) {
      layout = pango_cairo_create_layout(cr);
    } else if (!cairo_font_options_equal(contextNow, contextOptions) ||
               !cairo_font_options_equal(surfaceNow, surfaceOptions) ||
               matrixNow.xx != matrix.xx || matrixNow.yx != matrix.yx || matrixNow.xy != matrix.xy ||
               matrixNow.yy != matrix.yy) {
      pango_cairo_update_layout(cr, layout);
    } else {
      changed = false;
    }
    std::swap(contextNow, contextOptions);
    std::swap(surfaceNow, surfaceOptions);
    matrix = matrixNow;
    cairo_font_options_destroy(contextNow);
    cairo_font_options_destroy(surfaceNow);
    return changed;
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
  Pango& pango = *m_pango;
  if (pango.UseContext(cr)) pango.ForgetRun();
  PangoLayout* layout = pango.layout;
  const std::string key = FontKey(font, pointSize);
  const bool relayout = key != m_fontKey || text != m_text;
  if (key != m_fontKey) {
    pango.ForgetRun();
    const wxFont made = MakeDashboardFont(font, pointSize);
    pango_layout_set_font_description(layout, made.GetNativeFontInfo()->description);
    pango_layout_set_attributes(layout, nullptr);
    made.GTKSetPangoAttrs(layout);
    m_fontKey = key;
  }
  if (text != m_text) {
    m_shaped = pango.CanShape(text) && pango.Shape(text);
    if (m_shaped) ++m_directShapings;
    m_text = text;
  } else if (m_shaped && !pango.runKept) {
    m_shaped = false;
  }
  if (!m_shaped && text != m_laidOut) {
    pango_layout_set_text(layout, text.data(), int(text.size()));
    m_laidOut = text;
  }
  if (relayout) ++m_relayouts;

  // wxGCDC draws text in OVER mode whatever the context's mode.
  const wxCompositionMode mode = gc->GetCompositionMode();
  gc->SetCompositionMode(wxCOMPOSITION_OVER);
  cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                        colour.Alpha() / 255.0);
  cairo_move_to(cr, at.x, at.y);
  if (m_shaped) {
    pango_cairo_show_glyph_string(cr, pango.analysis.font, pango.glyphs);
  } else {
    pango_cairo_show_layout(cr, layout);
    pango.KeepRun(text);
  }
  gc->SetCompositionMode(mode);
  dc.CalcBoundingBox(at.x, at.y);
  dc.CalcBoundingBox(at.x + extent.width, at.y + extent.height);
  return true;
}
