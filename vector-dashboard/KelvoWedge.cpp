#include "vector-dashboard/KelvoWedge.h"

#include <cmath>

#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

const char kPrefix[] = "wedge";
const char kCenterPoint[] = "center_point";
const char kHorizontalRadius[] = "horz_radius";
const char kVerticalRadius[] = "vert_radius";
const char kAngle[] = "angle";
const char kSweep[] = "sweep";

// Not the exact π / 180 of the arc: stored dashboards were laid out with it.
const double kDegreesToRadians = 0.0174532925;
// A sweep above this is a full ellipse, drawn short of a whole turn so that
// its end point differs from its start.
const double kFullSweep = 359.0;
const double kFullSweepDrawn = 359.99;

}  // namespace

KelvoWedge::KelvoWedge() = default;

KelvoWedge& KelvoWedge::operator=(const KelvoWedge& other) {
  // Own fields first: the base assignment may destroy `other`.
  center_ = other.center_;
  horizontalRadius_ = other.horizontalRadius_;
  verticalRadius_ = other.verticalRadius_;
  angle_ = other.angle_;
  sweep_ = other.sweep_;
  KelvoShape::operator=(other);
  return *this;
}

void KelvoWedge::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  cairo_matrix_transform_point(&matrix, &center_.x, &center_.y);
  horizontalRadius_ *= sx;
  verticalRadius_ *= sy;
  KelvoShape::ApplyTransform(matrix, sx, sy);
}

void KelvoWedge::WriteXml(YXmlNode properties) const {
  KelvoShape::WriteXml(properties);
  KelvoXmlWritePoint(properties, kCenterPoint, center_);
  YXmlSetChildDouble(properties, kHorizontalRadius, horizontalRadius_);
  YXmlSetChildDouble(properties, kVerticalRadius, verticalRadius_);
  YXmlSetChildDouble(properties, kAngle, angle_);
  YXmlSetChildDouble(properties, kSweep, sweep_);
  WriteStyle(properties, kPrefix);
}

bool KelvoWedge::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool baseWhole = KelvoShape::ReadXml(document, properties);
  center_ = KelvoXmlReadPoint(document, properties, kCenterPoint);
  horizontalRadius_ = KelvoXmlReadDouble(document, properties, kHorizontalRadius);
  verticalRadius_ = KelvoXmlReadDouble(document, properties, kVerticalRadius);
  angle_ = KelvoXmlReadDouble(document, properties, kAngle);
  sweep_ = KelvoXmlReadDouble(document, properties, kSweep);
  return ReadStyle(document, properties, kPrefix) && baseWhole;
}

void KelvoWedge::SetCenterPoint(const YGPoint& center) {
  center_ = center;
  SetDirty(true);
}

void KelvoWedge::SetHorizontalRadius(double radius) {
  horizontalRadius_ = radius;
  SetDirty(true);
}

void KelvoWedge::SetVerticalRadius(double radius) {
  verticalRadius_ = radius;
  SetDirty(true);
}

void KelvoWedge::SetAngle(double degrees) {
  angle_ = degrees;
  SetDirty(true);
}

void KelvoWedge::SetSweep(double degrees) {
  sweep_ = degrees;
  SetDirty(true);
}

YGPoint KelvoWedge::PointAt(double degrees) const {
  const double radians = degrees * kDegreesToRadians;
  return YGPoint(center_.x + std::cos(radians) * horizontalRadius_,
                 center_.y + std::sin(radians) * verticalRadius_);
}

void KelvoWedge::AppendOutline(cairo_t* cr) const {
  if (!YGAllPositive(horizontalRadius_, verticalRadius_)) return;
  const double endAngle = sweep_ > kFullSweep ? angle_ + kFullSweepDrawn : angle_ + sweep_;
  const YGPoint start = PointAt(angle_);
  const YGPoint end = PointAt(endAngle);
  if (!YGAllFinite(start.x, start.y, end.x, end.y, center_.x, center_.y)) return;
  cairo_move_to(cr, start.x, start.y);
  YGPathSvgArc(cr, horizontalRadius_, verticalRadius_, 0.0, sweep_ > 180.0, true, end.x, end.y);
  cairo_line_to(cr, center_.x, center_.y);
  cairo_close_path(cr);
}
