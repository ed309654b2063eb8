// Scale factors of matrices and the plane-geometry helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "CairoTestSupport.h"
#include "nivragfex/YGMeasure.h"

namespace {

using gfxtest::Canvas;

// The matrix is written in cairo's field order: xx, yx, xy, yy, x0, y0.
struct ScaleCase {
  const char* name;
  cairo_matrix_t matrix;
  double major;
  double minor;
};

TEST(MeasureTest, ScaleFactorsAreTheSingularValues) {
  cairo_matrix_t rotated;
  cairo_matrix_init_rotate(&rotated, 0.7);
  // Cairo applies the added scale before the rotation, and a rotation keeps lengths, so the
  // factors stay 8 and 6.
  cairo_matrix_scale(&rotated, 8, 6);
  const ScaleCase cases[] = {
      {"scale", {8, 0, 0, 6, 3, 4}, 8, 6},
      {"rotated", rotated, 8, 6},
      {"shear", {1, 0, 1, 1, 0, 0}, (1 + std::sqrt(5.0)) / 2, (std::sqrt(5.0) - 1) / 2},
      // Rank one: rounding puts the minor factor's square a hair below zero.
      {"singular", {0.1, 0.1, 0.01, 0.01, 0, 0}, std::sqrt(0.0202), 0},
  };
  for (const ScaleCase& c : cases) {
    // A scale factor cannot be negative, so an output that is not written fails the check.
    double major = -1;
    double minor = -1;
    YGMatrixScaleFactors(c.matrix, &major, &minor);
    EXPECT_NEAR(c.major, major, 1e-9) << c.name;
    EXPECT_NEAR(c.minor, minor, 1e-9) << c.name;
  }
  double onlyMajor = 0;
  // The minor output may be null when only the major one is wanted.
  YGMatrixScaleFactors(cases[0].matrix, &onlyMajor, nullptr);
  EXPECT_EQ(8, onlyMajor);
}

TEST(MeasureTest, UserToDeviceDistanceAverageUsesTheMeanScale) {
  Canvas canvas(1, 1);
  cairo_scale(canvas.cr(), 8, 6);
  // 0.25 × (8 + 6) / 2 = 1.75.
  EXPECT_DOUBLE_EQ(1.75, YGUserToDeviceDistanceAverage(canvas.cr(), 0.25));
}

TEST(MeasureTest, AngleBetweenPointsInYDownCoordinates) {
  // A point straight below gives 270 and one straight above gives 90. The horizontal results lie
  // 0.0006 off 180 and 0, and the tolerance of 0.0001 is tight enough to hold that offset.
  const struct {
    YGPoint to;
    double degrees;
  } cases[] = {{{0, 1}, 270}, {{0, -1}, 90}, {{1, 0}, 179.9994}, {{-1, 0}, 0.0006}};
  for (const auto& c : cases) {
    EXPECT_NEAR(c.degrees, YGAngleBetweenPoints({0, 0}, c.to), 0.0001) << c.to.x << ", " << c.to.y;
  }
}

TEST(MeasureTest, RotatePointTurnsTowardPositiveY) {
  // The offset from the centre (10, 5) is (2, 0). A quarter turn makes it (0, 2), hence (10, 7).
  const YGPoint turned = YGRotatePoint(90, {12, 5}, {10, 5});
  EXPECT_NEAR(10, turned.x, 1e-6);
  EXPECT_NEAR(7, turned.y, 1e-6);
}

TEST(MeasureTest, AspectFitLeavesBandsOf14PercentEachSide) {
  Canvas canvas(1, 1);
  YGFitAspectRatio(canvas.cr(), 200, 200, 1, 1.4);
  cairo_matrix_t m;
  cairo_get_matrix(canvas.cr(), &m);
  // The offset counts in hundredths of the side: (1 − 1 / 1.4) / 2 × 100 = 14.2857.
  EXPECT_NEAR(14.2857, m.x0, 1e-4);
  EXPECT_NEAR(1 / 1.4, m.xx, 1e-9);
  EXPECT_EQ(0, m.y0);
  EXPECT_EQ(1, m.yy);
}

TEST(MeasureTest, AspectFitOfAWideAspectLeavesBandsAboveAndBelow) {
  Canvas canvas(1, 1);
  YGFitAspectRatio(canvas.cr(), 200, 100, 4, 1);
  cairo_matrix_t m;
  cairo_get_matrix(canvas.cr(), &m);
  // A 4 to 1 picture 200 wide is 50 high. That is half of the 100 available and leaves 25 above
  // and 25 below.
  EXPECT_DOUBLE_EQ(25, m.y0);
  EXPECT_DOUBLE_EQ(0.5, m.yy);
  EXPECT_EQ(1, m.xx);
}

}  // namespace
