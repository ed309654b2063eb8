// The graph's arithmetic without a device: the window of frames around the
// current frame, the frame-number axis, a vertical axis widening to take in
// values, tick-label placement, grid lines and markers, and the window of
// frame values kept between draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dashboard-model/GraphFrameValues.h"
#include "dashboard-model/GraphRules.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(GraphRules, TheWindowFollowsTheCurrentFrameWithinTheLog) {
  const struct {
    uint32_t frames, current;
    double zoom;
    uint32_t points, first;
    int32_t index;
    double highlighterPercent;
  } cases[] = {
      {1000, 500, 1.0, 101, 450, 50, 50.0},  // centred
      {1000, 10, 1.0, 101, 0, 10, 10.0},     // starts at the first frame
      {1000, 990, 1.0, 101, 899, 91, 91.0},  // ends at the last frame
      {80, 70, 1.0, 80, 0, 70, 70.0},        // fewer frames than the span
      {1000, 500, 0.5, 51, 475, 25, 50.0},   // zoomed in: 51 points 2 % apart
      {0, 0, 1.0, 0, 0, -1, 0.0},            // an empty log has no points
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames, current " + std::to_string(c.current));
    // Zoom gives the span, span and log length give the point count, and that count places the
    // window. At frame 990 of 1000 with 101 points the start is held at 1000 − 101 = 899, so the
    // current frame is point 91.
    const double span = GraphVisibleSpan(c.zoom);
    const uint32_t n = GraphPointCount(span, c.frames);
    EXPECT_EQ(n, c.points);
    EXPECT_EQ(FirstVisibleFrame(n, c.current, c.frames), c.first);
    EXPECT_EQ(CurrentPointIndex(n, c.current, c.frames), c.index);
    // An index of −1 would turn into 4294967295 in the cast, so the highlighter is checked only
    // where there is a current point.
    if (c.index >= 0) {
      EXPECT_DOUBLE_EQ(PointPercent(uint32_t(c.index), span), c.highlighterPercent);
    }
  }
  EXPECT_DOUBLE_EQ(PointPercent(1, GraphVisibleSpan(0.5)), 2.0);
  EXPECT_EQ(FirstVisibleFrame(101, 999, 1000) + 100, 999u) << "the last point is the last frame";
}

// The labels follow the zoom's span, not the log's length: with 80 frames, or none, the axis still
// runs from 0 to 100.
TEST(GraphRules, TheFrameAxisLabelsTheWindowsFrameNumbers) {
  const struct {
    uint32_t frames, current;
    double zoom;
    std::vector<double> labels;  // of an 11-tick axis
  } cases[] = {
      {1000, 500, 1.0, {450, 460, 470, 480, 490, 500, 510, 520, 530, 540, 550}},
      {80, 70, 1.0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {1000, 500, 0.5, {475, 480, 485, 490, 495, 500, 505, 510, 515, 520, 525}},
      {0, 0, 1.0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
  };
  for (const auto& c : cases) {
    std::vector<double> labels;
    // Eleven ticks lie 10 % apart; at zoom 0.5 the window spans 50 frames from 475, so tick 1
    // reads 475 + 5 = 480.
    for (int i = 0; i < 11; ++i)
      labels.push_back(FrameAxisValueAt(TickPercent(i, 11), GraphVisibleSpan(c.zoom), c.current, c.frames));
    EXPECT_EQ(labels, c.labels) << c.frames << " frames, zoom " << c.zoom;
  }
}

TEST(GraphRules, AZoomThatIsNoSizeCountsAsTheSmallestAndAHugeSpanIsClamped) {
  // NaN compares false with any number and infinity is positive, so a plain test for zoom <= 0
  // would let both through.
  for (const double zoom : {0.0, -1.0, kNaN, kInf, -kInf}) EXPECT_DOUBLE_EQ(UsableZoomFactor(zoom), 0.05) << zoom;
  EXPECT_DOUBLE_EQ(UsableZoomFactor(2.5), 2.5);
  // Such a span does not fit 32 bits, and converting it to uint32_t unlimited would be undefined;
  // the log's frame count bounds it.
  EXPECT_EQ(GraphPointCount(GraphVisibleSpan(1e300), 1000), 1000u);
  EXPECT_EQ(GraphPointCount(GraphVisibleSpan(1e8), 4294967295u), 4294967295u);
  // Zero counts as 0.05, a span of 5 frames, which has 6 points with both ends.
  EXPECT_EQ(GraphPointCount(GraphVisibleSpan(0.0), 1000), 6u);
  EXPECT_DOUBLE_EQ(FrameAxisValueAt(100, GraphVisibleSpan(1e12), 5, 1000), 1e14);
}

// Returned by value, so each case starts from an unwidened axis. The tests rely on a range of 0 to
// 100, widening switched on and an increment of 10.
AxisInfo DefaultYAxis() {
  GraphInfo info;
  return info.lines[0].yAxis;
}

// With increment 10, 123.4 takes three steps above 100 to 130, and −35 takes four below 0 to −40.
// Increments of 0, 0.5 and NaN put the bound on the value itself, and −10 works like 10.
TEST(GraphRules, AVerticalAxisWidensByWholeIncrementsInOneStep) {
  const struct {
    double increment, value, minimum, maximum;
  } cases[] = {
      {10, 123.4, 0, 130},         {0, 123.4, 0, 123.4},    {10, -0.5, -10, 100},
      {10, 50, 0, 100},            {0.5, 123.4, 0, 123.4},  {-10, 123.4, 0, 130},
      {10, 1e12, 0, 1e12},         {10, -35, -40, 100},     {kNaN, 123.4, 0, 123.4},
  };
  for (const auto& c : cases) {
    AxisInfo axis = DefaultYAxis();
    axis.autoAdjustIncrement = c.increment;
    EnsureCurrentRange(axis);
    // The result tells whether the range moved; only the value 50, already inside 0 to 100,
    // expects false.
    EXPECT_EQ(AutoAdjustRange(axis, c.value), c.minimum != 0 || c.maximum != 100) << c.value;
    EXPECT_DOUBLE_EQ(axis.currentMinimum, c.minimum) << c.increment << " " << c.value;
    EXPECT_DOUBLE_EQ(axis.currentMaximum, c.maximum) << c.increment << " " << c.value;
  }
  // Far values end at once with a bound that takes them in.
  for (const double far : {1e17, 1e300, -1e300, std::numeric_limits<double>::max()}) {
    // Adding 10 to 1e300 leaves a double unchanged, so a loop of single increments would never
    // reach it.
    AxisInfo axis = DefaultYAxis();
    EnsureCurrentRange(axis);
    EXPECT_TRUE(AutoAdjustRange(axis, far));
    // Rounding the largest double up to a further increment could overflow to infinity, hence the
    // check that both ends stay finite.
    EXPECT_TRUE(std::isfinite(axis.currentMinimum) && std::isfinite(axis.currentMaximum)) << far;
    EXPECT_LE(axis.currentMinimum, far);
    EXPECT_GE(axis.currentMaximum, far);
  }
  AxisInfo fixed = DefaultYAxis();
  fixed.autoAdjustRange = false;
  EnsureCurrentRange(fixed);
  EXPECT_FALSE(AutoAdjustRange(fixed, 500));
  EXPECT_DOUBLE_EQ(fixed.currentMaximum, 100);
}

TEST(GraphRules, TheRangeIsTakenAfreshWhenNotValidOrInsideTheConfiguredOne) {
  AxisInfo axis = DefaultYAxis();
  bool changed = false;
  EXPECT_DOUBLE_EQ(VerticalAxisValueAt(50, axis, changed), 50);
  EXPECT_TRUE(changed);
  AutoAdjustRange(axis, 123.4);
  EXPECT_DOUBLE_EQ(VerticalAxisValueAt(100, axis, changed), 130);
  EXPECT_FALSE(changed) << "a widened range stays";
  axis.rangeMaximum = 200;  // configured beyond the one in use
  // The range in use ends at 130, short of the configured 200, so it is replaced and the change
  // reported.
  EXPECT_DOUBLE_EQ(VerticalAxisValueAt(100, axis, changed), 200);
  EXPECT_TRUE(changed);
  AutoAdjustRange(axis, 250);
  // By now the axis has widened to 250; clearing the flag drops that, and the next call starts
  // again from the configured 200.
  axis.currentRangeValid = false;  // as after ResetValues
  EXPECT_DOUBLE_EQ(VerticalAxisValueAt(100, axis, changed), 200);
  EXPECT_TRUE(changed);
}

TEST(GraphRules, PointsAreOffsetAcrossTheRangeAndNoneOnARangeWithEqualEnds) {
  int offset = -1;
  EXPECT_TRUE(ValueOffset(50, 0, 100, 200, offset));
  EXPECT_EQ(offset, 100);
  // Values outside the range are not clamped: −10 lies a tenth of 200 pixels before the start.
  EXPECT_TRUE(ValueOffset(-10, 0, 100, 200, offset));
  EXPECT_EQ(offset, -20);
  // Equal ends would mean a division by zero.
  EXPECT_FALSE(ValueOffset(5, 5, 5, 200, offset));
  EXPECT_FALSE(ValueOffset(1e300, 0, 1, 200, offset)) << "not drawable";
}

TEST(GraphRules, AKeepInsideAxisJustifiesItsEndLabelsInward) {
  GraphInfo info;
  AxisInfo x = info.xAxis;  // 11 ticks, keep labels inside
  const double w = 10, h = 80;
  const struct {
    int32_t direction;
    int i;
    double x;
    int32_t justification;
  } horizontal[] = {
      {0, 0, 0, kJustifyLeft},      {0, 10, 90, kJustifyRight}, {0, 5, 45, kJustifyCentre},
      {0, 1, 5, kJustifyCentre},    {1, 0, 90, kJustifyRight},  {1, 10, 0, kJustifyLeft},
  };
  // A label 10 wide is centred on its tick, so tick 5 at 50 starts at 45. The end labels would
  // stick out by half and are moved to 0 and 90 instead; direction 1 swaps the two ends.
  for (const auto& c : horizontal) {
    x.direction = c.direction;
    const TickLabelPlace place = PlaceTickLabel(x, c.i, w, h);
    EXPECT_DOUBLE_EQ(place.x, c.x) << c.direction << " " << c.i;
    EXPECT_DOUBLE_EQ(place.y, 65 - 40) << "across: 100 - 35, less half the height";
    EXPECT_EQ(place.justification, c.justification) << c.direction << " " << c.i;
  }
  x.direction = 0;
  x.keepLabelsInside = false;
  EXPECT_EQ(PlaceTickLabel(x, 0, w, h).justification, kJustifyCentre);
  EXPECT_DOUBLE_EQ(PlaceTickLabel(x, 0, w, h).x, -5);

  // Line 1's axis grows upward with its base line on the band's right edge.
  const AxisInfo y = info.lines[0].yAxis;
  const struct {
    int i;
    double y;
    int32_t justification;
  } vertical[] = {{0, 90, kJustifyBottom}, {4, 0, kJustifyTop}, {2, 45, kJustifyCentre}};
  // Percentages run downward while the axis grows upward, so tick 0 stands at 100 and its label,
  // 10 high, starts at 90; the last tick, 4, has its label at 0.
  for (const auto& c : vertical) {
    const TickLabelPlace place = PlaceTickLabel(y, c.i, 70, 10);
    EXPECT_DOUBLE_EQ(place.x, 40 - 35) << c.i;
    EXPECT_DOUBLE_EQ(place.y, c.y) << c.i;
    EXPECT_EQ(place.justification, c.justification) << c.i;
  }
}

TEST(GraphRules, AnAxisLiesOnItsBandWithTicksPointingInward) {
  GraphInfo info;
  const DashboardRect area{0, 0, 400, 200};
  // The horizontal axis has its base on the band's top edge, 180, and ticks reach down to 186,
  // within the band.
  const AxisLayout x = LayOutAxis(info.xAxis, area, info.graphAreaPercent);
  EXPECT_TRUE(x.band == (DashboardRect{80, 180, 240, 20}));
  EXPECT_EQ(x.base, 180);
  EXPECT_EQ(x.tickEnd, 186);
  EXPECT_EQ(TickPosition(x, 100), 320);
  const AxisLayout y = LayOutAxis(info.lines[0].yAxis, area, info.graphAreaPercent);
  EXPECT_TRUE(y.band == (DashboardRect{40, 0, 20, 200}));
  // The band covers pixels 40 to 59, so the base is its last column, 40 + 20 − 1, and ticks run
  // left to 55.
  EXPECT_EQ(y.base, 59) << "order 1: the right edge";
  EXPECT_EQ(y.tickEnd, 55);
  EXPECT_EQ(y.end, 199);
  // A single tick has no gap to divide by (count − 1 is 0) and is put at the start.
  EXPECT_DOUBLE_EQ(TickPercent(0, 1), 0);
  EXPECT_DOUBLE_EQ(TickPercent(3, 5), 75);
}

TEST(GraphRules, GridLinesDivideTheGraphIntoEqualBands) {
  const DashboardRect graph{10, 20, 100, 200};
  // Three lines make four bands: 200 / 4 = 50, so the first line is at 20 + 50 = 70. No line falls
  // on the graph's edges.
  EXPECT_EQ(GridLinePlaces({0, 3, {}, 1, kGraphPenDot}, graph), (std::vector<int>{70, 120, 170}));
  EXPECT_EQ(GridLinePlaces({1, 4, {}, 1, kGraphPenDot}, graph), (std::vector<int>{30, 50, 70, 90}));
  EXPECT_TRUE(GridLinePlaces({1, 0, {}, 1, kGraphPenDot}, graph).empty());
  EXPECT_TRUE(GridLinePlaces({1, -4, {}, 1, kGraphPenDot}, graph).empty());
  // A damaged count cannot keep the window drawing.
  EXPECT_EQ(GridLinePlaces({1, 2000000000, {}, 1, kGraphPenDot}, graph).size(), size_t(kMaxGraphCount));
  // The tick count is limited in the same way, so the label at kMaxGraphCount − 1 counts as the
  // end label and is justified inward.
  AxisInfo axis = GraphInfo().xAxis;
  axis.largeTickCount = 2000000000;
  EXPECT_EQ(PlaceTickLabel(axis, kMaxGraphCount - 1, 10, 80).justification, kJustifyRight) << "the last label";
}

TEST(GraphRules, MarkersSurroundTheirPoint) {
  const struct {
    int32_t type;
    std::vector<PixelPoint> points;
  } cases[] = {
      {kMarkerSquare, {{96, 46}, {104, 54}}},
      {kMarkerDiamond, {{100, 46}, {96, 50}, {100, 54}, {104, 50}}},
      {kMarkerTriangle, {{100, 46}, {96, 54}, {104, 54}}},
      {kMarkerCircle, {{96, 46}, {104, 54}}},
      {kMarkerHorizontalDash, {{96, 50}, {104, 50}}},
      {kMarkerVerticalDash, {{100, 46}, {100, 54}}},
      {6, {}},
      {-1, {}},
  };
  // Size 8 reaches 4 pixels to each side of (100, 50). The circle gives the corners of its
  // bounding box, like the square, and an unknown type gives no points.
  for (const auto& c : cases) EXPECT_EQ(MarkerPoints(c.type, 8, 100, 50), c.points) << c.type;
}

// A log whose frame f holds f + p for parameter p, counting the reads.
struct CountingLog {
  // Frames in the order they were read; tests clear the list to see the reads of the next update
  // alone.
  std::vector<uint32_t> reads;
  GraphFrameValues::Reader Reader() {
    // The reader holds a pointer to this log, so the log has to outlive it.
    return [this](uint32_t frame, GraphFrame& values) {
      reads.push_back(frame);
      for (int p = 0; p < kGraphLineCount; ++p) values[p] = frame + p;
    };
  }
};

TEST(GraphFrameValues, ADrawReadsOnlyTheFramesItDoesNotHold) {
  CountingLog log;
  GraphFrameValues values;
  values.Update("a", 450, 101, 1000, log.Reader());
  EXPECT_EQ(log.reads.size(), 101u);
  EXPECT_DOUBLE_EQ(values.At(0)[3], 453);
  log.reads.clear();
  // The window moves on by one frame, so 451 to 550 are kept and shift down one place; place 100
  // is now frame 551.
  values.Update("a", 451, 101, 1000, log.Reader());
  EXPECT_EQ(log.reads, std::vector<uint32_t>{551}) << "one new frame";
  EXPECT_DOUBLE_EQ(values.At(100)[0], 551);
  log.reads.clear();
  values.Update("a", 451, 101, 1000, log.Reader());
  EXPECT_TRUE(log.reads.empty());
  // The total runs on across updates: 101 + 1 + 0.
  EXPECT_EQ(values.FramesRead(), 102u);
}

TEST(GraphFrameValues, TheLastFrameIsReadAgainWhileTheLogGrows) {
  CountingLog log;
  GraphFrameValues values;
  values.Update("a", 0, 50, 50, log.Reader());
  log.reads.clear();
  // Frame 49 was the log's last at the first update, so it is read again together with the new
  // frame 50.
  values.Update("a", 0, 51, 51, log.Reader());
  EXPECT_EQ(log.reads, (std::vector<uint32_t>{49, 50})) << "frame 49 may have been filling";
}

TEST(GraphFrameValues, NewParametersAShrunkLogOrClearDropTheHeldFrames) {
  const struct {
    const char* name;
    std::string key;
    uint32_t frameCount;
    bool clear;
  } cases[] = {{"new parameters", "b", 1000, false}, {"fewer frames", "a", 900, false}, {"cleared", "a", 1000, true}};
  for (const auto& c : cases) {
    CountingLog log;
    GraphFrameValues values;
    values.Update("a", 100, 101, 1000, log.Reader());
    if (c.clear) values.Clear();
    log.reads.clear();
    // The window stays at frames 100 to 200, which a log of 900 still contains, so a full reread
    // of 101 frames comes from the one thing the case changes.
    values.Update(c.key, 100, 101, c.frameCount, log.Reader());
    EXPECT_EQ(log.reads.size(), 101u) << c.name;
  }
}

}  // namespace
