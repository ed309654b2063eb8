// The line, arc, wedge, curve, polygon and path drawn into an 800 × 600 view
// of the dashboard (one dashboard unit is 8 × 6 pixels), probed pixel by
// pixel; each picture is kept in the build tree as a PNG.
#include <gtest/gtest.h>

#include "KelvoDrawingSupport.h"
#include "KelvoTestObjects.h"
#include "vector-dashboard/KelvoArc.h"
#include "vector-dashboard/KelvoCurve.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoPath.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoWedge.h"

namespace {

using kelvotest::DashboardView;
using kelvotest::ExpectProbes;
using kelvotest::kBlack;
using kelvotest::kBlue;
using kelvotest::kClear;
using kelvotest::kWhite;

// (10, 10)–(90, 90) is (80, 60)–(720, 540) in pixels; the band is 0.5
// units, about 3.4 pixels, across.
TEST(KelvoOutlineShapesDrawingTest, ANewLineIsABlackBandWithoutOutline) {
  DashboardView view(800, 600);
  KelvoLine line;
  view.Draw(line, "new-line");
  ExpectProbes(view, {{400, 300, kBlack}, {240, 180, kBlack}, {400, 290, kClear}, {410, 300, kClear},
                      {76, 57, kClear}, {724, 543, kClear}});
  double coverage = 0.0;
  for (int x = 390; x < 410; ++x) {
    EXPECT_EQ(0u, (view.Pixel(x, 300) >> 16) & 0xFF) << "no white outline at " << x;
    coverage += view.Alpha(x, 300);
  }
  // Across a row the band is its width over the sine of its slant.
  EXPECT_NEAR(3.4 / 0.6, coverage, 0.3);
}

// The band between radii 19 and 21 around (320, 240) pixels from 9 o'clock
// to 12 o'clock, outlined; its straight ends lie on row 240 and column 320.
TEST(KelvoOutlineShapesDrawingTest, ANewArcIsABandOverTheUpperLeftQuarter) {
  DashboardView view(800, 600);
  KelvoArc arc;
  view.Draw(arc, "new-arc");
  ExpectProbes(view, {{206, 155, kWhite},
                      {160, 230, kWhite},
                      {310, 120, kWhite},
                      {152, 230, kBlack},
                      {160, 240, kBlack},
                      {320, 120, kBlack},
                      {200, 240, kClear},
                      {320, 240, kClear},
                      {432, 324, kClear},
                      {480, 240, kClear}});
}

TEST(KelvoOutlineShapesDrawingTest, ANewWedgeIsASliceWhoseSidesMeetAtTheCentre) {
  DashboardView view(800, 600);
  KelvoWedge wedge;
  view.Draw(wedge, "new-wedge");
  ExpectProbes(view, {{240, 180, kWhite},
                      {280, 240, kBlack},
                      {320, 200, kBlack},
                      {400, 300, kClear},
                      {240, 300, kClear},
                      {400, 180, kClear}});
}

// Filled to the chord from (60, 30) back to (30, 50), stroked along the
// curve only: the top of the curve is (45, 25), the chord passes (45, 40).
TEST(KelvoOutlineShapesDrawingTest, ANewCurveIsFilledToItsChordAndStrokedOpen) {
  DashboardView view(800, 600);
  KelvoCurve curve;
  view.Draw(curve, "new-curve");
  ExpectProbes(view, {{360, 192, kWhite}, {360, 150, kBlack}, {360, 249, kClear}});
  EXPECT_LT(view.Ink(360, 239), 0.05) << "the chord is not stroked";
  EXPECT_GT(view.Alpha(360, 239), 0.5);
}

TEST(KelvoOutlineShapesDrawingTest, ANewPolygonIsAWhiteFiveCornerShape) {
  DashboardView view(800, 600);
  KelvoPolygon polygon;
  view.Draw(polygon, "new-polygon");
  ExpectProbes(view, {{120, 72, kWhite}, {80, 60, kBlack}, {120, 30, kBlack}, {40, 30, kClear}, {120, 130, kClear}});
}

// A quadrilateral with a curved side below (50, 30) and a diamond around
// (37.5, 40); the move to the origin before them draws nothing.
TEST(KelvoOutlineShapesDrawingTest, ANewPathIsBlueInTwoSubpaths) {
  DashboardView view(800, 600);
  KelvoPath path;
  view.Draw(path, "new-path");
  ExpectProbes(view, {{456, 360, kBlue},
                      {300, 240, kBlue},
                      {480, 300, kBlack},
                      {640, 480, kClear},
                      {2, 2, kClear},
                      {160, 120, kClear}});
}

TEST(KelvoOutlineShapesDrawingTest, AnEmptyPolygonLeavesTheNextObjectDrawn) {
  DashboardView view(800, 600);
  kelvotest::TestContainer container;
  auto* empty = new KelvoPolygon;
  empty->SetPoints(wxArrayYGPoint());
  container.AddChild(empty);
  auto* ellipse = new KelvoEllipse;
  container.AddChild(ellipse);
  view.Draw(container, "empty-polygon-then-ellipse");
  ExpectProbes(view, {{320, 240, kWhite}, {480, 240, kBlack}, {80, 60, kClear}});
  EXPECT_FALSE(empty->IsDirty());
  EXPECT_FALSE(ellipse->IsDirty());
}

}  // namespace
