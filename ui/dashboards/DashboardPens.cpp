#include "ui/dashboards/DashboardPens.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include "nivragfex/YGHatch.h"
#include "nivragfex/YGImage.h"

namespace {

struct HatchStyle {
  int penStyle;
  YGHatchStyle hatch;
};

// The hatch tile of each hatched pen style.
const HatchStyle kHatches[] = {{wxPENSTYLE_BDIAGONAL_HATCH, 3}, {wxPENSTYLE_CROSSDIAG_HATCH, 5},
                               {wxPENSTYLE_FDIAGONAL_HATCH, 2}, {wxPENSTYLE_CROSS_HATCH, 4},
                               {wxPENSTYLE_HORIZONTAL_HATCH, 0}, {wxPENSTYLE_VERTICAL_HATCH, 1}};

const int kPlainStyles[] = {wxPENSTYLE_SOLID, wxPENSTYLE_DOT, wxPENSTYLE_LONG_DASH, wxPENSTYLE_SHORT_DASH,
                            wxPENSTYLE_DOT_DASH, wxPENSTYLE_TRANSPARENT};

// One tile of the hatch in the colour over a clear background.
wxBitmap HatchTile(YGHatchStyle hatch, const DashboardColour& colour) {
  const YGHatchStyleInfo* info = YGGetHatchStyleInfo(hatch);
  if (!info) return wxBitmap();
  YGImage tile(int(info->tileWidth), int(info->tileHeight), YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED);
  cairo_surface_t* surface = tile.CreateSurface();
  if (!surface) return wxBitmap();
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_pattern_t* pattern =
      YGCreateHatchPattern(cr, hatch, YGColor(colour.red, colour.green, colour.blue, 255), YGColor(0, 0, 0, 0));
  if (pattern) {
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return pattern ? wxBitmap(tile.ToWxImage()) : wxBitmap();
}

}  // namespace

wxPen MakeDashboardPen(const DashboardColour& colour, int width, int style) {
  const wxColour wx(colour.red, colour.green, colour.blue);
  const int penWidth = width < 0 ? 0 : width;
  for (const HatchStyle& h : kHatches)
    if (h.penStyle == style) return wxPen(wx, penWidth, wxPenStyle(style));
  for (const int plain : kPlainStyles)
    if (plain == style) return wxPen(wx, penWidth, wxPenStyle(style));
  return wxPen(wx, penWidth, wxPENSTYLE_SOLID);
}
