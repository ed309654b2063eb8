/*
 * Turns stored pen style codes into toolkit pens and strokes connected points with them.
 * DrawDashboardLines first tries to paint a hatched style through cairo, and falls back on a pen
 * from MakeDashboardPen when the style is no hatch or StrokeHatched returns false. Both ways look
 * the code up in kHatches, so a new hatch needs one entry there to be known to both.
 */
#include "ui/dashboards/DashboardPens.h"

#include <wx/graphics.h>

#include <cairo.h>

#include "nivragfex/YGHatch.h"

namespace {

struct HatchStyle {
  int penStyle;
  YGHatchStyle hatch;
};

const HatchStyle kHatches[] = {{wxPENSTYLE_BDIAGONAL_HATCH, 3}, {wxPENSTYLE_CROSSDIAG_HATCH, 5},
                               {wxPENSTYLE_FDIAGONAL_HATCH, 2}, {wxPENSTYLE_CROSS_HATCH, 4},
                               {wxPENSTYLE_HORIZONTAL_HATCH, 0}, {wxPENSTYLE_VERTICAL_HATCH, 1}};

const int kPlainStyles[] = {wxPENSTYLE_SOLID, wxPENSTYLE_DOT, wxPENSTYLE_LONG_DASH, wxPENSTYLE_SHORT_DASH,
                            wxPENSTYLE_DOT_DASH, wxPENSTYLE_TRANSPARENT};

const HatchStyle* FindHatch(int style) {
  for (const HatchStyle& h : kHatches)
    if (h.penStyle == style) return &h;
  return nullptr;
}

cairo_t* CairoOf(wxDC& dc) {
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  // The native context is an untyped pointer whose real type depends on the renderer, so the cast
  // to cairo_t holds only after this comparison.
  if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
  return static_cast<cairo_t*>(gc->GetNativeContext());
}

// False when the context has no cairo context or no tile could be made.
bool StrokeHatched(wxDC& dc, int count, const wxPoint* points, const DashboardColour& colour, int width,
                   YGHatchStyle hatch) {
  cairo_t* cr = CairoOf(dc);
  if (!cr) return false;
  cairo_pattern_t* pattern =
      YGCreateHatchPattern(cr, hatch, YGColor(colour.red, colour.green, colour.blue, 255), YGColor(0, 0, 0, 0));
  if (!pattern) return false;
  // Keeps the width, caps, joins and source set below from reaching later drawing on the same
  // context.
  cairo_save(cr);
  // Odd widths stroke along pixel centres, as the toolkit's pens do.
  const double offset = width % 2 ? 0.5 : 0.0;
  // The path is not part of what cairo_save keeps, so leftovers of an earlier path are dropped
  // here.
  cairo_new_path(cr);
  // With no current point, the first cairo_line_to acts as a move. A 3 wide vertical line at x 10
  // runs along 10.5 and covers 9 to 12, whole pixels.
  for (int i = 0; i < count; ++i) cairo_line_to(cr, points[i].x + offset, points[i].y + offset);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source(cr, pattern);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Gives up the creator's reference; the context held its own while the pattern was its source.
  cairo_pattern_destroy(pattern);
  return true;
}

}  // namespace

wxPen MakeDashboardPen(const DashboardColour& colour, int width, int style) {
  const wxColour wx(colour.red, colour.green, colour.blue);
  const int penWidth = width < 0 ? 0 : width;
  if (FindHatch(style)) return wxPen(wx, penWidth, wxPenStyle(style));
  for (const int plain : kPlainStyles)
    if (plain == style) return wxPen(wx, penWidth, wxPenStyle(style));
  return wxPen(wx, penWidth, wxPENSTYLE_SOLID);
}

void DrawDashboardLines(wxDC& dc, int count, const wxPoint* points, const DashboardColour& colour, int width,
                        int style) {
  if (count < 2) return;
  const HatchStyle* hatch = FindHatch(style);
  // A width below 1 becomes 1 here because cairo strokes nothing at width 0. On success the device
  // context's own pen is left as it was.
  if (hatch && StrokeHatched(dc, count, points, colour, width < 1 ? 1 : width, hatch->hatch)) return;
  dc.SetPen(MakeDashboardPen(colour, width, style));
  dc.DrawLines(count, points);
}
