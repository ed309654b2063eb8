// The line shape: how a segment is cut into dashes, how wide the band is
// along it, the band's outline, drawing along segments of a caller's own,
// and the widths and dashes made permanent by a transform.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "KelvoDrawingSupport.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoLineBand.h"

// Pieces show as "from-to" in failure messages.
void PrintTo(const KelvoLinePiece& piece, std::ostream* out) { *out << piece.from << "-" << piece.to; }

namespace {

using gfxtest::Close;
using gfxtest::CurrentPath;
using gfxtest::ExpectPath;
using gfxtest::LineTo;
using gfxtest::Move;
using gfxtest::PathElement;
using kelvotest::Lengths;
using kelvotest::View;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

using Pieces = std::vector<KelvoLinePiece>;

struct PiecesCase {
  const char* name;
  std::initializer_list<double> dashes;
  std::initializer_list<double> gaps;
  double length;
  Pieces expected;
};

TEST(KelvoLineTest, ASegmentIsCutIntoTheDashesOfItsPattern) {
  const PiecesCase cases[] = {
      {"dash 10 gap 5", {10}, {5}, 100, {{0, 10}, {15, 25}, {30, 40}, {45, 55}, {60, 70}, {75, 85}, {90, 100}}},
      {"no gaps is one band", {10}, {}, 100, {{0, 100}}},
      {"no dashes is one band", {}, {5}, 100, {{0, 100}}},
      {"the last dash is cut at the end", {30}, {10}, 100, {{0, 30}, {40, 70}, {80, 100}}},
      {"lengths are units of the segment", {10}, {10}, 400, {{0, 2.5}, {5, 7.5}, {10, 12.5}, {15, 17.5},
                                                             {20, 22.5}, {25, 27.5}, {30, 32.5}, {35, 37.5},
                                                             {40, 42.5}, {45, 47.5}, {50, 52.5}, {55, 57.5},
                                                             {60, 62.5}, {65, 67.5}, {70, 72.5}, {75, 77.5},
                                                             {80, 82.5}, {85, 87.5}, {90, 92.5}, {95, 97.5}}},
      {"the shorter list sets the pattern", {20, 10, 99}, {5, 15}, 100, {{0, 20}, {25, 35}, {50, 70}, {75, 85}}},
      // Patterns that never reach the end stop after a round that does not
      // move forward; what was cut is drawn.
      {"dash -5 gap 5", {-5}, {5}, 100, {{0, 0}}},
      {"dash 5 gap -5", {5}, {-5}, 100, {{0, 5}}},
      {"a round adding up to 0", {10, -10}, {0, 0}, 100, {{0, 10}, {10, 0}}},
      {"a zero dash on a zero-length segment", {0}, {0}, 0, {{0, 0}}},
      {"a dash that is not a number", {kNaN}, {5}, 100, {{0, 0}}},
      {"a dash on a zero-length segment", {3}, {1}, 0, {{0, 100}}},
  };
  for (const PiecesCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, KelvoLinePieces(Lengths(c.dashes), Lengths(c.gaps), c.length));
  }
}

// Dashes and gaps of 1e-9 on a segment of 100 would be 10^11 pieces.
TEST(KelvoLineTest, TinyDashesStopAtTheMostPiecesOfASegment) {
  const Pieces pieces = KelvoLinePieces(Lengths({1e-9}), Lengths({1e-9}), 100);
  ASSERT_EQ(kKelvoLineMaxPieces, pieces.size());
  EXPECT_DOUBLE_EQ(1e-9, pieces[0].to);
  EXPECT_NEAR(2e-9 * (kKelvoLineMaxPieces - 1), pieces.back().from, 1e-15);
}

TEST(KelvoLineTest, TheWidthIsBlendedBetweenStations) {
  const struct {
    std::initializer_list<double> widths;
    std::vector<double> stations;
    std::vector<std::pair<double, double>> widthAt;
  } cases[] = {
      {{}, {}, {{50, 0}}},
      {{2}, {0, 100}, {{0, 2}, {50, 2}, {100, 2}}},
      {{1, 3}, {0, 100}, {{0, 1}, {25, 1.5}, {50, 2}, {100, 3}}},
      {{1, 3, 1}, {0, 50, 100}, {{0, 1}, {25, 2}, {50, 3}, {75, 2}, {100, 1}}},
      {{0, 4, 4, 8}, {0, 100.0 / 3, 200.0 / 3, 100}, {{100.0 / 6, 2}, {50, 4}, {100.0 / 3, 4}, {100, 8}}},
  };
  for (const auto& c : cases) {
    const YArrayFloat64 widths = Lengths(c.widths);
    SCOPED_TRACE(widths.GetCount());
    const std::vector<double> stations = KelvoLineStations(widths.GetCount());
    ASSERT_EQ(c.stations.size(), stations.size());
    for (size_t i = 0; i < stations.size(); ++i) EXPECT_DOUBLE_EQ(c.stations[i], stations[i]);
    for (const auto& [at, width] : c.widthAt) EXPECT_DOUBLE_EQ(width, KelvoLineWidthAt(widths, at)) << at;
  }
}

// A line from (0, 0) to (100, 0) with the widths and dashes.
KelvoLine Horizontal(std::initializer_list<double> widths, std::initializer_list<double> dashes = {},
                     std::initializer_list<double> gaps = {}) {
  KelvoLine line;
  line.SetStartPoint(YGPoint(0, 0));
  line.SetEndPoint(YGPoint(100, 0));
  line.SetWidths(Lengths(widths));
  line.SetDashes(Lengths(dashes), Lengths(gaps));
  return line;
}

// The outline as the region leaves it current; the region is freed.
void TakeRegion(const KelvoObject& object, View& view) {
  cairo_path_t* region = object.GetRegion(view.context());
  ASSERT_NE(nullptr, region);
  cairo_path_destroy(region);
}

// Many widths, and dashes that run back over them almost as far as they
// ran forward (each round moves 0.01 % on), so that every piece crosses
// nearly every station: 10,000 pieces of about 4,096 vertices each would
// take minutes. The band stops before the piece that would pass the most
// vertices of a segment.
TEST(KelvoLineTest, OverlappingDashesStopAtTheMostVerticesOfASegment) {
  YArrayFloat64 widths;
  for (int i = 0; i < 4096; ++i) widths.Add(1 + i % 3);
  KelvoLine line = Horizontal({}, {1000}, {-999.99});
  line.SetWidths(widths);
  View view(100, 100);
  TakeRegion(line, view);
  size_t bands = 0;
  for (const PathElement& e : CurrentPath(view.cr())) bands += e.type == CAIRO_PATH_CLOSE_PATH;
  // 48 bands take 196,169 of the 200,000 vertices; the 49th needs 4,077.
  EXPECT_EQ(48u, bands);
}

// Each band starts 0.1 % of its piece after the piece's start (y grows
// downward, so the left side of a line running right is above it).
TEST(KelvoLineTest, TheBandRunsAlongTheLeftSideAndBackAlongTheRight) {
  const struct {
    const char* name;
    KelvoLine line;
    std::vector<PathElement> outline;
  } cases[] = {
      {"one width", Horizontal({2}),
       {Move(0.1, -1), LineTo(100, -1), LineTo(100, 1), LineTo(0.1, 1), Close(), Move(0.1, -1)}},
      {"dashes 10 without gaps", Horizontal({2}, {10}),
       {Move(0.1, -1), LineTo(100, -1), LineTo(100, 1), LineTo(0.1, 1), Close(), Move(0.1, -1)}},
      {"widening 1 to 3", Horizontal({1, 3}),
       {Move(0.1, -0.501), LineTo(100, -1.5), LineTo(100, 1.5), LineTo(0.1, 0.501), Close(), Move(0.1, -0.501)}},
      {"widest in the middle", Horizontal({1, 3, 1}),
       {Move(0.1, -0.502), LineTo(50, -1.5), LineTo(100, -0.5), LineTo(100, 0.5), LineTo(50, 1.5),
        LineTo(0.1, 0.502), Close(), Move(0.1, -0.502)}},
      {"a dash across the middle station", Horizontal({1, 3, 1}, {60}, {100}),
       {Move(0.06, -0.5012), LineTo(50, -1.5), LineTo(60, -1.3), LineTo(60, 1.3), LineTo(50, 1.5),
        LineTo(0.06, 0.5012), Close(), Move(0.06, -0.5012)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    View view(100, 100);
    TakeRegion(c.line, view);
    ExpectPath(c.outline, view.cr());
  }
}

TEST(KelvoLineTest, DashTenGapFiveGivesSevenBands) {
  View view(100, 100);
  TakeRegion(Horizontal({2}, {10}, {5}), view);
  // cairo merges the move after each close with the next band's move.
  std::vector<PathElement> expected;
  for (double from = 0; from < 100; from += 15) {
    const double start = from + 0.01;
    const double to = from + 10;
    for (const PathElement& e : {Move(start, -1), LineTo(to, -1), LineTo(to, 1), LineTo(start, 1), Close()}) {
      expected.push_back(e);
    }
  }
  expected.push_back(Move(90.01, -1));
  ExpectPath(expected, view.cr());
}

TEST(KelvoLineTest, ALineWithoutWidthsHasNoOutline) {
  View view(100, 100);
  KelvoLine line = Horizontal({});
  EXPECT_EQ(nullptr, line.GetRegion(view.context()));
  line.Draw(view.context());
  EXPECT_FALSE(line.IsDirty());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
}

// The tick marks hand the line segments of their own: its own points take
// no part.
TEST(KelvoLineTest, AlongASegmentTheLinesOwnPointsTakeNoPart) {
  KelvoLine line;
  line.SetWidths(Lengths({2}));
  line.SetDashes(Lengths({50}), Lengths({10}));
  View view(100, 100);
  cairo_path_t* region = line.GetRegionAlongSegment(view.context(), YGPoint(0, 50), YGPoint(100, 50));
  ASSERT_NE(nullptr, region);
  cairo_path_destroy(region);
  ExpectPath({Move(0.05, 49), LineTo(50, 49), LineTo(50, 51), LineTo(0.05, 51), Close(), Move(60.04, 49), LineTo(100, 49), LineTo(100, 51), LineTo(60.04, 51), Close(), Move(60.04, 49)},
             view.cr());

  line.SetDirty(true);
  line.DrawAlongSegment(view.context(), YGPoint(0, 50), YGPoint(100, 50));
  EXPECT_FALSE(line.IsDirty());
  kelvotest::ExpectProbes(view, {{25, 50, kelvotest::kBlack},
                                 {55, 50, kelvotest::kClear},
                                 {80, 50, kelvotest::kBlack},
                                 {20, 20, kelvotest::kClear},
                                 {80, 80, kelvotest::kClear}});
}

// Under a (2, 1) stretch a horizontal band keeps its widths, a vertical one
// doubles them and one at 45° after the stretch takes 1.5 times them; the
// dashes and gaps go with the widths.
TEST(KelvoLineTest, ATransformScalesWidthsByTheLinesAngle) {
  cairo_matrix_t stretch;
  cairo_matrix_init_scale(&stretch, 2, 1);
  const struct {
    const char* name;
    YGPoint start;
    YGPoint end;
    YGPoint mappedEnd;
    double factor;
  } cases[] = {
      {"horizontal", YGPoint(10, 10), YGPoint(90, 10), YGPoint(180, 10), 1.0},
      {"vertical", YGPoint(10, 10), YGPoint(10, 90), YGPoint(20, 90), 2.0},
      {"45 degrees after the stretch", YGPoint(10, 10), YGPoint(20, 30), YGPoint(40, 30), 1.5},
      {"upward at 45 degrees", YGPoint(10, 30), YGPoint(20, 10), YGPoint(40, 10), 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoLine line;
    line.SetStartPoint(c.start);
    line.SetEndPoint(c.end);
    line.SetWidths(Lengths({1, 3}));
    line.SetDashes(Lengths({4}), Lengths({2}));
    line.SetDirty(false);
    line.ApplyTransform(stretch, 2, 1);
    EXPECT_EQ(YGPoint(c.start.x * 2, c.start.y), line.GetStartPoint());
    EXPECT_EQ(c.mappedEnd, line.GetEndPoint());
    // A vertical run stands in as 1e-8, so a vertical line is a hair short
    // of 90°.
    EXPECT_NEAR(1 * c.factor, *line.GetWidths().GetAt(0), 1e-9);
    EXPECT_NEAR(3 * c.factor, *line.GetWidths().GetAt(1), 1e-9);
    EXPECT_NEAR(4 * c.factor, *line.GetDashSizes().GetAt(0), 1e-9);
    EXPECT_NEAR(2 * c.factor, *line.GetGapSizes().GetAt(0), 1e-9);
    EXPECT_DOUBLE_EQ(0.15, line.GetPen().GetWidth()) << "the pen scales as on every object";
    EXPECT_TRUE(line.IsDirty());
  }
}

TEST(KelvoLineTest, ACloneOfADashedLineIsDashedTheSame) {
  KelvoLine line = Horizontal({1, 3, 1}, {10, 4}, {5, 2});
  std::unique_ptr<KelvoObject> clone(line.Clone());
  auto* copy = dynamic_cast<KelvoLine*>(clone.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(line.GetWidths(), copy->GetWidths());
  EXPECT_EQ(line.GetDashSizes(), copy->GetDashSizes());
  EXPECT_EQ(line.GetGapSizes(), copy->GetGapSizes());
  View view(100, 100);
  TakeRegion(line, view);
  const std::vector<PathElement> original = CurrentPath(view.cr());
  TakeRegion(*copy, view);
  const std::vector<PathElement> copied = CurrentPath(view.cr());
  ASSERT_EQ(original.size(), copied.size());
  EXPECT_GT(original.size(), 6u * 6u) << "more than six dashes";
  for (size_t i = 0; i < original.size(); ++i) EXPECT_EQ(original[i].xy, copied[i].xy) << i;
}

}  // namespace
