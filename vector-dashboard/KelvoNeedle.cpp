/*
 * Moves a group of child drawings according to a value, as a turn, a shift or a clip band.
 * GetFraction is the centre of it: it makes a share of the travel out of the test value or the
 * live number, and CircularMatrix and LinearOffset derive the movement from that share. Drawing,
 * regions and transforms build on these same helpers, so they stay in step. A changed value or a
 * setter marks the needle dirty, and a draw clears the mark. The settings of both needle types are
 * kept and saved together, whichever is in use.
 */
#include "vector-dashboard/KelvoNeedle.h"

#include "foundation/YNumberText.h"
#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGCairoGuard.h"
#include "vector-dashboard/KelvoGeometry.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

// WriteXml and ReadXml share these keys. Changing one makes the setting look absent in documents
// saved before.
const char kNeedleType[] = "needle_type";
const char kCircularCenterPoint[] = "circular_center_point";
const char kCircularSweep[] = "circular_sweep";
const char kCircularRangeStart[] = "circular_range_start";
const char kCircularRangeEnd[] = "circular_range_end";
const char kLinearType[] = "linear_type";
const char kLinearStartPoint[] = "linear_start_point";
const char kLinearEndPoint[] = "linear_end_point";
const char kLinearRangeStart[] = "linear_range_start";
const char kLinearRangeEnd[] = "linear_range_end";
const char kLinearClipPoint[] = "linear_clip_point";
const char kNeedleObdiiValue[] = "needle_obdii_value";

const double kRadiansPerDegree = 0.017453292519943295;
const int64_t kSameValueUlps = 2;
// The test value that means "follow the live value". A preview at exactly -1 percent is therefore
// not possible.
const double kLiveValue = -1.0;
// How far the clip band reaches to either side of the needle's line.
const double kClipHalfWidth = 100.0;

// The matrix applied after the one already in `matrix`'s place, as cairo's
// own matrix operations do.
void Prepend(cairo_matrix_t& matrix, const cairo_matrix_t& own) {
  // cairo's multiply lets its first operand act on a point first. A point thus goes through the
  // needle's own movement and then through the matrix that was already there, from child to
  // parent.
  const cairo_matrix_t outer = matrix;
  cairo_matrix_multiply(&matrix, &own, &outer);
}

const KelvoChoice kNeedleTypes[] = {
    {KELVO_TRANSLATABLE("Circular"), KelvoNeedle::kCircular},
    {KELVO_TRANSLATABLE("Linear"), KelvoNeedle::kLinear},
};
const KelvoChoiceRule kNeedleTypeRule{kNeedleTypes, 2, 0, KelvoNeedle::kCircular};

// These codes go into saved documents, so they must keep their numbers. They start at 1: a 0 read
// from a document matches neither entry, and the drawing code treats it as Offset.
const KelvoChoice kLinearTypes[] = {
    {KELVO_TRANSLATABLE("Offset"), KelvoNeedle::kOffset},
    {KELVO_TRANSLATABLE("Clip"), KelvoNeedle::kClip},
};
const KelvoChoiceRule kLinearTypeRule{kLinearTypes, 2, 0, KelvoNeedle::kOffset};

}  // namespace

KelvoNeedle::KelvoNeedle() = default;

// The fields are listed by hand, here and in operator=. A new field has to be added to both, or
// copies silently get its default or keep their old value.
KelvoNeedle::KelvoNeedle(const KelvoNeedle& other)
    : KelvoObject(other),
      needleType_(other.needleType_),
      centerPoint_(other.centerPoint_),
      sweep_(other.sweep_),
      circularRangeStart_(other.circularRangeStart_),
      circularRangeEnd_(other.circularRangeEnd_),
      linearType_(other.linearType_),
      linearStart_(other.linearStart_),
      linearEnd_(other.linearEnd_),
      linearRangeStart_(other.linearRangeStart_),
      linearRangeEnd_(other.linearRangeEnd_),
      clipPoint_(other.clipPoint_),
      testValue_(other.testValue_),
      value_(other.value_) {}

KelvoNeedle& KelvoNeedle::operator=(const KelvoNeedle& other) {
  // Own fields first: the base assignment may destroy `other`.
  needleType_ = other.needleType_;
  centerPoint_ = other.centerPoint_;
  sweep_ = other.sweep_;
  circularRangeStart_ = other.circularRangeStart_;
  circularRangeEnd_ = other.circularRangeEnd_;
  linearType_ = other.linearType_;
  linearStart_ = other.linearStart_;
  linearEnd_ = other.linearEnd_;
  linearRangeStart_ = other.linearRangeStart_;
  linearRangeEnd_ = other.linearRangeEnd_;
  clipPoint_ = other.clipPoint_;
  testValue_ = other.testValue_;
  value_ = other.value_;
  KelvoObject::operator=(other);
  return *this;
}

KelvoObject* KelvoNeedle::Clone() const {
  KelvoNeedle* copy = new KelvoNeedle(*this);
  // The copy constructor carries the test value over, so it is reset here; a clone made during a
  // preview follows the live value. The caller owns the clone.
  copy->testValue_ = kLiveValue;
  return copy;
}

bool KelvoNeedle::UpdateValue() {
  // An unchanged value leaves the dirty mark as it was, which spares a redraw. A change marks the
  // needle even while a test value hides the live one.
  if (!value_.Update()) return false;
  SetDirty(true);
  return true;
}

void KelvoNeedle::SetNumericValue(double value) {
  if (value_.SetNumericValue(value)) SetDirty(true);
}

void KelvoNeedle::SetTextValue(const YString& value) {
  if (value_.SetTextValue(value)) SetDirty(true);
}

void KelvoNeedle::SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs) {
  // Not marked dirty: the setting first takes effect when the next number arrives.
  value_.SetSmoothing(smoothing, adaptiveInterval, maximumIntervalMs);
}

YArrayString KelvoNeedle::GetPidNames() const {
  YArrayString names;
  names.Add(value_.GetPidName());
  return names;
}

void KelvoNeedle::SetTestValue(double value) {
  if (YDoubleNearlyEqual(value, testValue_, kSameValueUlps)) return;
  testValue_ = value;
  SetDirty(true);
}

double KelvoNeedle::GetFraction() const {
  // A test value of 50 gives 0.5 and one of 150 gives 1.5, so a preview may run past the end of
  // the travel, unlike the live value below.
  if (!YDoubleNearlyEqual(testValue_, kLiveValue, kSameValueUlps)) return testValue_ * 0.01;
  const bool linear = needleType_ == kLinear;
  const double start = linear ? linearRangeStart_ : circularRangeStart_;
  const double end = linear ? linearRangeEnd_ : circularRangeEnd_;
  // The number is 0 while the source reads a text.
  double value = value_.GetNumber();
  // Written so that a value that is not a number rests at the start.
  if (!(value >= start)) value = start;
  if (value > end) value = end;
  // An empty range would otherwise divide 0 by 0 and put a value that is not a number into the
  // matrix.
  if (end == start) return 0.0;
  // In a range of 0 to 8000 a value of 2000 gives 0.25.
  return (value - start) / (end - start);
}

cairo_matrix_t KelvoNeedle::CircularMatrix() const {
  cairo_matrix_t matrix;
  // Points pass through these steps from the last to the first: the centre moves to the origin,
  // the turn is made there, and the centre moves back. With a sweep of 270 and a fraction of 0.25
  // the turn is 67.5 degrees, and the centre itself stays in place.
  cairo_matrix_init_translate(&matrix, centerPoint_.x, centerPoint_.y);
  cairo_matrix_rotate(&matrix, GetFraction() * sweep_ * kRadiansPerDegree);
  cairo_matrix_translate(&matrix, -centerPoint_.x, -centerPoint_.y);
  return matrix;
}

YGPoint KelvoNeedle::LinearOffset() const {
  const double fraction = GetFraction();
  // From (20, 40) to (80, 40) a fraction of 0.5 gives the shift (30, 0), not the point (50, 40); a
  // caller that needs the point adds the start.
  return YGPoint(fraction * (linearEnd_.x - linearStart_.x), fraction * (linearEnd_.y - linearStart_.y));
}

cairo_matrix_t KelvoNeedle::LinearMatrix() const {
  cairo_matrix_t matrix;
  // With Clip the children stand still and only the band changes, so there is no movement to
  // report. Any other code, even an unknown one, shifts.
  if (linearType_ == kClip) {
    cairo_matrix_init_identity(&matrix);
  } else {
    const YGPoint offset = LinearOffset();
    cairo_matrix_init_translate(&matrix, offset.x, offset.y);
  }
  return matrix;
}

void KelvoNeedle::Draw(const KelvoRenderContext& context) {
  // Draw, GetRegion and GetTransform must choose by the same test, or the region and the transform
  // would describe another movement than the one drawn.
  if (needleType_ == kLinear) {
    DrawLinear(context);
  } else {
    DrawCircular(context);
  }
}

cairo_path_t* KelvoNeedle::GetRegion(const KelvoRenderContext& context) const {
  return needleType_ == kLinear ? GetRegionLinear(context) : GetRegionCircular(context);
}

void KelvoNeedle::GetTransform(cairo_matrix_t& matrix, bool includeAncestors) const {
  if (needleType_ == kLinear) {
    GetTransformLinear(matrix, includeAncestors);
  } else {
    GetTransformCircular(matrix, includeAncestors);
  }
}

void KelvoNeedle::DrawCircular(const KelvoRenderContext& context) {
  if (cairo_t* cr = context.cr) {
    cairo_save(cr);
    // The children are drawn only if the movement could be applied. The restore stands outside the
    // condition so that it always matches the save.
    if (YGTransformIfInvertible(cr, CircularMatrix())) DrawChildren(context, false);
    cairo_restore(cr);
  }
  // Cleared even without a context or when the children were left out, so the needle does not stay
  // dirty over a movement that cannot be drawn.
  SetDirty(false);
}

void KelvoNeedle::DrawLinear(const KelvoRenderContext& context) {
  if (cairo_t* cr = context.cr) {
    cairo_save(cr);
    bool show = false;
    if (linearType_ == kClip) {
      const YGPoint offset = LinearOffset();
      // With the default points the moving point is (20, 40) at fraction 0, and the band spans x
      // from 20 to 50. At 0.5 it meets the clip point and nothing shows; at 1 the band spans 50 to
      // 80.
      const YGPoint moving(linearStart_.x + offset.x, linearStart_.y + offset.y);
      show = YGAllFinite(moving.x, moving.y, clipPoint_.x, clipPoint_.y);
      if (show) {
        // The band between the moving point and the clip point; it has no
        // area when they coincide, and then nothing shows.
        const YGPoint corners[] = {
            KelvoOffsetPoint(moving, clipPoint_, kClipHalfWidth, true),
            KelvoOffsetPoint(clipPoint_, moving, kClipHalfWidth, false),
            KelvoOffsetPoint(clipPoint_, moving, kClipHalfWidth, true),
            KelvoOffsetPoint(moving, clipPoint_, kClipHalfWidth, false),
        };
        // cairo's save does not set the current path aside, so leftovers from earlier drawing
        // would become part of the clip.
        cairo_new_path(cr);
        cairo_move_to(cr, corners[0].x, corners[0].y);
        // The two middle corners lie at the moving point and the outer two at the clip point. Left
        // and right swap when the direction is reversed, which is why the flags alternate and the
        // outline still does not cross itself.
        for (int i = 1; i < 4; ++i) cairo_line_to(cr, corners[i].x, corners[i].y);
        cairo_close_path(cr);
        // Narrows any clip already set and consumes the path; the restore below brings the former
        // clip back.
        cairo_clip(cr);
      }
    } else {
      show = YGTransformIfInvertible(cr, LinearMatrix());
    }
    if (show) DrawChildren(context, false);
    cairo_restore(cr);
  }
  SetDirty(false);
}

cairo_path_t* KelvoNeedle::GetRegionCircular(const KelvoRenderContext& context) const {
  return ChildRegionsThrough(context, CircularMatrix());
}

cairo_path_t* KelvoNeedle::GetRegionLinear(const KelvoRenderContext& context) const {
  return ChildRegionsThrough(context, LinearMatrix());
}

void KelvoNeedle::GetTransformCircular(cairo_matrix_t& matrix, bool includeAncestors) const {
  // The base call comes first because it fills the matrix that the needle's own movement is then
  // combined with.
  KelvoObject::GetTransform(matrix, includeAncestors);
  Prepend(matrix, CircularMatrix());
}

void KelvoNeedle::GetTransformLinear(cairo_matrix_t& matrix, bool includeAncestors) const {
  KelvoObject::GetTransform(matrix, includeAncestors);
  Prepend(matrix, LinearMatrix());
}

void KelvoNeedle::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  // The points of both needle types are moved, so switching the type later finds the other type's
  // points in the right place too.
  for (YGPoint* point : {&centerPoint_, &linearStart_, &linearEnd_, &clipPoint_})
    cairo_matrix_transform_point(&matrix, &point->x, &point->y);
  KelvoObject::ApplyTransform(matrix, sx, sy);
}

void KelvoNeedle::SetNeedleType(int32_t type) {
  // The code is stored unchecked, and like the other plain setters this one marks the needle dirty
  // even if nothing changed.
  needleType_ = type;
  SetDirty(true);
}

void KelvoNeedle::SetCenterPoint(const YGPoint& point) {
  centerPoint_ = point;
  SetDirty(true);
}

void KelvoNeedle::SetSweep(double degrees) {
  sweep_ = degrees;
  SetDirty(true);
}

void KelvoNeedle::SetCircularRange(double start, double end) {
  circularRangeStart_ = start;
  circularRangeEnd_ = end;
  SetDirty(true);
}

void KelvoNeedle::SetLinearType(int32_t type) {
  linearType_ = type;
  SetDirty(true);
}

void KelvoNeedle::SetLinearPoints(const YGPoint& start, const YGPoint& end) {
  linearStart_ = start;
  linearEnd_ = end;
  SetDirty(true);
}

void KelvoNeedle::SetLinearRange(double start, double end) {
  linearRangeStart_ = start;
  linearRangeEnd_ = end;
  SetDirty(true);
}

void KelvoNeedle::SetClipPoint(const YGPoint& point) {
  clipPoint_ = point;
  SetDirty(true);
}

void KelvoNeedle::WriteXml(YXmlNode properties) const {
  KelvoObject::WriteXml(properties);
  // Both needle types are written, so the unused one keeps its settings. The test value is left
  // out, being a preview only.
  YXmlSetChildUint32(properties, kNeedleType, uint32_t(needleType_));
  KelvoXmlWritePoint(properties, kCircularCenterPoint, centerPoint_);
  YXmlSetChildDouble(properties, kCircularSweep, sweep_);
  YXmlSetChildDouble(properties, kCircularRangeStart, circularRangeStart_);
  YXmlSetChildDouble(properties, kCircularRangeEnd, circularRangeEnd_);
  YXmlSetChildUint32(properties, kLinearType, uint32_t(linearType_));
  KelvoXmlWritePoint(properties, kLinearStartPoint, linearStart_);
  KelvoXmlWritePoint(properties, kLinearEndPoint, linearEnd_);
  YXmlSetChildDouble(properties, kLinearRangeStart, linearRangeStart_);
  YXmlSetChildDouble(properties, kLinearRangeEnd, linearRangeEnd_);
  KelvoXmlWritePoint(properties, kLinearClipPoint, clipPoint_);
  value_.WriteXml(properties, kNeedleObdiiValue);
}

bool KelvoNeedle::ReadXml(YXmlDocument& document, YXmlNode properties) {
  // The result is the base class's alone: a missing needle key does not turn it false. An absent
  // type key reads as 0, which means circular.
  const bool whole = KelvoObject::ReadXml(document, properties);
  needleType_ = int32_t(document.GetChildUint32(properties, kNeedleType));
  centerPoint_ = KelvoXmlReadPoint(document, properties, kCircularCenterPoint);
  sweep_ = KelvoXmlReadDouble(document, properties, kCircularSweep);
  circularRangeStart_ = KelvoXmlReadDouble(document, properties, kCircularRangeStart);
  circularRangeEnd_ = KelvoXmlReadDouble(document, properties, kCircularRangeEnd);
  linearType_ = int32_t(document.GetChildUint32(properties, kLinearType));
  linearStart_ = KelvoXmlReadPoint(document, properties, kLinearStartPoint);
  linearEnd_ = KelvoXmlReadPoint(document, properties, kLinearEndPoint);
  linearRangeStart_ = KelvoXmlReadDouble(document, properties, kLinearRangeStart);
  linearRangeEnd_ = KelvoXmlReadDouble(document, properties, kLinearRangeEnd);
  clipPoint_ = KelvoXmlReadPoint(document, properties, kLinearClipPoint);
  value_.ReadXml(document, properties, kNeedleObdiiValue);
  return whole;
}

void KelvoNeedle::ExchangeRows(KelvoSheetExchange& exchange) {
  // Labels such as "Type" and "Range Start" occur under both needle headings, so the row names are
  // what tells the rows apart. They have to stay unique.
  KelvoObject::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Needle"));
  exchange.Choice("Needle_Type", KELVO_TRANSLATABLE("Type"), needleType_, kNeedleTypeRule);
  exchange.Category(KELVO_TRANSLATABLE("Circular Needle"));
  exchange.Point("Needle_CircularCenterPoint", KELVO_TRANSLATABLE("Center Point"), centerPoint_);
  exchange.Float("Needle_CircularSweep", KELVO_TRANSLATABLE("Sweep"), sweep_);
  exchange.Float("Needle_CircularRangeStart", KELVO_TRANSLATABLE("Range Start"), circularRangeStart_);
  exchange.Float("Needle_CircularRangeEnd", KELVO_TRANSLATABLE("Range End"), circularRangeEnd_);
  exchange.Category(KELVO_TRANSLATABLE("Linear Needle"));
  exchange.Choice("Needle_LinearType", KELVO_TRANSLATABLE("Type"), linearType_, kLinearTypeRule);
  exchange.Point("Needle_LinearStartPoint", KELVO_TRANSLATABLE("Start Point"), linearStart_);
  exchange.Point("Needle_LinearEndPoint", KELVO_TRANSLATABLE("End Point"), linearEnd_);
  exchange.Float("Needle_LinearRangeStart", KELVO_TRANSLATABLE("Range Start"), linearRangeStart_);
  exchange.Float("Needle_LinearRangeEnd", KELVO_TRANSLATABLE("Range End"), linearRangeEnd_);
  exchange.Point("Needle_LinearClipPoint", KELVO_TRANSLATABLE("Clip Point"), clipPoint_);
  value_.ExchangeRows(exchange);
}
