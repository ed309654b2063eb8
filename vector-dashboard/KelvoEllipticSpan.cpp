/*
 * Carries the geometry of a partial ellipse for the shapes derived from it: where it lies, how
 * large it is, and which stretch of it counts. It transforms, stores and offers these values for
 * editing, but builds no outline itself. Derived shapes read them through the getters and supply
 * their own row names.
 */
#include "vector-dashboard/KelvoEllipticSpan.h"

#include "foundation/YXmlFunctions.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

const char kCenterPoint[] = "center_point";
const char kHorizontalRadius[] = "horz_radius";
const char kVerticalRadius[] = "vert_radius";
const char kAngle[] = "angle";
const char kSweep[] = "sweep";

}  // namespace

// Protected in the class, so a span is assigned only through a derived shape's own assignment.
KelvoEllipticSpan& KelvoEllipticSpan::operator=(const KelvoEllipticSpan& other) {
  // Own fields first: the base assignment may destroy `other`.
  center_ = other.center_;
  horizontalRadius_ = other.horizontalRadius_;
  verticalRadius_ = other.verticalRadius_;
  angle_ = other.angle_;
  sweep_ = other.sweep_;
  KelvoShape::operator=(other);
  return *this;
}

void KelvoEllipticSpan::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  // Only the centre sees rotation in the matrix; radii follow the factors and the start angle and
  // sweep stay as they are.
  cairo_matrix_transform_point(&matrix, &center_.x, &center_.y);
  horizontalRadius_ *= sx;
  verticalRadius_ *= sy;
  KelvoShape::ApplyTransform(matrix, sx, sy);
}

// Pen and brush are not written at this level; a derived shape that has them must add them in its
// override and read them back in the same way.
void KelvoEllipticSpan::WriteXml(YXmlNode properties) const {
  KelvoShape::WriteXml(properties);
  KelvoXmlWritePoint(properties, kCenterPoint, center_);
  YXmlSetChildDouble(properties, kHorizontalRadius, horizontalRadius_);
  YXmlSetChildDouble(properties, kVerticalRadius, verticalRadius_);
  YXmlSetChildDouble(properties, kAngle, angle_);
  YXmlSetChildDouble(properties, kSweep, sweep_);
}

bool KelvoEllipticSpan::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool baseWhole = KelvoShape::ReadXml(document, properties);
  center_ = KelvoXmlReadPoint(document, properties, kCenterPoint);
  horizontalRadius_ = KelvoXmlReadDouble(document, properties, kHorizontalRadius);
  verticalRadius_ = KelvoXmlReadDouble(document, properties, kVerticalRadius);
  angle_ = KelvoXmlReadDouble(document, properties, kAngle);
  sweep_ = KelvoXmlReadDouble(document, properties, kSweep);
  // Reports the base result only; the five values read above do not influence it.
  return baseWhole;
}

void KelvoEllipticSpan::SetCenterPoint(const YGPoint& center) {
  center_ = center;
  SetDirty(true);
}

void KelvoEllipticSpan::SetHorizontalRadius(double radius) {
  horizontalRadius_ = radius;
  SetDirty(true);
}

void KelvoEllipticSpan::SetVerticalRadius(double radius) {
  verticalRadius_ = radius;
  SetDirty(true);
}

// Degrees are stored without wrapping, so 450 stays 450 for the getter and the file. By default
// the span starts at 180, the point (20, 40), and its sweep of 90 ends at 270, the point (40, 20).
void KelvoEllipticSpan::SetAngle(double degrees) {
  angle_ = degrees;
  SetDirty(true);
}

void KelvoEllipticSpan::SetSweep(double degrees) {
  sweep_ = degrees;
  SetDirty(true);
}

// Names the base version explicitly, so a derived ExchangeRows can call this without being called
// back. Only the angle and sweep labels vary by shape; the other labels are fixed here.
void KelvoEllipticSpan::ExchangeSpanRows(KelvoSheetExchange& exchange, const SpanRows& rows) {
  KelvoShape::ExchangeRows(exchange);
  exchange.Category(rows.category);
  exchange.Point(rows.centerPoint, KELVO_TRANSLATABLE("Center Point"), center_);
  exchange.Float(rows.horizontalRadius, KELVO_TRANSLATABLE("Horizontal Radius"), horizontalRadius_);
  exchange.Float(rows.verticalRadius, KELVO_TRANSLATABLE("Vertical Radius"), verticalRadius_);
  exchange.Float(rows.angle, rows.angleLabel, angle_);
  exchange.Float(rows.sweep, rows.sweepLabel, sweep_);
}
