// The gauge record: its defaults, its node written and read back, and the
// node read with parts missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>

#include "dashboard-model/GaugeInfo.h"
#include "foundation/YXmlFunctions.h"
#include "tests/dashboard-model/XmlTree.h"

namespace {

// One row of expected text settings. The justifications and digits are kept as plain numbers, so
// the test pins the values that end up in files and not just the names of constants.
struct TextDefaults {
  GaugeTextIndex index;
  bool active;
  DashboardRectDouble area;
  int32_t horizontal, vertical, minimumDigits;
  const char* format;
  bool transparent;
  DashboardColour background, font;
};

// The constructor alone must give a usable gauge. These numbers matter beyond new gauges: other
// tests here work out their pixels from the arc, margin, needle and tick defaults.
TEST(GaugeInfoTest, ANewRecordHoldsTheDefaults) {
  const GaugeInfo info;
  EXPECT_EQ(info.parameter.uniqueId, "");
  EXPECT_EQ(info.parameter.unitSystem, 0u);
  EXPECT_EQ(info.gaugeType, kGaugeDial);
  EXPECT_EQ(info.rangeMinimum, 0.0);
  EXPECT_EQ(info.rangeMaximum, 100.0);
  EXPECT_TRUE(info.area == (DashboardRect{50, 50, 400, 400}));
  EXPECT_EQ(info.tickLabelOffset, 75u);
  EXPECT_TRUE(info.backgroundColour == Rgb(0, 0, 0));
  EXPECT_TRUE(info.faceColour == Rgb(64, 64, 64));
  EXPECT_TRUE(info.outlineColour == Rgb(224, 224, 224));
  EXPECT_EQ(info.outlineWidth, 2u);
  EXPECT_EQ(info.multiplier, 10u);
  EXPECT_EQ(info.margin, 10u);
  EXPECT_FALSE(info.highlightTextAreas);
  EXPECT_EQ(info.arcStart, 45.0);
  EXPECT_EQ(info.arcSweep, 270.0);
  EXPECT_EQ(info.borderOffset, 0u);
  EXPECT_TRUE(info.showPivot);
  EXPECT_TRUE(info.barArea == (DashboardRectDouble{35, 5, 30, 65}));
  EXPECT_EQ(info.barOrientation, 1u);
  EXPECT_EQ(info.direction, 0u);
  EXPECT_EQ(info.barLabelPosition, 0u);
  EXPECT_EQ(info.barStartPosition, 0.0);
  EXPECT_EQ(info.analogMeterRadius, 100.0);
  EXPECT_EQ(info.centrePointAngle, 90.0);
  EXPECT_EQ(info.analogMeterSweep, 90.0);
  EXPECT_FALSE(info.drawOuterBorder);
  EXPECT_EQ(info.analogMeterOffsetX, 0);
  EXPECT_EQ(info.analogMeterOffsetY, 0);

  // The first three bands leave 30 to 80 without a colour. The two unused ones are inactive and
  // have an empty range, but they already carry the widths 90 and 100, so switching one on needs
  // just a range and a colour.
  const GaugeColorBand bands[] = {{true, 0, 30, Rgb(0, 192, 0), 90, 100},
                                  {true, 80, 90, Rgb(255, 160, 0), 90, 100},
                                  {true, 90, 100, Rgb(255, 0, 0), 90, 100},
                                  {false, 0, 0, Rgb(0, 0, 0), 90, 100},
                                  {false, 0, 0, Rgb(0, 0, 0), 90, 100}};
  for (int i = 0; i < kGaugeColorBandCount; ++i) {
    const GaugeColorBand& b = info.colourBands[i];
    EXPECT_EQ(b.active, bands[i].active) << i;
    EXPECT_EQ(b.rangeMinimum, bands[i].rangeMinimum) << i;
    EXPECT_EQ(b.rangeMaximum, bands[i].rangeMaximum) << i;
    EXPECT_TRUE(b.colour == bands[i].colour) << i;
    EXPECT_EQ(b.innerWidth, 90) << i;
    EXPECT_EQ(b.outerWidth, 100) << i;
  }
  // Only the current value's needle is shown at first. It is also wider and longer than the other
  // three, which share one size and differ by colour.
  const GaugeNeedle needles[] = {{true, 30, 80, Rgb(128, 128, 0), Rgb(255, 255, 0), 0},
                                 {false, 20, 75, Rgb(0, 128, 0), Rgb(0, 255, 0), 0},
                                 {false, 20, 75, Rgb(128, 0, 0), Rgb(255, 0, 0), 0},
                                 {false, 20, 75, Rgb(0, 0, 128), Rgb(0, 0, 255), 0}};
  for (int i = 0; i < kGaugeNeedleCount; ++i) {
    const GaugeNeedle& n = info.needles[i];
    EXPECT_EQ(n.active, needles[i].active) << i;
    EXPECT_EQ(n.width, needles[i].width) << i;
    EXPECT_EQ(n.length, needles[i].length) << i;
    EXPECT_TRUE(n.colour == needles[i].colour) << i;
    EXPECT_TRUE(n.outlineColour == needles[i].outlineColour) << i;
    EXPECT_EQ(n.needleType, 0) << i;
  }
  // Large, medium and small in that order. The small count is 0, so small ticks have a length and
  // width ready but are not drawn until a count is set.
  const GaugeTicks ticks[] = {{10, 15, 2, Rgb(255, 255, 255)}, {1, 10, 1, Rgb(255, 255, 255)},
                              {0, 5, 1, Rgb(255, 255, 255)}};
  for (int i = 0; i < kGaugeTicksCount; ++i) {
    const GaugeTicks& t = info.ticks[i];
    EXPECT_EQ(t.count, ticks[i].count) << i;
    EXPECT_EQ(t.length, ticks[i].length) << i;
    EXPECT_EQ(t.width, ticks[i].width) << i;
    EXPECT_TRUE(t.colour == ticks[i].colour) << i;
  }
  // Areas are in percent of the gauge. The tick label area's position is 0, 0 because the scale
  // places each label; its size of 15 × 10 is what the label placement uses. The last three have a
  // background of their own, and of those just the maximum is shown.
  const TextDefaults texts[] = {
      {kGaugeTextTickLabels, true, {0, 0, 15, 10}, 4, 4, 3, "%.0f", true, Rgb(0, 0, 0), Rgb(255, 255, 255)},
      {kGaugeTextTitle, true, {25, 20, 50, 15}, 4, 3, 0, "%s", true, Rgb(0, 0, 0), Rgb(255, 255, 255)},
      {kGaugeTextMultiplier, true, {25, 35, 50, 10}, 4, 2, 0, "x%d", true, Rgb(0, 0, 0), Rgb(255, 255, 255)},
      {kGaugeTextUnits, true, {50, 80, 50, 20}, 0, 4, 0, "%s", true, Rgb(0, 0, 0), Rgb(176, 176, 176)},
      {kGaugeTextValue, true, {0, 80, 50, 20}, 1, 4, 3, "%.0f", true, Rgb(0, 0, 0), Rgb(255, 255, 255)},
      {kGaugeTextMaximum, true, {35, 70, 30, 10}, 4, 4, 3, "Max: %.0f", false, Rgb(128, 0, 0), Rgb(255, 208, 208)},
      {kGaugeTextMinimum, false, {0, 0, 20, 8}, 4, 4, 3, "Min: %.0f", false, Rgb(0, 128, 0), Rgb(208, 255, 208)},
      {kGaugeTextAverage, false, {80, 0, 20, 8}, 4, 4, 3, "Avg: %.0f", false, Rgb(0, 0, 128), Rgb(208, 208, 255)},
  };
  for (const TextDefaults& d : texts) {
    const DashboardTextArea& t = info.textAreas[d.index];
    EXPECT_EQ(t.active, d.active) << d.index;
    EXPECT_TRUE(t.area == d.area) << d.index;
    EXPECT_EQ(t.horizontalJustification, d.horizontal) << d.index;
    EXPECT_EQ(t.verticalJustification, d.vertical) << d.index;
    EXPECT_EQ(t.minimumDigits, d.minimumDigits) << d.index;
    EXPECT_EQ(t.format, d.format) << d.index;
    EXPECT_EQ(t.transparentBackground, d.transparent) << d.index;
    EXPECT_TRUE(t.backgroundColour == d.background) << d.index;
    EXPECT_TRUE(t.font.colour == d.font) << d.index;
    EXPECT_EQ(t.font.faceName, "Arial") << d.index;
    EXPECT_EQ(t.font.size, 24) << d.index;
    EXPECT_EQ(t.font.style, 90) << d.index;
    EXPECT_EQ(t.font.weight, 90) << d.index;
    EXPECT_FALSE(t.font.underline) << d.index;
    EXPECT_TRUE(t.autoSizeFont) << d.index;
    EXPECT_FALSE(t.outline) << d.index;
    EXPECT_EQ(t.rotationAngle, 0.0) << d.index;
    // A new record has no cached text yet, so the cache must start out as invalid.
    EXPECT_FALSE(t.cache.valid) << d.index;
  }
}

// Every field changed from its default, so that a field the reader or the
// writer forgets shows.
GaugeInfo ChangedRecord() {
  // In the arrays one entry is changed and the others keep their defaults, so a reader that mixes
  // up indices is noticed too. highlightTextAreas is left alone, as the node has no child for it.
  GaugeInfo info;
  info.parameter = {"SAE.RPM", 1};
  info.gaugeType = kGaugeAnalogMeter;
  info.rangeMinimum = -40.5;
  info.rangeMaximum = 8000;
  // The negative x matters: integer rectangles are written as unsigned numbers, and this one must
  // still read back as -3.
  info.area = {-3, 4, 300, 200};
  info.colourBands[4] = {true, 1.5, 2.5, Rgb(1, 2, 3), 80, 95};
  // The needle type differs from the default 0, which makes it possible to see whether it was read
  // or kept.
  info.needles[kNeedleMaximum] = {true, 12.5, 60, Rgb(4, 5, 6), Rgb(7, 8, 9), 1};
  info.ticks[kTicksSmall] = {4, 3, 2, Rgb(10, 11, 12)};
  info.textAreas[kGaugeTextAverage].format = "Mean %.2f";
  info.textAreas[kGaugeTextAverage].rotationAngle = 90;
  info.tickLabelOffset = 60;
  info.backgroundColour = Rgb(1, 1, 1);
  info.faceColour = Rgb(2, 2, 2);
  info.outlineColour = Rgb(3, 3, 3);
  info.outlineWidth = 5;
  info.multiplier = 1000;
  info.margin = 7;
  info.arcStart = 30.25;
  info.arcSweep = 300;
  info.borderOffset = 6;
  info.showPivot = false;
  info.barArea = {10.5, 20, 30, 40};
  info.barOrientation = 0;
  info.direction = 1;
  info.barLabelPosition = 3;
  info.barStartPosition = 12.5;
  info.analogMeterRadius = 80;
  info.centrePointAngle = 270;
  info.analogMeterSweep = 120;
  info.drawOuterBorder = true;
  info.analogMeterOffsetX = -20;
  info.analogMeterOffsetY = 15;
  return info;
}

// A new bar ends above the texts below it, the maximum's field and the
// value and units: across the bar's foot its outline and fill would run
// through their letters.
TEST(GaugeInfoTest, ANewBarEndsAboveTheTextsBelowIt) {
  // The bar ends at 5 + 65 = 70 percent, and the maximum's field starts at exactly 70. Touching is
  // allowed, but there is no slack: a taller or lower bar overlaps the field.
  const GaugeInfo info;
  for (const int text : {kGaugeTextMaximum, kGaugeTextValue, kGaugeTextUnits}) {
    const DashboardTextArea& area = info.textAreas[text];
    // An inactive text would not be drawn, and the comparison after this would then prove nothing.
    ASSERT_TRUE(area.active) << text;
    EXPECT_LE(info.barArea.y + info.barArea.height, area.area.y) << text;
  }
}

// The record is read into one with default values and then written again. A field that is written
// but not read falls back to its default and changes the second text, which the changed record
// brings out.
TEST(GaugeInfoTest, ARecordWrittenAndReadWritesTheSameText) {
  for (const GaugeInfo& original : {GaugeInfo(), ChangedRecord()}) {
    XmlTree tree;
    WriteGaugeInfo(tree.Root(), original);
    GaugeInfo read;
    // Set to true beforehand, so the false afterwards shows that the reader clears it and does not
    // merely leave it.
    read.highlightTextAreas = true;
    ReadGaugeInfo(tree.Root(), read);
    EXPECT_FALSE(read.highlightTextAreas);
    XmlTree again;
    WriteGaugeInfo(again.Root(), read);
    EXPECT_EQ(again.Text(), tree.Text());
  }
  // Comparing texts cannot reveal a field that the writer leaves out, since both texts would lack
  // it. So some values are checked directly, chosen from different parts of the record.
  XmlTree tree;
  WriteGaugeInfo(tree.Root(), ChangedRecord());
  const YXmlNode node = YXmlFindChild(tree.Root(), "gauge_info");
  // This offset is written with its sign, unlike the integer rectangle's sides, where a negative
  // number appears as a large unsigned one.
  EXPECT_STREQ(YXmlGetChildText(node, "analog_meter_offset_x"), "-20");
  GaugeInfo read;
  ReadGaugeInfo(tree.Root(), read);
  EXPECT_EQ(read.analogMeterOffsetX, -20);
  EXPECT_EQ(read.needles[kNeedleMaximum].needleType, 1);
  EXPECT_EQ(read.area.x, -3);
  EXPECT_EQ(read.parameter.uniqueId, "SAE.RPM");
  EXPECT_EQ(read.textAreas[kGaugeTextAverage].format, "Mean %.2f");
}

// The written node's children, in order, as the format lists them.
TEST(GaugeInfoTest, TheNodeListsItsChildrenInOrder) {
  // The order is part of the format, so a new child or a moved write call shows up here. Note that
  // the needles list min before max, while the text areas list max before min.
  XmlTree tree;
  WriteGaugeInfo(tree.Root(), GaugeInfo());
  std::string names;
  const YXmlNode node = YXmlFindChild(tree.Root(), "gauge_info");
  // Each name is followed by a space, the last one too, which is why the expected text ends with
  // one.
  for (int32_t i = 0; i < YXmlGetChildCount(node); ++i) names += std::string(YXmlGetName(YXmlGetChildAt(node, i))) + " ";
  EXPECT_EQ(names,
            "parameter_info gauge_type range_minimum range_maximum area color_band_0 color_band_1 color_band_2 "
            "color_band_3 color_band_4 gauge_needle_current gauge_needle_min gauge_needle_max gauge_needle_average "
            "large_ticks medium_ticks small_ticks gauge_text_area_tick_labels gauge_text_area_title "
            "gauge_text_area_multiplier gauge_text_area_units gauge_text_area_value gauge_text_area_value_max "
            "gauge_text_area_value_min gauge_text_area_value_average tick_number_width gauge_background_color "
            "gauge_face_color gauge_outline_color gauge_outline_width gauge_multiplier arc_start arc_sweep margin "
            "border_offset show_pivot bar_area bar_orientation direction bar_label_position bar_start_position "
            "analog_meter_radius center_point_angle analog_meter_sweep draw_outer_border analog_meter_offset_x "
            "analog_meter_offset_y ");
}

// What happens to a missing part depends on its level. A missing leaf reads 0 and a missing colour
// black, but a missing group node leaves that group as it was. The input has a needle without its
// inner node, a band with one leaf, and two empty areas.
TEST(GaugeInfoTest, MissingPartsReadAsZeroBlackOrKeepTheirRecords) {
  XmlTree tree(
      "<gauge><gauge_info>"
      "<gauge_needle_max/>"
      "<color_band_1><color_band><active>yes</active></color_band></color_band_1>"
      "<area/>"
      "<bar_area/>"
      "</gauge_info></gauge>");
  // Starting from changed values makes three outcomes distinct. For the sweep, 300 would mean
  // kept, 270 reset to the default, and 0 read as missing.
  GaugeInfo info = ChangedRecord();
  ReadGaugeInfo(tree.Root(), info);
  EXPECT_EQ(info.arcSweep, 0.0) << "a missing leaf reads 0, not the default";
  EXPECT_TRUE(info.faceColour == Rgb(0, 0, 0)) << "a missing colour reads black";
  // The gauge_needle_max element is present, but the needle's values lie one level deeper in
  // needle_info. Without that inner node the needle keeps its type and its width of 12.5.
  EXPECT_EQ(info.needles[kNeedleMaximum].needleType, 1) << "no needle_info: kept";
  EXPECT_EQ(info.needles[kNeedleMaximum].width, 12.5);
  // The word "yes" reads as true.
  EXPECT_TRUE(info.colourBands[1].active);
  // The default for this band is 90, so the 0 comes from the read and not from an untouched
  // record.
  EXPECT_EQ(info.colourBands[1].rangeMaximum, 0.0) << "a band node's missing leaf reads 0";
  EXPECT_TRUE(info.colourBands[1].colour == Rgb(0, 0, 0));
  EXPECT_TRUE(info.colourBands[4].colour == Rgb(1, 2, 3)) << "no band node: kept";
  // The two areas differ on purpose in what is expected: an empty area element clears the integer
  // rectangle, while an empty bar_area leaves the bar's rectangle alone.
  EXPECT_TRUE(info.area == DashboardRect()) << "area without rect: zero";
  EXPECT_TRUE(info.barArea == (DashboardRectDouble{10.5, 20, 30, 40})) << "bar area without rect: kept";
  EXPECT_EQ(info.parameter.uniqueId, "SAE.RPM");
  EXPECT_EQ(info.textAreas[kGaugeTextAverage].format, "Mean %.2f");

  // Without a gauge_info node nothing is read at all, so even plain leaves such as the sweep keep
  // their values instead of turning to 0.
  GaugeInfo untouched = ChangedRecord();
  ReadGaugeInfo(XmlTree("<gauge/>").Root(), untouched);
  EXPECT_EQ(untouched.arcSweep, 300.0);
}

// A text area with a field of its own is read against it: its text
// contrasts with the field by at least the 4.5 : 1 that legible text needs.
double Luminance(const DashboardColour& c) {
  // Channels are stored with the sRGB curve and must be made linear before they are weighted. For
  // example, 128 is 0.502 of full scale but only about 0.216 of full light.
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1. Green counts most, which makes a
  // green field lighter than a red or blue one with the same channel value.
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

TEST(GaugeInfoTest, TextOnItsOwnFieldReads) {
  GaugeInfo info;
  // Calling SetDefaults on a new record checks the values that a reset gives.
  info.SetDefaults();
  for (int i = 0; i < kGaugeTextAreaCount; ++i) {
    const DashboardTextArea& t = info.textAreas[i];
    // A transparent text lies on whatever is behind it, which this record entry does not tell, so
    // there is no pair of colours to compare.
    if (t.transparentBackground) continue;
    const double a = Luminance(t.font.colour), b = Luminance(t.backgroundColour);
    // The ratio puts the lighter colour on top whichever of the two it is, and 0.05 keeps black
    // from dividing by zero. The maximum's pale red on dark red gives about 7.9. The minimum's
    // pale green on green is the closest to the limit at about 4.6, so a small change to either
    // colour can fail here.
    EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << i;
  }
}

}  // namespace
