#include "nivragfex/YGBrush.h"

#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGHatch.h"

namespace {

// One tile pixel spans this many user units at hatch scale 1.
const double kHatchPixelSize = 0.2;

}  // namespace

void YGBrush::Fill(cairo_t* cr, bool preserve) const {
  switch (style_) {
    case kStyleNone:
      if (!preserve) cairo_new_path(cr);
      break;
    case kStyleHatch:
      FillHatch(cr, preserve);
      break;
    default:
      FillSolid(cr, preserve);
      break;
  }
}

void YGBrush::FillSolid(cairo_t* cr, bool preserve) const {
  color_.SetSource(cr);
  if (preserve) {
    cairo_fill_preserve(cr);
  } else {
    cairo_fill(cr);
  }
}

void YGBrush::FillHatch(cairo_t* cr, bool preserve) const {
  cairo_save(cr);
  // A tile matrix that cairo cannot invert would put the context into its
  // error state, so a scale of zero or less, or one so extreme that a tile
  // pixel has no usable size on the device, draws nothing.
  cairo_pattern_t* pattern =
      YGAllPositive(hatchScale_) ? YGCreateHatchPattern(cr, hatchStyle_, hatchColor_, color_) : nullptr;
  if (pattern) {
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, kHatchPixelSize, kHatchPixelSize);
    cairo_matrix_scale(&matrix, hatchScale_, hatchScale_);
    if (YGSetPatternMatrix(cr, pattern, matrix)) {
      cairo_set_source(cr, pattern);
      cairo_fill_preserve(cr);
    }
    cairo_pattern_destroy(pattern);
  }
  cairo_restore(cr);
  if (!preserve) cairo_new_path(cr);
}
