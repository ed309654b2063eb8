// The shapes drawn into an 800 × 600 view of the dashboard (one dashboard
// unit is 8 × 6 pixels), probed pixel by pixel; each picture is kept in the
// build tree as a PNG for people to look at.
#include <gtest/gtest.h>

#include <cmath>

#include "KelvoDrawingSupport.h"
#include "KelvoTestObjects.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoRoundedRectangle.h"

namespace {

using kelvotest::DashboardView;
using kelvotest::ExpectProbes;
using kelvotest::kBlack;
using kelvotest::kClear;
using kelvotest::kRed;
using kelvotest::kWhite;
using kelvotest::View;

// Centre (320, 240), radii 160 × 120 pixels, the outline 0.5 × 7 = 3.5
// pixels wide across the rightmost point at x = 480.
TEST(KelvoShapeDrawingTest, ANewEllipseIsAWhiteDiscWithABlackOutline) {
  DashboardView view(800, 600);
  KelvoEllipse ellipse;
  view.Draw(ellipse, "new-ellipse");
  ExpectProbes(view, {{320, 240, kWhite},
                      {474, 240, kWhite},
                      {480, 240, kBlack},
                      {320, 360, kBlack},
                      {160, 240, kBlack},
                      {320, 120, kBlack},
                      {486, 240, kClear},
                      {320, 366, kClear},
                      {440, 340, kClear}});
  double ink = 0.0;
  for (int x = 470; x < 490; ++x) ink += view.Ink(x, 240);
  EXPECT_NEAR(3.5, ink, 0.1);
  EXPECT_FALSE(ellipse.IsDirty());
}

// (10, 5)–(40, 25) in dashboard units is (80, 30)–(320, 150) in pixels.
TEST(KelvoShapeDrawingTest, ANewRectangleSpansTenFiveToFortyTwentyFive) {
  DashboardView view(800, 600);
  KelvoRectangle rectangle;
  view.Draw(rectangle, "new-rectangle");
  ExpectProbes(view, {{200, 90, kWhite},
                      {80, 90, kBlack},
                      {319, 90, kBlack},
                      {200, 30, kBlack},
                      {200, 149, kBlack},
                      {84, 34, kWhite},
                      {76, 90, kClear},
                      {324, 90, kClear},
                      {200, 26, kClear},
                      {200, 154, kClear}});
}

// A radius of 20 on 30 × 20 is held to 15 across and 10 down, which makes
// the outline the ellipse inscribed in the rectangle.
TEST(KelvoShapeDrawingTest, ARadiusTooLargeIsHeldToHalfTheSides) {
  DashboardView view(800, 600);
  KelvoRoundedRectangle rounded;
  rounded.SetRadius(20);
  rounded.GetPen().SetStyle(KelvoPen::kStyleTransparent);
  view.Draw(rounded, "rounded-rectangle-held-radius");

  KelvoEllipse inscribed;
  inscribed.SetCenterPoint(YGPoint(25, 15));
  inscribed.SetHorizontalRadius(15);
  inscribed.SetVerticalRadius(10);
  inscribed.GetPen().SetStyle(KelvoPen::kStyleTransparent);
  DashboardView expected(800, 600);
  expected.Draw(inscribed, "inscribed-ellipse");
  double difference = 0.0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 400; ++x) difference += std::fabs(view.Alpha(x, y) - expected.Alpha(x, y));
  }
  EXPECT_LT(difference, 2.0);
  ExpectProbes(view, {{200, 90, kWhite}, {84, 34, kClear}, {316, 146, kClear}});
}

// How far the cut of the top left corner reaches along the first row and
// down the first column inside the rectangle: pixels less than half filled.
struct CornerCut {
  int across = 0;
  int down = 0;
};

CornerCut TopLeftCut(const View& view, int left, int top) {
  CornerCut cut;
  while (view.Alpha(left + cut.across, top) < 0.5) ++cut.across;
  while (view.Alpha(left, top + cut.down) < 0.5) ++cut.down;
  return cut;
}

// In 800 × 400 one unit is 8 × 4 pixels. The uniform radius of 5 is the
// mean 30 pixels both ways, so the corner is a quarter circle; without it
// the corner is 40 pixels across and 20 down. Along the first row a quarter
// circle of radius r is cut r (1 − √(1 − (1 − 0.5/r)²)) deep.
TEST(KelvoShapeDrawingTest, UniformCornersAreCircularInAStretchedView) {
  const struct {
    const char* picture;
    bool uniform;
    double across;
    double down;
  } cases[] = {{"rounded-rectangle-uniform", true, 24.3, 24.3}, {"rounded-rectangle-stretched", false, 31.1, 16.8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    DashboardView view(800, 400);
    KelvoRoundedRectangle rounded;
    rounded.SetUniformRadius(c.uniform);
    rounded.GetPen().SetStyle(KelvoPen::kStyleTransparent);
    view.Draw(rounded, c.picture);
    const CornerCut cut = TopLeftCut(view, 80, 20);
    EXPECT_NEAR(c.across, cut.across, 1.5);
    EXPECT_NEAR(c.down, cut.down, 1.5);
  }
}

// Children reach a shape only through AddChild; they are drawn over it, and
// hidden ones not at all.
TEST(KelvoShapeDrawingTest, ChildrenOfAShapeAreDrawnAfterIt) {
  DashboardView view(800, 600);
  KelvoEllipse ellipse;
  auto* over = new KelvoRectangle;
  over->SetCenterPoint(YGPoint(40, 40));
  over->SetSize(YGSize(10, 10));
  over->GetBrush().SetColor(YGColor(255, 0, 0, 255));
  ellipse.AddChild(over);
  auto* hidden = new KelvoRectangle;
  hidden->SetCenterPoint(YGPoint(30, 30));
  hidden->SetSize(YGSize(4, 4));
  hidden->GetBrush().SetColor(YGColor(255, 0, 0, 255));
  hidden->SetVisible(false);
  ellipse.AddChild(hidden);
  view.Draw(ellipse, "ellipse-with-children");
  ExpectProbes(view, {{320, 240, kRed}, {240, 180, kWhite}, {400, 240, kWhite}});
  EXPECT_FALSE(over->IsDirty());
  EXPECT_TRUE(hidden->IsDirty()) << "a child not drawn stays dirty";
}

}  // namespace
