// Where the dial and the analog meter put their scale, ticks, labels,
// needles and pivot, checked in pixels against the gauge's own conversions
// (π as 3.1415 for the dial, single-precision π for the meter) and their
// truncations; and what damaged ranges and counts draw.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "dashboard-model/GaugeGeometry.h"
#include "dashboard-model/GaugeScale.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A default gauge on the area (0, 0, 400, 400).
GaugeInfo Gauge(uint32_t type = kGaugeDial) {
  // The default area starts at (50, 50). Moving it to the origin with sides of 400 gives a centre
  // of (200, 200) and a radius of 200, the numbers behind the pixel values in these tests.
  GaugeInfo info;
  info.area = {0, 0, 400, 400};
  info.gaugeType = type;
  return info;
}

std::vector<GaugeTicksIndex> Kinds(const std::vector<GaugeTick>& ticks) {
  // Angles and label indices are dropped, for tests that care just about which ticks exist and in
  // what order.
  std::vector<GaugeTicksIndex> kinds;
  for (const GaugeTick& t : ticks) kinds.push_back(t.kind);
  return kinds;
}

// NaN counts as the start of the range, so a damaged reading rests the needle at the low end.
// Infinities clamp like other values outside the range: +inf to 100 and -inf to 0.
TEST(GaugeValueTest, ValuesClampToTheRangeAndDamagedOnesSitAtItsStart) {
  const GaugeInfo info = Gauge();
  struct Case {
    double value;
    double clamped;
  };
  const Case cases[] = {{50, 50}, {150, 100}, {100, 100}, {-5, 0}, {kNaN, 0}, {kInf, 100}, {-kInf, 0}};
  for (const Case& c : cases) EXPECT_EQ(ClampGaugeValue(info, c.value), c.clamped) << c.value;
  EXPECT_EQ(GaugeFraction(info, 25), 0.25);
  EXPECT_EQ(GaugeFraction(info, kNaN), 0.0);
}

// A fraction divides by the span, so a span that is zero, infinite or NaN must be caught first.
// Everything built on the fraction then has a fixed answer: fraction 0, no ticks, no bands and
// needles at 55 degrees.
TEST(GaugeValueTest, ARangeWithoutSpanHasNoFractionAndNoTicks) {
  const double ranges[][2] = {{0, 0}, {5, 5}, {0, kInf}, {kNaN, 100}, {-kInf, kInf}};
  for (const auto& range : ranges) {
    GaugeInfo info = Gauge();
    info.rangeMinimum = range[0];
    info.rangeMaximum = range[1];
    EXPECT_FALSE(GaugeRangeUsable(info)) << range[0] << ".." << range[1];
    EXPECT_EQ(GaugeFraction(info, 50), 0.0);
    EXPECT_TRUE(DialTicks(info, GetGaugeScale(info)).empty());
    EXPECT_EQ(DialAngle(info, 50), 55.0) << "needles rest at the scale's start";
    std::vector<PixelPoint> points;
    // Band 0 runs from 0 to 30 and is drawn on the default range, so the refusal comes from the
    // gauge's range.
    EXPECT_FALSE(GetDialBand(info, info.colourBands[0], points));
  }
}

// Counts are limited to 0 to 100 when they are used, not when they are stored. That keeps a
// damaged file from asking for billions of ticks, while the record still holds its own number and
// can be saved unchanged.
TEST(GaugeValueTest, TickCountsKeepToTheDialogsRange) {
  struct Case {
    int large, medium, small;
    std::array<int, 3> drawn;
  };
  const Case cases[] = {{10, 1, 0, {10, 1, 0}},    {0, 1, 4, {0, 1, 4}},       {-3, -1, -2, {0, 0, 0}},
                        {101, 5, 5, {100, 5, 5}}, {2147483647, 2147483647, 2147483647, {100, 100, 100}}};
  for (const Case& c : cases) {
    GaugeInfo info = Gauge();
    info.ticks[kTicksLarge].count = c.large;
    info.ticks[kTicksMedium].count = c.medium;
    info.ticks[kTicksSmall].count = c.small;
    const auto drawn = GaugeTickCounts(info);
    EXPECT_EQ(drawn[0], c.drawn[0]) << c.large;
    EXPECT_EQ(drawn[1], c.drawn[1]) << c.medium;
    EXPECT_EQ(drawn[2], c.drawn[2]) << c.small;
    EXPECT_EQ(info.ticks[kTicksLarge].count, c.large) << "the stored count stays";
  }
}

// The margin of 10 degrees is taken off at both ends of the arc, so the scale covers 250 of the
// 270 degrees. A value of 25 gives 55 + 0.25 × 250 = 117.5. Values outside the range stop at 55 or
// 305.
TEST(DialGeometryTest, ValuesSitOnTheArcWithinItsMargins) {
  const GaugeInfo info = Gauge();
  struct Case {
    double value, angle;
  };
  // 45 + 10 + f·(270 − 20)
  const Case cases[] = {{0, 55}, {50, 180}, {100, 305}, {25, 117.5}, {150, 305}, {-5, 55}, {kNaN, 55}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(DialAngle(info, c.value), c.angle) << c.value;
}

TEST(DialGeometryTest, TenLargeOneMediumGivesElevenLargeAndTenMediumHalfway) {
  // Ten gaps have eleven ends, so there are 11 large ticks and one medium tick in each gap, 21 in
  // all.
  const std::vector<GaugeTick> ticks = DialTicks(Gauge(), GetGaugeScale(Gauge()));
  ASSERT_EQ(ticks.size(), 21u);
  // The list is not sorted by angle. The starting tick comes first; then each gap adds the large
  // tick that closes it, followed by the medium tick 12.5 degrees before that. Large ticks carry a
  // running index, and the others carry -1.
  std::vector<GaugeTick> expected = {{kTicksLarge, 55, 0}};
  for (int i = 1; i <= 10; ++i) {
    expected.push_back({kTicksLarge, 55 + 25.0 * i, i});
    expected.push_back({kTicksMedium, 55 + 25.0 * i - 12.5, -1});
  }
  EXPECT_EQ(ticks, expected);
}

// Small ticks divide the spaces that medium ticks make, so with no medium ticks the four small
// ones asked for are dropped and the 11 large ones remain.
TEST(DialGeometryTest, WithoutMediumTicksNoSmallTicksAreDrawn) {
  GaugeInfo info = Gauge();
  info.ticks[kTicksMedium].count = 0;
  info.ticks[kTicksSmall].count = 4;
  EXPECT_EQ(Kinds(DialTicks(info, GetGaugeScale(info))), std::vector<GaugeTicksIndex>(11, kTicksLarge));
}

TEST(DialGeometryTest, SmallTicksFillEachGapBeforeAndAfterTheMediumOnes) {
  // With counts of 1 there is a single gap of 250 degrees. The medium tick halves it into 125
  // degrees each, and the small ticks halve those again, 62.5 degrees from their neighbours. In
  // the list the medium tick comes before the small ones on both sides of it.
  GaugeInfo info = Gauge();
  info.ticks[kTicksLarge].count = 1;
  info.ticks[kTicksMedium].count = 1;
  info.ticks[kTicksSmall].count = 1;
  // 55 … 305: medium at 180, small halfway on either side.
  const std::vector<GaugeTick> expected = {{kTicksLarge, 55, 0},
                                           {kTicksLarge, 305, 1},
                                           {kTicksMedium, 180, -1},
                                           {kTicksSmall, 117.5, -1},
                                           {kTicksSmall, 242.5, -1}};
  EXPECT_EQ(DialTicks(info, GetGaugeScale(info)), expected);
}

// Large ticks make the gaps that the other kinds fill. Without them the default medium count of 1
// has nothing to divide, and the tick at the start of the scale is left out as well.
TEST(DialGeometryTest, AZeroLargeCountDrawsNoTicksAndNoLabels) {
  GaugeInfo info = Gauge();
  info.ticks[kTicksLarge].count = 0;
  EXPECT_TRUE(DialTicks(info, GetGaugeScale(info)).empty());
}

// Dial angles run clockwise from straight down, so 45 is at the lower left and 180 at the top.
// Points are offsets from the centre, with y growing downward.
TEST(DialGeometryTest, FaceAndTicksFollowTheDialsConversion) {
  const GaugeInfo info = Gauge();
  const DialFrame frame = GetDialFrame(info);
  EXPECT_EQ(frame.centre, (PixelPoint{200, 200}));
  std::vector<PixelPoint> face;
  ASSERT_TRUE(GetDialFace(info, face));
  // The face is a pie shape: the centre first, then 63 points along the whole arc from 45 to 315
  // degrees, without the margin. Point 32 is the middle one, at 180 degrees.
  ASSERT_EQ(face.size(), 64u);
  EXPECT_EQ(face[0], (PixelPoint{0, 0}));
  EXPECT_EQ(face[1], (PixelPoint{-141, 141})) << "lower left";
  // With π as 3.1415 the cosine at 180 degrees falls just short of -1, so -199.99… is cut to -199.
  // A more exact π or rounding would move this pixel.
  EXPECT_EQ(face[32], (PixelPoint{0, -199})) << "the top, truncated toward the centre";
  EXPECT_EQ(face[63], (PixelPoint{141, 141}));
  struct Case {
    double angle;
    PixelPoint outer, inner;
  };
  // Large ticks are 15 % of the radius long, inward from the rim.
  const Case cases[] = {{55, {-163, 114}, {-139, 97}}, {180, {0, -199}, {0, -169}}, {305, {163, 114}, {139, 97}}};
  // A length of 15 percent puts the inner end at a radius of 170. At 55 degrees the outer x is 200
  // × 0.819 = 163.8, cut to 163, and the inner x is 170 × 0.819 = 139.3, cut to 139; the left side
  // takes the minus sign.
  for (const Case& c : cases) {
    PixelPoint outer, inner;
    ASSERT_TRUE(GetDialTick(info, c.angle, 15, outer, inner));
    EXPECT_EQ(outer, c.outer) << c.angle;
    EXPECT_EQ(inner, c.inner) << c.angle;
  }
}

// The result is the label area's top left corner in percent of the gauge, not its centre. At 180
// degrees the centre is at (50, 12.5), and taking off half of 15 × 10 gives (42.5, 7.5).
TEST(DialGeometryTest, LabelsCentreOnTheLabelCircle) {
  GaugeInfo info = Gauge();
  struct Case {
    uint32_t border;
    double angle, x, y;
  };
  // Offset 75: centres at 37.5 % of the area from its middle; a border of
  // 20 pixels on 400 moves them 5 % inward. The area is 15 × 10 %.
  const Case cases[] = {{0, 55, 11.783403813847979, 66.51140903652922},
                        {0, 180, 42.49478823559091, 7.50000036216651},
                        {20, 55, 15.878949972001582, 63.643221164991985}};
  // With the border of 20 the circle shrinks from 37.5 to 32.5 percent. At 55 degrees x becomes 50
  // - 32.5 × 0.819 - 7.5, about 15.88.
  for (const Case& c : cases) {
    info.borderOffset = c.border;
    double x = 0, y = 0;
    ASSERT_TRUE(GetDialLabelPlace(info, c.angle, x, y));
    EXPECT_NEAR(x, c.x, 1e-4) << c.angle;
    EXPECT_NEAR(y, c.y, 1e-4) << c.angle;
  }
  // Places are percentages of the area, so a width of zero has no meaningful answer and the
  // function reports false.
  info.area.width = 0;
  double x = 0, y = 0;
  EXPECT_FALSE(GetDialLabelPlace(info, 55, x, y)) << "an empty area places no label";
}

// For a width of 30 the half base is 4.8 percent of 200, or 9.6 pixels, cut to 9 when the needle
// points straight up. The tip lies at 80 percent of the radius, 160 pixels, and is cut to 159 at
// the top.
TEST(DialGeometryTest, NeedleBaseIsFourPointEightPercentOfTheRadiusEachSide) {
  const GaugeInfo info = Gauge();
  const DialFrame frame = GetDialFrame(info);
  struct Case {
    double value;
    PixelPoint base0, tip, base2;
    int lineWidth;
  };
  const Case cases[] = {{0, {5, 7}, {-131, 91}, {-5, -7}, 17},
                        {50, {-9, 0}, {0, -159}, {9, 0}, 18},
                        {100, {5, -7}, {131, 91}, {-5, 7}, 17}};
  // The line width follows the distance between the two base points after truncation. From (5, 7)
  // to (-5, -7) that is about 17.2, so 17; from (-9, 0) to (9, 0) it is 18.
  for (const Case& c : cases) {
    NeedleShape shape;
    // The needle code measures angles from the right, while the dial measures from straight down.
    // Adding 90 converts one to the other; without it the needle would point a quarter turn off.
    ASSERT_TRUE(GetNeedleShape(DialAngle(info, c.value) + 90, kDialRadiansPerDegree, frame.rx, frame.ry,
                               info.needles[kNeedleCurrent], shape));
    EXPECT_EQ(shape.points[0], c.base0) << c.value;
    EXPECT_EQ(shape.points[1], c.tip) << c.value;
    EXPECT_EQ(shape.points[2], c.base2) << c.value;
    EXPECT_EQ(shape.lineWidth, c.lineWidth) << c.value;
  }
  // The pivot: 2.5 × (0.2 × 30) % of the radius across, about the centre.
  DashboardRect pivot;
  // That is 15 percent of 200, or 30 pixels across, so the box starts 15 before the centre, at
  // 185.
  ASSERT_TRUE(GetPivotEllipse(frame.centre.x, frame.centre.y, frame.rx, frame.ry, 30, pivot));
  EXPECT_TRUE(pivot == (DashboardRect{185, 185, 30, 30}));
}

// A band that reaches past the range is dropped whole, not clipped: 90 to 110 draws nothing.
// Reversed and empty bands are dropped too.
TEST(DialGeometryTest, BandsOutsideTheRangeOrWithoutWidthAreNotDrawn) {
  struct Case {
    bool active;
    double low, high;
    bool drawn;
  };
  // A NaN edge behaves like the start of the range. As the low edge it gives a band from 0 to 30,
  // which is drawn; as the high edge it gives 0 to 0, which has no width.
  const Case cases[] = {{true, 0, 30, true},   {false, 0, 30, false}, {true, 90, 110, false}, {true, 50, 50, false},
                        {true, -1, 30, false}, {true, 60, 40, false}, {true, kNaN, 30, true}, {true, 0, kNaN, false}};
  const GaugeInfo info = Gauge();
  for (const Case& c : cases) {
    GaugeColorBand band = info.colourBands[0];
    band.active = c.active;
    band.rangeMinimum = c.low;
    band.rangeMaximum = c.high;
    std::vector<PixelPoint> points;
    EXPECT_EQ(GetDialBand(info, band, points), c.drawn) << c.low << ".." << c.high;
    // The point count is checked for drawn bands alone, as the list has no stated content after a
    // refusal.
    if (c.drawn) {
      EXPECT_EQ(points.size(), 64u);
    }
  }
}

// Converting a NaN or a huge double to an integer pixel is undefined in C++, so such places must
// be refused before the conversion.
TEST(DialGeometryTest, PlacesBeyondTheLimitAreNotDrawn) {
  GaugeInfo info = Gauge();
  info.arcSweep = kNaN;
  std::vector<PixelPoint> points;
  EXPECT_FALSE(GetDialFace(info, points));
  info = Gauge();
  NeedleShape shape;
  GaugeNeedle huge = info.needles[kNeedleCurrent];
  // Length is a percentage of the radius, so this tip would lie 2,000,000,000 pixels out.
  huge.length = 1e9;
  EXPECT_FALSE(GetNeedleShape(180, kDialRadiansPerDegree, 200, 200, huge, shape));
  PixelPoint p;
  // The limit itself is still allowed, on either side of zero; one pixel more is refused, and so
  // is NaN in either coordinate.
  EXPECT_TRUE(GaugePoint(kMaxGaugePixel, -kMaxGaugePixel, p));
  EXPECT_FALSE(GaugePoint(kMaxGaugePixel + 1, 0, p));
  EXPECT_FALSE(GaugePoint(0, kNaN, p));
}

// Meter angles run clockwise from the right, so 270 points straight up. The sweep of 90 is split
// evenly about that direction, 45 degrees to each side, which gives 225 to 315.
TEST(MeterGeometryTest, DefaultsPutThePivotAtTheBottomMiddleUnderAQuarterArc) {
  const GaugeInfo info = Gauge(kGaugeAnalogMeter);
  MeterFrame frame;
  ASSERT_TRUE(GetMeterFrame(info, frame));
  // The pivot sits on row 399, the last pixel row of an area 400 high.
  EXPECT_EQ(frame.pivot, (PixelPoint{200, 399}));
  EXPECT_DOUBLE_EQ(frame.start, 225);
  EXPECT_DOUBLE_EQ(frame.end, 315);
  EXPECT_DOUBLE_EQ(MeterAngle(info, frame, 50), 270);
  EXPECT_DOUBLE_EQ(MeterAngle(info, frame, 1e9), 315) << "above the maximum: the end";
  EXPECT_DOUBLE_EQ(MeterAngle(info, frame, kNaN), 225);
  std::vector<PixelPoint> arc;
  ASSERT_TRUE(GetMeterArc(frame, 1.0, arc));
  // The arc is an open line of 65 points with no centre point, so index 32 is exactly the middle.
  // As on the dial, the points are offsets, here from the pivot.
  ASSERT_EQ(arc.size(), 65u);
  EXPECT_EQ(arc[0], (PixelPoint{-141, -141}));
  EXPECT_EQ(arc[32], (PixelPoint{0, -199}));
  EXPECT_EQ(arc[64], (PixelPoint{141, -141}));
}

// Meter ticks start on the arc and grow away from the pivot, the reverse of the dial, whose ticks
// grow inward from the rim.
TEST(MeterGeometryTest, TicksPointOutwardAndLabelsSitAtOneAndAQuarterRadii) {
  const GaugeInfo info = Gauge(kGaugeAnalogMeter);
  MeterFrame frame;
  ASSERT_TRUE(GetMeterFrame(info, frame));
  const std::vector<GaugeTick> ticks = MeterTicks(info, frame, GetGaugeScale(info));
  ASSERT_EQ(ticks.size(), 21u);
  EXPECT_DOUBLE_EQ(ticks[0].at, 225);
  // The list is built in the same order as the dial's, so its last entry is the medium tick of the
  // last gap and not the end of the scale. Ten gaps share 90 degrees, 9 each, and the medium tick
  // stands 4.5 before 315.
  EXPECT_DOUBLE_EQ(ticks.back().at, 315 - 4.5);
  struct Case {
    double angle;
    PixelPoint inner, outer;
    double labelX, labelY;
  };
  // Ticks are positions in the window, cut after the pivot is added: 200 - 141.42 = 58.58 gives
  // 58, where cutting first would give 59. Labels sit at 250 pixels, 62.5 percent, so at 225
  // degrees the corner is 50 - 44.19 - 7.5 = -1.69. A negative place is valid and lies left of the
  // area.
  const Case cases[] = {{225, {58, 257}, {37, 236}, -1.6941689946870175, 50.555821346369115},
                        {270, {200, 199}, {200, 169}, 42.50000819588563, 32.25},
                        {315, {341, 257}, {362, 236}, 86.69418058541937, 50.55583293710199}};
  for (const Case& c : cases) {
    PixelPoint inner, outer;
    ASSERT_TRUE(GetMeterTick(frame, c.angle, 15, inner, outer));
    EXPECT_EQ(inner, c.inner) << c.angle;
    EXPECT_EQ(outer, c.outer) << c.angle;
    double x = 0, y = 0;
    ASSERT_TRUE(GetMeterLabelPlace(info, frame, c.angle, x, y));
    EXPECT_NEAR(x, c.labelX, 1e-6) << c.angle;
    EXPECT_NEAR(y, c.labelY, 1e-6) << c.angle;
  }
}

// The outline goes along one edge and returns along the other. Points 0 to 31 follow the arc from
// 306 to 315 degrees, and points 32 to 63 come back at the larger radius, so the polygon closes
// without crossing itself.
TEST(MeterGeometryTest, BandsLieBetweenOneAndOnePointOneRadii) {
  const GaugeInfo info = Gauge(kGaugeAnalogMeter);
  MeterFrame frame;
  ASSERT_TRUE(GetMeterFrame(info, frame));
  std::vector<PixelPoint> points;
  // The value 90 lies at 225 + 0.9 × 90 = 306 degrees, where the outline begins and ends.
  ASSERT_TRUE(GetMeterBand(info, frame, info.colourBands[2], points));  // 90 to 100
  ASSERT_EQ(points.size(), 64u);
  EXPECT_EQ(points[0], (PixelPoint{117, -161})) << "outer width 100: on the arc";
  EXPECT_EQ(points[63], (PixelPoint{129, -178})) << "inner width 90: 1.1 radii";
  EXPECT_EQ(points[31], (PixelPoint{141, -141}));
  EXPECT_EQ(points[32], (PixelPoint{155, -155}));
  // As on the dial, a band ending past the maximum is dropped and not cut off at 100.
  GaugeColorBand beyond = info.colourBands[2];
  beyond.rangeMaximum = 110;
  EXPECT_FALSE(GetMeterBand(info, frame, beyond, points));
}

// Offsets are percentages of the area's size: -20 of 400 moves the pivot 80 pixels, from 200 to
// 120. Negative values go left and up.
TEST(MeterGeometryTest, OffsetsMoveThePivot) {
  struct Case {
    int32_t offsetX, offsetY;
    PixelPoint pivot;
  };
  const Case cases[] = {{0, 0, {200, 399}}, {-20, 0, {120, 399}}, {0, -20, {200, 319}}, {25, -50, {300, 199}}};
  for (const Case& c : cases) {
    GaugeInfo info = Gauge(kGaugeAnalogMeter);
    // An area away from the origin shows that its corner is added to the pivot; the table's pivots
    // are for an area at (0, 0).
    info.area = {10, 20, 400, 400};
    info.analogMeterOffsetX = c.offsetX;
    info.analogMeterOffsetY = c.offsetY;
    MeterFrame frame;
    ASSERT_TRUE(GetMeterFrame(info, frame));
    EXPECT_EQ(frame.pivot, (PixelPoint{c.pivot.x + 10, c.pivot.y + 20})) << c.offsetX << "," << c.offsetY;
  }
}

// Meter angles already count from the right, so they go in without the 90 degrees the dial needs.
// Tip and base are offsets from the pivot, while the pivot's own rectangle is in window pixels:
// 399 - 15 = 384.
TEST(MeterGeometryTest, NeedlesUseTheMetersConversionAboutThePivot) {
  const GaugeInfo info = Gauge(kGaugeAnalogMeter);
  MeterFrame frame;
  ASSERT_TRUE(GetMeterFrame(info, frame));
  NeedleShape shape;
  ASSERT_TRUE(GetNeedleShape(MeterAngle(info, frame, 50), kMeterRadiansPerDegree, frame.radiusX, frame.radiusY,
                             info.needles[kNeedleCurrent], shape));
  EXPECT_EQ(shape.points[1], (PixelPoint{0, -159}));
  EXPECT_EQ(shape.points[0], (PixelPoint{-9, 0}));
  DashboardRect pivot;
  ASSERT_TRUE(GetPivotEllipse(frame.pivot.x, frame.pivot.y, frame.radiusX, frame.radiusY, 30, pivot));
  EXPECT_TRUE(pivot == (DashboardRect{185, 384, 30, 30}));
}

}  // namespace
