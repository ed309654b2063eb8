/*
 * Fills a gauge record with its defaults and carries it to and from the XML element "gauge_info".
 * Tables of element names are walked by index alongside the record's arrays, so reader and writer
 * share names and nesting. Without a gauge_info element reading changes nothing; with one, the
 * plain numbers and flags are overwritten, while a missing band, needle, tick class or text area
 * keeps what the record held. A caller that wants defaults for those runs SetDefaults before
 * reading. Writing starts from a new element in place of the old one.
 */
#include "dashboard-model/GaugeInfo.h"

#include "dashboard-model/DashboardNodes.h"
#include "foundation/YXmlFunctions.h"

namespace {

// Entry i names colourBands[i]. A changed order or spelling would make stored settings load into
// another band or not at all.
const char* const kBandElements[kGaugeColorBandCount] = {"color_band_0", "color_band_1", "color_band_2",
                                                        "color_band_3", "color_band_4"};
// In the order of the needles array: current, minimum, maximum, average. The text areas below put
// the maximum before the minimum, so an index can't be carried over from one table to the other.
const char* const kNeedleElements[kGaugeNeedleCount] = {"gauge_needle_current", "gauge_needle_min",
                                                        "gauge_needle_max", "gauge_needle_average"};
const char* const kTickElements[kGaugeTicksCount] = {"large_ticks", "medium_ticks", "small_ticks"};
// The same index picks the row of kTextDefaults, so the two tables must keep one order; otherwise
// an area would start with another one's place and format.
const char* const kTextElements[kGaugeTextAreaCount] = {
    "gauge_text_area_tick_labels", "gauge_text_area_title",     "gauge_text_area_multiplier",
    "gauge_text_area_units",       "gauge_text_area_value",     "gauge_text_area_value_max",
    "gauge_text_area_value_min",   "gauge_text_area_value_average"};

// The start values in which the text areas differ; what they have in common is set in SetDefaults.
// The rows are filled by position, so moving a field here means moving it in each row.
struct TextAreaDefaults {
  bool active;
  DashboardRectDouble area;
  int32_t horizontal, vertical, minimumDigits;
  const char* format;
  bool transparent;
  DashboardColour background, fontColour;
};

// Places are x, y, width and height in percent, followed by the horizontal and vertical
// justification codes. The value is right-justified up to 50 and the units left-justified from 50,
// so they meet in the middle as one line. Likewise the title sits at the bottom of a field ending
// at 35 and the multiplier at the top of the field starting there.
const TextAreaDefaults kTextDefaults[kGaugeTextAreaCount] = {
    {true, {0, 0, 15, 10}, 4, 4, 3, "%.0f", true, Rgb(0, 0, 0), Rgb(255, 255, 255)},
    {true, {25, 20, 50, 15}, 4, 3, 0, "%s", true, Rgb(0, 0, 0), Rgb(255, 255, 255)},
    {true, {25, 35, 50, 10}, 4, 2, 0, "x%d", true, Rgb(0, 0, 0), Rgb(255, 255, 255)},
    {true, {50, 80, 50, 20}, 0, 4, 0, "%s", true, Rgb(0, 0, 0), Rgb(176, 176, 176)},
    {true, {0, 80, 50, 20}, 1, 4, 3, "%.0f", true, Rgb(0, 0, 0), Rgb(255, 255, 255)},
    // The statistics: light text on a dark field of the same hue, so that
    // the text reads.
    {true, {35, 70, 30, 10}, 4, 4, 3, "Max: %.0f", false, Rgb(128, 0, 0), Rgb(255, 208, 208)},
    {false, {0, 0, 20, 8}, 4, 4, 3, "Min: %.0f", false, Rgb(0, 128, 0), Rgb(208, 255, 208)},
    {false, {80, 0, 20, 8}, 4, 4, 3, "Avg: %.0f", false, Rgb(0, 0, 128), Rgb(208, 208, 255)},
};

// The element's inner node, or null when either is missing.
YXmlNode Inner(YXmlNode parent, const char* element, const char* node) {
  // The first lookup's result goes into the second unchecked, so this relies on YXmlFindChild
  // taking a null element.
  return YXmlFindChild(YXmlFindChild(parent, element), node);
}

void ReadBand(YXmlNode node, GaugeColorBand& band) {
  band.active = YXmlGetChildBool(node, "active");
  // Limits are taken as stored, even outside the gauge's range; whether the band can be drawn is
  // decided later, in BandLimits.
  band.rangeMinimum = YXmlGetChildDouble(node, "range_minimum");
  band.rangeMaximum = YXmlGetChildDouble(node, "range_maximum");
  // ReadColorRgb looks for "color_rgb" inside the element it gets, so the enclosing "color" is
  // found first. When it is missing the colour becomes black, not the default.
  ReadColorRgb(YXmlFindChild(node, "color"), band.colour);
  // The unsigned number is cast back to signed, matching the cast in WriteBand: -1 is stored as
  // 4294967295 and returns as -1.
  band.innerWidth = int32_t(YXmlGetChildUint32(node, "inner_width"));
  band.outerWidth = int32_t(YXmlGetChildUint32(node, "outer_width"));
}

void WriteBand(YXmlNode node, const GaugeColorBand& band) {
  YXmlSetChildBool(node, "active", band.active);
  YXmlSetChildDouble(node, "range_minimum", band.rangeMinimum);
  YXmlSetChildDouble(node, "range_maximum", band.rangeMaximum);
  // The enclosing element is added first, because WriteColorRgb creates only the "color_rgb"
  // inside it.
  WriteColorRgb(YXmlAddChild(node, "color"), band.colour);
  YXmlSetChildUint32(node, "inner_width", uint32_t(band.innerWidth));
  YXmlSetChildUint32(node, "outer_width", uint32_t(band.outerWidth));
}

void ReadNeedle(YXmlNode node, GaugeNeedle& needle) {
  needle.active = YXmlGetChildBool(node, "active");
  needle.width = YXmlGetChildDouble(node, "width");
  // In percent of the radius: GetNeedleShape puts the tip of a needle of length 80 at four fifths
  // of it.
  needle.length = YXmlGetChildDouble(node, "length");
  ReadColorRgb(YXmlFindChild(node, "color"), needle.colour);
  ReadColorRgb(YXmlFindChild(node, "outline_color"), needle.outlineColour);
  // An unknown type is kept as it is, so that it is written back unchanged.
  needle.needleType = int32_t(YXmlGetChildUint32(node, "needle_type"));
}

void WriteNeedle(YXmlNode node, const GaugeNeedle& needle) {
  YXmlSetChildBool(node, "active", needle.active);
  YXmlSetChildDouble(node, "width", needle.width);
  YXmlSetChildDouble(node, "length", needle.length);
  WriteColorRgb(YXmlAddChild(node, "color"), needle.colour);
  // Fill and outline each need their own enclosing element, since the colour node inside has the
  // same name in both.
  WriteColorRgb(YXmlAddChild(node, "outline_color"), needle.outlineColour);
  YXmlSetChildUint32(node, "needle_type", uint32_t(needle.needleType));
}

void ReadTicks(YXmlNode node, GaugeTicks& ticks) {
  // Not limited here: a stored 500 stays 500 in the record and is written back as 500, while
  // GaugeTickCounts lowers it to 100 for drawing.
  ticks.count = int32_t(YXmlGetChildUint32(node, "tick_count"));
  ticks.length = int32_t(YXmlGetChildUint32(node, "tick_length"));
  ticks.width = int32_t(YXmlGetChildUint32(node, "tick_width"));
  ReadColorRgb(YXmlFindChild(node, "tick_color"), ticks.colour);
}

void WriteTicks(YXmlNode node, const GaugeTicks& ticks) {
  // The record's own count is written, not the limited one that is drawn.
  YXmlSetChildUint32(node, "tick_count", uint32_t(ticks.count));
  YXmlSetChildUint32(node, "tick_length", uint32_t(ticks.length));
  YXmlSetChildUint32(node, "tick_width", uint32_t(ticks.width));
  WriteColorRgb(YXmlAddChild(node, "tick_color"), ticks.colour);
}

}  // namespace

void GaugeInfo::SetDefaults() {
  // No parameter, and metric units.
  parameter = DashboardParameter();
  gaugeType = kGaugeDial;
  rangeMinimum = 0.0;
  rangeMaximum = 100.0;
  area = {50, 50, 400, 400};
  // The three active bands leave 30 to 80 uncoloured. The other two have widths but the empty
  // limits 0 to 0, so switching one on shows nothing until its limits are set.
  colourBands = {{{true, 0, 30, Rgb(0, 192, 0), 90, 100},
                  {true, 80, 90, Rgb(255, 160, 0), 90, 100},
                  {true, 90, 100, Rgb(255, 0, 0), 90, 100},
                  {false, 0, 0, Rgb(0, 0, 0), 90, 100},
                  {false, 0, 0, Rgb(0, 0, 0), 90, 100}}};
  // Only the current value's needle starts active; the statistics' needles are a little shorter
  // and narrower, so that it stands out when they are switched on.
  needles = {{{true, 30, 80, Rgb(128, 128, 0), Rgb(255, 255, 0), 0},
              {false, 20, 75, Rgb(0, 128, 0), Rgb(0, 255, 0), 0},
              {false, 20, 75, Rgb(128, 0, 0), Rgb(255, 0, 0), 0},
              {false, 20, 75, Rgb(0, 0, 128), Rgb(0, 0, 255), 0}}};
  // As counts for GaugeTickScheme, 10 large steps on 0 to 100 give 11 large ticks, one for every
  // 10 units; one medium tick halves each step, and there are no small ticks.
  ticks = {{{10, 15, 2, Rgb(255, 255, 255)}, {1, 10, 1, Rgb(255, 255, 255)}, {0, 5, 1, Rgb(255, 255, 255)}}};
  for (int i = 0; i < kGaugeTextAreaCount; ++i) {
    const TextAreaDefaults& d = kTextDefaults[i];
    DashboardTextArea& text = textAreas[i];
    // Starting from a fresh area also drops the cache, so no pixels, measures or layout of the
    // former text remain, and it clears the outline flag and the rotation.
    text = DashboardTextArea();
    text.active = d.active;
    text.area = d.area;
    text.horizontalJustification = d.horizontal;
    text.verticalJustification = d.vertical;
    text.minimumDigits = d.minimumDigits;
    text.format = d.format;
    text.transparentBackground = d.transparent;
    text.backgroundColour = d.background;
    // The font size set below is then only a starting value; minimumDigits keeps room for a text
    // of that length.
    text.autoSizeFont = true;
    text.font = {"Arial", 24, d.fontColour, kDashboardFontNormal, kDashboardFontNormal, false};
  }
  // Read differently by the two needle gauges: on the dial it places the labels inside the rim at
  // three quarters of the half size, on the meter outside the arc at 1.25 radii.
  tickLabelOffset = 75;
  backgroundColour = Rgb(0, 0, 0);
  faceColour = Rgb(64, 64, 64);
  outlineColour = Rgb(224, 224, 224);
  outlineWidth = 2;
  // Labels are divided by this: the range 0 to 100 is labelled 0 to 10, and the multiplier's text
  // area has the format "x%d" to tell the reader.
  multiplier = 10;
  margin = 10;
  highlightTextAreas = false;
  // Dial angles count from the bottom, so 45 and a sweep of 270 leave a gap of 90 degrees centred
  // at the foot.
  arcStart = 45.0;
  arcSweep = 270.0;
  borderOffset = 0;
  showPivot = true;
  // The bar ends above the maximum's field and the value and units texts
  // below it: across the bar's foot its outline and fill would run through
  // their letters.
  barArea = {35, 5, 30, 65};
  barOrientation = 1;
  direction = 0;
  barLabelPosition = 0;
  barStartPosition = 0.0;
  analogMeterRadius = 100.0;
  // Together with the sweep below this puts the meter's pivot near the area's bottom edge and its
  // arc across the top, from 225 to 315 degrees.
  centrePointAngle = 90.0;
  analogMeterSweep = 90.0;
  drawOuterBorder = false;
  analogMeterOffsetX = 0;
  analogMeterOffsetY = 0;
}

void ReadGaugeInfo(YXmlNode parent, GaugeInfo& info) {
  const YXmlNode node = YXmlFindChild(parent, "gauge_info");
  // An item without this element keeps its whole record, including highlightTextAreas.
  if (!node) return;
  ReadDashboardParameter(YXmlFindChild(node, "parameter_info"), info.parameter);
  info.gaugeType = YXmlGetChildUint32(node, "gauge_type");
  info.rangeMinimum = YXmlGetChildDouble(node, "range_minimum");
  info.rangeMaximum = YXmlGetChildDouble(node, "range_maximum");
  // A missing rectangle reads as all zeros, so the default area does not survive it.
  ReadRect(YXmlFindChild(node, "area"), info.area);
  // A band is read only when both its elements exist; otherwise ReadBand would overwrite it from a
  // null node. Needles and ticks follow the same rule.
  for (int i = 0; i < kGaugeColorBandCount; ++i)
    if (const YXmlNode band = Inner(node, kBandElements[i], "color_band")) ReadBand(band, info.colourBands[i]);
  for (int i = 0; i < kGaugeNeedleCount; ++i)
    if (const YXmlNode needle = Inner(node, kNeedleElements[i], "needle_info")) ReadNeedle(needle, info.needles[i]);
  for (int i = 0; i < kGaugeTicksCount; ++i)
    if (const YXmlNode ticks = Inner(node, kTickElements[i], "tick_info")) ReadTicks(ticks, info.ticks[i]);
  // No check is needed here, because ReadDashboardTextArea itself leaves the record alone when its
  // node is missing. The area's cache is also kept.
  for (int i = 0; i < kGaugeTextAreaCount; ++i)
    ReadDashboardTextArea(YXmlFindChild(node, kTextElements[i]), info.textAreas[i]);
  // The stored name differs from the field's; WriteGaugeInfo uses the same one, and both must stay
  // as they are for saved layouts to load.
  info.tickLabelOffset = YXmlGetChildUint32(node, "tick_number_width");
  ReadColorRgb(YXmlFindChild(node, "gauge_background_color"), info.backgroundColour);
  ReadColorRgb(YXmlFindChild(node, "gauge_face_color"), info.faceColour);
  ReadColorRgb(YXmlFindChild(node, "gauge_outline_color"), info.outlineColour);
  info.outlineWidth = YXmlGetChildUint32(node, "gauge_outline_width");
  info.multiplier = YXmlGetChildUint32(node, "gauge_multiplier");
  info.arcStart = YXmlGetChildDouble(node, "arc_start");
  info.arcSweep = YXmlGetChildDouble(node, "arc_sweep");
  info.margin = YXmlGetChildUint32(node, "margin");
  info.borderOffset = YXmlGetChildUint32(node, "border_offset");
  info.showPivot = YXmlGetChildBool(node, "show_pivot");
  // Unlike a text area's, a bar area without its rect keeps its value.
  const YXmlNode barArea = YXmlFindChild(node, "bar_area");
  // ReadRectDouble would set all four numbers to 0.0 when only "rect" is missing, and the bar
  // would vanish; the check prevents that.
  if (YXmlFindChild(barArea, "rect")) ReadRectDouble(barArea, info.barArea);
  info.barOrientation = YXmlGetChildUint32(node, "bar_orientation");
  info.direction = YXmlGetChildUint32(node, "direction");
  info.barLabelPosition = YXmlGetChildUint32(node, "bar_label_position");
  info.barStartPosition = YXmlGetChildDouble(node, "bar_start_position");
  info.analogMeterRadius = YXmlGetChildDouble(node, "analog_meter_radius");
  info.centrePointAngle = YXmlGetChildDouble(node, "center_point_angle");
  info.analogMeterSweep = YXmlGetChildDouble(node, "analog_meter_sweep");
  info.drawOuterBorder = YXmlGetChildBool(node, "draw_outer_border");
  // Read as signed numbers, since the pivot may be moved left or up; the writer uses the signed
  // form too.
  info.analogMeterOffsetX = YXmlGetChildInt32(node, "analog_meter_offset_x");
  info.analogMeterOffsetY = YXmlGetChildInt32(node, "analog_meter_offset_y");
  // Never stored, so a record just read starts without highlighting whatever it held before.
  info.highlightTextAreas = false;
}

void WriteGaugeInfo(YXmlNode parent, const GaugeInfo& info) {
  // Replacing the element is what allows plain adding below: a second save can't leave two sets of
  // bands or text areas. A null parent gives null, and nothing is written.
  const YXmlNode node = ReplaceChild(parent, "gauge_info");
  if (!node) return;
  WriteDashboardParameter(YXmlAddChild(node, "parameter_info"), info.parameter);
  YXmlSetChildUint32(node, "gauge_type", info.gaugeType);
  YXmlSetChildDouble(node, "range_minimum", info.rangeMinimum);
  YXmlSetChildDouble(node, "range_maximum", info.rangeMaximum);
  WriteRect(YXmlAddChild(node, "area"), info.area);
  // Inactive bands are written too, so their colours and limits are still there when they are
  // switched on again. The two nested elements are the pair that Inner looks up.
  for (int i = 0; i < kGaugeColorBandCount; ++i)
    WriteBand(YXmlAddChild(YXmlAddChild(node, kBandElements[i]), "color_band"), info.colourBands[i]);
  for (int i = 0; i < kGaugeNeedleCount; ++i)
    WriteNeedle(YXmlAddChild(YXmlAddChild(node, kNeedleElements[i]), "needle_info"), info.needles[i]);
  for (int i = 0; i < kGaugeTicksCount; ++i)
    WriteTicks(YXmlAddChild(YXmlAddChild(node, kTickElements[i]), "tick_info"), info.ticks[i]);
  // One element per area is needed because WriteDashboardTextArea uses the same node name for each
  // of them.
  for (int i = 0; i < kGaugeTextAreaCount; ++i)
    WriteDashboardTextArea(YXmlAddChild(node, kTextElements[i]), info.textAreas[i]);
  YXmlSetChildUint32(node, "tick_number_width", info.tickLabelOffset);
  WriteColorRgb(YXmlAddChild(node, "gauge_background_color"), info.backgroundColour);
  WriteColorRgb(YXmlAddChild(node, "gauge_face_color"), info.faceColour);
  WriteColorRgb(YXmlAddChild(node, "gauge_outline_color"), info.outlineColour);
  YXmlSetChildUint32(node, "gauge_outline_width", info.outlineWidth);
  YXmlSetChildUint32(node, "gauge_multiplier", info.multiplier);
  YXmlSetChildDouble(node, "arc_start", info.arcStart);
  YXmlSetChildDouble(node, "arc_sweep", info.arcSweep);
  YXmlSetChildUint32(node, "margin", info.margin);
  YXmlSetChildUint32(node, "border_offset", info.borderOffset);
  YXmlSetChildBool(node, "show_pivot", info.showPivot);
  // The rectangle goes inside "bar_area", where the reader checks for "rect"; its fractions are
  // kept, unlike those of the pixel area above.
  WriteRectDouble(YXmlAddChild(node, "bar_area"), info.barArea);
  YXmlSetChildUint32(node, "bar_orientation", info.barOrientation);
  YXmlSetChildUint32(node, "direction", info.direction);
  YXmlSetChildUint32(node, "bar_label_position", info.barLabelPosition);
  YXmlSetChildDouble(node, "bar_start_position", info.barStartPosition);
  YXmlSetChildDouble(node, "analog_meter_radius", info.analogMeterRadius);
  YXmlSetChildDouble(node, "center_point_angle", info.centrePointAngle);
  YXmlSetChildDouble(node, "analog_meter_sweep", info.analogMeterSweep);
  YXmlSetChildBool(node, "draw_outer_border", info.drawOuterBorder);
  YXmlSetChildInt32(node, "analog_meter_offset_x", info.analogMeterOffsetX);
  YXmlSetChildInt32(node, "analog_meter_offset_y", info.analogMeterOffsetY);
}
