/*
 * Draws a pie slice of an ellipse as one closed path: the two end points are computed from the
 * angles, joined by an SVG-style arc, and closed through the centre. Storage and property rows
 * come from the span base class, with the pen and brush added after them.
 */
#include "vector-dashboard/KelvoWedge.h"

#include <cmath>

#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"

namespace {

const char kPrefix[] = "wedge";

// Not the exact π / 180 of the arc: stored dashboards were laid out with it.
const double kDegreesToRadians = 0.0174532925;
// A sweep above this is a full ellipse, drawn short of a whole turn so that
// its end point differs from its start.
const double kFullSweep = 359.0;
const double kFullSweepDrawn = 359.99;

}  // namespace

KelvoWedge::KelvoWedge() = default;

void KelvoWedge::WriteXml(YXmlNode properties) const {
  KelvoEllipticSpan::WriteXml(properties);
  WriteStyle(properties, kPrefix);
}

bool KelvoWedge::ReadXml(YXmlDocument& document, YXmlNode properties) {
  // Kept in a variable so that the style is read even when the span was not whole; the result is
  // true only if both were.
  const bool spanWhole = KelvoEllipticSpan::ReadXml(document, properties);
  return ReadStyle(document, properties, kPrefix) && spanWhole;
}

YGPoint KelvoWedge::PointAt(double degrees) const {
  const double radians = degrees * kDegreesToRadians;
  // With centre (40, 40) and both radii 20, 0 degrees gives (60, 40) and 90 degrees about (40,
  // 60).
  return YGPoint(GetCenterPoint().x + std::cos(radians) * GetHorizontalRadius(),
                 GetCenterPoint().y + std::sin(radians) * GetVerticalRadius());
}

void KelvoWedge::AppendOutline(cairo_t* cr) const {
  const double rx = GetHorizontalRadius();
  const double ry = GetVerticalRadius();
  if (!YGAllPositive(rx, ry)) return;
  const double sweep = GetSweep();
  // From angle 30 a sweep of 350 ends at 380, and a sweep of 360 at 389.99.
  const double endAngle = GetAngle() + (sweep > kFullSweep ? kFullSweepDrawn : sweep);
  const YGPoint& centre = GetCenterPoint();
  const YGPoint start = PointAt(GetAngle());
  const YGPoint end = PointAt(endAngle);
  if (!YGAllFinite(start.x, start.y, end.x, end.y, centre.x, centre.y)) return;
  cairo_move_to(cr, start.x, start.y);
  // Two arcs of the ellipse join the same end points in this direction of drawing; the large-arc
  // flag picks the one that matches the sweep.
  YGPathSvgArc(cr, rx, ry, 0.0, sweep > 180.0, true, end.x, end.y);
  cairo_line_to(cr, centre.x, centre.y);
  cairo_close_path(cr);
}

void KelvoWedge::ExchangeRows(KelvoSheetExchange& exchange) {
  static const SpanRows kRows{KELVO_TRANSLATABLE("Wedge"), "Wedge_CenterPoint", "Wedge_HorizontalRadius",
                              "Wedge_VerticalRadius", "Wedge_Angle", KELVO_TRANSLATABLE("Wedge Angle"),
                              "Wedge_Sweep", KELVO_TRANSLATABLE("Wedge Sweep")};
  ExchangeSpanRows(exchange, kRows);
  ExchangeStyleRows(exchange);
}
