#include "nivragfex/wx/YGPaintWithCairo.h"

#include <memory>

#include <wx/dc.h>
#include <wx/graphics.h>

void YGPaintWithCairo(const wxDC& dc, const YGCairoDrawing& draw) {
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  if (!renderer || !draw) return;
  std::unique_ptr<wxGraphicsContext> gc(renderer->CreateContextFromUnknownDC(dc));
  cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  const wxSize size = dc.GetSize();
  if (!cr || size.x <= 0 || size.y <= 0 || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
  // Drawings that copy a picture at their target's device origin (cached
  // charts and dashboards) find that origin where the DC's user origin
  // lies through a sub-surface.
  double x = 0.0;
  double y = 0.0;
  cairo_user_to_device(cr, &x, &y);
  cairo_surface_t* area = cairo_surface_create_for_rectangle(cairo_get_target(cr), x, y, size.x, size.y);
  cairo_t* areaCr = cairo_create(area);
  if (cairo_status(areaCr) == CAIRO_STATUS_SUCCESS) draw(areaCr, size.x, size.y);
  cairo_destroy(areaCr);
  cairo_surface_destroy(area);
}
