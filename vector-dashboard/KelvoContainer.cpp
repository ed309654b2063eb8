/*
 * Draws a group of child objects through one matrix built from offset, rotation and scale, and can
 * clip them to the first child's outline. Drawing, outlines, cumulative transforms and baking all
 * take that matrix from GetContainerMatrix, so they agree on where a child lands. A container
 * without any effect skips the matrix when drawing. The setters mark the object dirty and Draw
 * clears the mark.
 */
#include "vector-dashboard/KelvoContainer.h"

#include <cmath>

#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGCairoGuard.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

// WriteXml and ReadXml share these keys; renaming one would leave the value unread in dashboards
// already saved.
const char kOffsetX[] = "offset_x";
const char kOffsetY[] = "offset_y";
const char kRotationAngle[] = "rotation_angle";
const char kRotationPoint[] = "rotation_point";
const char kScaleX[] = "scale_x";
const char kScaleY[] = "scale_y";
const char kEnableClipping[] = "enable_clipping";

// The angle is kept in degrees while cairo rotates in radians: 90 becomes about 1.5708.
const double kRadiansPerDegree = M_PI / 180.0;

}  // namespace

KelvoContainer::KelvoContainer() = default;

KelvoContainer::KelvoContainer(const KelvoContainer& other)
    : KelvoObject(other),
      offsetX_(other.offsetX_),
      offsetY_(other.offsetY_),
      rotationAngle_(other.rotationAngle_),
      rotationPoint_(other.rotationPoint_),
      scaleX_(other.scaleX_),
      scaleY_(other.scaleY_),
      enableClipping_(other.enableClipping_) {}

KelvoContainer& KelvoContainer::operator=(const KelvoContainer& other) {
  // Own fields first: the base assignment may destroy `other`.
  offsetX_ = other.offsetX_;
  offsetY_ = other.offsetY_;
  rotationAngle_ = other.rotationAngle_;
  rotationPoint_ = other.rotationPoint_;
  scaleX_ = other.scaleX_;
  scaleY_ = other.scaleY_;
  enableClipping_ = other.enableClipping_;
  KelvoObject::operator=(other);
  return *this;
}

// Each cairo call puts its step in front of the earlier ones, so a point meets them from the
// bottom up: scale, offset, then rotation about the point. With scale 2, offset (10, 0) and 90
// degrees about (50, 50), the point (20, 50) goes to (40, 100), then (50, 100), and ends at (0,
// 50). Reordering the calls would, for example, scale the offset too.
cairo_matrix_t KelvoContainer::GetContainerMatrix() const {
  cairo_matrix_t matrix;
  cairo_matrix_init_translate(&matrix, rotationPoint_.x, rotationPoint_.y);
  cairo_matrix_rotate(&matrix, rotationAngle_ * kRadiansPerDegree);
  cairo_matrix_translate(&matrix, -rotationPoint_.x, -rotationPoint_.y);
  cairo_matrix_translate(&matrix, offsetX_, offsetY_);
  cairo_matrix_scale(&matrix, scaleX_, scaleY_);
  return matrix;
}

// The comparisons are exact, so an angle of 360 still takes the matrix path. The rotation point is
// left out because turning by 0 about any point changes nothing.
bool KelvoContainer::IsPlain() const {
  return offsetX_ == 0.0 && offsetY_ == 0.0 && rotationAngle_ == 0.0 && scaleX_ == 1.0 && scaleY_ == 1.0 &&
         !enableClipping_;
}

void KelvoContainer::Draw(const KelvoRenderContext& context) {
  // Without a transform or clip there is no state to save. A missing context also comes here, so
  // the children still get their Draw pass while no cairo call is made on null.
  if (IsPlain() || !context.cr) {
    DrawChildren(context, false);
    SetDirty(false);
    return;
  }
  cairo_t* cr = context.cr;
  cairo_save(cr);
  if (ApplyContainerTransform(cr)) {
    KelvoObject* first = GetFirstChild();
    if (enableClipping_ && first && first->IsVisible(false)) {
      // GetRegion hands over a path that must be destroyed here, and may leave the same outline as
      // the current path. Clearing that first keeps the outline from being appended twice;
      // cairo_clip then consumes it.
      if (cairo_path_t* region = first->GetRegion(context)) {
        cairo_new_path(cr);
        cairo_append_path(cr, region);
        cairo_clip(cr);
        cairo_path_destroy(region);
      }
    }
    // The flag leaves out the first child even if it was hidden or had no outline and so no clip
    // was set.
    DrawChildren(context, enableClipping_);
  }
  // Reached for an unusable transform too, so the mark is cleared although nothing was drawn.
  SetDirty(false);
  cairo_restore(cr);
}

bool KelvoContainer::ApplyContainerTransform(cairo_t* cr) const {
  return IsPlain() || YGTransformIfInvertible(cr, GetContainerMatrix());
}

cairo_path_t* KelvoContainer::GetRegion(const KelvoRenderContext& context) const {
  if (!context.cr || !IsVisible(false)) return nullptr;
  return ChildRegionsThrough(context, GetContainerMatrix());
}

void KelvoContainer::GetTransform(cairo_matrix_t& matrix, bool includeAncestors) const {
  KelvoObject::GetTransform(matrix, includeAncestors);
  const cairo_matrix_t own = GetContainerMatrix();
  cairo_matrix_t outer = matrix;
  // cairo applies the first operand first: a child's point goes through this container, then
  // through the outer matrix. With an own scale of 2 and an outer shift of 10, 5 becomes 20;
  // swapped operands would give 30.
  cairo_matrix_multiply(&matrix, &own, &outer);
}

// The matrix itself does not touch the offset: with sx 2 an offset of 10 becomes 20, whatever
// shift the matrix holds.
void KelvoContainer::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  offsetX_ *= sx;
  offsetY_ *= sy;
  KelvoObject::ApplyTransform(matrix, sx, sy);
}

void KelvoContainer::WriteXml(YXmlNode properties) const {
  KelvoObject::WriteXml(properties);
  YXmlSetChildDouble(properties, kOffsetX, offsetX_);
  YXmlSetChildDouble(properties, kOffsetY, offsetY_);
  YXmlSetChildDouble(properties, kRotationAngle, rotationAngle_);
  KelvoXmlWritePoint(properties, kRotationPoint, rotationPoint_);
  YXmlSetChildDouble(properties, kScaleX, scaleX_);
  YXmlSetChildDouble(properties, kScaleY, scaleY_);
  YXmlSetChildBool(properties, kEnableClipping, enableClipping_);
}

bool KelvoContainer::ReadXml(YXmlDocument& document, YXmlNode properties) {
  // The result reports on the base part alone; the container's own fields are read whether or not
  // that was whole.
  const bool whole = KelvoObject::ReadXml(document, properties);
  offsetX_ = KelvoXmlReadDouble(document, properties, kOffsetX);
  offsetY_ = KelvoXmlReadDouble(document, properties, kOffsetY);
  rotationAngle_ = KelvoXmlReadDouble(document, properties, kRotationAngle);
  rotationPoint_ = KelvoXmlReadPoint(document, properties, kRotationPoint);
  scaleX_ = KelvoXmlReadDouble(document, properties, kScaleX);
  scaleY_ = KelvoXmlReadDouble(document, properties, kScaleY);
  enableClipping_ = document.GetChildBool(properties, kEnableClipping);
  return whole;
}

void KelvoContainer::NormalizeChildren() {
  // Taken before the fields are reset, since it is built from them. With offset 10 and scale 2 a
  // child's x of 20 is stored as 50, and the reset container then draws it at 50. A second call
  // finds the identity and moves nothing.
  const cairo_matrix_t matrix = GetContainerMatrix();
  if (!YGMatrixUsable(matrix)) return;
  for (KelvoObject* child = GetFirstChild(); child; child = child->GetNextSibling()) {
    child->ApplyTransform(matrix, scaleX_, scaleY_);
    child->SetDirty(true);
  }
  // Clipping is not part of the matrix, so its setting survives the reset.
  rotationPoint_ = YGPoint(50.0, 50.0);
  offsetX_ = 0.0;
  offsetY_ = 0.0;
  rotationAngle_ = 0.0;
  scaleX_ = 1.0;
  scaleY_ = 1.0;
  SetDirty(true);
}

void KelvoContainer::SetOffset(double x, double y) {
  offsetX_ = x;
  offsetY_ = y;
  SetDirty(true);
}

void KelvoContainer::SetRotationAngle(double degrees) {
  rotationAngle_ = degrees;
  SetDirty(true);
}

void KelvoContainer::SetRotationPoint(const YGPoint& point) {
  rotationPoint_ = point;
  SetDirty(true);
}

void KelvoContainer::SetScale(double x, double y) {
  scaleX_ = x;
  scaleY_ = y;
  SetDirty(true);
}

void KelvoContainer::SetEnableClipping(bool enable) {
  enableClipping_ = enable;
  SetDirty(true);
}

void KelvoContainer::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoObject::ExchangeRows(exchange);
  // A derived type reporting the layer code gets its own heading, while the row names keep the
  // "Container_" prefix.
  if (GetTypeCode() == kKelvoTypeLayer) {
    exchange.Category(KELVO_TRANSLATABLE("Layer"));
  } else {
    exchange.Category(KELVO_TRANSLATABLE("Container"));
  }
  exchange.Float("Container_OffsetX", KELVO_TRANSLATABLE("Offset X"), offsetX_);
  exchange.Float("Container_OffsetY", KELVO_TRANSLATABLE("Offset Y"), offsetY_);
  exchange.Float("Container_RotationAngle", KELVO_TRANSLATABLE("Rotation Angle"), rotationAngle_);
  exchange.Point("Container_RotationPoint", KELVO_TRANSLATABLE("Rotation Point"), rotationPoint_);
  exchange.Float("Container_ScaleX", KELVO_TRANSLATABLE("Scale Factor X"), scaleX_);
  exchange.Float("Container_ScaleY", KELVO_TRANSLATABLE("Scale Factor Y"), scaleY_);
  exchange.Bool("Container_EnableClipping", KELVO_TRANSLATABLE("Clip To First Child"), enableClipping_);
}
