/*
 * Keeps an axis-aligned rectangle as a centre and a size and turns it into a closed path. The
 * corner is never stored: GetCorner derives it whenever the outline is built, so moving or
 * resizing touches one field. Pen and brush come from the base shape and are handled last in the
 * file and in the property rows.
 */
#include "vector-dashboard/KelvoRectangle.h"

#include "nivragfex/YGCairoGuard.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

const char kPrefix[] = "rect";
const char kCenterPoint[] = "center_point";
const char kWidthAndHeight[] = "width_and_height";

}  // namespace

KelvoRectangle::KelvoRectangle() = default;

KelvoRectangle& KelvoRectangle::operator=(const KelvoRectangle& other) {
  // Own fields first: the base assignment may destroy `other`.
  center_ = other.center_;
  size_ = other.size_;
  KelvoShape::operator=(other);
  return *this;
}

// Only the centre goes through the matrix. The size takes the two factors, so the sides stay
// parallel to the axes even when the matrix rotates.
void KelvoRectangle::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  cairo_matrix_transform_point(&matrix, &center_.x, &center_.y);
  size_.width *= sx;
  size_.height *= sy;
  KelvoShape::ApplyTransform(matrix, sx, sy);
}

void KelvoRectangle::WriteXml(YXmlNode properties) const {
  KelvoShape::WriteXml(properties);
  KelvoXmlWritePoint(properties, kCenterPoint, center_);
  KelvoXmlWriteSize(properties, kWidthAndHeight, size_);
  WriteStyle(properties, kPrefix);
}

bool KelvoRectangle::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool baseWhole = KelvoShape::ReadXml(document, properties);
  center_ = KelvoXmlReadPoint(document, properties, kCenterPoint);
  size_ = KelvoXmlReadSize(document, properties, kWidthAndHeight);
  // ReadStyle is called before baseWhole is tested, since && would otherwise skip reading the
  // style after an incomplete base.
  return ReadStyle(document, properties, kPrefix) && baseWhole;
}

void KelvoRectangle::SetCenterPoint(const YGPoint& center) {
  center_ = center;
  SetDirty(true);
}

void KelvoRectangle::SetSize(const YGSize& size) {
  size_ = size;
  SetDirty(true);
}

void KelvoRectangle::AppendOutline(cairo_t* cr) const {
  const YGPoint corner = GetCorner();
  // The far edges are computed up front so that they can be checked too: a sum may overflow to
  // infinity although the corner is finite.
  const double right = corner.x + size_.width;
  const double bottom = corner.y + size_.height;
  // Values grown past the range of doubles by transforms draw nothing.
  if (!YGAllFinite(corner.x, corner.y, right, bottom)) return;
  cairo_move_to(cr, corner.x, corner.y);
  cairo_line_to(cr, right, corner.y);
  cairo_line_to(cr, right, bottom);
  cairo_line_to(cr, corner.x, bottom);
  cairo_close_path(cr);
}

// The default centre (25, 15) with size 30 × 20 gives the corner (10, 5), and AppendOutline then
// ends at (40, 25). A negative width puts this corner on the right.
YGPoint KelvoRectangle::GetCorner() const {
  return YGPoint(center_.x - size_.width / 2.0, center_.y - size_.height / 2.0);
}

void KelvoRectangle::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoShape::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Rectangle"));
  exchange.Point("Rectangle_CenterPoint", KELVO_TRANSLATABLE("Center Point"), center_);
  exchange.Size("Rectangle_Size", KELVO_TRANSLATABLE("Size"), size_);
  // The style rows come last, which lets a derived class insert its own category between these
  // rows and "Pen".
  ExchangeStyleRows(exchange);
}
