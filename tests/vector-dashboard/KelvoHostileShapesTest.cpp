// Shape values a file, a transform or a person may produce that would stall
// the outline or that cairo would refuse: each shape draws what it safely
// can and returns, and a good shape drawn after it on the same context is
// still drawn.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "KelvoTestSupport.h"
#include "vector-dashboard/KelvoArc.h"
#include "vector-dashboard/KelvoCurve.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoPath.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoWedge.h"

namespace {

using kelvotest::Lengths;
using kelvotest::View;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// Empty lists are allowed, and some cases pass them for the dashes and gaps. The result has the
// base type, so a case that needs more of the line must cast it back.
KelvoObject* Line(std::initializer_list<double> widths, std::initializer_list<double> dashes,
                  std::initializer_list<double> gaps) {
  auto* line = new KelvoLine;
  line->SetWidths(Lengths(widths));
  line->SetDashes(Lengths(dashes), Lengths(gaps));
  return line;
}

// The type is a plain number and not checked here, which lets a case build an item whose type
// matches none of the path constants, or one with too few points for its type.
KelvoObject* PathOf(std::initializer_list<std::pair<int32_t, std::initializer_list<YGPoint>>> items) {
  KelvoPathStructArray array;
  for (const auto& [type, points] : items) {
    KelvoPathStruct item;
    item.type = type;
    for (const YGPoint& p : points) item.points.Add(p);
    array.Add(item);
  }
  auto* path = new KelvoPath;
  path->SetItems(array);
  return path;
}

// The shape starts with its defaults and set changes only the values under test, so a failure
// points to those values. The caller owns the result.
template <typename Shape>
KelvoObject* With(std::function<void(Shape&)> set) {
  auto* shape = new Shape;
  set(*shape);
  return shape;
}

// A case holds a function and not a shape, so the object is made inside the running test and freed
// by it.
struct HostileCase {
  const char* name;
  std::function<KelvoObject*()> make;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class KelvoHostileShapesTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(KelvoHostileShapesTest, AGoodShapeAfterwardsIsStillDrawn) {
  View view(100, 100);
  cairo_t* cr = view.cr();
  // The same shape goes through all four calls below, so an error left by one of them would show
  // in the checks that follow.
  std::unique_ptr<KelvoObject> shape(GetParam().make());
  shape->Draw(view.context());
  // The flag must be cleared even if nothing could be drawn.
  EXPECT_FALSE(shape->IsDirty());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr)) << cairo_status_to_string(cairo_status(cr));
  // A shape may answer with no region at all. If it does return one, the path must not carry an
  // error status of its own, and the caller has to free it.
  if (cairo_path_t* region = shape->GetRegion(view.context())) {
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, region->status);
    cairo_path_destroy(region);
  }
  // Both segments have equal end points and so no direction or length, which adds a second awkward
  // input to the first. cairo_path_destroy accepts null, so the result needs no check.
  cairo_path_destroy(shape->GetRegionAlongSegment(view.context(), YGPoint(0, 0), YGPoint(0, 0)));
  shape->DrawAlongSegment(view.context(), YGPoint(5, 5), YGPoint(5, 5));
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr)) << cairo_status_to_string(cairo_status(cr));

  // Cairo errors stick to the context, so after one of them this rectangle would be missing. It
  // covers 70..90 on both axes, and the pixel read is its centre. The view is not scaled, so units
  // are pixels.
  KelvoRectangle good;
  good.SetCenterPoint(YGPoint(80, 80));
  good.SetSize(YGSize(20, 20));
  good.GetBrush().SetColor(YGColor(0, 0, 255, 255));
  good.Draw(view.context());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr)) << cairo_status_to_string(cairo_status(cr));
  EXPECT_EQ(0xff0000ffu, view.Pixel(80, 80));
}

INSTANTIATE_TEST_SUITE_P(
    Kelvo, KelvoHostileShapesTest,
    ::testing::Values(
        HostileCase{"DashAndGapOf1e9th", [] { return Line({1}, {1e-9}, {1e-9}); }},
        HostileCase{"DashMinus5Gap5", [] { return Line({1}, {-5}, {5}); }},
        HostileCase{"DashAndGapAddingUpToZero", [] { return Line({1}, {5, 3}, {-5, -3}); }},
        HostileCase{"ZeroDashOnAZeroLengthLine",
                    [] {
                      // Dash and gap are both 0, so the pattern has no length to step along the
                      // line.
                      KelvoObject* line = Line({1}, {0}, {0});
                      static_cast<KelvoLine*>(line)->SetEndPoint(YGPoint(10, 10));
                      return line;
                    }},
        HostileCase{"DashNaN", [] { return Line({1}, {kNaN}, {1}); }},
        HostileCase{"GapInfinite", [] { return Line({1}, {1}, {kInfinity}); }},
        HostileCase{"WidthNaN", [] { return Line({kNaN, 1}, {}, {}); }},
        HostileCase{"WidthInfinite", [] { return Line({kInfinity}, {2}, {1}); }},
        HostileCase{"LinePointNaN",
                    [] { return With<KelvoLine>([](KelvoLine& l) { l.SetEndPoint(YGPoint(kNaN, 3)); }); }},
        HostileCase{"CurveToWithOnePoint", [] { return PathOf({{kKelvoPathCurveTo, {YGPoint(5, 5)}}}); }},
        HostileCase{"PathItemOfType9", [] { return PathOf({{9, {YGPoint(5, 5), YGPoint(6, 6), YGPoint(7, 7)}}}); }},
        HostileCase{"PathItemsWithoutPoints",
                    [] { return PathOf({{kKelvoPathMoveTo, {}}, {kKelvoPathLineTo, {}}, {kKelvoPathCurveTo, {}}}); }},
        HostileCase{"PathPointNaN", [] { return PathOf({{kKelvoPathLineTo, {YGPoint(kNaN, kNaN)}}}); }},
        HostileCase{"PolygonPointInfinite",
                    [] {
                      return With<KelvoPolygon>([](KelvoPolygon& p) {
                        wxArrayYGPoint points;
                        points.Add(YGPoint(1, 1));
                        // The first point is usable and only one coordinate of the second is not,
                        // so a check of the first point or of y alone would miss it.
                        points.Add(YGPoint(kInfinity, 1));
                        p.SetPoints(points);
                      });
                    }},
        HostileCase{"CurvePointNaN",
                    [] { return With<KelvoCurve>([](KelvoCurve& c) { c.SetFirstControlPoint(YGPoint(kNaN, 0)); }); }},
        HostileCase{"ArcRadii0", [] {
                      // With both radii at 0 the outline shrinks to a point, and a scale made from
                      // the radii would be a matrix that cairo cannot invert.
                      return With<KelvoArc>([](KelvoArc& a) { a.SetHorizontalRadius(0), a.SetVerticalRadius(0); });
                    }},
        HostileCase{"ArcInnerRadius0", [] { return With<KelvoArc>([](KelvoArc& a) { a.SetWidth(40); }); }},
        HostileCase{"ArcRadiusNaN", [] { return With<KelvoArc>([](KelvoArc& a) { a.SetVerticalRadius(kNaN); }); }},
        HostileCase{"ArcWidthNaN", [] { return With<KelvoArc>([](KelvoArc& a) { a.SetWidth(kNaN); }); }},
        HostileCase{"ArcSweep1e308", [] { return With<KelvoArc>([](KelvoArc& a) { a.SetSweep(1e308); }); }},
        HostileCase{"ArcSweepMinus1e308", [] { return With<KelvoArc>([](KelvoArc& a) { a.SetSweep(-1e308); }); }},
        HostileCase{"ArcAngle1e308", [] { return With<KelvoArc>([](KelvoArc& a) { a.SetAngle(1e308); }); }},
        HostileCase{"WedgeRadii0", [] {
                      // Both radii are 0 here. The next case sets just one to 0, which flattens
                      // the wedge to a line and is just as impossible to invert as a scale.
                      return With<KelvoWedge>([](KelvoWedge& w) { w.SetHorizontalRadius(0), w.SetVerticalRadius(0); });
                    }},
        HostileCase{"WedgeOneRadius0", [] { return With<KelvoWedge>([](KelvoWedge& w) { w.SetVerticalRadius(0); }); }},
        HostileCase{"WedgeRadiusNaN",
                    [] { return With<KelvoWedge>([](KelvoWedge& w) { w.SetHorizontalRadius(kNaN); }); }},
        HostileCase{"WedgeSweep1e308", [] { return With<KelvoWedge>([](KelvoWedge& w) { w.SetSweep(1e308); }); }},
        HostileCase{"WedgeSweepNaN", [] { return With<KelvoWedge>([](KelvoWedge& w) { w.SetSweep(kNaN); }); }},
        HostileCase{"WedgeAngle1e308", [] { return With<KelvoWedge>([](KelvoWedge& w) { w.SetAngle(1e308); }); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
