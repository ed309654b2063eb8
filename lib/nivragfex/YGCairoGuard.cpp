#include "nivragfex/YGCairoGuard.h"

#include <initializer_list>

namespace {

// pixman samples a pattern through a 16.16 fixed-point matrix from device
// pixels to pattern pixels. cairo refuses a pattern whose matrix does not fit
// (its status then reads "out of memory"): one whose pixels are this many
// times smaller than a device pixel.
const double kLargestPatternPixelsPerDevicePixel = 32767.0;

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
  cairo_matrix_t deviceToPattern;
  cairo_get_matrix(cr, &deviceToPattern);
  cairo_matrix_multiply(&deviceToPattern, &patternToUser, &deviceToPattern);
  if (!YGMatrixUsable(patternToUser) || !YGMatrixUsable(deviceToPattern)) return false;
  cairo_matrix_invert(&deviceToPattern);
  for (double element : {deviceToPattern.xx, deviceToPattern.yx, deviceToPattern.xy, deviceToPattern.yy}) {
    if (std::fabs(element) >= kLargestPatternPixelsPerDevicePixel) return false;
  }
  cairo_matrix_t userToPattern = patternToUser;
  cairo_matrix_invert(&userToPattern);
  cairo_pattern_set_matrix(pattern, &userToPattern);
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
