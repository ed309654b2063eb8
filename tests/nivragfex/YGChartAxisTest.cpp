// Chart axes: value mapping, the values of ticks, grid lines and labels,
// label decimals, the title's place and turn, and ranges that would give
// endless or countless marks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CairoTestSupport.h"
#include "nivragfex/YGChart.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Members are built in declaration order, and the plot needs the chart as the axis needs the plot,
// so the order must stay. The plot is then handed to the chart and the axis to the plot; the tests
// delete neither.
struct AxisFixture : ::testing::Test {
  YGChart chart;
  YGChartXYPlot* plot = new YGChartXYPlot(&chart);
  YGChartLinearAxis* axis = new YGChartLinearAxis(plot);
  AxisFixture() {
    chart.AddPlot(plot);
    plot->AddAxis(axis);
  }
  void SetRange(double minimum, double maximum) {
    axis->SetRangeMinimum(minimum);
    axis->SetRangeMaximum(maximum);
  }
};

// The default stretch is 10..90, so position = 10 + 80 × (value − minimum) / (maximum − minimum):
// 3500 in 0..7000 gives 10 + 40 = 50. A reversed range runs the other way, with 100 at position
// 10. An empty range has no scale, and any value lands on the start, 10.
TEST_F(AxisFixture, ValueToPositionMapsTheRangeOntoItsStretch) {
  struct Case {
    double minimum, maximum, value, position;
  };
  const Case cases[] = {{0, 100, 50, 50}, {0, 7000, 3500, 50}, {0, 100, 0, 10},
                        {0, 100, 100, 90}, {100, 0, 100, 10},  {5, 5, 5, 10}, {5, 5, 1e9, 10}};
  for (const Case& c : cases) {
    SetRange(c.minimum, c.maximum);
    EXPECT_DOUBLE_EQ(c.position, axis->ValueToPosition(c.value)) << c.minimum << ".." << c.maximum;
  }
}

struct MarkCase {
  double minimum, maximum, interval, origin;
  std::vector<double> values;
};

// Marks sit on origin + n × interval and follow the direction of the range: 3..47 by 10 starts at
// 10, while 100..0 counts down. Origin 1 with interval 5 gives 1 and 6, as 11 is outside. Zero and
// negative intervals give no marks. The values are compared exactly, which works because each is a
// sum that doubles hold without rounding.
TEST_F(AxisFixture, MarkValuesRunFromTheFirstGridValueInsideTheRange) {
  const MarkCase cases[] = {
      {3, 47, 10, 0, {10, 20, 30, 40}},
      {100, 0, 10, 0, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}},
      {0, 10, 2.5, 0, {0, 2.5, 5, 7.5, 10}},
      {0, 10, 5, 1, {1, 6}},
      {0, 10, 0, 0, {}},
      {0, 10, -1, 0, {}},
      // An origin two intervals above the snapped minimum starts outside.
      {0, 10, 5, 20, {}},
  };
  for (const MarkCase& c : cases) {
    SetRange(c.minimum, c.maximum);
    axis->GetMajorTicks().SetInterval(c.interval);
    axis->GetMajorTicks().SetOrigin(c.origin);
    EXPECT_EQ(c.values, axis->MarkValues(axis->GetMajorTicks()))
        << c.minimum << ".." << c.maximum << " every " << c.interval << " from " << c.origin;
  }
}

// Each case would make a plain stepping loop run far too long or not end. 0..1e9 by 0.001 asks for
// 1e12 marks. Near 1e17 neighbouring doubles are 16 apart, so adding 1 changes nothing and the
// loop would stand still. NaN and infinite inputs must be caught as well, since comparisons with
// NaN are false.
TEST_F(AxisFixture, UnusableRangesOrIntervalsGiveNoMarks) {
  const MarkCase cases[] = {
      {0, 1e300, 10, 0, {}},   {0, 1e9, 0.001, 0, {}}, {1e300, 1e300 + 1e290, 1, 0, {}},
      {0, kInf, 10, 0, {}},    {kNaN, 10, 1, 0, {}},   {0, 10, kNaN, 0, {}},
      {0, 10, kInf, 0, {}},    {0, 10, 1, kNaN, {}},   {1e17, 1e17 + 1000, 1, 0, {}},
  };
  for (const MarkCase& c : cases) {
    SetRange(c.minimum, c.maximum);
    axis->GetMajorTicks().SetInterval(c.interval);
    axis->GetMajorTicks().SetOrigin(c.origin);
    EXPECT_TRUE(axis->MarkValues(axis->GetMajorTicks()).empty()) << c.minimum << ".." << c.maximum;
  }
}

// With the default settings minor ticks fall every 2 and the major grid every 10, so 0, 10 and 20
// drop out. 24 stays because the end of the range counts as inside.
TEST_F(AxisFixture, MinorMarksOffTheMajorGrid) {
  SetRange(0, 24);
  std::vector<double> off;
  for (double v : axis->MarkValues(axis->GetMinorTicks())) {
    if (!axis->IsOnMajorGrid(v)) off.push_back(v);
  }
  EXPECT_EQ((std::vector<double>{2, 4, 6, 8, 12, 14, 16, 18, 22, 24}), off);
}

// The value is divided by the divisor, and the decimals are those needed by the interval after
// division or by the origin, whichever needs more. Interval 1 over 4 is 0.25, so 3 prints as 0.75.
// Interval 2.5 needs one place but origin 0.125 needs three, giving 5.125. Three places is the
// limit, as 0.0001 shows.
TEST_F(AxisFixture, LabelDecimalsFollowIntervalDivisorAndOrigin) {
  struct Case {
    double interval, origin, divisor, value;
    const char* text;
  };
  const Case cases[] = {
      {0.25, 0, 1, 0.5, "0.50"},   {1000, 0, 1000, 2000, "2"},  {2.5, 0.125, 1, 5.125, "5.125"},
      {10, 0, 1, 30, "30"},        {0.1, 0, 1, 0.3, "0.3"},   {1, 0, 4, 3, "0.75"},
      {0.0001, 0, 1, 0.5, "0.500"}, {5, 0, 1, -15, "-15"},
  };
  for (const Case& c : cases) {
    axis->GetTickLabels().SetInterval(c.interval);
    axis->GetTickLabels().SetOrigin(c.origin);
    axis->SetLabelDivisor(c.divisor);
    EXPECT_STREQ(c.text, axis->FormatTickLabel(c.value).c_str()) << c.interval << " / " << c.divisor;
  }
}

// 0.0625 needs four places but counts as 3, which bounds the length of a label.
TEST(ChartAxisDecimals, CountStopsAtThree) {
  const std::pair<double, int> cases[] = {{0.25, 2}, {1, 0}, {2.5, 1}, {0.125, 3}, {0.0625, 3}, {100, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.second, YGCountDecimals(c.first)) << c.first;
}

TEST_F(AxisFixture, TitleSitsAtItsDistanceTurnedBySideAndOrientation) {
  struct Case {
    int orientation, side;
    double x, y, rotation;
  };
  // Cross 90, stretch 10..90 (middle 50), title distance 8.
  const Case cases[] = {{1, 2, 50, 98, 0}, {1, 1, 50, 82, 0}, {2, 1, 82, 50, -90}, {2, 2, 98, 50, 90}};
  gfxtest::Canvas canvas(200, 150);
  // One user unit becomes 1 % of the canvas in each direction, the space in which the axis draws.
  cairo_scale(canvas.cr(), 2, 1.5);
  axis->SetTickLabelDistance(8);
  // Side 1 subtracts the distance from the cross position and side 2 adds it: 90 − 8 = 82 and 90 +
  // 8 = 98. Orientation 2 applies this to x instead of y and turns the title by a quarter.
  for (const Case& c : cases) {
    axis->SetOrientation(c.orientation);
    axis->SetLabelSide(c.side);
    axis->Draw(canvas.cr(), 200, 150);
    EXPECT_DOUBLE_EQ(c.x, axis->GetTitle().GetPosition().x);
    EXPECT_DOUBLE_EQ(c.y, axis->GetTitle().GetPosition().y);
    EXPECT_DOUBLE_EQ(c.rotation, axis->GetTitle().GetRotation());
  }
  EXPECT_DOUBLE_EQ(4.5, axis->GetTickLabelDistance());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
}

TEST_F(AxisFixture, HugeRangeDrawsAtOnceAndLeavesTheContextUsable) {
  gfxtest::Canvas canvas(200, 150);
  cairo_scale(canvas.cr(), 2, 1.5);
  SetRange(0, 1e300);
  // The pen is made solid so that the minor ticks are asked for and their huge count has to be
  // dealt with.
  axis->GetMinorTickPen().SetStyle(YGPen::kStyleSolid);
  axis->Draw(canvas.cr(), 200, 150);
  // A cairo context keeps its first error, so one check at the end covers the whole draw.
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
}

TEST_F(AxisFixture, MajorGridSkipsThePlotEdgesAndMinorGridItsLines) {
  gfxtest::Canvas canvas(400, 300);
  cairo_scale(canvas.cr(), 4, 3);
  axis->GetMajorGridLines().SetInterval(25);
  axis->SetCrossPosition(200);  // the axis line and its ticks off the canvas
  axis->GetTitle().SetText("");
  // An interval of zero yields no marks and so no labels. With the title empty and the axis line
  // moved away, the grid is the only ink left to probe.
  axis->GetTickLabels().SetInterval(0);
  axis->Draw(canvas.cr(), 400, 300);
  // Positions 10, 30, 50, 70, 90 of values 0, 25, 50, 75, 100: pixels 40 .. 360.
  const int inside[] = {120, 200, 280};
  for (int x : inside) EXPECT_GT(canvas.Alpha(x, 150), 0.0) << x;
  // The right edge lies at x = 360, between pixels 359 and 360, so a line centred there would also
  // ink 359.
  const int edges[] = {40, 359};
  for (int x : edges) EXPECT_EQ(0.0, canvas.Alpha(x, 150)) << x;
}

}  // namespace
