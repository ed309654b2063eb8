#include "nivragfex/wx/YGChartPaint.h"

#include <memory>

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include "nivragfex/YGChart.h"

void YGPaintChart(YGChart& chart, const wxWindowDC& dc) {
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  if (!renderer) return;
  std::unique_ptr<wxGraphicsContext> gc(renderer->CreateContext(dc));
  cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  const wxSize size = dc.GetSize();
  if (!cr || size.x <= 0 || size.y <= 0) return;
  // The chart copies its picture at its target's device origin; a
  // sub-surface puts that origin where the DC's user origin lies.
  double x = 0.0;
  double y = 0.0;
  cairo_user_to_device(cr, &x, &y);
  cairo_surface_t* area = cairo_surface_create_for_rectangle(cairo_get_target(cr), x, y, size.x, size.y);
  cairo_t* areaCr = cairo_create(area);
  chart.Draw(areaCr, size.x, size.y);
  cairo_destroy(areaCr);
  cairo_surface_destroy(area);
}
