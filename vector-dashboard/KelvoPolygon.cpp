/*
 * Keeps a closed outline as an ordered list of corner points, the only state added to the base
 * shape. AppendOutline turns the list into a cairo path, while transforms change the points in
 * place. Pen and brush are the base's, and are saved, loaded and listed after the points.
 */
#include "vector-dashboard/KelvoPolygon.h"

#include "nivragfex/YGCairoGuard.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

// Starts the style's keys, as in "polygon_pen".
const char kPrefix[] = "polygon";
const char kPoints[] = "polygon_points";

}  // namespace

KelvoPolygon::KelvoPolygon() {
  for (const YGPoint& corner : {YGPoint(10, 10), YGPoint(15, 5), YGPoint(20, 10), YGPoint(18, 20), YGPoint(12, 20)}) {
    points_.Add(corner);
  }
}

KelvoPolygon& KelvoPolygon::operator=(const KelvoPolygon& other) {
  // Own fields first: the base assignment may destroy `other`.
  points_ = other.points_;
  KelvoShape::operator=(other);
  return *this;
}

void KelvoPolygon::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  for (uint32_t i = 0; i < points_.GetCount(); ++i) {
    // GetAt gives a pointer into the list, so the transform overwrites the stored point.
    YGPoint* point = points_.GetAt(i);
    cairo_matrix_transform_point(&matrix, &point->x, &point->y);
  }
  KelvoShape::ApplyTransform(matrix, sx, sy);
}

void KelvoPolygon::WriteXml(YXmlNode properties) const {
  KelvoShape::WriteXml(properties);
  KelvoXmlWritePointList(properties, kPoints, points_);
  WriteStyle(properties, kPrefix);
}

bool KelvoPolygon::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool baseWhole = KelvoShape::ReadXml(document, properties);
  const bool pointsWhole = KelvoXmlReadPointList(document, properties, kPoints, points_);
  // ReadStyle stands first because && stops at the first false: placed last, it would be skipped
  // after an incomplete base or point list, and the style would stay unread.
  return ReadStyle(document, properties, kPrefix) && baseWhole && pointsWhole;
}

void KelvoPolygon::SetPoints(const wxArrayYGPoint& points) {
  points_ = points;
  SetDirty(true);
}

void KelvoPolygon::AppendOutline(cairo_t* cr) const {
  const uint32_t count = points_.GetCount();
  // All points are checked before the first is added, so a bad last point cannot leave half an
  // outline in the path.
  for (uint32_t i = 0; i < count; ++i) {
    if (!YGAllFinite(points_.GetAt(i)->x, points_.GetAt(i)->y)) return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const YGPoint& point = *points_.GetAt(i);
    // A line to the first point would join it to whatever the path already held.
    if (i == 0) {
      cairo_move_to(cr, point.x, point.y);
    } else {
      cairo_line_to(cr, point.x, point.y);
    }
  }
  // Without points, closing would act on a subpath that was there before.
  if (count > 0) cairo_close_path(cr);
}

void KelvoPolygon::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoShape::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Polygon"));
  exchange.PointList("Polygon_Points", KELVO_TRANSLATABLE("Points"), points_);
  ExchangeStyleRows(exchange);
}
