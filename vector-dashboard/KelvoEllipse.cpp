/*
 * Describes an ellipse by centre and two radii and hands these to the path helper when an outline
 * is wanted. There is no angle among the fields, so the axes stay horizontal and vertical through
 * any transform. Setters store what they are given and mark the shape dirty.
 */
#include "vector-dashboard/KelvoEllipse.h"

#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

const char kPrefix[] = "ellipse";
const char kCenterPoint[] = "center_point";
const char kHorizontalRadius[] = "horz_radius";
const char kVerticalRadius[] = "vert_radius";

}  // namespace

KelvoEllipse::KelvoEllipse() = default;

KelvoEllipse& KelvoEllipse::operator=(const KelvoEllipse& other) {
  // Own fields first: the base assignment may destroy `other`.
  center_ = other.center_;
  horizontalRadius_ = other.horizontalRadius_;
  verticalRadius_ = other.verticalRadius_;
  KelvoShape::operator=(other);
  return *this;
}

// The centre takes the full matrix, but a radius is a length and must not pick up its shift, hence
// the separate factors. With scale 2 and a shift of 10 on both axes, the centre (40, 40) goes to
// (90, 90) and a radius of 20 to 40.
void KelvoEllipse::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  cairo_matrix_transform_point(&matrix, &center_.x, &center_.y);
  horizontalRadius_ *= sx;
  verticalRadius_ *= sy;
  KelvoShape::ApplyTransform(matrix, sx, sy);
}

void KelvoEllipse::WriteXml(YXmlNode properties) const {
  KelvoShape::WriteXml(properties);
  KelvoXmlWritePoint(properties, kCenterPoint, center_);
  YXmlSetChildDouble(properties, kHorizontalRadius, horizontalRadius_);
  YXmlSetChildDouble(properties, kVerticalRadius, verticalRadius_);
  WriteStyle(properties, kPrefix);
}

bool KelvoEllipse::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool baseWhole = KelvoShape::ReadXml(document, properties);
  center_ = KelvoXmlReadPoint(document, properties, kCenterPoint);
  horizontalRadius_ = KelvoXmlReadDouble(document, properties, kHorizontalRadius);
  verticalRadius_ = KelvoXmlReadDouble(document, properties, kVerticalRadius);
  // The style is read before the base result is looked at, so an incomplete base part does not
  // cost the ellipse its pen and brush.
  return ReadStyle(document, properties, kPrefix) && baseWhole;
}

void KelvoEllipse::SetCenterPoint(const YGPoint& center) {
  center_ = center;
  SetDirty(true);
}

// No range check here: a radius of zero or below is kept and saved as it is, and the shape just
// has no outline until both radii are positive.
void KelvoEllipse::SetHorizontalRadius(double radius) {
  horizontalRadius_ = radius;
  SetDirty(true);
}

void KelvoEllipse::SetVerticalRadius(double radius) {
  verticalRadius_ = radius;
  SetDirty(true);
}

void KelvoEllipse::AppendOutline(cairo_t* cr) const {
  YGPathEllipse(cr, center_.x, center_.y, horizontalRadius_, verticalRadius_);
}

// Base rows come first, then the geometry under its own heading, then pen and brush.
void KelvoEllipse::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoShape::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Ellipse"));
  exchange.Point("Ellipse_CenterPoint", KELVO_TRANSLATABLE("Center Point"), center_);
  exchange.Float("Ellipse_HorizontalRadius", KELVO_TRANSLATABLE("Horizontal Radius"), horizontalRadius_);
  exchange.Float("Ellipse_VerticalRadius", KELVO_TRANSLATABLE("Vertical Radius"), verticalRadius_);
  ExchangeStyleRows(exchange);
}
