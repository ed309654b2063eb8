#include "vector-dashboard/KelvoGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

const double kDegreesToRadians = 0.0174532925;
const double kPi = 3.14159265;
// Stands for the length of a segment of length 0.
const double kShortestLength = 1e-8;

}  // namespace

double KelvoDistance(const YGPoint& a, const YGPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

YGPoint KelvoInterpolatePoint(const YGPoint& a, const YGPoint& b, double percent) {
  const double f = percent * 0.01;
  return YGPoint(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y));
}

YGPoint KelvoRotatePoint(double angleDegrees, const YGPoint& point, const YGPoint& centre) {
  const double theta = angleDegrees * kDegreesToRadians;
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const double dx = point.x - centre.x;
  const double dy = point.y - centre.y;
  return YGPoint(centre.x + c * dx - s * dy, centre.y + c * dy + s * dx);
}

YGPoint KelvoOffsetPoint(const YGPoint& a, const YGPoint& b, double distance, bool leftSide) {
  const double length = KelvoDistance(a, b);
  const double l = length == 0.0 ? kShortestLength : length;
  const double dx = b.x - a.x;
  if ((!leftSide && dx < 0.0) || (leftSide && dx >= 0.0)) distance = -distance;
  // The length of a very short segment is rounded in its squares and can
  // come out below its height; the sine is held to ±1 so that asin stays a
  // number.
  const double sine = std::clamp((b.y - a.y) / l, -1.0, 1.0);
  double phi = std::asin(sine) + std::atan(distance / l);
  if (a.x > b.x) phi = kPi - phi;
  const double r = std::sqrt(length * length + distance * distance);
  return YGPoint(a.x + r * std::cos(phi), a.y + r * std::sin(phi));
}
