// Where the bar gauge puts its bar, scale, ticks, labels, fill and markers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "dashboard-model/BarGeometry.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The bar of the worked examples: the full height but for 5 % at each end.
GaugeInfo Bar() {
  // Fields not set here keep their defaults, on which the tests' numbers rest: a range of 0 to
  // 100, ten large divisions and a multiplier of 10. Bar areas are percentages of the gauge's
  // area, so 35, 5, 30, 90 on 400 pixels give 140, 20, 120, 360.
  GaugeInfo info;
  info.area = {0, 0, 400, 400};
  info.gaugeType = kGaugeBar;
  info.barArea = {35, 5, 30, 90};
  return info;
}

// A failed frame is reported but still returned, because a function with a result cannot use
// ASSERT.
BarFrame FrameOf(const GaugeInfo& info) {
  BarFrame frame;
  EXPECT_TRUE(GetBarFrame(info, frame));
  return frame;
}

TEST(BarGeometryTest, TheBarRunsUpFromItsBottomMargin) {
  const BarFrame frame = FrameOf(Bar());
  EXPECT_TRUE(frame.bar == (DashboardRect{140, 20, 120, 360}));
  EXPECT_TRUE(frame.vertical);
  EXPECT_EQ(frame.thickness, 120);
  // The bar covers rows 20 to 379, and a tenth of its 360 pixels, 36, stays free at each end: 379
  // − 36 = 343 and 20 + 36 = 56. Pixel rows grow downward, so the minimum has the larger number.
  EXPECT_EQ(frame.start, 343);
  EXPECT_EQ(frame.end, 56);
}

TEST(BarGeometryTest, OrientationAndDirectionChooseTheScaleEnds) {
  struct Case {
    uint32_t orientation, direction;
    int start, end;
  };
  // Bar area (5, 35, 90, 30) on 400: B = (20, 140, 360, 120) lying, margin 36.
  const Case cases[] = {{0, 0, 56, 343}, {0, 1, 343, 56}, {1, 0, 343, 56}, {1, 1, 56, 343}};
  // Orientation 0 lies and 1 stands. Direction 0 runs left to right or bottom to top, and 1 swaps
  // the two ends.
  for (const Case& c : cases) {
    GaugeInfo info = Bar();
    info.barOrientation = c.orientation;
    info.direction = c.direction;
    // A lying bar gets the area with its sides exchanged, so its length is again 360 and its
    // thickness 120, and the same two end positions apply.
    if (c.orientation == 0) info.barArea = {5, 35, 90, 30};
    const BarFrame frame = FrameOf(info);
    EXPECT_EQ(frame.start, c.start) << c.orientation << c.direction;
    EXPECT_EQ(frame.end, c.end) << c.orientation << c.direction;
    EXPECT_EQ(frame.thickness, 120);
  }
}

TEST(BarGeometryTest, LargeTicksAreTwentyEightToTwentyNinePixelsApart) {
  const GaugeInfo info = Bar();
  // The scale is 343 − 56 = 287 pixels long, so ten divisions are 28.7 pixels each and whole-pixel
  // gaps come out as 28 or 29.
  const std::vector<GaugeTick> ticks = BarTicks(info, FrameOf(info), GetGaugeScale(info));
  std::vector<int> large, medium;
  // Whatever is not large goes into medium, so the count of ten below also shows that no small
  // ticks are drawn by default.
  for (const GaugeTick& t : ticks) (t.kind == kTicksLarge ? large : medium).push_back(int(t.at));
  ASSERT_EQ(large.size(), 11u);
  ASSERT_EQ(medium.size(), 10u);
  EXPECT_EQ(large.front(), 343);
  EXPECT_EQ(large.back(), 56);
  for (size_t i = 1; i < large.size(); ++i) {
    const int gap = large[i - 1] - large[i];
    EXPECT_TRUE(gap == 28 || gap == 29) << i << ": " << gap;
    // Integer halves, truncated toward zero: 343 + (315 − 343) ÷ 2.
    EXPECT_EQ(medium[i - 1], large[i - 1] + (large[i] - large[i - 1]) / 2);
  }
}

TEST(BarGeometryTest, SmallTicksSplitTheGapsInIntegers) {
  GaugeInfo info = Bar();
  info.ticks[kTicksLarge].count = 1;
  info.ticks[kTicksMedium].count = 1;
  info.ticks[kTicksSmall].count = 2;
  // The medium tick halves the scale: 343 − 287 ÷ 2 = 200. Two small ticks then cut each half in
  // three: the upper numbers lose 143 ÷ 3 = 47 and 286 ÷ 3 = 95, giving 296 and 248, and the other
  // half of 144 gives 152 and 104. Only large ticks carry a label index; the others have -1.
  const std::vector<GaugeTick> expected = {{kTicksLarge, 343, 0}, {kTicksLarge, 56, 1}, {kTicksMedium, 200, -1},
                                           {kTicksSmall, 296, -1}, {kTicksSmall, 248, -1}, {kTicksSmall, 152, -1},
                                           {kTicksSmall, 104, -1}};
  EXPECT_EQ(BarTicks(info, FrameOf(info), GetGaugeScale(info)), expected);
  // The other ticks subdivide the large ones, so without large divisions there are none at all,
  // though the medium and small counts are still set.
  info.ticks[kTicksLarge].count = 0;
  EXPECT_TRUE(BarTicks(info, FrameOf(info), GetGaugeScale(info)).empty());
}

TEST(BarGeometryTest, LargeTicksLabelRoundValues) {
  // The count is a wish: the step is widened to a round number where the plain division is not
  // one. The labels are values divided by the multiplier.
  struct Case {
    double min, max;
    int count;
    uint32_t multiplier;
    std::vector<double> labels;
    const char* format = "%.0f";
  };
  // For 0 to 130 in 10, the plain step of 13 becomes 20, and the labels end at 120 ÷ 10 = 12
  // because 140 lies off the scale. From -40 to 215, 25.5 becomes 50, and the first label is 0,
  // the first multiple of 50 inside the range.
  const Case cases[] = {
      {0, 130, 10, 10, {0, 2, 4, 6, 8, 10, 12}},  // not 0 1.3 2.6 ...
      {0, 100, 10, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {0, 130, 13, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {0, 8000, 8, 1000, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {20, 120, 10, 10, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {-40, 215, 10, 1, {0, 50, 100, 150, 200}},
      {0, 7, 10, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
      {0, 0.3, 4, 1, {0, 0.1, 0.2, 0.3}, "%.1f"},
      {100, 0, 4, 1, {100, 75, 50, 25, 0}},  // a falling range keeps its divisions
  };
  for (const Case& c : cases) {
    GaugeInfo info = Bar();
    info.rangeMinimum = c.min;
    info.rangeMaximum = c.max;
    info.ticks[kTicksLarge].count = c.count;
    info.multiplier = c.multiplier;
    info.textAreas[kGaugeTextTickLabels].format = c.format;
    const GaugeScale scale = GetGaugeScale(info);
    // Labels are rounded to six decimals before the comparison, since multiples of 0.1 are not
    // exact in binary.
    std::vector<double> labels;
    for (const GaugeTick& t : BarTicks(info, FrameOf(info), scale))
      if (t.kind == kTicksLarge) labels.push_back(std::round(GaugeScaleLabel(info, scale, t.label) * 1e6) / 1e6);
    EXPECT_EQ(labels, c.labels) << c.min << "-" << c.max << " in " << c.count;
  }
}

TEST(BarGeometryTest, RoundLabelsKeepTheirTicksOnTheScale) {
  GaugeInfo info = Bar();  // 0-130: 343 at 0, 56 at 130
  info.rangeMaximum = 130;
  const BarFrame frame = FrameOf(info);
  std::vector<GaugeTick> large, medium;
  for (const GaugeTick& t : BarTicks(info, frame, GetGaugeScale(info)))
    (t.kind == kTicksLarge ? large : medium).push_back(t);
  ASSERT_EQ(large.size(), 7u);
  int at120 = 0;
  // The expected place comes from the function that positions values, so a tick and a marker for
  // 120 have to meet on the same pixel.
  ASSERT_TRUE(BarPosition(info, frame, 120, at120));
  EXPECT_EQ(large.front().at, 343);
  EXPECT_EQ(large.back().at, at120);
  // This is the index, not the text: the sixth step of 20 stands at 120 and reads 12.
  EXPECT_EQ(large.back().label, 6);
  // A medium tick halfway in each step, and one at 130 past the last label.
  ASSERT_EQ(medium.size(), 7u);
  EXPECT_EQ(medium.back().at, 56);
}

TEST(BarGeometryTest, TicksReachOutwardFromBothSides) {
  const BarFrame frame = FrameOf(Bar());
  BarTickLines lines;
  ASSERT_TRUE(GetBarTick(frame, 200, 15, lines));  // 18 of 120 pixels
  // 15 % of the thickness of 120 is 18. One line runs from the left edge, 140, out to 122, the
  // other from the last column inside the bar, 259, out to 277.
  EXPECT_EQ(lines.first[0], (PixelPoint{140, 200}));
  EXPECT_EQ(lines.first[1], (PixelPoint{122, 200}));
  EXPECT_EQ(lines.second[0], (PixelPoint{259, 200}));
  EXPECT_EQ(lines.second[1], (PixelPoint{277, 200}));
  EXPECT_FALSE(GetBarTick(frame, 200, 2147483647, lines)) << "a damaged length draws no tick";
}

TEST(BarGeometryTest, TheLabelPositionChoosesTheSides) {
  struct Case {
    uint32_t position;
    bool first0, second0, first1, second1;
  };
  // 0 and 1 keep to one side, 2 uses both, 3 and 4 alternate from opposite sides. An unknown
  // position such as 9 behaves like 4.
  const Case cases[] = {{0, true, false, true, false},  {1, false, true, false, true},
                        {2, true, true, true, true},    {3, true, false, false, true},
                        {4, false, true, true, false},  {9, false, true, true, false}};
  for (const Case& c : cases) {
    // The first two labels are enough to show whether the side alternates.
    const BarLabelSides zero = GetBarLabelSides(c.position, 0), one = GetBarLabelSides(c.position, 1);
    EXPECT_EQ(zero.first, c.first0) << c.position;
    EXPECT_EQ(zero.second, c.second0) << c.position;
    EXPECT_EQ(one.first, c.first1) << c.position;
    EXPECT_EQ(one.second, c.second1) << c.position;
  }
}

TEST(BarGeometryTest, LabelsStandBesideTheirTicksEnds) {
  const GaugeInfo info = Bar();
  const BarFrame frame = FrameOf(info);
  // Steps of 28.7 pixels: every large tick is labelled, in a frame 28.7
  // pixels (7.175 %) high and 15 % wide.
  const BarLabels labels = GetBarLabels(info, frame, GetGaugeScale(info));
  EXPECT_EQ(labels.every, 1);
  EXPECT_DOUBLE_EQ(labels.width, 15);
  EXPECT_DOUBLE_EQ(labels.height, 7.175);
  struct Case {
    bool second;
    double x, y;
  };
  // Offset 75 would centre them at x 35 and 364, far from the ticks' ends
  // at 122 and 277: the centres come to 122 − 4 − 30 = 88 and 277 + 4 + 30
  // = 311, at y = 343.
  const Case cases[] = {{false, 88 / 4.0 - 7.5, 343 / 4.0 - 7.175 / 2},
                        {true, 311 / 4.0 - 7.5, 343 / 4.0 - 7.175 / 2}};
  for (const Case& c : cases) {
    double x = 0, y = 0;
    ASSERT_TRUE(GetBarLabelPlace(info, frame, labels, 343, c.second, x, y));
    EXPECT_DOUBLE_EQ(x, c.x) << c.second;
    EXPECT_DOUBLE_EQ(y, c.y) << c.second;
  }
  // A small offset keeps its place nearer the bar.
  GaugeInfo near = info;
  // 10 % of the 140 pixels left of the bar is 14, which puts the centre at 140 − 14 = 126. That is
  // nearer to the bar than the limit of 88, so it is left alone.
  near.tickLabelOffset = 10;
  double x = 0, y = 0;
  ASSERT_TRUE(GetBarLabelPlace(near, frame, labels, 343, false, x, y));
  EXPECT_DOUBLE_EQ(x, 126 / 4.0 - 7.5);
}

// The walk's speed bar in a wide, short box (710 × 140): steps of 10.1
// pixels; every second tick is labelled, 20 pixels apart, in a frame grown
// from its own 14 pixels to a legible label's 20, beside the ticks rather
// than at the box's left.
TEST(BarGeometryTest, AWideShortBarLabelsEverySecondTickBesideItsTicks) {
  GaugeInfo info = Bar();
  info.area = {0, 0, 710, 140};
  const BarFrame frame = FrameOf(info);
  // The bar is 126 pixels high from row 7 to 132, with 12 free at each end: 132 − 12 = 120 and 7 +
  // 12 = 19.
  EXPECT_EQ(frame.start, 120);
  EXPECT_EQ(frame.end, 19);
  const BarLabels labels = GetBarLabels(info, frame, GetGaugeScale(info));
  EXPECT_EQ(labels.every, 2);
  EXPECT_DOUBLE_EQ(labels.height, 20 * 100 / 140.0);
  double x = 0, y = 0;
  // Percent are turned back into pixels by 7.1 horizontally; adding half the width of 15 % gives
  // the centre that the next check expects.
  ASSERT_TRUE(GetBarLabelPlace(info, frame, labels, 120, false, x, y));
  // B.x 248, ticks 213 · 15 % = 31 long: centre 248 − 31 − 4 − 53.25.
  EXPECT_NEAR(x * 7.1 + 7.5 * 7.1, 248 - 31 - 4 - 53.25, 1e-9);
  // A 1000-pixel-long bar of 0-200 in ten steps labels every tick.
  info.area = {0, 0, 400, 1000};
  info.rangeMaximum = 200;
  EXPECT_EQ(GetBarLabels(info, FrameOf(info), GetGaugeScale(info)).every, 1);
}

// Where labels must thin, the labelled values stay round: steps of 2 are
// labelled every 5th (0 10 20 …, never 0 4 8 …) and steps of 5 every 4th
// (0 20 40, never 0 25 50). A bar is 0.8 of its area's height.
TEST(BarGeometryTest, ThinnedLabelsStayRound) {
  struct Case {
    double max;
    int count;
    int height;  // of the area
    std::vector<double> labels;
  };
  // In the third case the ticks are 5 apart in value and too close in pixels; every 4th is
  // labelled, so 50, the tenth, gets no label although it ends the scale.
  const Case cases[] = {
      {100, 50, 750, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},  // steps of 12 pixels
      {100, 50, 400, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},  // steps of 5.7 pixels
      {50, 10, 100, {0, 20, 40}},                                    // steps of 8 pixels
      {100, 10, 140, {0, 20, 40, 60, 80, 100}},                      // steps of 10 pixels
      {100, 10, 400, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},  // every tick
  };
  for (const Case& c : cases) {
    GaugeInfo info = Bar();
    info.area = {0, 0, 400, c.height};
    info.rangeMaximum = c.max;
    info.ticks[kTicksLarge].count = c.count;
    // Makes labels equal to the values, so the lists show the true steps.
    info.multiplier = 1;
    const GaugeScale scale = GetGaugeScale(info);
    const BarFrame frame = FrameOf(info);
    const BarLabels labels = GetBarLabels(info, frame, scale);
    std::vector<double> labelled;
    // Applies the thinning as a drawer would: a tick is labelled if its index divides by every.
    // Ticks with index -1 have to be left out first, or with every at 1 they would pass the
    // remainder test.
    for (const GaugeTick& t : BarTicks(info, frame, scale))
      if (t.label >= 0 && t.label % labels.every == 0)
        labelled.push_back(std::round(GaugeScaleLabel(info, scale, t.label) * 1e6) / 1e6);
    EXPECT_EQ(labelled, c.labels) << "0-" << c.max << " in " << c.count << " on " << c.height;
  }
}

TEST(BarGeometryTest, ABackwardLyingBarLabelsItsMinimumAtTheRight) {
  GaugeInfo info = Bar();
  info.barOrientation = 0;
  info.direction = 1;
  info.barArea = {5, 35, 90, 30};
  info.rangeMinimum = 20;
  info.rangeMaximum = 120;
  const std::vector<GaugeTick> ticks = BarTicks(info, FrameOf(info), GetGaugeScale(info));
  ASSERT_FALSE(ticks.empty());
  // The minimum comes first in the list, and backward means it lies at the right end.
  EXPECT_EQ(ticks.front().at, 343);
  EXPECT_EQ(ticks.front().label, 0);
  // Label 0 of 10 is the minimum, 20 ÷ 10 = 2, and label 10 is the maximum, 120 ÷ 10 = 12.
  EXPECT_EQ(GaugeLabelValue(info, 0, 10), 2.0);
  // After the first tick the list holds, for each step, its large tick and then the medium one
  // before it on the scale. The last large tick is therefore next to last.
  EXPECT_EQ(ticks[ticks.size() - 2].at, 56) << "the last large tick, before its medium tick";
  EXPECT_EQ(GaugeLabelValue(info, 10, 10), 12.0);
  double x = 0, y = 0;
  const BarLabels labels = GetBarLabels(info, FrameOf(info), GetGaugeScale(info));
  ASSERT_TRUE(GetBarLabelPlace(info, FrameOf(info), labels, 343, false, x, y));
  // On a lying bar the label is centred on its tick horizontally, and the side is chosen
  // vertically.
  EXPECT_DOUBLE_EQ(x, 343 / 4.0 - labels.width / 2);
  // Above the bar, beside its ticks' ends: 140 − 18 − 4 − 20.
  EXPECT_DOUBLE_EQ(y, 98 / 4.0 - 5) << "above the bar";
}

TEST(BarGeometryTest, PositionsClampAndDamagedValuesSitAtTheStart) {
  const GaugeInfo info = Bar();
  const BarFrame frame = FrameOf(info);
  struct Case {
    double value;
    int position;
  };
  // Values outside the range stop at its ends and NaN counts as the minimum. 20 lies 57 pixels
  // along the 287, at 343 − 57 = 286.
  const Case cases[] = {{0, 343}, {100, 56}, {150, 56}, {-10, 343}, {kNaN, 343}, {20, 286}, {50, 200}};
  for (const Case& c : cases) {
    int position = 0;
    ASSERT_TRUE(BarPosition(info, frame, ClampGaugeValue(info, c.value), position));
    EXPECT_EQ(position, c.position) << c.value;
  }
  GaugeInfo flat = Bar();
  // With equal ends there is no span to divide by: each value sits at the start and no ticks are
  // made.
  flat.rangeMaximum = flat.rangeMinimum = 0;
  int position = 0;
  ASSERT_TRUE(BarPosition(flat, frame, 50, position));
  EXPECT_EQ(position, 343);
  EXPECT_TRUE(BarTicks(flat, frame, GetGaugeScale(flat)).empty());
}

TEST(BarGeometryTest, TheFillRunsFromTheStartValueToTheCurrentOne) {
  GaugeInfo info = Bar();
  info.barStartPosition = 50;
  const BarFrame frame = FrameOf(info);
  std::array<PixelPoint, 4> fill;
  ASSERT_TRUE(GetBarFill(info, frame, 20, fill));
  // The corners go from the value's edge to the start's and back. Value 20 is at 286 and start 50
  // at 200; the sides lie one pixel inside 140 and 259, leaving the outline visible.
  const std::array<PixelPoint, 4> expected = {{{141, 286}, {141, 200}, {258, 200}, {258, 286}}};
  EXPECT_EQ(fill, expected);
  info.barStartPosition = kNaN;
  ASSERT_TRUE(GetBarFill(info, frame, 20, fill));
  EXPECT_EQ(fill[1].y, 343) << "a start that is no number is the minimum";
  // Unlike the current value, the start is not clamped to the range, so a huge one leaves the page
  // and the fill is refused.
  info.barStartPosition = 1e12;
  EXPECT_FALSE(GetBarFill(info, frame, 20, fill)) << "a start far beyond the page is not drawn";
  info.barStartPosition = 50;
  info.outlineWidth = 4294967295u;
  EXPECT_FALSE(GetBarFill(info, frame, 20, fill)) << "sides inside a damaged outline lie beyond the page";
}

TEST(BarGeometryTest, AMarkerTakesAtMostATenthOfAShortBar) {
  // A wide, short box: the default bar is 180 pixels thick but 135 long.
  GaugeInfo info = Bar();
  info.area = {0, 0, 600, 150};
  const BarFrame frame = FrameOf(info);
  ASSERT_EQ(frame.thickness, 180);
  GaugeNeedle needle = info.needles[kNeedleCurrent];
  BarMarker marker;
  ASSERT_TRUE(GetBarMarker(info, frame, needle, 50, marker));
  // 30 % of a third of 135 pixels, not of the 180-pixel thickness.
  const int q = marker.points[0].y;
  // A third of 135 is 45, and 30 % of that is 13.5, a tenth of the bar's length. Half of it, 6.75,
  // goes to each side of the centre row and is truncated to whole pixels.
  EXPECT_EQ(marker.points[1].y, int(q - 6.75));
  EXPECT_EQ(marker.points[3].y, int(q + 6.75));
  // 180 columns are 179 apart from first to last.
  EXPECT_EQ(marker.points[2].x - marker.points[0].x, 179) << "still across the whole bar";
  needle.needleType = 1;
  ASSERT_TRUE(GetBarMarker(info, frame, needle, 50, marker));
  // The line has the full 13.5, truncated.
  EXPECT_EQ(marker.lineWidth, 13);
}

TEST(BarGeometryTest, MarkersAreDiamondsOrLinesAcrossTheBar) {
  const GaugeInfo info = Bar();
  const BarFrame frame = FrameOf(info);
  GaugeNeedle needle = info.needles[kNeedleCurrent];  // width 30 of 120 pixels
  BarMarker marker;
  ASSERT_TRUE(GetBarMarker(info, frame, needle, 50, marker));
  EXPECT_TRUE(marker.diamond);
  // A third of the length of 360 equals the thickness of 120, so the width is 30 % of 120 = 36,
  // with 18 on each side of row 200. The corners run left, top, right, bottom.
  const std::array<PixelPoint, 4> diamond = {{{140, 200}, {200, 182}, {259, 200}, {200, 218}}};
  EXPECT_EQ(marker.points, diamond);
  needle.needleType = 1;
  // The raw value 150 is handed in, and the marker itself stops at the maximum's row, 56. A line
  // uses only the first two points and its width.
  ASSERT_TRUE(GetBarMarker(info, frame, needle, 150, marker));
  EXPECT_FALSE(marker.diamond);
  EXPECT_EQ(marker.points[0], (PixelPoint{140, 56}));
  EXPECT_EQ(marker.points[1], (PixelPoint{259, 56}));
  EXPECT_EQ(marker.lineWidth, 36);
}

}  // namespace
