/*
 * Stores an outline as a list of typed items, each with its own points, and replays it as cairo
 * path calls. SetItems takes items without checking them, so AppendOutline tests every item each
 * time with PointsUsed and UsablePoints and passes over what it cannot draw. Transforming, saving,
 * loading and the property rows work on the whole list and leave the shared properties to
 * KelvoShape.
 */
#include "vector-dashboard/KelvoPath.h"

#include "nivragfex/YGCairoGuard.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

const char kPrefix[] = "path";
const char kItems[] = "path";

KelvoPathStruct Item(int32_t type, std::initializer_list<YGPoint> points) {
  KelvoPathStruct item;
  item.type = type;
  for (const YGPoint& point : points) item.points.Add(point);
  return item;
}

// How many points an item of the type uses; -1 for a type that is not
// drawn.
int PointsUsed(int32_t type) {
  switch (type) {
    case kKelvoPathMoveTo:
    case kKelvoPathLineTo:
      return 1;
    case kKelvoPathCurveTo:
      return 3;
    case kKelvoPathClose:
      return 0;
  }
  // Kept apart from 0, which means a close item that is drawn without points.
  return -1;
}

// The item's first `count` points, or null when it holds fewer or one of
// them is not a finite number.
const YGPoint* UsablePoints(const KelvoPathStruct& item, int count, YGPoint (&points)[3]) {
  if (item.points.GetCount() < uint32_t(count)) return nullptr;
  for (int i = 0; i < count; ++i) {
    points[i] = *item.points.GetAt(uint32_t(i));
    if (!YGAllFinite(points[i].x, points[i].y)) return nullptr;
  }
  return points;
}

}  // namespace

KelvoPath::KelvoPath() {
  items_.Add(Item(kKelvoPathMoveTo, {YGPoint(50, 30)}));
  items_.Add(Item(kKelvoPathLineTo, {YGPoint(70, 70)}));
  items_.Add(Item(kKelvoPathLineTo, {YGPoint(50, 70)}));
  // Runs from (50, 70) to (50, 50) and bulges left, reaching (38.75, 60) halfway; the close item
  // then adds the straight side back to (50, 30).
  items_.Add(Item(kKelvoPathCurveTo, {YGPoint(35, 70), YGPoint(35, 50), YGPoint(50, 50)}));
  items_.Add(Item(kKelvoPathClose, {}));
  items_.Add(Item(kKelvoPathMoveTo, {YGPoint(37.5, 30)}));
  items_.Add(Item(kKelvoPathLineTo, {YGPoint(47.5, 40)}));
  items_.Add(Item(kKelvoPathLineTo, {YGPoint(37.5, 50)}));
  items_.Add(Item(kKelvoPathLineTo, {YGPoint(27.5, 40)}));
  items_.Add(Item(kKelvoPathClose, {}));
  GetBrush().SetColor(YGColor(0, 0, 255, 255));
}

KelvoPath& KelvoPath::operator=(const KelvoPath& other) {
  // Own fields first: the base assignment may destroy `other`.
  items_ = other.items_;
  KelvoShape::operator=(other);
  return *this;
}

void KelvoPath::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  for (uint32_t i = 0; i < items_.GetCount(); ++i) {
    wxArrayYGPoint& points = items_.GetAt(i)->points;
    for (uint32_t p = 0; p < points.GetCount(); ++p) {
      // Changes the stored points in place, so repeated transforms add up.
      cairo_matrix_transform_point(&matrix, &points.GetAt(p)->x, &points.GetAt(p)->y);
    }
  }
  KelvoShape::ApplyTransform(matrix, sx, sy);
}

void KelvoPath::WriteXml(YXmlNode properties) const {
  KelvoShape::WriteXml(properties);
  KelvoXmlWritePathItems(properties, kItems, items_);
  WriteStyle(properties, kPrefix);
}

bool KelvoPath::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool baseWhole = KelvoShape::ReadXml(document, properties);
  const bool itemsWhole = KelvoXmlReadPathItems(document, properties, kItems, items_);
  // ReadStyle stands first in the chain so that the pen and brush are read even when an earlier
  // part reported false.
  return ReadStyle(document, properties, kPrefix) && baseWhole && itemsWhole;
}

void KelvoPath::SetItems(const KelvoPathStructArray& items) {
  items_ = items;
  SetDirty(true);
}

void KelvoPath::AppendOutline(cairo_t* cr) const {
  if (items_.GetCount() == 0) return;
  // Gives cairo a current point; without one, a first line-to would act as a move-to and its
  // segment would be lost. A lone line-to to (10, 10) thus draws from (0, 0).
  cairo_move_to(cr, 0.0, 0.0);
  for (uint32_t i = 0; i < items_.GetCount(); ++i) {
    const KelvoPathStruct& item = *items_.GetAt(i);
    YGPoint storage[3];
    const int used = PointsUsed(item.type);
    const YGPoint* p = used >= 0 ? UsablePoints(item, used, storage) : nullptr;
    // The current point stays where it was, so the next line or curve starts from the last item
    // that was drawn.
    if (!p) continue;
    switch (item.type) {
      case kKelvoPathMoveTo:
        cairo_move_to(cr, p[0].x, p[0].y);
        break;
      case kKelvoPathLineTo:
        cairo_line_to(cr, p[0].x, p[0].y);
        break;
      case kKelvoPathCurveTo:
        cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        break;
      case kKelvoPathClose:
        // Cairo's current point returns to the start of the subpath, and a line-to that follows
        // directly begins there.
        cairo_close_path(cr);
        break;
    }
  }
}

void KelvoPath::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoShape::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Path"));
  exchange.PathItems("Path_Path", KELVO_TRANSLATABLE("Path"), items_);
  ExchangeStyleRows(exchange);
}
