/*
 * Draws a picture box around its centre, choosing between the bitmap and a placeholder by whether
 * the image has pixels. The centre and size are turned into a top left corner first, and both
 * drawing paths work from that corner.
 */
#include "nivragfex/YGChartImage.h"

#include <algorithm>

#include "nivragfex/YGBrush.h"
#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGPen.h"

void YGChartImage::Draw(cairo_t* cr, unsigned, unsigned) {
  if (!YGAllFinite(x_, y_, width_, height_)) return;
  const double left = x_ - width_ / 2.0;
  const double top = y_ - height_ / 2.0;
  if (image_.GetWidth() > 0 && image_.GetHeight() > 0) {
    DrawBitmap(cr, left, top);
  } else {
    DrawPlaceholder(cr, left, top);
  }
}

void YGChartImage::DrawBitmap(cairo_t* cr, double left, double top) {
  // The bitmap is stretched over the box: a box without area shows nothing
  // (its pattern matrix would not be invertible).
  cairo_matrix_t stretch;
  // A pattern matrix maps from user space to the bitmap, so the factor is pixels per unit: 400
  // pixels over a width of 20 give 20.
  cairo_matrix_init_scale(&stretch, image_.GetWidth() / width_, image_.GetHeight() / height_);
  if (!YGMatrixUsable(stretch)) return;
  cairo_surface_t* surface = image_.CreateSurface();
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_save(cr);
  cairo_translate(cr, left, top);
  cairo_pattern_set_matrix(pattern, &stretch);
  cairo_set_source(cr, pattern);
  // The clamp keeps out-of-range opacities usable: 300 paints as 255, fully opaque, and -5 as 0.
  cairo_paint_with_alpha(cr, std::clamp(opacity_, 0, 255) / 255.0);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(surface);
}

void YGChartImage::DrawPlaceholder(cairo_t* cr, double left, double top) const {
  cairo_new_path(cr);
  cairo_rectangle(cr, left, top, width_, height_);
  YGBrush().Fill(cr, true);
  YGPen border;
  border.SetWidth(0.3);
  border.SetColor(YGColor(255, 0, 0, 255));
  YArrayFloat64 dashes;
  YArrayFloat64 gaps;
  dashes.Add(1.0);
  gaps.Add(0.5);
  border.SetDashes(dashes, gaps);
  border.Stroke(cr, false);
}
