#include "nivragfex/YGCairoGuard.h"

bool YGTransformIfInvertible(cairo_t* cr, const cairo_matrix_t& matrix) {
  cairo_matrix_t current;
  cairo_get_matrix(cr, &current);
  cairo_matrix_t result;
  cairo_matrix_multiply(&result, &matrix, &current);
  cairo_matrix_t inverse = matrix;
  cairo_matrix_t resultInverse = result;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS ||
      cairo_matrix_invert(&resultInverse) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  cairo_transform(cr, &matrix);
  return true;
}
