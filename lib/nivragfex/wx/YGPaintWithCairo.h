#pragma once
// Draws with cairo into any wxDC: the paint or client DC of a window, a
// memory DC's bitmap, a printer DC. The drawing gets a cairo context on the
// DC's own surface, through the DC's cairo graphics context.
#include <functional>

#include <cairo.h>

class wxDC;

// The context has its origin at the DC's user origin; width and height are
// the DC's size in pixels (for a memory DC, its selected bitmap's).
using YGCairoDrawing = std::function<void(cairo_t* cr, int width, int height)>;

// Runs the drawing over the DC's whole area; nothing when the DC has no
// cairo context or no area.
void YGPaintWithCairo(const wxDC& dc, const YGCairoDrawing& draw);
