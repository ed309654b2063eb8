/*
 * Keeps an off-screen surface between draws, hands out contexts on it through Begin and copies the
 * result to the target in End, so Begin must come first.
 */
#include "nivragfex/YGChartBackBuffer.h"

void YGChartBackBuffer::Ensure(cairo_t* target, int width, int height) {
  if (surface_ && width_ == width && height_ == height) return;
  Release();
  surface_ = cairo_surface_create_similar(cairo_get_target(target), CAIRO_CONTENT_COLOR, width, height);
  width_ = width;
  height_ = height;
}

cairo_t* YGChartBackBuffer::Begin(cairo_t* target, int width, int height) {
  Ensure(target, width, height);
  cairo_t* cr = cairo_create(surface_);
  cairo_scale(cr, width * 0.01, height * 0.01);
  return cr;
}

void YGChartBackBuffer::End(cairo_t* target) {
  if (!surface_) return;
  cairo_save(target);
  // Without the identity matrix, a scale left on the target would stretch the copy.
  cairo_identity_matrix(target);
  cairo_set_source_surface(target, surface_, 0, 0);
  cairo_paint(target);
  cairo_restore(target);
}

void YGChartBackBuffer::Release() {
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  width_ = 0;
  height_ = 0;
}
