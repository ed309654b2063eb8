/*
 * Draws, outlines, scales, stores and edits a gauge scale whose settings all live in one
 * KelvoTickScale. Draw and GetRegion follow the same path: look up the styling children, lay out
 * the ticks afresh from the settings, then hand each tick's segment to the line child and its
 * label point, value and rotation to the text child. No layout is kept between calls, so a changed
 * setting needs no cache to be rebuilt. The XML methods and the property rows work on the same
 * settings, which means that a new setting has to be added to each of them.
 */
#include "vector-dashboard/KelvoTickMarks.h"

#include <vector>

#include "foundation/YXmlFunctions.h"
#include "vector-dashboard/KelvoChildDrawing.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

// WriteXml and ReadXml share these keys. Changing a string cuts off the setting in files saved
// under the old key.
const char kType[] = "tick_marks_type";
const char kCount[] = "tick_count";
const char kSkipList[] = "skip_tick_list";
const char kShowLabels[] = "show_tick_labels";
const char kLabelStart[] = "label_start_range";
const char kLabelEnd[] = "label_end_range";
const char kLabelStartRotation[] = "label_start_rotation";
const char kLabelEndRotation[] = "label_end_rotation";
const char kCircularDirection[] = "circular_direction";
const char kCentre[] = "circular_center_point";
const char kHorizontalRadius[] = "circular_horz_radius";
const char kVerticalRadius[] = "circular_vert_radius";
const char kAngle[] = "circular_angle";
const char kSweep[] = "circular_sweep";
const char kCircularLength[] = "circular_length";
const char kCircularLabelPosition[] = "circular_label_position";
const char kStraightDirection[] = "straight_direction";
const char kStart[] = "straight_start_point";
const char kEnd[] = "straight_end_point";
const char kStraightLength[] = "straight_length";
const char kStraightLabelPosition[] = "straight_label_position";

// The first child of the type, when it is visible.
KelvoObject* FirstVisibleOfType(const KelvoObject& parent, uint32_t type) {
  for (KelvoObject* child = parent.GetFirstChild(); child; child = child->GetNextSibling()) {
    // The search ends at the first child of the type whether or not it is visible, so hiding that
    // child switches its part of the scale off instead of promoting the next one.
    if (child->GetTypeCode() == type) return child->IsVisible(false) ? child : nullptr;
  }
  return nullptr;
}

const KelvoChoice kTickTypes[] = {
    {KELVO_TRANSLATABLE("Circular"), kKelvoTicksCircular},
    {KELVO_TRANSLATABLE("Straight"), kKelvoTicksStraight},
};
const KelvoChoiceRule kTickTypeRule{kTickTypes, 2, 0, kKelvoTicksCircular};

// Both direction rows read back through one mapping.
const KelvoChoice kDirections[] = {
    {KELVO_TRANSLATABLE("Inside"), kKelvoTicksInside},
    {KELVO_TRANSLATABLE("Outside"), kKelvoTicksOutside},
    {KELVO_TRANSLATABLE("First Side"), kKelvoTicksFirstSide},
    {KELVO_TRANSLATABLE("Second Side"), kKelvoTicksSecondSide},
};
// The two rules take their own choices by position in kDirections: the first two entries here, the
// two from kDirections + 2 for the straight row. Reordering or inserting entries would therefore
// offer the wrong sides.
const KelvoChoiceRule kCircularDirectionRule{kDirections, 2, 0, kKelvoTicksInside, kDirections, 4};
const KelvoChoiceRule kStraightDirectionRule{kDirections + 2, 2, 0, kKelvoTicksInside, kDirections, 4};

}  // namespace

KelvoTickMarks& KelvoTickMarks::operator=(const KelvoTickMarks& other) {
  // Own fields first: the base assignment may destroy `other`.
  scale_ = other.scale_;
  // Since `other` may be gone after this call, a field added to the class must be copied above it.
  KelvoObject::operator=(other);
  return *this;
}

void KelvoTickMarks::Draw(const KelvoRenderContext& context) {
  KelvoObject* line = FindTickLine();
  // A null label stands for both labels switched off and no usable Text child, so the loop below
  // needs only one test.
  KelvoObject* label = scale_.showLabels ? FindTickLabel() : nullptr;
  // The layout is skipped altogether when there is nothing to draw on or with.
  if (context.cr && (line || label)) {
    for (const KelvoTick& tick : KelvoLayOutTicks(scale_)) {
      // The path is not part of the saved state: each child starts on an
      // empty one, so that nothing one leaves behind is filled by the next.
      if (line) {
        // The save and restore around each child keep its changes to colour, line width, clip or
        // matrix from reaching the next one.
        cairo_save(context.cr);
        cairo_new_path(context.cr);
        line->DrawAlongSegment(context, tick.from, tick.to);
        cairo_restore(context.cr);
      }
      if (label) {
        cairo_save(context.cr);
        cairo_new_path(context.cr);
        // Line and label alternate tick by tick, so where they overlap, a later tick's line paints
        // over an earlier tick's label.
        label->DrawAtWithNumber(context, tick.label, tick.value, tick.rotation);
        cairo_restore(context.cr);
      }
    }
  }
  // The flag is cleared even when nothing was drawn, for example without a cairo context or with
  // both children hidden.
  SetDirty(false);
}

// Makes the same choice of children and ticks as Draw, so that the outline matches what is
// painted. A change to one method's conditions belongs in the other too. Being const, it leaves
// the dirty flag alone.
cairo_path_t* KelvoTickMarks::GetRegion(const KelvoRenderContext& context) const {
  const KelvoObject* line = FindTickLine();
  const KelvoObject* label = scale_.showLabels ? FindTickLabel() : nullptr;
  if (!context.cr || (!line && !label)) return nullptr;
  std::vector<cairo_path_t*> regions;
  for (const KelvoTick& tick : KelvoLayOutTicks(scale_)) {
    if (line) {
      // A child may have no outline for a tick; such null results are left out of the list, so
      // KelvoJoinRegions receives only real paths.
      if (cairo_path_t* region = line->GetRegionAlongSegment(context, tick.from, tick.to)) regions.push_back(region);
    }
    if (label) {
      if (cairo_path_t* region = label->GetRegionAtWithNumber(context, tick.label, tick.value, tick.rotation)) {
        regions.push_back(region);
      }
    }
  }
  return KelvoJoinRegions(context.cr, regions);
}

void KelvoTickMarks::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  // Cairo reads the coordinates through these pointers and writes the transformed ones back in
  // place, so running this method twice applies the matrix twice.
  cairo_matrix_transform_point(&matrix, &scale_.centre.x, &scale_.centre.y);
  scale_.horizontalRadius *= sx;
  scale_.verticalRadius *= sy;
  // A length is a single number and cannot take two factors, so uneven scaling uses their average:
  // sx = 2 and sy = 1 give 1.5, which turns a straight length of 5 into 7.5.
  const double mean = (sx + sy) / 2.0;
  scale_.circularLength *= mean;
  scale_.circularLabelPosition *= mean;
  scale_.straightLength *= mean;
  scale_.straightLabelPosition *= mean;
  cairo_matrix_transform_point(&matrix, &scale_.start.x, &scale_.start.y);
  cairo_matrix_transform_point(&matrix, &scale_.end.x, &scale_.end.y);
  KelvoObject::ApplyTransform(matrix, sx, sy);
}

void KelvoTickMarks::WriteXml(YXmlNode properties) const {
  KelvoObject::WriteXml(properties);
  YXmlSetChildUint32(properties, kType, uint32_t(scale_.type));
  // The cast keeps the bit pattern: a count of -1 is written as 4294967295, and the cast back in
  // ReadXml makes it -1 again.
  YXmlSetChildUint32(properties, kCount, uint32_t(scale_.count));
  KelvoXmlWriteUint32List(properties, kSkipList, scale_.skip);
  YXmlSetChildBool(properties, kShowLabels, scale_.showLabels);
  YXmlSetChildDouble(properties, kLabelStart, scale_.labelStart);
  YXmlSetChildDouble(properties, kLabelEnd, scale_.labelEnd);
  YXmlSetChildDouble(properties, kLabelStartRotation, scale_.labelStartRotation);
  YXmlSetChildDouble(properties, kLabelEndRotation, scale_.labelEndRotation);
  YXmlSetChildUint32(properties, kCircularDirection, uint32_t(scale_.circularDirection));
  KelvoXmlWritePoint(properties, kCentre, scale_.centre);
  YXmlSetChildDouble(properties, kHorizontalRadius, scale_.horizontalRadius);
  YXmlSetChildDouble(properties, kVerticalRadius, scale_.verticalRadius);
  YXmlSetChildDouble(properties, kAngle, scale_.angle);
  YXmlSetChildDouble(properties, kSweep, scale_.sweep);
  YXmlSetChildDouble(properties, kCircularLength, scale_.circularLength);
  YXmlSetChildDouble(properties, kCircularLabelPosition, scale_.circularLabelPosition);
  YXmlSetChildUint32(properties, kStraightDirection, uint32_t(scale_.straightDirection));
  KelvoXmlWritePoint(properties, kStart, scale_.start);
  KelvoXmlWritePoint(properties, kEnd, scale_.end);
  YXmlSetChildDouble(properties, kStraightLength, scale_.straightLength);
  YXmlSetChildDouble(properties, kStraightLabelPosition, scale_.straightLabelPosition);
}

bool KelvoTickMarks::ReadXml(YXmlDocument& document, YXmlNode properties) {
  // The result is kept rather than returned at once, so that the tick settings are still read when
  // the base part reports a failure.
  const bool baseWhole = KelvoObject::ReadXml(document, properties);
  // The type and the directions are stored unchecked. KelvoLayOutTicks copes with unknown codes by
  // comparing against one known value and treating the rest as the other case.
  scale_.type = int32_t(document.GetChildUint32(properties, kType));
  // The count is not limited here but at layout. A stored 4000000000 becomes -294967296 and gives
  // no ticks, while 50000 stays in the settings and lays out 10000.
  scale_.count = int32_t(document.GetChildUint32(properties, kCount));
  const bool skipWhole = KelvoXmlReadUint32List(document, properties, kSkipList, scale_.skip);
  scale_.showLabels = document.GetChildBool(properties, kShowLabels);
  scale_.labelStart = KelvoXmlReadDouble(document, properties, kLabelStart);
  scale_.labelEnd = KelvoXmlReadDouble(document, properties, kLabelEnd);
  scale_.labelStartRotation = KelvoXmlReadDouble(document, properties, kLabelStartRotation);
  scale_.labelEndRotation = KelvoXmlReadDouble(document, properties, kLabelEndRotation);
  scale_.circularDirection = int32_t(document.GetChildUint32(properties, kCircularDirection));
  scale_.centre = KelvoXmlReadPoint(document, properties, kCentre);
  scale_.horizontalRadius = KelvoXmlReadDouble(document, properties, kHorizontalRadius);
  scale_.verticalRadius = KelvoXmlReadDouble(document, properties, kVerticalRadius);
  scale_.angle = KelvoXmlReadDouble(document, properties, kAngle);
  scale_.sweep = KelvoXmlReadDouble(document, properties, kSweep);
  scale_.circularLength = KelvoXmlReadDouble(document, properties, kCircularLength);
  scale_.circularLabelPosition = KelvoXmlReadDouble(document, properties, kCircularLabelPosition);
  scale_.straightDirection = int32_t(document.GetChildUint32(properties, kStraightDirection));
  scale_.start = KelvoXmlReadPoint(document, properties, kStart);
  scale_.end = KelvoXmlReadPoint(document, properties, kEnd);
  scale_.straightLength = KelvoXmlReadDouble(document, properties, kStraightLength);
  scale_.straightLabelPosition = KelvoXmlReadDouble(document, properties, kStraightLabelPosition);
  // Only the base part and the skip list decide the result; the single values read in between do
  // not affect it.
  return baseWhole && skipWhole;
}

// The children are searched again on each call, so adding, removing or hiding one takes effect at
// the next draw without any notification.
KelvoObject* KelvoTickMarks::FindTickLine() const { return FirstVisibleOfType(*this, kKelvoTypeLine); }

KelvoObject* KelvoTickMarks::FindTickLabel() const { return FirstVisibleOfType(*this, kKelvoTypeText); }

// GetScale gives read-only access, so a caller changes one setting by copying the scale, editing
// the copy and passing it back. The text is marked for redrawing even when nothing differs.
void KelvoTickMarks::SetScale(const KelvoTickScale& scale) {
  scale_ = scale;
  SetDirty(true);
}

void KelvoTickMarks::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoObject::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Tick Marks"));
  exchange.Choice("TickMarks_Type", KELVO_TRANSLATABLE("Type"), scale_.type, kTickTypeRule);
  exchange.Integer("TickMarks_TickCount", KELVO_TRANSLATABLE("Tick Count"), scale_.count);
  // A skipped position loses its tick line and its label together, because the layout produces no
  // entry for it.
  exchange.IntegerList("TickMarks_SkipTickList", KELVO_TRANSLATABLE("Skip Tick List"), scale_.skip);
  exchange.Bool("TickMarks_ShowTickLabels", KELVO_TRANSLATABLE("Show Tick Labels"), scale_.showLabels);
  // The start may exceed the end: 100 to 0 over 21 ticks labels them 100, 95, 90 and so on.
  exchange.Float("TickMarks_LabelStartRange", KELVO_TRANSLATABLE("Label Start Range"), scale_.labelStart);
  exchange.Float("TickMarks_LabelEndRange", KELVO_TRANSLATABLE("Label End Range"), scale_.labelEnd);
  exchange.Float("TickMarks_LabelStartRotation", KELVO_TRANSLATABLE("Label Start Rotation"), scale_.labelStartRotation);
  exchange.Float("TickMarks_LabelEndRotation", KELVO_TRANSLATABLE("Label End Rotation"), scale_.labelEndRotation);
  // The circular and straight groups are both added whatever the type is, so the settings of the
  // type not in use stay reachable.
  exchange.Category(KELVO_TRANSLATABLE("Circular Ticks"));
  exchange.Choice("TickMarks_Circular_Direction", KELVO_TRANSLATABLE("Direction"), scale_.circularDirection,
                  kCircularDirectionRule);
  exchange.Point("TickMarks_Circular_CenterPoint", KELVO_TRANSLATABLE("Center Point"), scale_.centre);
  exchange.Float("TickMarks_Circular_HorizontalRadius", KELVO_TRANSLATABLE("Horizontal Radius"),
                 scale_.horizontalRadius);
  exchange.Float("TickMarks_Circular_VerticalRadius", KELVO_TRANSLATABLE("Vertical Radius"), scale_.verticalRadius);
  exchange.Float("TickMarks_Circular_Angle", KELVO_TRANSLATABLE("Angle"), scale_.angle);
  // A negative sweep runs the scale the other way round. A sweep of 360 puts the first and last
  // ticks on the same spot (135 and 495 degrees by default); skipping position 20 of 21 removes
  // the double.
  exchange.Float("TickMarks_Circular_Sweep", KELVO_TRANSLATABLE("Sweep"), scale_.sweep);
  exchange.Float("TickMarks_Circular_Length", KELVO_TRANSLATABLE("Length"), scale_.circularLength);
  // Measured from the scale line like the length, not from the tick's end: the defaults of 30 and
  // 20 percent leave a gap of 2 units on a radius of 20.
  exchange.Float("TickMarks_Circular_LabelPosition", KELVO_TRANSLATABLE("Label Position"),
                 scale_.circularLabelPosition);
  exchange.Category(KELVO_TRANSLATABLE("Straight Ticks"));
  // Direction, Length and Label Position appear in both groups under the same label; only the
  // identifiers, with Circular or Straight in them, tell the rows apart.
  exchange.Choice("TickMarks_Straight_Direction", KELVO_TRANSLATABLE("Direction"), scale_.straightDirection,
                  kStraightDirectionRule);
  exchange.Point("TickMarks_Straight_StartPoint", KELVO_TRANSLATABLE("Start Point"), scale_.start);
  exchange.Point("TickMarks_Straight_EndPoint", KELVO_TRANSLATABLE("End Point"), scale_.end);
  exchange.Float("TickMarks_Straight_Length", KELVO_TRANSLATABLE("Length"), scale_.straightLength);
  exchange.Float("TickMarks_Straight_LabelPosition", KELVO_TRANSLATABLE("Label Position"),
                 scale_.straightLabelPosition);
}
