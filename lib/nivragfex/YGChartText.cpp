/*
 * Draws and measures one text through its font, in coordinates moved to the anchor and rotated.
 * PlaceAtAnchor saves the context only when it succeeds, so BuildPath and Measure restore it only
 * then. Draw builds the outline, fills it and strokes it.
 */
#include "nivragfex/YGChartText.h"

#include "nivragfex/YGCairoGuard.h"

namespace {

const double kDegreesToRadians = 0.017453292519943295;

}  // namespace

YGChartText::YGChartText() : text_("Text String") {
  pen_.SetWidth(0.1);
  pen_.SetStyle(YGPen::kStyleNone);
  brush_.SetColor(YGColor(0, 0, 0, 255));
}

bool YGChartText::PlaceAtAnchor(cairo_t* cr, cairo_matrix_t& matrix) const {
  if (!YGAllFinite(x_, y_, rotation_)) return false;
  cairo_save(cr);
  cairo_translate(cr, x_, y_);
  cairo_rotate(cr, rotation_ * kDegreesToRadians);
  cairo_get_matrix(cr, &matrix);
  return true;
}

void YGChartText::BuildPath(cairo_t* cr, unsigned width, unsigned height) {
  cairo_matrix_t matrix;
  if (!PlaceAtAnchor(cr, matrix)) return;
  font_.TextPath(cr, width, height, matrix, text_, horizontalAlignment_, verticalAlignment_);
  // The path is not part of the saved state, so the outline outlives the restore.
  cairo_restore(cr);
}

void YGChartText::Draw(cairo_t* cr, unsigned width, unsigned height) {
  BuildPath(cr, width, height);
  brush_.Fill(cr, true);
  pen_.Stroke(cr, false);
}

YGSize YGChartText::Measure(cairo_t* cr, unsigned width, unsigned height) {
  cairo_matrix_t matrix;
  if (!PlaceAtAnchor(cr, matrix)) return YGSize();
  const YGSize size = font_.MeasureText(cr, width, height, matrix, text_);
  cairo_restore(cr);
  return size;
}
