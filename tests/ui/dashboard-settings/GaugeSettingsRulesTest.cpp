// What the rows of the gauge settings dialog's "General" and "Metrics"
// pages store and show, applied to a settings record without a window.
#include "ui/dashboard-settings/GaugeSettingsRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A missing label is recorded as a failure that does not stop the test, so a reference still has
// to come back; the caller then gets an empty row instead of a null pointer.
const GaugeRow& Row(const std::string& label) {
  const GaugeRow* row = FindGaugeRow(label);
  if (!row) ADD_FAILURE() << "no row " << label;
  // Static, because the reference returned outlives this call.
  static const GaugeRow none;
  return row ? *row : none;
}

// Entering the digital type always gives "%s" and leaving it gives "%.0f". With no digital type
// involved, or with the type unchanged, the format is kept: "%5.2f" survives the step from dial to
// analog meter but is lost from analog meter to digital.
TEST(GaugeSettingsRulesTest, TheValueFormatFollowsAChangeToOrFromTheDigitalType) {
  struct Case {
    uint32_t from;
    uint32_t to;
    std::string format;
    std::string result;
  };
  const Case cases[] = {
      {kGaugeDial, kGaugeDigital, "%.0f", "%s"},
      {kGaugeDigital, kGaugeBar, "%s", "%.0f"},
      {kGaugeDial, kGaugeBar, "%.1f", "%.1f"},
      {kGaugeDigital, kGaugeDigital, "%s", "%s"},
      {kGaugeDial, kGaugeDial, "%5.2f", "%5.2f"},
      {kGaugeDial, kGaugeAnalogMeter, "%5.2f", "%5.2f"},
      {kGaugeAnalogMeter, kGaugeDigital, "%5.2f", "%s"},
      {kGaugeDigital, kGaugeDial, "%s", "%.0f"},
      // A type from a template past the list.
      {7, kGaugeDigital, "%.0f", "%s"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValueFormatAfterTypeChange(c.from, c.to, c.format), c.result) << c.from << "->" << c.to;
}

// A gauge at the common defaults that becomes an analog meter takes the
// meter's places, needle lengths and raised pivot, and one that becomes a
// bar the bar's title and multiplier beside its top; each gives them back
// when it leaves; a place or length the user chose stays either way.
TEST(GaugeSettingsRulesTest, EachTypesOwnDefaultsFollowTheTypeUnlessChosenByHand) {
  // The three expected records. The meter and the bar start from the same defaults as this one and
  // differ just in the fields set below, so a field not named there has to match the common value.
  const GaugeInfo common;
  GaugeInfo meter;
  meter.gaugeType = kGaugeAnalogMeter;
  meter.textAreas[kGaugeTextMultiplier].area = {0, 0, 25, 10};
  meter.textAreas[kGaugeTextValue].area = {0, 80, 30, 20};
  // The units end at the right and bottom edges, 70 + 30 = 100 and 80 + 20 = 100, across from the
  // value at the left.
  meter.textAreas[kGaugeTextUnits].area = {70, 80, 30, 20};
  meter.textAreas[kGaugeTextTitle].area = {25, 0, 50, 12};
  meter.textAreas[kGaugeTextMaximum].area = {75, 0, 25, 10};
  meter.needles[kNeedleCurrent].length = 100;
  for (const GaugeNeedleIndex i : {kNeedleMinimum, kNeedleMaximum, kNeedleAverage}) meter.needles[i].length = 95;
  meter.analogMeterOffsetY = -5;
  GaugeInfo bar;
  bar.gaugeType = kGaugeBar;
  bar.textAreas[kGaugeTextTitle].area = {72, 5, 28, 15};
  // The multiplier starts where the title ends, 5 + 15 = 20, and both reach the right edge, 72 +
  // 28 = 100.
  bar.textAreas[kGaugeTextMultiplier].area = {72, 20, 28, 10};
  for (const GaugeTextIndex i : {kGaugeTextTitle, kGaugeTextMultiplier})
    bar.textAreas[i].horizontalJustification = kJustifyLeft;
  // Compares just the fields that follow the type: places, justifications, needle lengths and the
  // vertical offset. The gauge type itself is left out, since ApplyTypeDefaults is given the types
  // as arguments and the records here keep the type they started with.
  const auto same = [](const GaugeInfo& a, const GaugeInfo& b) {
    for (size_t i = 0; i < kGaugeTextAreaCount; ++i)
      if (!(a.textAreas[i].area == b.textAreas[i].area) ||
          a.textAreas[i].horizontalJustification != b.textAreas[i].horizontalJustification)
        return false;
    for (size_t i = 0; i < kGaugeNeedleCount; ++i)
      if (a.needles[i].length != b.needles[i].length) return false;
    return a.analogMeterOffsetY == b.analogMeterOffsetY;
  };
  struct Case {
    uint32_t from, to;
    const GaugeInfo *before, *after;
  };
  // The row from analog meter to analog meter starts at the common record and expects it back:
  // without a change of type the meter's defaults are not filled in. The rows between meter and
  // bar need both steps, giving back the old type's defaults and taking the new type's.
  const Case cases[] = {
      {kGaugeDial, kGaugeAnalogMeter, &common, &meter},  {kGaugeBar, kGaugeAnalogMeter, &common, &meter},
      {kGaugeAnalogMeter, kGaugeDial, &meter, &common},  {kGaugeAnalogMeter, kGaugeDigital, &meter, &common},
      {kGaugeAnalogMeter, kGaugeAnalogMeter, &common, &common}, {kGaugeDial, kGaugeBar, &common, &bar},
      {kGaugeBar, kGaugeDigital, &bar, &common},         {kGaugeAnalogMeter, kGaugeBar, &meter, &bar},
      {kGaugeBar, kGaugeAnalogMeter, &bar, &meter},
  };
  for (const Case& c : cases) {
    GaugeInfo info = *c.before;
    // Works on a copy, so the shared records stay as they are for the later cases.
    ApplyTypeDefaults(c.from, c.to, info);
    EXPECT_TRUE(same(info, *c.after)) << c.from << "->" << c.to;
  }

  // Chosen by hand: a value place, a needle length and an offset stay.
  for (const uint32_t to : {kGaugeAnalogMeter, kGaugeDial}) {
    // Tries both directions: into the meter from a record at the common defaults, and out of it
    // from one at the meter's defaults. The three values set next match neither set of defaults,
    // which is what marks them as chosen.
    GaugeInfo info = to == kGaugeAnalogMeter ? common : meter;
    info.textAreas[kGaugeTextValue].area = {10, 10, 30, 10};
    info.needles[kNeedleCurrent].length = 60;
    info.analogMeterOffsetY = 3;
    ApplyTypeDefaults(to == kGaugeAnalogMeter ? kGaugeBar : kGaugeAnalogMeter, to, info);
    EXPECT_TRUE(info.textAreas[kGaugeTextValue].area == (DashboardRectDouble{10, 10, 30, 10})) << to;
    EXPECT_EQ(info.needles[kNeedleCurrent].length, 60) << to;
    EXPECT_EQ(info.analogMeterOffsetY, 3) << to;
  }
  // A title the user centred in the bar's place stays there.
  GaugeInfo centred = bar;
  // Place and justification count together. The title still lies at the bar's default {72, 5, 28,
  // 15}, but the changed justification alone makes it the user's own, so leaving the bar does not
  // move it.
  centred.textAreas[kGaugeTextTitle].horizontalJustification = kJustifyCentre;
  ApplyTypeDefaults(kGaugeBar, kGaugeDial, centred);
  EXPECT_TRUE(centred.textAreas[kGaugeTextTitle].area == bar.textAreas[kGaugeTextTitle].area);

  GaugeInfo chosen;
  // The row is handed just the new type, so the old one has to come from the record. The second
  // store runs on the result of the first and must undo the meter's defaults before the bar's fit.
  Row("Gauge Type:").choiceStore(chosen, kGaugeAnalogMeter);
  EXPECT_TRUE(same(chosen, meter));
  Row("Gauge Type:").choiceStore(chosen, kGaugeBar);
  EXPECT_TRUE(same(chosen, bar));
}

TEST(GaugeSettingsRulesTest, TheGaugeTypeListStoresTheTypeAndTheFittingFormat) {
  GaugeInfo info;
  info.textAreas[kGaugeTextValue].format = "%5.2f";
  const GaugeRow& type = Row("Gauge Type:");
  // The stores build on each other. "%5.2f" outlasts the analog meter, is replaced by "%s" at
  // digital and does not return afterwards: the dial gets "%.0f".
  type.choiceStore(info, kGaugeAnalogMeter);
  EXPECT_EQ(info.textAreas[kGaugeTextValue].format, "%5.2f");
  type.choiceStore(info, kGaugeDigital);
  EXPECT_EQ(info.gaugeType, kGaugeDigital);
  EXPECT_EQ(info.textAreas[kGaugeTextValue].format, "%s");
  type.choiceStore(info, kGaugeDial);
  EXPECT_EQ(info.textAreas[kGaugeTextValue].format, "%.0f");
  // A type without an entry in the list, set directly as a template could, selects nothing.
  info.gaugeType = 9;
  EXPECT_EQ(type.choiceShown(info), kChoiceNone);
}

TEST(GaugeSettingsRulesTest, SpinRowsShowAndStoreTheirFields) {
  struct Case {
    std::string label;
    int typed;  // already within the row's range
    // Gives back a double for whole-number fields too, so one comparison serves every row.
    double (*stored)(const GaugeInfo&);
    double expected;
  };
  // The arc start is shown 90 higher than it is stored: typing 0 stores -90 and typing 360 stores
  // 270. The other rows store the number as typed.
  const Case cases[] = {
      {"Arc Start:", 0, [](const GaugeInfo& g) { return g.arcStart; }, -90},
      {"Arc Start:", 360, [](const GaugeInfo& g) { return g.arcStart; }, 270},
      {"Arc Sweep:", 300, [](const GaugeInfo& g) { return g.arcSweep; }, 300},
      {"Left:", 100, [](const GaugeInfo& g) { return g.barArea.x; }, 100},
      {"Height:", 7, [](const GaugeInfo& g) { return g.barArea.height; }, 7},
      {"Offset X:", -50, [](const GaugeInfo& g) { return double(g.analogMeterOffsetX); }, -50},
      {"Offset Y:", 50, [](const GaugeInfo& g) { return double(g.analogMeterOffsetY); }, 50},
      {"Outline Width:", 100, [](const GaugeInfo& g) { return double(g.outlineWidth); }, 100},
      {"Margin:", 3, [](const GaugeInfo& g) { return double(g.margin); }, 3},
      {"Border Offset:", 4, [](const GaugeInfo& g) { return double(g.borderOffset); }, 4},
  };
  for (const Case& c : cases) {
    GaugeInfo info;
    const GaugeRow& row = Row(c.label);
    // Stops the test if the row is of another kind, before its spin functions are called.
    ASSERT_EQ(row.kind, GaugeRowKind::Spin) << c.label;
    row.spinStore(info, c.typed);
    EXPECT_EQ(c.stored(info), c.expected) << c.label;
    // Reading back must give the typed number, so the arc start's shift has to be undone exactly.
    EXPECT_EQ(row.spinShown(info), c.typed) << c.label;
  }
  // The ranges typed text is kept in: "Left:" 150 reads 100, "Offset X:" -80 reads -50.
  const GaugeRow& left = Row("Left:");
  EXPECT_EQ(SpinRead("150", left.minimum, left.maximum), 100);
  const GaugeRow& offset = Row("Offset X:");
  EXPECT_EQ(SpinRead("-80", offset.minimum, offset.maximum), -50);
  // A template's fractional start angle shows cut to a whole number.
  GaugeInfo info;
  // 45.5 + 90 = 135.5, shown as 135.
  info.arcStart = 45.5;
  EXPECT_EQ(Row("Arc Start:").spinShown(info), 135);
  EXPECT_EQ(Row("Arc Start:").spinShown(GaugeInfo()), 135);
}

TEST(GaugeSettingsRulesTest, TheMultiplierShowsItsEntryOrKeepsTheSelection) {
  const GaugeRow& row = Row("Multiplier:");
  GaugeInfo info;
  EXPECT_EQ(row.choiceShown(info), 1);
  // No entry stands for 5, and the answer is kChoiceKeep, not the kChoiceNone that other choice
  // rows give for a value past their entries.
  info.multiplier = 5;
  EXPECT_EQ(row.choiceShown(info), kChoiceKeep);
  // The store takes the entry's position, not the multiplier: entry 3 stands for 1000.
  row.choiceStore(info, 3);
  EXPECT_EQ(info.multiplier, 1000u);
  EXPECT_EQ(row.choiceShown(info), 3);
}

TEST(GaugeSettingsRulesTest, ChoiceRowsPastTheirEntriesSelectNone) {
  GaugeInfo info;
  // Orientation 2 and label position 5 are past their lists, while direction 1 is an entry. These
  // fields hold the entry's number itself, so storing entry 4 below stores 4.
  info.barOrientation = 2;
  info.direction = 1;
  info.barLabelPosition = 5;
  EXPECT_EQ(Row("Orientation:").choiceShown(info), kChoiceNone);
  EXPECT_EQ(Row("Direction:").choiceShown(info), 1);
  EXPECT_EQ(Row("Label Position:").choiceShown(info), kChoiceNone);
  Row("Label Position:").choiceStore(info, 4);
  EXPECT_EQ(info.barLabelPosition, 4u);
}

TEST(GaugeSettingsRulesTest, DrawOuterBorderTwiceRestoresTheRecord) {
  GaugeInfo info;
  // The row gives a reference into the record, so flipping it edits the record at once and no
  // store step follows.
  bool& flag = Row("Draw Outer Border").flag(info);
  flag = !flag;
  EXPECT_TRUE(info.drawOuterBorder);
  flag = !flag;
  EXPECT_FALSE(info.drawOuterBorder);
}

TEST(GaugeSettingsRulesTest, NumberRowsEditTheirFields) {
  GaugeInfo info;
  // The number rows also give references to their fields. Nothing is limited on this path: a sweep
  // of 400 is stored as 400.
  Row("Range Minimum:").number(info) = 12;
  Row("Range Maximum:").number(info) = 8000;
  Row("Start Position:").number(info) = -3;
  Row("Radius:").number(info) = 80;
  Row("Center Point Angle:").number(info) = 270;
  Row("Sweep:").number(info) = 400;
  EXPECT_EQ(info.rangeMinimum, 12);
  EXPECT_EQ(info.rangeMaximum, 8000);
  EXPECT_EQ(info.barStartPosition, -3);
  EXPECT_EQ(info.analogMeterRadius, 80);
  EXPECT_EQ(info.centrePointAngle, 270);
  EXPECT_EQ(info.analogMeterSweep, 400);
}

TEST(GaugeSettingsRulesTest, BandLimitsFollowTheRangeAndNeedleSizesStayWithin0To100) {
  GaugeInfo info;
  info.rangeMinimum = 10;
  info.rangeMaximum = 50;
  // Each end of a band is held on one side only. The start is raised to the range minimum, -5 to
  // 10, but may pass the maximum, as 120 does; the end is lowered to the maximum, 80 to 50, but
  // may lie below the minimum, as -20 does.
  EXPECT_EQ(BandFromClamp(info).Apply(-5), 10);
  EXPECT_EQ(BandFromClamp(info).Apply(120), 120);
  EXPECT_EQ(BandToClamp(info).Apply(80), 50);
  EXPECT_EQ(BandToClamp(info).Apply(-20), -20);
  EXPECT_EQ(NeedleSize(-3), 0);
  EXPECT_EQ(NeedleSize(62), 62);
  EXPECT_EQ(NeedleSize(250), 100);
  EXPECT_EQ(NeedleTypeShown(1), 1);
  EXPECT_EQ(NeedleTypeShown(2), kChoiceNone);
  EXPECT_EQ(NeedleTypeShown(-1), kChoiceNone);
}

}  // namespace
