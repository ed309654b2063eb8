// The plane geometry every object shares, in dashboard units.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "vector-dashboard/KelvoGeometry.h"

namespace {

// Each message adds the other coordinate, so a failure on one axis still shows the whole point.
void ExpectPoint(const YGPoint& expected, const YGPoint& actual, double tolerance) {
  EXPECT_NEAR(expected.x, actual.x, tolerance) << "y " << actual.y;
  EXPECT_NEAR(expected.y, actual.y, tolerance) << "x " << actual.x;
}

TEST(KelvoGeometryTest, DistanceIsTheStraightLine) {
  // The differences are 3 and 4, so the distance is 5.
  EXPECT_DOUBLE_EQ(5.0, KelvoDistance(YGPoint(1, 1), YGPoint(4, 5)));
  EXPECT_DOUBLE_EQ(0.0, KelvoDistance(YGPoint(3, 3), YGPoint(3, 3)));
}

struct InterpolationCase {
  double percent;
  YGPoint expected;
};

TEST(KelvoGeometryTest, InterpolationRunsFromAAtZeroToBAtHundred) {
  const YGPoint a(0, 0);
  const YGPoint b(10, 20);
  // The percentage is not clamped. At -50 the point lies half the segment before a, at 150 half of
  // it beyond b.
  const InterpolationCase cases[] = {
      {50, YGPoint(5, 10)}, {0, a}, {100, b}, {25, YGPoint(2.5, 5)}, {-50, YGPoint(-5, -10)}, {150, YGPoint(15, 30)},
  };
  for (const InterpolationCase& c : cases) {
    SCOPED_TRACE(c.percent);
    ExpectPoint(c.expected, KelvoInterpolatePoint(a, b, c.percent), 1e-12);
  }
}

struct RotationCase {
  double angle;
  YGPoint point;
  YGPoint expected;
};

// The shortened degree constant leaves about 1.8e-8 at 90 degrees.
TEST(KelvoGeometryTest, RotationTurnsClockwiseOnScreenAboutTheCentre) {
  // The y axis points down, so a positive angle looks clockwise: (60, 50), right of the centre,
  // goes to (50, 60), below it.
  const YGPoint centre(50, 50);
  const double half = 10 * std::sqrt(0.5);
  const RotationCase cases[] = {
      {90, YGPoint(60, 50), YGPoint(50, 60)},
      {-90, YGPoint(60, 50), YGPoint(50, 40)},
      {180, YGPoint(60, 50), YGPoint(40, 50)},
      {45, YGPoint(60, 50), YGPoint(50 + half, 50 + half)},
      {0, YGPoint(12, 34), YGPoint(12, 34)},
      {360, YGPoint(60, 50), YGPoint(60, 50)},
      {90, centre, centre},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.angle);
    // The tolerance must stay above the error left by the shortened constant, or the quarter turns
    // would fail.
    ExpectPoint(c.expected, KelvoRotatePoint(c.angle, c.point, centre), 1e-7);
  }
}

TEST(KelvoGeometryTest, RotationKeepsItsShortenedDegreeConstant) {
  // With the exact π/180 the x of a quarter turn would be 50 within 1e-14.
  const YGPoint turned = KelvoRotatePoint(90, YGPoint(60, 50), YGPoint(50, 50));
  // This lower limit pins the constant. A more exact one would shift every rotated point slightly
  // and fail here, while the test above would still pass.
  EXPECT_GT(std::fabs(turned.x - 50.0), 1e-9);
}

struct OffsetCase {
  const char* name;
  YGPoint a;
  YGPoint b;
  double distance;
  bool leftSide;
  YGPoint expected;
};

TEST(KelvoGeometryTest, OffsetMovesTheEndPointToTheChosenSideOfTheDirection) {
  // The side is judged while looking from a to b with y pointing down. In the diagonal case the
  // direction is (0.6, 0.8) and its right side (-0.8, 0.6). Five times that is (-4, 3), which
  // added to the end point (3, 4) gives (-1, 7).
  const OffsetCase cases[] = {
      {"rightward, right", YGPoint(0, 0), YGPoint(10, 0), 1, false, YGPoint(10, 1)},
      {"rightward, left", YGPoint(0, 0), YGPoint(10, 0), 1, true, YGPoint(10, -1)},
      {"leftward, right", YGPoint(10, 0), YGPoint(0, 0), 1, false, YGPoint(0, -1)},
      {"leftward, left", YGPoint(10, 0), YGPoint(0, 0), 1, true, YGPoint(0, 1)},
      {"downward, right", YGPoint(0, 0), YGPoint(0, 10), 1, false, YGPoint(-1, 10)},
      {"upward, right", YGPoint(0, 10), YGPoint(0, 0), 1, false, YGPoint(1, 0)},
      {"diagonal, right", YGPoint(0, 0), YGPoint(3, 4), 5, false, YGPoint(-1, 7)},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPoint(c.expected, KelvoOffsetPoint(c.a, c.b, c.distance, c.leftSide), 1e-6);
  }
}

TEST(KelvoGeometryTest, OffsetOfAPointSegmentKeepsTheDistance) {
  const YGPoint a(1, 1);
  for (bool left : {false, true}) {
    // Equal points give no direction, so the test asks only how far the point moved and not which
    // way.
    const YGPoint moved = KelvoOffsetPoint(a, a, 2, left);
    EXPECT_NEAR(2.0, KelvoDistance(a, moved), 1e-9) << left;
  }
}

// The squares of so short a height lose bits, and the length comes out below
// the height: the sine would be above 1 and the point not a number.
TEST(KelvoGeometryTest, OffsetOfAVeryShortVerticalSegmentIsANumber) {
  // The square of 1e-160 is about 1e-320, below the normal range of a double, where few bits are
  // left. The offset distance is 0, so the result should stay practically at the end point.
  const YGPoint moved = KelvoOffsetPoint(YGPoint(0, 0), YGPoint(0, 1e-160), 0, false);
  EXPECT_TRUE(std::isfinite(moved.x));
  EXPECT_TRUE(std::isfinite(moved.y));
  EXPECT_NEAR(0.0, moved.x, 1e-150);
}

}  // namespace
