/*
 * Measures how a cairo matrix stretches lengths, turns points and angles, and letterboxes content.
 * The scale factors come from the matrix's linear part alone and the average distance is built on
 * them, so translation does not affect a length. Only the aspect fit changes the context.
 */
#include "nivragfex/YGMeasure.h"

#include <algorithm>
#include <cmath>

#include "nivragfex/YGCairoGuard.h"

namespace {

const double kDegreesToRadiansShort = 0.0174532925;
const double kRadiansToDegrees = 57.29577951308232;

}  // namespace

void YGMatrixScaleFactors(const cairo_matrix_t& m, double* major, double* minor) {
  // c and f are the squared lengths of the transformed x and y unit vectors and k is their dot
  // product; g ± r are then the squared singular values. Scaling by 2 and 3 gives g = 6.5 and r =
  // 2.5, hence 3 and 2.
  const double c = m.xx * m.xx + m.yx * m.yx;
  const double f = m.xy * m.xy + m.yy * m.yy;
  const double g = (c + f) / 2.0;
  const double h = (c - f) / 2.0;
  const double k = m.xx * m.xy + m.yx * m.yy;
  const double r = std::sqrt(h * h + k * k);
  // Rounding can put r a hair above g for a nearly singular matrix.
  if (major) *major = std::sqrt(g + r);
  if (minor) *minor = std::sqrt(std::max(0.0, g - r));
}

double YGUserToDeviceDistanceAverage(cairo_t* cr, double length) {
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  double major = 0.0;
  double minor = 0.0;
  YGMatrixScaleFactors(matrix, &major, &minor);
  return length * (major + minor) / 2.0;
}

YGPoint YGRotatePoint(double angleDegrees, const YGPoint& point, const YGPoint& centre) {
  const double a = angleDegrees * kDegreesToRadiansShort;
  const double dx = point.x - centre.x;
  const double dy = point.y - centre.y;
  return YGPoint(centre.x + std::cos(a) * dx - std::sin(a) * dy,
                 centre.y + std::sin(a) * dx + std::cos(a) * dy);
}

double YGAngleBetweenPoints(const YGPoint& from, const YGPoint& to) {
  const double a = from.y;
  double b = to.y;
  // Level points would divide by zero; the nudge makes the quotient huge instead, so a target to
  // the right comes out at nearly 180.
  if (a == b) b = a - 0.00001;
  const double c = std::atan((to.x - from.x) / (b - a)) * kRadiansToDegrees;
  // atan keeps c within ±90, so one turn at most brings it into 0..360.
  double result = a <= b ? -(c + 90.0) : -(c - 90.0);
  if (result < 0.0) result += 360.0;
  if (result > 360.0) result -= 360.0;
  return result;
}

void YGFitAspectRatio(cairo_t* cr, double targetWidth, double targetHeight, double aspectWidth,
                      double aspectHeight) {
  if (!YGAllPositive(targetWidth, targetHeight, aspectWidth, aspectHeight)) {
    return;
  }
  // Above 1 the content is wider than the target: aspect 2:1 on a square gives e = 2, so y is
  // halved and moved by 25, and 0..100 lands on 25..75.
  const double e = (aspectWidth / aspectHeight) / (targetWidth / targetHeight);
  if (!YGAllPositive(e)) return;
  cairo_matrix_t fit;
  if (e > 1.0) {
    cairo_matrix_init_translate(&fit, 0.0, (1.0 - 1.0 / e) * 100.0 * 0.5);
    cairo_matrix_scale(&fit, 1.0, 1.0 / e);
  } else {
    cairo_matrix_init_translate(&fit, (1.0 - e) * 100.0 * 0.5, 0.0);
    cairo_matrix_scale(&fit, e, 1.0);
  }
  YGTransformIfInvertible(cr, fit);
}
