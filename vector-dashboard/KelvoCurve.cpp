/*
 * Keeps four points and turns them into one cubic path segment when the base shape asks for the
 * outline. Moving, saving and editing work on the same points, with pen and brush left to the
 * style helpers of the base. The setters mark the shape dirty.
 */
#include "vector-dashboard/KelvoCurve.h"

#include "nivragfex/YGCairoGuard.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

// Passed to both WriteStyle and ReadStyle, which must agree on it for the pen and brush to be
// found again.
const char kPrefix[] = "curve";
const char kStartPoint[] = "start_point";
const char kFirstControlPoint[] = "first_control_point";
const char kSecondControlPoint[] = "second_control_point";
const char kEndPoint[] = "end_point";

}  // namespace

KelvoCurve::KelvoCurve() = default;

KelvoCurve& KelvoCurve::operator=(const KelvoCurve& other) {
  // Own fields first: the base assignment may destroy `other`.
  start_ = other.start_;
  firstControl_ = other.firstControl_;
  secondControl_ = other.secondControl_;
  end_ = other.end_;
  KelvoShape::operator=(other);
  return *this;
}

void KelvoCurve::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  // Moving the control points moves the whole curve exactly, because a Bézier segment follows any
  // affine matrix. Rotation and skew are therefore kept, and sx and sy matter only to the base
  // call.
  for (YGPoint* point : {&start_, &firstControl_, &secondControl_, &end_}) {
    cairo_matrix_transform_point(&matrix, &point->x, &point->y);
  }
  KelvoShape::ApplyTransform(matrix, sx, sy);
}

void KelvoCurve::WriteXml(YXmlNode properties) const {
  KelvoShape::WriteXml(properties);
  KelvoXmlWritePoint(properties, kStartPoint, start_);
  KelvoXmlWritePoint(properties, kFirstControlPoint, firstControl_);
  KelvoXmlWritePoint(properties, kSecondControlPoint, secondControl_);
  KelvoXmlWritePoint(properties, kEndPoint, end_);
  WriteStyle(properties, kPrefix);
}

bool KelvoCurve::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool baseWhole = KelvoShape::ReadXml(document, properties);
  start_ = KelvoXmlReadPoint(document, properties, kStartPoint);
  firstControl_ = KelvoXmlReadPoint(document, properties, kFirstControlPoint);
  secondControl_ = KelvoXmlReadPoint(document, properties, kSecondControlPoint);
  end_ = KelvoXmlReadPoint(document, properties, kEndPoint);
  // ReadStyle stands first so that it runs even when the base part was incomplete; the other way
  // round, the short circuit would skip the pen and brush.
  return ReadStyle(document, properties, kPrefix) && baseWhole;
}

void KelvoCurve::SetStartPoint(const YGPoint& point) {
  start_ = point;
  SetDirty(true);
}

void KelvoCurve::SetFirstControlPoint(const YGPoint& point) {
  firstControl_ = point;
  SetDirty(true);
}

void KelvoCurve::SetEndPoint(const YGPoint& point) {
  end_ = point;
  SetDirty(true);
}

void KelvoCurve::AppendOutline(cairo_t* cr) const {
  // One bad coordinate drops the whole segment before any path call, so no partial outline is left
  // behind.
  if (!YGAllFinite(start_.x, start_.y, firstControl_.x, firstControl_.y, secondControl_.x, secondControl_.y,
                   end_.x, end_.y)) {
    return;
  }
  // Starts a new subpath; otherwise the segment would continue from whatever current point the
  // context has.
  cairo_move_to(cr, start_.x, start_.y);
  // The curve is pulled towards the control points but need not touch them: the default one passes
  // (45, 25) halfway, with its control points at y 20.
  cairo_curve_to(cr, firstControl_.x, firstControl_.y, secondControl_.x, secondControl_.y, end_.x, end_.y);
}

void KelvoCurve::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoShape::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Curve"));
  exchange.Point("Curve_StartPoint", KELVO_TRANSLATABLE("Start Point"), start_);
  exchange.Point("Curve_FirstControlPoint", KELVO_TRANSLATABLE("First Control Point"), firstControl_);
  exchange.Point("Curve_SecondControlPoint", KELVO_TRANSLATABLE("Second Control Point"), secondControl_);
  exchange.Point("Curve_EndPoint", KELVO_TRANSLATABLE("End Point"), end_);
  ExchangeStyleRows(exchange);
}
