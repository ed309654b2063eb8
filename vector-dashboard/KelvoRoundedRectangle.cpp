/*
 * Adds a corner radius, and a choice of how it scales, to the rectangle. Position, size, pen and
 * brush stay with the base class, which each transform, save, load and row exchange also calls.
 * AppendOutline replaces the base outline entirely and takes only the corner and size from it.
 */
#include "vector-dashboard/KelvoRoundedRectangle.h"

#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

const char kRadius[] = "round_rect_radius";
const char kUniformRadius[] = "round_rect_uniform_radius";

}  // namespace

KelvoRoundedRectangle::KelvoRoundedRectangle() = default;

KelvoRoundedRectangle& KelvoRoundedRectangle::operator=(const KelvoRoundedRectangle& other) {
  // Own fields first: the base assignment may destroy `other`.
  radius_ = other.radius_;
  uniformRadius_ = other.uniformRadius_;
  KelvoRectangle::operator=(other);
  return *this;
}

void KelvoRoundedRectangle::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  // One radius serves both directions, so it grows by the mean of the factors: 5 with sx = 2 and
  // sy = 4 becomes 15.
  radius_ *= (sx + sy) / 2.0;
  KelvoRectangle::ApplyTransform(matrix, sx, sy);
}

void KelvoRoundedRectangle::WriteXml(YXmlNode properties) const {
  // The base writes its style keys in this call too, so the radius keys follow the pen and brush.
  KelvoRectangle::WriteXml(properties);
  YXmlSetChildDouble(properties, kRadius, radius_);
  YXmlSetChildBool(properties, kUniformRadius, uniformRadius_);
}

bool KelvoRoundedRectangle::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool rectangleWhole = KelvoRectangle::ReadXml(document, properties);
  radius_ = KelvoXmlReadDouble(document, properties, kRadius);
  uniformRadius_ = document.GetChildBool(properties, kUniformRadius);
  // The two radius keys have no part in the result, which is the rectangle's.
  return rectangleWhole;
}

void KelvoRoundedRectangle::SetRadius(double radius) {
  radius_ = radius;
  SetDirty(true);
}

void KelvoRoundedRectangle::SetUniformRadius(bool uniform) {
  uniformRadius_ = uniform;
  SetDirty(true);
}

void KelvoRoundedRectangle::AppendOutline(cairo_t* cr) const {
  const YGPoint corner = GetCorner();
  const YGSize& size = GetSize();
  // The uniform form depends on the view's matrix, so its outline has to be built under the matrix
  // it is drawn with. In the other form a radius of 5 in a view stretched twofold in width shows
  // as 10 across and 5 down.
  if (uniformRadius_) {
    YGPathRoundedRectDevice(cr, corner.x, corner.y, size.width, size.height, radius_);
  } else {
    YGPathRoundedRect(cr, corner.x, corner.y, size.width, size.height, radius_, radius_);
  }
}

void KelvoRoundedRectangle::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoRectangle::ExchangeRows(exchange);
  // Its own category stands between the rectangle's rows and the pen's.
  exchange.CategoryBefore("Pen", KELVO_TRANSLATABLE("Rounded Rectangle"));
  exchange.Float("RoundRectangle_Radius", KELVO_TRANSLATABLE("Radius"), radius_);
  exchange.Bool("RoundRectangle_UniformRadius", KELVO_TRANSLATABLE("Uniform Radius"), uniformRadius_);
}
