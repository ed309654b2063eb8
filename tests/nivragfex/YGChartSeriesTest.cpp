// Line series and markers: runs and gaps from a table source, the paths of
// the three line modes, marker outlines and a drawn series.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ChartTestSupport.h"
#include "nivragfex/YGChart.h"

namespace {

using gfxtest::Close;
using gfxtest::Curve;
using gfxtest::LineTo;
using gfxtest::Move;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A plot whose axes map values 0..100 onto positions 0..100.
struct SeriesFixture : ::testing::Test {
  YGChart chart;
  YGChartXYPlot* plot = new YGChartXYPlot(&chart);
  YGChartLinearAxis* xAxis = new YGChartLinearAxis(plot);
  YGChartLinearAxis* yAxis = new YGChartLinearAxis(plot);
  // Stretching both axes over 0..100 in place of the default 10..90 makes positions equal values,
  // so expected points can be read straight from the samples.
  SeriesFixture() {
    chart.AddPlot(plot);
    for (YGChartLinearAxis* axis : {xAxis, yAxis}) {
      axis->SetStartPosition(0);
      axis->SetEndPosition(100);
      plot->AddAxis(axis);
    }
    // The series in these tests keep their default y axis name and find the axis by it, so this
    // name has to match that default.
    yAxis->SetName("Y0");
    yAxis->SetOrientation(2);
  }
  // The cursor refers to the caller's samples without copying them, so it must not outlive this
  // call. The returned runs hold points of their own. CollectRuns is static, so no series or
  // source is needed.
  std::vector<std::vector<YGPoint>> Runs(const std::vector<charttest::Sample>& samples) {
    charttest::TableCursor cursor(samples, 0, 100);
    YGChartSeriesStyle style;
    return YGChartLineSeries::CollectRuns(cursor, &style, *xAxis, *yAxis);
  }
};

std::vector<size_t> RunLengths(const std::vector<std::vector<YGPoint>>& runs) {
  std::vector<size_t> lengths;
  for (const auto& run : runs) lengths.push_back(run.size());
  return lengths;
}

// A sample breaks the run when its y is absent or when x or y is not finite. Gaps at the start or
// end leave no empty runs behind, a lone point between gaps is kept as a run of one, and no usable
// data gives no runs.
TEST_F(SeriesFixture, GapsSplitTheValuesIntoRuns) {
  struct Case {
    std::vector<charttest::Sample> samples;
    std::vector<size_t> lengths;
  };
  const Case cases[] = {
      {{{0, 1}, {1, 2}, {2, 3}, {3, 0, false}, {4, 5}, {5, 6}}, {3, 2}},
      {{{0, 1}, {1, kNaN}, {2, 3}, {3, kInf}, {4, 5}}, {1, 1, 1}},
      {{{0, 1, false}, {1, 2}, {2, 3}, {3, 0, false}}, {2}},
      {{{kNaN, 1}, {1, 2}, {2, 3}}, {2}},
      {{{0, 0, false}}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lengths, RunLengths(Runs(c.samples)));
  // The second run starts at the first sample after the gap, (4, 5), which the axes leave
  // unchanged.
  const auto runs = Runs(cases[0].samples);
  EXPECT_DOUBLE_EQ(4.0, runs[1][0].x);
  EXPECT_DOUBLE_EQ(5.0, runs[1][0].y);
}

TEST(ChartLineSeriesPath, EachModeBuildsItsLine) {
  const std::vector<YGPoint> two = {{0, 10}, {1, 20}};
  const std::vector<YGPoint> three = {{0, 0}, {3, 6}, {6, 0}};
  // Tangent at the middle point: (0.8 / 3) × (p2 − p0) = (1.6, 0).
  struct Case {
    int mode;
    // The one-point vectors below are temporaries. Brace initialisation of this aggregate extends
    // their life to that of the array; giving Case a constructor would leave the reference
    // dangling.
    const std::vector<YGPoint>& run;
    std::vector<gfxtest::PathElement> path;
  };
  const Case cases[] = {
      {0, two, {Move(0, 10), LineTo(1, 20)}},
      {1, two, {Move(0, 10), LineTo(1, 10), LineTo(1, 20)}},
      {2, three, {Move(0, 0), Curve(0, 0, 1.4, 6, 3, 6), Curve(4.6, 6, 6, 0, 6, 0)}},
      {0, std::vector<YGPoint>{{5, 5}}, {}},
      {2, std::vector<YGPoint>{{5, 5}}, {}},
  };
  for (const Case& c : cases) {
    gfxtest::Canvas canvas(10, 10);
    YGChartLineSeries::AppendRunPath(canvas.cr(), c.run, c.mode, 0.8);
    gfxtest::ExpectPath(c.path, canvas.cr());
  }
}

// Size is the full width, so 0.6 reaches 0.3 to each side of 50. Kind 7 is a third as high as it
// is wide, from 49.9 to 50.1. The last Move in each path comes from cairo, which reports a new
// start point after a closed figure. Kinds outside 1..12 add nothing.
TEST(ChartMarker, ShapesFollowTheKindTable) {
  struct Case {
    int kind;
    std::vector<gfxtest::PathElement> path;
  };
  const Case cases[] = {
      {1, {Move(49.7, 49.7), LineTo(50.3, 49.7), LineTo(50.3, 50.3), LineTo(49.7, 50.3), Close(), Move(49.7, 49.7)}},
      {4, {Move(50, 49.7), LineTo(50.3, 50.3), LineTo(49.7, 50.3), Close(), Move(50, 49.7)}},
      {3, {Move(50, 49.7), LineTo(50.3, 50), LineTo(50, 50.3), LineTo(49.7, 50), Close(), Move(50, 49.7)}},
      {7, {Move(49.7, 49.9), LineTo(50.3, 49.9), LineTo(50.3, 50.1), LineTo(49.7, 50.1), Close(), Move(49.7, 49.9)}},
      {0, {}},
      {13, {}},
  };
  for (const Case& c : cases) {
    gfxtest::Canvas canvas(10, 10);
    YGChartSeriesStyle::AppendMarkerShape(canvas.cr(), c.kind, 50, 50, 0.6);
    gfxtest::ExpectPath(c.path, canvas.cr());
  }
}

TEST(ChartMarker, OutlinesHaveTheirCornersAndReach) {
  // Kind, corners (the start and each line) and the farthest corner from the
  // point for size 12.
  struct Case {
    int kind, corners;
    double reach;
  };
  // The farthest corner lies 6 along one arm and a third of that, 2, across it: √(36 + 4) ≈ 6.32.
  const double plusReach = 6 * std::sqrt(1 + 1 / 9.0);
  const Case cases[] = {{5, 12, plusReach}, {6, 12, plusReach}, {9, 8, 6},
                        {10, 10, 6},        {11, 12, 6},        {12, 20, 6}};
  for (const Case& c : cases) {
    gfxtest::Canvas canvas(10, 10);
    YGChartSeriesStyle::AppendMarkerShape(canvas.cr(), c.kind, 50, 50, 12);
    int corners = 0;
    double reach = 0;
    for (const auto& e : gfxtest::CurrentPath(canvas.cr())) {
      if (e.type == CAIRO_PATH_LINE_TO) ++corners;
      if (e.type == CAIRO_PATH_LINE_TO || e.type == CAIRO_PATH_MOVE_TO) {
        reach = std::max(reach, std::hypot(e.xy[0] - 50, e.xy[1] - 50));
      }
    }
    // The start point is a corner reached by no line, hence the one added. The move that cairo
    // reports after closing is not counted.
    EXPECT_EQ(c.corners, corners + 1) << "kind " << c.kind;
    // Cairo stores path coordinates in steps of 1/256, so the corners are slightly rounded.
    EXPECT_NEAR(c.reach, reach, 0.01) << "kind " << c.kind;
  }
}

// The calls share one context and path, so a single stray element from any kind would show at the
// end. An infinite size is refused just like a NaN position.
TEST(ChartMarker, NonFinitePointsAppendNothing) {
  gfxtest::Canvas canvas(10, 10);
  for (int kind = 1; kind <= 12; ++kind) {
    YGChartSeriesStyle::AppendMarkerShape(canvas.cr(), kind, kNaN, 50, 1);
    YGChartSeriesStyle::AppendMarkerShape(canvas.cr(), kind, 50, 50, kInf);
  }
  EXPECT_TRUE(gfxtest::CurrentPath(canvas.cr()).empty());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
}

TEST_F(SeriesFixture, DrawnSeriesStrokesInsideThePlotWithItsShadow) {
  // Start below end turns the axis upwards, so larger values lie higher: 90 − 0.8 × 45 = 54.
  yAxis->SetStartPosition(90);
  yAxis->SetEndPosition(10);
  xAxis->SetStartPosition(10);
  xAxis->SetEndPosition(90);
  // The series is given a plain pointer to this local, which has to live through the draw.
  charttest::TableSource source({{0, 45}, {40, 45}, {60, 0, false}, {80, 45}, {100, 45}});
  YGChartLineSeries* series = new YGChartLineSeries(plot, &source);
  YGChartSeriesStyle* style = new YGChartSeriesStyle;
  style->GetLinePen().SetWidth(1);
  style->GetShadowPen().SetWidth(1);
  series->AddStyle(style);
  plot->AddSeries(series);
  gfxtest::Canvas canvas(400, 400);
  chart.Draw(canvas.cr(), 400, 400);
  // y = 45 lies at 54 % (row 216, the line 4 pixels wide); x 0..40 at
  // 10..42 %, x 80..100 at 74..90 %.
  EXPECT_EQ((charttest::Rgb{255, 0, 0}), charttest::ColorAt(canvas, 100, 216));
  EXPECT_EQ((charttest::Rgb{255, 0, 0}), charttest::ColorAt(canvas, 330, 216));
  // Column 240 is at 60 %, between the first run's end at 42 % and the second run's start at 74 %.
  // A line drawn across the absent sample would colour it red.
  EXPECT_EQ((charttest::Rgb{255, 255, 255}), charttest::ColorAt(canvas, 240, 216)) << "the gap";
  const charttest::Rgb shadow = charttest::ColorAt(canvas, 100, 218);
  EXPECT_LT(shadow.r, 200) << "the shadow below the line";
  // The shadow and the line come from one pass over the data, so a slow source is not read twice.
  EXPECT_EQ(1, source.cursorsCreated);
}

// The axes are looked up before the source is asked for a cursor, so an unknown name costs no data
// access and leaves the context without an error.
TEST_F(SeriesFixture, MissingAxisDrawsNothing) {
  charttest::TableSource source({{0, 50}, {100, 50}});
  YGChartLineSeries* series = new YGChartLineSeries(plot, &source);
  series->SetYAxisName("Y9");
  series->AddStyle(new YGChartSeriesStyle);
  plot->AddSeries(series);
  gfxtest::Canvas canvas(100, 100);
  chart.Draw(canvas.cr(), 100, 100);
  EXPECT_EQ(0, source.cursorsCreated);
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
}

}  // namespace
