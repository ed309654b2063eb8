// The path builders and rewriters, read back with cairo_copy_path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CairoTestSupport.h"
#include "nivragfex/YGPath.h"

namespace {

using gfxtest::Canvas;
using gfxtest::Close;
using gfxtest::Curve;
using gfxtest::CurrentPath;
using gfxtest::ExpectPath;
using gfxtest::LineTo;
using gfxtest::Move;

// Distance of a Bezier control point from its end for a quarter of a unit circle, 4 / 3 × (√2 −
// 1).
const double k = 0.5522847498;
const double kPi = 3.14159265358979323846;

TEST(PathTest, EllipseIsFourQuarterBeziers) {
  Canvas canvas(1, 1);
  YGPathEllipse(canvas.cr(), 50, 40, 20, 10);
  // The path starts at the rightmost point and goes by way of the largest y. Cairo itself adds the
  // final Move after a close, so the expected lists of closed paths end with one.
  ExpectPath({Move(70, 40), Curve(70, 40 + 10 * k, 50 + 20 * k, 50, 50, 50),
              Curve(50 - 20 * k, 50, 30, 40 + 10 * k, 30, 40),
              Curve(30, 40 - 10 * k, 50 - 20 * k, 30, 50, 30),
              Curve(50 + 20 * k, 30, 70, 40 - 10 * k, 70, 40), Close(), Move(70, 40)},
             canvas.cr());
}

TEST(PathTest, SvgArcOverAHalfCircleTakesTwoSegments) {
  Canvas canvas(1, 1);
  cairo_move_to(canvas.cr(), 0, 0);
  // The chord of 10 is exactly the diameter, which puts the centre at (5, 0). The sweep flag takes
  // the arc through (5, −5), and each quarter becomes one curve.
  YGPathSvgArc(canvas.cr(), 5, 5, 0, true, true, 10, 0);
  ExpectPath({Move(0, 0), Curve(0, -5 * k, 5 - 5 * k, -5, 5, -5), Curve(5 + 5 * k, -5, 10, -5 * k, 10, 0)},
             canvas.cr());
}

TEST(PathTest, SvgArcEnlargesRadiiTooSmallForTheChord) {
  Canvas canvas(1, 1);
  cairo_move_to(canvas.cr(), 0, 0);
  // A radius of 1 cannot span a chord of 10, so it grows to 5 and gives the same half circle as
  // above. The large-arc flag differs, but both arcs of a half circle are equally long.
  YGPathSvgArc(canvas.cr(), 1, 1, 0, false, true, 10, 0);
  ExpectPath({Move(0, 0), Curve(0, -5 * k, 5 - 5 * k, -5, 5, -5), Curve(5 + 5 * k, -5, 10, -5 * k, 10, 0)},
             canvas.cr());
}

TEST(PathTest, SvgArcWithAZeroRadiusIsALineAndToTheCurrentPointNothing) {
  Canvas canvas(1, 1);
  cairo_move_to(canvas.cr(), 1, 1);
  YGPathSvgArc(canvas.cr(), 0, 4, 0, false, true, 6, 3);
  // Depends on the call before it, which left the current point at (6, 3). Start and end now
  // coincide, so nothing is added.
  YGPathSvgArc(canvas.cr(), 4, 4, 0, false, true, 6, 3);
  ExpectPath({Move(1, 1), LineTo(6, 3)}, canvas.cr());
}

TEST(PathTest, RoundedRectClampsItsRadiiToHalfTheSides) {
  Canvas canvas(1, 1);
  YGPathRoundedRect(canvas.cr(), 0, 0, 10, 4, 8, 8);
  // The radii of 8 are cut to 10 / 2 = 5 across and 4 / 2 = 2 down, each by its own side. The
  // control distances follow from the reduced radii.
  const double kx = 5 * k;
  const double ky = 2 * k;
  // cairo drops the straight edges of zero length between the corners.
  ExpectPath({Move(5, 0), Curve(5 + kx, 0, 10, 2 - ky, 10, 2), Curve(10, 2 + ky, 5 + kx, 4, 5, 4),
              Curve(5 - kx, 4, 0, 2 + ky, 0, 2), Curve(0, 2 - ky, 5 - kx, 0, 5, 0), Close(), Move(5, 0)},
             canvas.cr());
}

TEST(PathTest, RoundedRectWithoutRadiiIsThePlainRectangle) {
  Canvas canvas(1, 1);
  YGPathRoundedRect(canvas.cr(), 1, 2, 10, 4, 0, 0);
  ExpectPath({Move(1, 2), LineTo(11, 2), LineTo(11, 6), LineTo(1, 6), Close(), Move(1, 2)}, canvas.cr());
}

TEST(PathTest, RoundedRectWithOneZeroRadiusJoinsItsCornersStraight) {
  Canvas canvas(1, 1);
  YGPathRoundedRect(canvas.cr(), 0, 0, 10, 8, 0, 3);
  // With one radius at 0 there is no ellipse to follow, so the other radius must not produce a
  // curve either.
  for (const gfxtest::PathElement& element : CurrentPath(canvas.cr())) {
    EXPECT_NE(CAIRO_PATH_CURVE_TO, element.type) << element;
  }
}

// In device space the device-radius rectangle is the user-space rounded
// rectangle of the device coordinates with the mean device radius.
TEST(PathTest, RoundedRectDeviceTakesTheMeanDeviceRadius) {
  Canvas canvas(1, 1);
  cairo_t* cr = canvas.cr();
  cairo_translate(cr, 5, 1);
  cairo_scale(cr, 2, 1);
  // The mean scale is (2 + 1) / 2 = 1.5, so the radius of 2 becomes 3 device pixels. The rectangle
  // itself maps to (5, 1) with size 20 × 10.
  YGPathRoundedRectDevice(cr, 0, 0, 10, 10, 2);
  // Cairo copies a path out in user coordinates. Resetting the matrix makes the copy come out in
  // device pixels, to match the reference.
  cairo_identity_matrix(cr);
  const std::vector<gfxtest::PathElement> device = CurrentPath(cr);

  Canvas reference(1, 1);
  YGPathRoundedRect(reference.cr(), 5, 1, 20, 10, 3, 3);
  const std::vector<gfxtest::PathElement> expected = CurrentPath(reference.cr());
  // Must stop the test on a mismatch, because the loop indexes both lists by the length of the
  // first.
  ASSERT_EQ(expected.size(), device.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].type, device[i].type);
    for (size_t p = 0; p < expected[i].xy.size(); ++p) {
      // Both paths are read back from cairo and each carries its own rounding, so the tolerance is
      // doubled.
      EXPECT_NEAR(expected[i].xy[p], device[i].xy[p], 2 * gfxtest::kPathTolerance) << i;
    }
  }
}

TEST(PathTest, EllipticalArcScalesACircleOfTheSmallerRadius) {
  Canvas canvas(1, 1);
  YGPathEllipticalArc(canvas.cr(), 50, 40, 20, 10, 0, kPi / 2, false);
  const std::vector<gfxtest::PathElement> path = CurrentPath(canvas.cr());
  ASSERT_GE(path.size(), 2u);
  EXPECT_NEAR(70, path.front().xy[0], gfxtest::kPathTolerance);
  EXPECT_NEAR(40, path.front().xy[1], gfxtest::kPathTolerance);
  // Elements 4 and 5 of a curve are its end point, after the two control points.
  EXPECT_NEAR(50, path.back().xy[4], gfxtest::kPathTolerance);
  EXPECT_NEAR(50, path.back().xy[5], gfxtest::kPathTolerance);
  for (const auto& element : path) {
    if (element.type != CAIRO_PATH_CURVE_TO) continue;
    // Checks the ellipse equation at each curve's end, so the test does not depend on how many
    // curves cairo uses.
    EXPECT_NEAR(1.0, std::pow((element.xy[4] - 50) / 20, 2) + std::pow((element.xy[5] - 40) / 10, 2), 0.001)
        << element;
  }
}

TEST(PathTest, EllipticalArcNegativeRunsTheOtherWay) {
  Canvas canvas(1, 1);
  // Going backwards from 0, the end angle π / 2 is reached as π / 2 − 2π = −3π / 2. The arc ends
  // at (0, 8), where the forward one would.
  YGPathEllipticalArc(canvas.cr(), 0, 0, 4, 8, 0, kPi / 2, true);
  const std::vector<gfxtest::PathElement> path = CurrentPath(canvas.cr());
  ASSERT_GE(path.size(), 2u);
  EXPECT_NEAR(4, path.front().xy[0], gfxtest::kPathTolerance);
  // Three quarters of the way round, through the top (y negative).
  EXPECT_NEAR(0, path.back().xy[4], gfxtest::kPathTolerance);
  EXPECT_NEAR(8, path.back().xy[5], gfxtest::kPathTolerance);
  double top = 0;
  for (const auto& element : path) {
    if (element.type != CAIRO_PATH_CURVE_TO) continue;
    EXPECT_NEAR(1.0, std::pow(element.xy[4] / 4, 2) + std::pow(element.xy[5] / 8, 2), 0.001) << element;
    top = std::min(top, element.xy[5]);
  }
  // Only curve ends are looked at, and none has to fall exactly on the top at −8, so −5 is enough
  // to show that the arc passed there.
  EXPECT_LT(top, -5);
}

TEST(PathTest, SmoothCurveThroughTwoPointsIsAStraightSegment) {
  Canvas canvas(1, 1);
  const YGPoint points[] = {{1, 2}, {9, 6}};
  EXPECT_TRUE(YGPathSmoothCurve(canvas.cr(), points, 2, 0.5));
  // Both points are ends and have zero tangents, so each control point coincides with its end
  // point.
  ExpectPath({Move(1, 2), Curve(1, 2, 9, 6, 9, 6)}, canvas.cr());
}

TEST(PathTest, SmoothCurveTangentsAreAThirdOfTheSmoothnessTimesTheNeighbours) {
  Canvas canvas(1, 1);
  const YGPoint points[] = {{0, 0}, {4, 4}, {8, 0}};
  EXPECT_TRUE(YGPathSmoothCurve(canvas.cr(), points, 3, 1.5));
  // The middle tangent is 1.5 / 3 × ((8, 0) − (0, 0)) = (4, 0). It puts the control points at 4 −
  // 4 = 0 and 4 + 4 = 8 on either side of (4, 4).
  ExpectPath({Move(0, 0), Curve(0, 0, 0, 4, 4, 4), Curve(8, 4, 8, 0, 8, 0)}, canvas.cr());
}

TEST(PathTest, SmoothCurveClosedReturnsToTheFirstPoint) {
  Canvas canvas(1, 1);
  const YGPoint points[] = {{0, 0}, {4, 4}, {8, 0}};
  const std::vector<YGPoint> tangents = YGComputeCurveTangents(points, 3, 1.5);
  // The range 0 to 2 includes its last index. Closing adds a curve from (8, 0) back to (0, 0)
  // before the close, straight because both end tangents are zero.
  YGPathSmoothCurvePoints(canvas.cr(), points, tangents.data(), 0, 2, true);
  ExpectPath({Move(0, 0), Curve(0, 0, 0, 4, 4, 4), Curve(8, 4, 8, 0, 8, 0), Curve(8, 0, 0, 0, 0, 0),
              Close(), Move(0, 0)},
             canvas.cr());
}

TEST(PathTest, SmoothCurveRefusesTooFewOrMissingPoints) {
  Canvas canvas(1, 1);
  const YGPoint one[] = {{1, 1}};
  EXPECT_FALSE(YGPathSmoothCurve(canvas.cr(), one, 1, 0.5));
  EXPECT_FALSE(YGPathSmoothCurve(canvas.cr(), nullptr, 3, 0.5));
  EXPECT_FALSE(YGPathSmoothCurve(nullptr, one, 1, 0.5));
  // The refused calls must not leave even a starting move in the path.
  EXPECT_TRUE(CurrentPath(canvas.cr()).empty());
}

TEST(PathTest, TransformMapsEveryPointOfEveryElement) {
  Canvas canvas(1, 1);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 1, 2);
  cairo_line_to(cr, 3, 4);
  cairo_curve_to(cr, 5, 6, 7, 8, 9, 10);
  cairo_close_path(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_matrix_t matrix;
  cairo_matrix_init_translate(&matrix, 10, 20);
  // The scale applies before the translation: (1, 2) becomes (2, 6) and then (12, 26).
  cairo_matrix_scale(&matrix, 2, 3);
  YGPathTransform(path, matrix);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  // Cairo has taken the elements into its own path by now, so the copy can be freed.
  // cairo_copy_path leaves this to the caller.
  cairo_path_destroy(path);
  ExpectPath({Move(12, 26), LineTo(16, 32), Curve(20, 38, 24, 44, 28, 50), Close(), Move(12, 26)}, cr);
}

TEST(PathTest, SnapRoundsDevicePixelsHalvesUp) {
  Canvas canvas(1, 1);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 10.5, 3.2);
  cairo_line_to(cr, 10.49, 7.7);
  cairo_curve_to(cr, 0.5, 0.49, 1.5, 2.5, 3.4, 4.6);
  cairo_close_path(cr);
  YGPathSnapToPixels(cr);
  // 2.5 must give 3, which rounding halves to even would turn into 2. 10.49 falls just short of
  // the half and gives 10.
  ExpectPath({Move(11, 3), LineTo(10, 8), Curve(1, 0, 2, 3, 3, 5), Close(), Move(11, 3)}, cr);
}

TEST(PathTest, SnapWorksInDevicePixelsUnderAScale) {
  Canvas canvas(1, 1);
  cairo_t* cr = canvas.cr();
  cairo_scale(cr, 2, 2);
  cairo_move_to(cr, 5.25, 1);
  cairo_line_to(cr, 5.245, 1);
  YGPathSnapToPixels(cr);
  // 5.25 is device 10.5, which rounds to 11 and reads back as 5.5. 5.245 is device 10.49, which
  // rounds to 10 and reads back as 5.
  ExpectPath({Move(5.5, 1), LineTo(5, 1)}, cr);
}

}  // namespace
