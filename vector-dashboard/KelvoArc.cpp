/*
 * Gives an elliptic span a thickness and draws it as a closed band. The base class supplies the
 * centre, radii, angles and style; the width is the one value added here. Copying, scaling, XML
 * and the property rows therefore each combine a base call with a step for the width.
 */
#include "vector-dashboard/KelvoArc.h"

#include <algorithm>

#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

const char kPrefix[] = "arc";
const char kWidth[] = "width";

// The exact π / 180: the wedge keeps a shortened one of its own.
const double kDegreesToRadians = 0.017453292519943295;

}  // namespace

KelvoArc::KelvoArc() = default;

KelvoArc& KelvoArc::operator=(const KelvoArc& other) {
  // Own fields first: the base assignment may destroy `other`.
  width_ = other.width_;
  KelvoEllipticSpan::operator=(other);
  return *this;
}

void KelvoArc::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  // A width has no direction, so it grows by the mean of both scales: with sx 2 and sy 4, a width
  // of 2 becomes 6.
  width_ *= (sx + sy) / 2.0;
  KelvoEllipticSpan::ApplyTransform(matrix, sx, sy);
}

void KelvoArc::WriteXml(YXmlNode properties) const {
  KelvoEllipticSpan::WriteXml(properties);
  YXmlSetChildDouble(properties, kWidth, width_);
  WriteStyle(properties, kPrefix);
}

bool KelvoArc::ReadXml(YXmlDocument& document, YXmlNode properties) {
  // The result is kept instead of returned at once, so that the width and the style are still read
  // after an incomplete span. For the same reason ReadStyle stands first in the return expression.
  const bool spanWhole = KelvoEllipticSpan::ReadXml(document, properties);
  width_ = KelvoXmlReadDouble(document, properties, kWidth);
  return ReadStyle(document, properties, kPrefix) && spanWhole;
}

void KelvoArc::SetWidth(double width) {
  width_ = width;
  SetDirty(true);
}

void KelvoArc::AppendOutline(cairo_t* cr) const {
  const YGPoint& c = GetCenterPoint();
  // The band is centred on the ellipse: a radius of 20 and a width of 2 give an outer edge at 21
  // and an inner one at 19.
  const double h = width_ * 0.5;
  const double a1 = GetAngle() * kDegreesToRadians;
  // The cap applies to the sweep before the angle is added: angle 90 with sweep 400 ends at 450
  // degrees, one full turn.
  const double a2 = (GetAngle() + std::min(GetSweep(), kKelvoArcMaxSweep)) * kDegreesToRadians;
  // The path helpers append nothing for a radius of 0 or less or a value
  // that is not a number.
  YGPathEllipticalArc(cr, c.x, c.y, GetHorizontalRadius() + h, GetVerticalRadius() + h, a1, a2, false);
  // The angles are swapped to run the inner edge backwards, from where the outer edge ended to
  // where it began, so that the closing line completes the band.
  YGPathEllipticalArc(cr, c.x, c.y, GetHorizontalRadius() - h, GetVerticalRadius() - h, a2, a1, true);
  cairo_close_path(cr);
}

void KelvoArc::ExchangeRows(KelvoSheetExchange& exchange) {
  static const SpanRows kRows{KELVO_TRANSLATABLE("Arc"), "Arc_CenterPoint", "Arc_HorizontalRadius",
                              "Arc_VerticalRadius", "Arc_Angle", KELVO_TRANSLATABLE("Arc Angle"),
                              "Arc_Sweep", KELVO_TRANSLATABLE("Arc Sweep")};
  ExchangeSpanRows(exchange, kRows);
  exchange.Float("Arc_Width", KELVO_TRANSLATABLE("Arc Width"), width_);
  ExchangeStyleRows(exchange);
}
