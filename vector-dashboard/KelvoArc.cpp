#include "vector-dashboard/KelvoArc.h"

#include <algorithm>

#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

const char kPrefix[] = "arc";
const char kCenterPoint[] = "center_point";
const char kHorizontalRadius[] = "horz_radius";
const char kVerticalRadius[] = "vert_radius";
const char kAngle[] = "angle";
const char kSweep[] = "sweep";
const char kWidth[] = "width";

// The exact π / 180: the wedge keeps a shortened one of its own.
const double kDegreesToRadians = 0.017453292519943295;

}  // namespace

KelvoArc::KelvoArc() = default;

KelvoArc& KelvoArc::operator=(const KelvoArc& other) {
  // Own fields first: the base assignment may destroy `other`.
  center_ = other.center_;
  horizontalRadius_ = other.horizontalRadius_;
  verticalRadius_ = other.verticalRadius_;
  angle_ = other.angle_;
  sweep_ = other.sweep_;
  width_ = other.width_;
  KelvoShape::operator=(other);
  return *this;
}

void KelvoArc::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  cairo_matrix_transform_point(&matrix, &center_.x, &center_.y);
  horizontalRadius_ *= sx;
  verticalRadius_ *= sy;
  width_ *= (sx + sy) / 2.0;
  KelvoShape::ApplyTransform(matrix, sx, sy);
}

void KelvoArc::WriteXml(YXmlNode properties) const {
  KelvoShape::WriteXml(properties);
  KelvoXmlWritePoint(properties, kCenterPoint, center_);
  YXmlSetChildDouble(properties, kHorizontalRadius, horizontalRadius_);
  YXmlSetChildDouble(properties, kVerticalRadius, verticalRadius_);
  YXmlSetChildDouble(properties, kAngle, angle_);
  YXmlSetChildDouble(properties, kSweep, sweep_);
  YXmlSetChildDouble(properties, kWidth, width_);
  WriteStyle(properties, kPrefix);
}

bool KelvoArc::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool baseWhole = KelvoShape::ReadXml(document, properties);
  center_ = KelvoXmlReadPoint(document, properties, kCenterPoint);
  horizontalRadius_ = KelvoXmlReadDouble(document, properties, kHorizontalRadius);
  verticalRadius_ = KelvoXmlReadDouble(document, properties, kVerticalRadius);
  angle_ = KelvoXmlReadDouble(document, properties, kAngle);
  sweep_ = KelvoXmlReadDouble(document, properties, kSweep);
  width_ = KelvoXmlReadDouble(document, properties, kWidth);
  return ReadStyle(document, properties, kPrefix) && baseWhole;
}

void KelvoArc::SetCenterPoint(const YGPoint& center) {
  center_ = center;
  SetDirty(true);
}

void KelvoArc::SetHorizontalRadius(double radius) {
  horizontalRadius_ = radius;
  SetDirty(true);
}

void KelvoArc::SetVerticalRadius(double radius) {
  verticalRadius_ = radius;
  SetDirty(true);
}

void KelvoArc::SetAngle(double degrees) {
  angle_ = degrees;
  SetDirty(true);
}

void KelvoArc::SetSweep(double degrees) {
  sweep_ = degrees;
  SetDirty(true);
}

void KelvoArc::SetWidth(double width) {
  width_ = width;
  SetDirty(true);
}

void KelvoArc::AppendOutline(cairo_t* cr) const {
  const double h = width_ * 0.5;
  const double a1 = angle_ * kDegreesToRadians;
  const double a2 = (angle_ + std::min(sweep_, kKelvoArcMaxSweep)) * kDegreesToRadians;
  // The path helpers append nothing for a radius of 0 or less or a value
  // that is not a number.
  YGPathEllipticalArc(cr, center_.x, center_.y, horizontalRadius_ + h, verticalRadius_ + h, a1, a2, false);
  YGPathEllipticalArc(cr, center_.x, center_.y, horizontalRadius_ - h, verticalRadius_ - h, a2, a1, true);
  cairo_close_path(cr);
}
