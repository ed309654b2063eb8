#include "nivragfex/YGCairoGuard.h"

namespace {

bool FiniteWithDeterminant(const cairo_matrix_t& m) {
  const double determinant = m.xx * m.yy - m.xy * m.yx;
  return YGAllFinite(m.xx, m.yx, m.xy, m.yy, m.x0, m.y0, determinant) && determinant != 0.0;
}

}  // namespace

bool YGMatrixUsable(const cairo_matrix_t& matrix) {
  cairo_matrix_t inverse = matrix;
  return FiniteWithDeterminant(matrix) && cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS &&
         FiniteWithDeterminant(inverse);
}

bool YGSetPatternMatrix(cairo_t* cr, cairo_pattern_t* pattern, const cairo_matrix_t& patternToUser) {
  cairo_matrix_t device;
  cairo_get_matrix(cr, &device);
  cairo_matrix_multiply(&device, &patternToUser, &device);
  cairo_matrix_t inverse = patternToUser;
  if (!YGMatrixUsable(patternToUser) || !YGMatrixUsable(device) ||
      cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  cairo_pattern_set_matrix(pattern, &inverse);
  return true;
}

bool YGTransformIfInvertible(cairo_t* cr, const cairo_matrix_t& matrix) {
  cairo_matrix_t current;
  cairo_get_matrix(cr, &current);
  cairo_matrix_t result;
  cairo_matrix_multiply(&result, &matrix, &current);
  if (!YGMatrixUsable(matrix) || !YGMatrixUsable(result)) return false;
  cairo_transform(cr, &matrix);
  return true;
}
