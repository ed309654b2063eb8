/*
 * Builds ellipses, arcs, rounded rectangles and smooth curves out of cairo's lines and cubic
 * Béziers, and rewrites finished paths point by point. Rounded corners go through the SVG arc,
 * which finds the arc's centre on a unit circle and emits one Bézier per quarter turn or less.
 * Several functions change the matrix while they append; that is harmless to the points already
 * added, because cairo stores a path in device space and save and restore leave it alone.
 */
#include "nivragfex/YGPath.h"

#include <algorithm>
#include <cmath>

#include "nivragfex/YGCairoGuard.h"

namespace {

const double kEllipseKappa = 0.5522847498;
const double kDegreesToRadians = 0.017453292519943295;
const double kPi = 3.14159265358979323846;
// 1 / (π/2 + 0.001): a quarter turn, plus a little so that an exact quarter
// turn stays one segment.
const double kSegmentsPerRadian = 0.6362147454811363;

// Appends the rounded rectangle's outline without closing it.
void RoundedOutline(cairo_t* cr, double x, double y, double w, double h, double rx, double ry) {
  // Each arc starts at the current point left by the line before it, so the order of these calls
  // carries the shape: top edge first, then right, bottom and left, ending where it began.
  cairo_move_to(cr, x + rx, y);
  cairo_line_to(cr, x + w - rx, y);
  YGPathSvgArc(cr, rx, ry, 0.0, false, true, x + w, y + ry);
  cairo_line_to(cr, x + w, y + h - ry);
  YGPathSvgArc(cr, rx, ry, 0.0, false, true, x + w - rx, y + h);
  cairo_line_to(cr, x + rx, y + h);
  YGPathSvgArc(cr, rx, ry, 0.0, false, true, x, y + h - ry);
  cairo_line_to(cr, x, y + ry);
  YGPathSvgArc(cr, rx, ry, 0.0, false, true, x + rx, y);
}

void PlainRectangle(cairo_t* cr, double x, double y, double w, double h) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
}

}  // namespace

void YGPathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (!YGAllFinite(cx, cy) || !YGAllPositive(rx, ry)) return;
  // Handles of about 0.5523 of the radius make each cubic Bézier meet the true quarter arc at its
  // middle as well as at its ends.
  const double kx = kEllipseKappa * rx;
  const double ky = kEllipseKappa * ry;
  cairo_move_to(cr, cx + rx, cy);
  cairo_curve_to(cr, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  cairo_curve_to(cr, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  cairo_curve_to(cr, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  cairo_curve_to(cr, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  cairo_close_path(cr);
}

void YGPathSvgArc(cairo_t* cr, double rx, double ry, double rotationDegrees, bool largeArc,
                  bool sweep, double x, double y) {
  if (!YGAllFinite(rx, ry, rotationDegrees, x, y)) return;
  double x0 = 0.0;
  double y0 = 0.0;
  // The arc's start is wherever the path last stopped, so the caller must have set a current
  // point.
  cairo_get_current_point(cr, &x0, &y0);
  if (x == x0 && y == y0) return;
  if (rx == 0.0 || ry == 0.0) {
    cairo_line_to(cr, x, y);
    return;
  }
  const double phi = rotationDegrees * kDegreesToRadians;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);
  // Half the chord, turned into the ellipse's own axes so that it can be compared with the radii.
  const double x1 = cosPhi * (x0 - x) / 2.0 + sinPhi * (y0 - y) / 2.0;
  const double y1 = cosPhi * (y0 - y) / 2.0 - sinPhi * (x0 - x) / 2.0;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  // Above 1 the radii cannot span the chord. Both grow by the same factor, which keeps their
  // ratio: radius 5 over a chord of 20 gives lambda 4 and radius 10, exactly a half circle.
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1.0) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }

  // Unit-circle space: the arc's ellipse becomes a circle of radius 1.
  const double a00 = cosPhi / rx;
  const double a01 = sinPhi / rx;
  const double a10 = -sinPhi / ry;
  const double a11 = cosPhi / ry;
  const double p0x = a00 * x0 + a01 * y0;
  const double p0y = a10 * x0 + a11 * y0;
  const double p1x = a00 * x + a01 * y;
  const double p1y = a10 * x + a11 * y;
  const double d = (p1x - p0x) * (p1x - p0x) + (p1y - p0y) * (p1y - p0y);
  // The centre lies on the chord's perpendicular bisector, s chord lengths from its middle. For a
  // half circle 1 / d - 0.25 should be 0, and rounding may make it negative, hence the clamp.
  double s = std::sqrt(std::max(0.0, 1.0 / d - 0.25));
  // Two circles pass through both points; the two flags together select the side of the chord on
  // which the centre lies.
  if (largeArc == sweep) s = -s;
  const double cx = (p0x + p1x) / 2.0 - s * (p1y - p0y);
  const double cy = (p0y + p1y) / 2.0 + s * (p1x - p0x);

  const double theta0 = std::atan2(p0y - cy, p0x - cx);
  // The difference of two atan2 results may run the wrong way round, so a full turn is added or
  // taken off until its sign agrees with sweep.
  double delta = std::atan2(p1y - cy, p1x - cx) - theta0;
  if (delta < 0.0 && sweep) {
    delta += 2.0 * kPi;
  } else if (delta > 0.0 && !sweep) {
    delta -= 2.0 * kPi;
  }
  // A radius so small that the unit-circle mapping overflows leaves nothing
  // to draw; the count of segments is at most four otherwise.
  const double segmentCount = std::ceil(std::fabs(delta * kSegmentsPerRadian));
  // This test must precede the conversion to int, which is undefined for a value that is not a
  // number or is out of range. A quarter turn gives ceil(0.9994) = 1 segment, and a zero delta
  // gives none.
  if (!YGAllFinite(cx, cy, delta) || segmentCount > 4.0) return;
  const int n = int(segmentCount);
  for (int i = 0; i < n; ++i) {
    YGPathSvgArcSegment(cr, cx, cy, theta0 + i * delta / n, theta0 + (i + 1) * delta / n, rx, ry,
                        rotationDegrees);
  }
}

void YGPathSvgArcSegment(cairo_t* cr, double cx, double cy, double theta0, double theta1,
                         double rx, double ry, double rotationDegrees) {
  const double phi = rotationDegrees * kDegreesToRadians;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);
  const double half = (theta1 - theta0) / 2.0;
  const double sinQuarter = std::sin(half / 2.0);
  // Equals 4/3 × tan(half / 2), the handle length on a unit circle; a quarter turn gives 0.5523,
  // as in the full ellipse. Equal angles divide zero by zero, and the finite test below then drops
  // the segment.
  const double t = (8.0 / 3.0) * sinQuarter * sinQuarter / std::sin(half);
  const double b1x = cx + std::cos(theta0) - t * std::sin(theta0);
  const double b1y = cy + std::sin(theta0) + t * std::cos(theta0);
  const double b3x = cx + std::cos(theta1);
  const double b3y = cy + std::sin(theta1);
  const double b2x = b3x + t * std::sin(theta1);
  const double b2y = b3y - t * std::cos(theta1);
  // Undoes the unit-circle mapping: scale by the radii first, then rotate. The centre passed in is
  // in unit-circle space too, so it is mapped along with the points.
  auto mapX = [&](double px, double py) { return cosPhi * rx * px - sinPhi * ry * py; };
  auto mapY = [&](double px, double py) { return sinPhi * rx * px + cosPhi * ry * py; };
  const double x1 = mapX(b1x, b1y), y1 = mapY(b1x, b1y);
  const double x2 = mapX(b2x, b2y), y2 = mapY(b2x, b2y);
  const double x3 = mapX(b3x, b3y), y3 = mapY(b3x, b3y);
  if (!YGAllFinite(x1, y1, x2, y2, x3, y3)) return;
  cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
}

void YGPathEllipticalArc(cairo_t* cr, double cx, double cy, double rx, double ry, double angle1,
                         double angle2, bool negative) {
  // cairo asserts on angles that are not numbers, and a zero radius would
  // make the scale below divide by zero.
  if (!YGAllFinite(cx, cy, angle1, angle2) || !YGAllPositive(rx, ry)) return;
  // A circle of the smaller radius is stretched along the longer axis, with the translation
  // keeping the centre fixed. For cx = 50, rx = 20 and ry = 10, x becomes 2x - 50: 50 stays and 60
  // goes to 70. The angles therefore count on the circle before stretching.
  cairo_matrix_t matrix;
  double radius = 0.0;
  if (rx >= ry) {
    radius = ry;
    cairo_matrix_init_translate(&matrix, cx - cx * rx / ry, 0.0);
    cairo_matrix_scale(&matrix, rx / ry, 1.0);
  } else {
    radius = rx;
    cairo_matrix_init_translate(&matrix, 0.0, cy - cy * ry / rx);
    cairo_matrix_scale(&matrix, 1.0, ry / rx);
  }
  cairo_save(cr);
  if (YGTransformIfInvertible(cr, matrix)) {
    if (negative) {
      cairo_arc_negative(cr, cx, cy, radius, angle1, angle2);
    } else {
      cairo_arc(cr, cx, cy, radius, angle1, angle2);
    }
  }
  cairo_restore(cr);
}

void YGPathRoundedRect(cairo_t* cr, double x, double y, double width, double height, double rx,
                       double ry) {
  if (!YGAllFinite(x, y, width, height, rx, ry)) return;
  // Clamping to half a side keeps opposite corners from overlapping; at the limit the straight
  // edge between them shrinks to nothing.
  rx = std::min(rx, width / 2.0);
  ry = std::min(ry, height / 2.0);
  if (rx <= 0.0 && ry <= 0.0) {
    PlainRectangle(cr, x, y, width, height);
    return;
  }
  RoundedOutline(cr, x, y, width, height, rx, ry);
  cairo_close_path(cr);
}

void YGPathRoundedRectDevice(cairo_t* cr, double x, double y, double width, double height,
                             double radius) {
  if (!YGAllFinite(x, y, width, height, radius)) return;
  radius = std::min({radius, width / 2.0, height / 2.0});
  if (radius <= 0.0) {
    PlainRectangle(cr, x, y, width, height);
    return;
  }
  cairo_save(cr);
  // Everything is converted while the user matrix is still in force; the outline is then drawn in
  // device coordinates under the identity matrix.
  cairo_user_to_device(cr, &x, &y);
  cairo_user_to_device_distance(cr, &width, &height);
  double radiusX = radius;
  double radiusY = radius;
  cairo_user_to_device_distance(cr, &radiusX, &radiusY);
  // One radius serves both axes: radius 3 under a scale of 2 by 4 becomes 6 and 12, so g is 9
  // unless half a device side is smaller.
  const double g = std::min({(radiusX + radiusY) / 2.0, width / 2.0, height / 2.0});
  cairo_identity_matrix(cr);
  RoundedOutline(cr, x, y, width, height, g, g);
  cairo_restore(cr);
  cairo_close_path(cr);
}

bool YGPathSmoothCurve(cairo_t* cr, const YGPoint* points, int count, double smoothness) {
  if (!cr || !points || count <= 1 || !YGAllFinite(smoothness)) return false;
  // All points are checked before the first is appended, so a bad one late in the array cannot
  // leave half a curve behind.
  for (int i = 0; i < count; ++i) {
    if (!YGAllFinite(points[i].x, points[i].y)) return false;
  }
  const std::vector<YGPoint> tangents = YGComputeCurveTangents(points, count, smoothness);
  YGPathSmoothCurvePoints(cr, points, tangents.data(), 0, count - 1, false);
  return true;
}

std::vector<YGPoint> YGComputeCurveTangents(const YGPoint* points, int count, double smoothness) {
  std::vector<YGPoint> tangents(count > 0 ? size_t(count) : 0);
  // The third turns a slope into a Bézier handle, which is added to or subtracted from the point
  // directly. With smoothness 0.5 and neighbours at x = 0 and 30, the handle is 5 long in x.
  const double factor = smoothness / 3.0;
  for (int j = 1; j + 1 < count; ++j) {
    tangents[j] = YGPoint(factor * (points[j + 1].x - points[j - 1].x),
                          factor * (points[j + 1].y - points[j - 1].y));
  }
  return tangents;
}

void YGPathSmoothCurvePoints(cairo_t* cr, const YGPoint* points, const YGPoint* tangents,
                             int first, int segments, bool closed) {
  // Does no checking of its own: both arrays must cover indices first to first + segments. Using
  // the same tangent on both sides of a point is what makes the joint smooth.
  cairo_move_to(cr, points[first].x, points[first].y);
  auto curve = [&](int from, int to) {
    cairo_curve_to(cr, points[from].x + tangents[from].x, points[from].y + tangents[from].y,
                   points[to].x - tangents[to].x, points[to].y - tangents[to].y, points[to].x,
                   points[to].y);
  };
  const int last = first + segments;
  for (int i = first; i < last; ++i) curve(i, i + 1);
  if (closed) {
    curve(last, first);
    cairo_close_path(cr);
  }
}

void YGPathTransform(cairo_path_t* path, const cairo_matrix_t& matrix) {
  if (!path) return;
  // A header's length counts itself and its points, so it leads to the next header, and the points
  // sit at offsets 1 onward.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    cairo_path_data_t* element = &path->data[i];
    int points = 0;
    switch (element->header.type) {
      case CAIRO_PATH_MOVE_TO:
      case CAIRO_PATH_LINE_TO:
        points = 1;
        break;
      case CAIRO_PATH_CURVE_TO:
        points = 3;
        break;
      case CAIRO_PATH_CLOSE_PATH:
        break;
    }
    for (int p = 1; p <= points; ++p) {
      cairo_matrix_transform_point(&matrix, &element[p].point.x, &element[p].point.y);
    }
  }
}

void YGPathSnapToPixels(cairo_t* cr) {
  cairo_path_t* path = cairo_copy_path(cr);
  // The copy is taken first because this empties the path that is then replayed from it. If the
  // copy failed, the path stays empty.
  cairo_new_path(cr);
  if (path->status == CAIRO_STATUS_SUCCESS) {
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
      cairo_path_data_t* element = &path->data[i];
      double xy[6] = {};
      const int points = element->header.type == CAIRO_PATH_CURVE_TO   ? 3
                         : element->header.type == CAIRO_PATH_CLOSE_PATH ? 0
                                                                         : 1;
      for (int p = 0; p < points; ++p) {
        double x = element[p + 1].point.x;
        double y = element[p + 1].point.y;
        // Rounding happens in device space, but the cairo path calls expect user coordinates, so
        // each point is converted back. Device 7.5 becomes 8 and -7.5 becomes -7. Bézier handles
        // are rounded as well.
        cairo_user_to_device(cr, &x, &y);
        x = std::floor(x + 0.5);
        y = std::floor(y + 0.5);
        cairo_device_to_user(cr, &x, &y);
        xy[2 * p] = x;
        xy[2 * p + 1] = y;
      }
      switch (element->header.type) {
        case CAIRO_PATH_MOVE_TO:
          cairo_move_to(cr, xy[0], xy[1]);
          break;
        case CAIRO_PATH_LINE_TO:
          cairo_line_to(cr, xy[0], xy[1]);
          break;
        case CAIRO_PATH_CURVE_TO:
          cairo_curve_to(cr, xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]);
          break;
        case CAIRO_PATH_CLOSE_PATH:
          cairo_close_path(cr);
          break;
      }
    }
  }
  cairo_path_destroy(path);
}
