// The arc, wedge and curve: their outlines (where the arc's and the wedge's
// angles put them on the ellipse, how far they sweep, how they close) and
// their geometry made permanent by a transform.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KelvoTestSupport.h"
#include "vector-dashboard/KelvoArc.h"
#include "vector-dashboard/KelvoCurve.h"
#include "vector-dashboard/KelvoWedge.h"

namespace {

using gfxtest::Close;
using gfxtest::Curve;
using gfxtest::CurrentPath;
using gfxtest::ExpectPath;
using gfxtest::Move;
using gfxtest::PathElement;
using kelvotest::View;

const double kPi = 3.14159265358979323846;

struct Ellipse {
  YGPoint centre;
  double rx;
  double ry;

  YGPoint At(double degrees) const {
    return YGPoint(centre.x + std::cos(degrees * kPi / 180) * rx, centre.y + std::sin(degrees * kPi / 180) * ry);
  }
  // 1 on the ellipse, below inside, above outside.
  double Level(const YGPoint& p) const { return std::hypot((p.x - centre.x) / rx, (p.y - centre.y) / ry); }
  // The parametric angle of a point, in degrees.
  double Angle(const YGPoint& p) const {
    return std::atan2((p.y - centre.y) / ry, (p.x - centre.x) / rx) * 180 / kPi;
  }
};

YGPoint EndOf(const PathElement& e) { return YGPoint(e.xy[e.xy.size() - 2], e.xy.back()); }

// The end points of the elements from `first` up to, not including, the
// first element of another type than curves (and the move that starts them).
std::vector<YGPoint> EdgePoints(const std::vector<PathElement>& path, size_t& index) {
  std::vector<YGPoint> points{EndOf(path[index++])};
  while (index < path.size() && path[index].type == CAIRO_PATH_CURVE_TO) points.push_back(EndOf(path[index++]));
  return points;
}

void ExpectOnEllipse(const Ellipse& ellipse, const std::vector<YGPoint>& points, double fromDegrees,
                     double toDegrees) {
  ASSERT_GE(points.size(), 2u);
  const YGPoint from = ellipse.At(fromDegrees);
  const YGPoint to = ellipse.At(toDegrees);
  EXPECT_NEAR(from.x, points.front().x, gfxtest::kPathTolerance);
  EXPECT_NEAR(from.y, points.front().y, gfxtest::kPathTolerance);
  EXPECT_NEAR(to.x, points.back().x, gfxtest::kPathTolerance);
  EXPECT_NEAR(to.y, points.back().y, gfxtest::kPathTolerance);
  for (const YGPoint& p : points) EXPECT_NEAR(1.0, ellipse.Level(p), 1e-3) << p.x << ", " << p.y;
}

struct ArcCase {
  const char* name;
  YGPoint centre;
  double rx, ry, angle, sweep, width;
  // 0 when there is no inner edge.
  double innerRx, innerRy;
};

// The outer edge forward, a straight join, the inner edge back, closed; an
// inner radius of 0 or less leaves the outer edge closed by its chord.
TEST(KelvoArcShapesTest, TheArcIsABandBetweenTwoEllipses) {
  const ArcCase cases[] = {
      {"new arc: 19 to 21 over the upper left quarter", YGPoint(40, 40), 20, 20, 180, 90, 2, 19, 19},
      {"3 to 6 o'clock, 8 to 12", YGPoint(50, 50), 10, 10, 0, 90, 4, 8, 8},
      {"stretched", YGPoint(50, 50), 30, 10, 90, 135, 2, 29, 9},
      {"negative sweep: the other 270 degrees", YGPoint(50, 50), 10, 10, 0, -90, 2, 9, 9},
      {"no inner edge at inner radius 0", YGPoint(50, 50), 10, 10, 180, 90, 20, 0, 0},
      {"no inner edge below 0", YGPoint(50, 50), 4, 10, 180, 90, 12, 0, 0},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoArc arc;
    arc.SetCenterPoint(c.centre);
    arc.SetHorizontalRadius(c.rx);
    arc.SetVerticalRadius(c.ry);
    arc.SetAngle(c.angle);
    arc.SetSweep(c.sweep);
    arc.SetWidth(c.width);
    View view(100, 100);
    cairo_path_t* region = arc.GetRegion(view.context());
    ASSERT_NE(nullptr, region);
    cairo_path_destroy(region);
    const std::vector<PathElement> path = CurrentPath(view.cr());
    ASSERT_GT(path.size(), 3u);
    ASSERT_EQ(CAIRO_PATH_MOVE_TO, path[0].type);
    const double end = c.angle + (c.sweep < 0 ? 360 + c.sweep : c.sweep);
    size_t index = 0;
    const Ellipse outer{c.centre, c.rx + c.width / 2, c.ry + c.width / 2};
    ExpectOnEllipse(outer, EdgePoints(path, index), c.angle, end);
    if (c.innerRx > 0) {
      ASSERT_EQ(CAIRO_PATH_LINE_TO, path[index].type);
      ExpectOnEllipse({c.centre, c.innerRx, c.innerRy}, EdgePoints(path, index), end, c.angle);
    }
    ASSERT_EQ(index + 2, path.size());
    EXPECT_EQ(CAIRO_PATH_CLOSE_PATH, path[index].type);
  }
}

// The arc turns degrees into radians with the exact π / 180, the wedge with
// the shortened 0.0174532925: after 100,000 turns the arc is back at 3
// o'clock and the wedge is 0.0144 short of it.
TEST(KelvoArcShapesTest, TheArcAndTheWedgeTurnWithTheirOwnFactors) {
  View view(100, 100);
  KelvoArc arc;
  arc.SetAngle(36e6);
  cairo_path_destroy(arc.GetRegion(view.context()));
  const std::vector<PathElement> arcPath = CurrentPath(view.cr());
  EXPECT_NEAR(61, arcPath[0].xy[0], 1e-3);
  EXPECT_NEAR(40, arcPath[0].xy[1], 1e-3);

  KelvoWedge wedge;
  wedge.SetAngle(36e6);
  EXPECT_NEAR(39.98564, wedge.PointAt(36e6).y, 1e-5);
  cairo_path_destroy(wedge.GetRegion(view.context()));
  const std::vector<PathElement> wedgePath = CurrentPath(view.cr());
  EXPECT_NEAR(59.99999, wedgePath[0].xy[0], 1e-3);
  EXPECT_NEAR(39.98564, wedgePath[0].xy[1], 1.0 / 256);
}

// A sweep of more than one turn is one turn: cairo would draw 1e308 degrees
// as 65,536 turns over each other.
TEST(KelvoArcShapesTest, AnArcSweepAboveOneTurnIsOneTurn) {
  View view(100, 100);
  KelvoArc full;
  full.SetSweep(360);
  cairo_path_destroy(full.GetRegion(view.context()));
  const std::vector<PathElement> turn = CurrentPath(view.cr());
  for (double sweep : {720.0, 1e308}) {
    KelvoArc arc;
    arc.SetSweep(sweep);
    cairo_path_destroy(arc.GetRegion(view.context()));
    const std::vector<PathElement> path = CurrentPath(view.cr());
    ASSERT_EQ(turn.size(), path.size()) << sweep;
    for (size_t i = 0; i < turn.size(); ++i) EXPECT_EQ(turn[i].xy, path[i].xy) << sweep << " element " << i;
  }
}

// The flattened outline of a wedge: its arc from the start (the parametric
// angles it passes, unwrapped), then the line to the centre and the close.
struct WedgeOutline {
  YGPoint start;
  double swept = 0;
  bool endsAtCentre = false;
  bool onEllipse = true;
};

WedgeOutline FlatWedge(const KelvoWedge& wedge, const Ellipse& ellipse, View& view) {
  WedgeOutline outline;
  cairo_path_t* region = wedge.GetRegion(view.context());
  if (!region) return outline;
  cairo_path_destroy(region);
  cairo_path_t* flat = cairo_copy_path_flat(view.cr());
  std::vector<PathElement> elements;
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    PathElement e{flat->data[i].header.type, {}};
    if (flat->data[i].header.length > 1) e.xy = {flat->data[i + 1].point.x, flat->data[i + 1].point.y};
    elements.push_back(e);
  }
  cairo_path_destroy(flat);
  // move, the arc's lines, the line to the centre, close, move.
  if (elements.size() < 5) return outline;
  outline.start = EndOf(elements[0]);
  double previous = ellipse.Angle(outline.start);
  for (size_t i = 1; i + 3 < elements.size(); ++i) {
    const YGPoint p = EndOf(elements[i]);
    outline.onEllipse = outline.onEllipse && std::fabs(ellipse.Level(p) - 1) < 0.01;
    double step = ellipse.Angle(p) - previous;
    if (step < -180) step += 360;
    if (step > 180) step -= 360;
    outline.swept += step;
    previous = ellipse.Angle(p);
  }
  const PathElement& toCentre = elements[elements.size() - 3];
  outline.endsAtCentre = toCentre.type == CAIRO_PATH_LINE_TO && EndOf(toCentre) == ellipse.centre &&
                         elements[elements.size() - 2].type == CAIRO_PATH_CLOSE_PATH;
  return outline;
}

TEST(KelvoArcShapesTest, TheWedgeRunsFromItsAngleOverItsSweepToTheCentre) {
  const struct {
    const char* name;
    double rx, ry, angle, sweep;
    YGPoint start;
    double swept;
  } cases[] = {
      {"new wedge: the upper left quarter", 20, 20, 180, 90, YGPoint(20, 40), 90},
      {"sweep 360 is 359.99 with a hair-wide gap", 20, 20, 180, 360, YGPoint(20, 40), 359.99},
      {"sweep 200 is a large arc", 20, 20, 180, 200, YGPoint(20, 40), 200},
      {"sweep 1e308 is 359.99", 20, 20, 0, 1e308, YGPoint(60, 40), 359.99},
      // The point at 45° is parametric, not on the 45° ray from the centre.
      {"45 degrees on 20 by 10", 20, 10, 45, 90, YGPoint(54.142135, 47.071068), 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoWedge wedge;
    wedge.SetHorizontalRadius(c.rx);
    wedge.SetVerticalRadius(c.ry);
    wedge.SetAngle(c.angle);
    wedge.SetSweep(c.sweep);
    View view(100, 100);
    const WedgeOutline outline = FlatWedge(wedge, {YGPoint(40, 40), c.rx, c.ry}, view);
    EXPECT_NEAR(c.start.x, outline.start.x, 1.0 / 256);
    EXPECT_NEAR(c.start.y, outline.start.y, 1.0 / 256);
    EXPECT_NEAR(c.swept, outline.swept, 0.01);
    EXPECT_TRUE(outline.endsAtCentre);
    EXPECT_TRUE(outline.onEllipse);
  }
}

TEST(KelvoArcShapesTest, TheCurveIsOneOpenBezier) {
  View view(100, 100);
  KelvoCurve curve;
  cairo_path_destroy(curve.GetRegion(view.context()));
  ExpectPath({Move(30, 50), Curve(40, 20, 50, 20, 60, 30)}, view.cr());
}

// Points are mapped; the arc's radii take one factor each and its width
// their mean; angles stay.
TEST(KelvoArcShapesTest, ATransformMapsCentresAndPointsAndScalesRadii) {
  cairo_matrix_t stretch;
  cairo_matrix_init(&stretch, 2, 0, 0, 1, 5, -3);
  KelvoArc arc;
  arc.ApplyTransform(stretch, 2, 1);
  EXPECT_EQ(YGPoint(85, 37), arc.GetCenterPoint());
  EXPECT_EQ(40.0, arc.GetHorizontalRadius());
  EXPECT_EQ(20.0, arc.GetVerticalRadius());
  EXPECT_EQ(3.0, arc.GetWidth());
  EXPECT_EQ(180.0, arc.GetAngle());
  EXPECT_EQ(90.0, arc.GetSweep());

  KelvoWedge wedge;
  wedge.ApplyTransform(stretch, 2, 1);
  EXPECT_EQ(YGPoint(85, 37), wedge.GetCenterPoint());
  EXPECT_EQ(40.0, wedge.GetHorizontalRadius());
  EXPECT_EQ(20.0, wedge.GetVerticalRadius());
  EXPECT_EQ(180.0, wedge.GetAngle());
  EXPECT_EQ(90.0, wedge.GetSweep());

  KelvoCurve curve;
  curve.SetDirty(false);
  curve.ApplyTransform(stretch, 2, 1);
  EXPECT_EQ(YGPoint(65, 47), curve.GetStartPoint());
  EXPECT_EQ(YGPoint(85, 17), curve.GetFirstControlPoint());
  EXPECT_EQ(YGPoint(105, 17), curve.GetSecondControlPoint());
  EXPECT_EQ(YGPoint(125, 27), curve.GetEndPoint());
  EXPECT_TRUE(curve.IsDirty());
}

}  // namespace
