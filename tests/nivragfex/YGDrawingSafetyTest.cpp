// Values from files that cairo cannot draw (zero, negative or non-finite
// scales, radii, sizes and points) draw nothing and leave the context usable:
// an item drawn after a bad one still appears.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "CairoTestSupport.h"
#include "nivragfex/YGBrush.h"
#include "nivragfex/YGMeasure.h"
#include "nivragfex/YGPath.h"
#include "nivragfex/YGPen.h"

namespace {

using gfxtest::Canvas;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The rectangle covers the whole 20 by 20 canvas of the test, so a hatch that got painted anywhere
// would show up in the pixel scan.
void FillHatched(cairo_t* cr, double scale) {
  YGBrush brush;
  brush.SetStyle(YGBrush::kStyleHatch);
  brush.SetHatchScale(scale);
  cairo_rectangle(cr, 0, 0, 20, 20);
  brush.Fill(cr, false);
}

// At y = 10.5 the line runs through the centres of pixel row 10. With a width of 1 it covers that
// row exactly from x = 2 to x = 18, with no antialiased neighbours, which the dash test relies on
// for its exact pixel values.
void StrokeWith(cairo_t* cr, const YGPen& pen) {
  cairo_move_to(cr, 2, 10.5);
  cairo_line_to(cr, 18, 10.5);
  pen.Stroke(cr, false);
}

YGPen PenOfWidth(double width) {
  YGPen pen;
  pen.SetWidth(width);
  return pen;
}

// Makes a pattern of one dash and one gap. The width is set to 1 so that a solid stroke fills
// exactly one pixel row in StrokeWith.
YGPen PenWithDashes(double on, double off) {
  YGPen pen;
  pen.SetWidth(1);
  YArrayFloat64 dashes, gaps;
  dashes.Add(on);
  gaps.Add(off);
  pen.SetDashes(dashes, gaps);
  return pen;
}

// The source is opaque, so a single pixel filled from a leftover or malformed path would be
// non-zero. cairo_fill also clears the path, which keeps it out of the rectangle drawn afterwards.
void FillPath(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_fill(cr);
}

void StrokePath(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_stroke(cr);
}

// The name becomes part of the GoogleTest test name, so it must be unique in the table and hold
// nothing but letters, digits and underscores.
struct BadItem {
  const char* name;
  std::function<void(cairo_t*)> draw;
};

void PrintTo(const BadItem& c, std::ostream* out) { *out << c.name; }

// Each entry runs on its own fresh canvas. It must paint nothing, leave cairo's status clean and
// leave no transform or clip that would keep a later rectangle away from pixel (10, 10).
const BadItem kBadItems[] = {
    {"HatchScaleZero", [](cairo_t* cr) { FillHatched(cr, 0); }},
    {"HatchScaleNegative", [](cairo_t* cr) { FillHatched(cr, -2); }},
    {"HatchScaleNaN", [](cairo_t* cr) { FillHatched(cr, kNaN); }},
    {"HatchScaleInfinite", [](cairo_t* cr) { FillHatched(cr, kInf); }},
    {"HatchScaleTiny", [](cairo_t* cr) { FillHatched(cr, 1e-300); }},
    // Tile pixels too small for the fixed-point sampling matrix.
    {"HatchScaleMicro", [](cairo_t* cr) { FillHatched(cr, 1e-6); }},
    {"EllipticalArcRadiusXZero",
     [](cairo_t* cr) {
       // An ellipse is usually made by scaling a circle. A scale of 0 has no inverse, and cairo
       // answers such a matrix with an error that stays on the context, so a zero radius has to be
       // caught before it gets there.
       YGPathEllipticalArc(cr, 10, 10, 0, 5, 0, 3, false);
       StrokePath(cr);
     }},
    {"EllipticalArcRadiusYZero",
     [](cairo_t* cr) {
       YGPathEllipticalArc(cr, 10, 10, 5, 0, 0, 3, true);
       StrokePath(cr);
     }},
    {"EllipticalArcRadiusNegative",
     [](cairo_t* cr) {
       YGPathEllipticalArc(cr, 10, 10, -5, 4, 0, 3, false);
       StrokePath(cr);
     }},
    {"EllipticalArcAngleNaN",
     [](cairo_t* cr) {
       YGPathEllipticalArc(cr, 10, 10, 5, 4, kNaN, 3, false);
       StrokePath(cr);
     }},
    {"EllipticalArcAngleInfinite",
     [](cairo_t* cr) {
       YGPathEllipticalArc(cr, 10, 10, 5, 4, 0, kInf, false);
       StrokePath(cr);
     }},
    {"EllipticalArcRadiiFarApart",
     [](cairo_t* cr) {
       // Both radii are finite and positive, so a check of each one alone lets them through. Their
       // ratio, 1e600, does not fit in a double, whose largest value is about 1.8e308.
       YGPathEllipticalArc(cr, 10, 10, 1e300, 1e-300, 0, 3, false);
       StrokePath(cr);
     }},
    {"AspectFitZeroPixelTarget",
     [](cairo_t* cr) {
       YGFitAspectRatio(cr, 0, 600, 4, 3);
       YGFitAspectRatio(cr, 800, 0, 4, 3);
       YGFitAspectRatio(cr, 800, 600, 0, 3);
       YGFitAspectRatio(cr, 800, 600, kNaN, 3);
       // All four arguments are finite and positive, but 1e-300 / 1e300 underflows to 0 and 1e300
       // / 1e-300 overflows to infinity, so testing the arguments alone does not catch this call.
       YGFitAspectRatio(cr, 1e-300, 1e300, 1e300, 1e-300);
       // Adding a path makes cairo use whatever matrix the five calls left, and the path is then
       // dropped so that nothing is painted. The matrix also stays in force for the red rectangle
       // the test draws next, which must still cover pixel (10, 10).
       cairo_rectangle(cr, 25, 25, 50, 50);
       cairo_new_path(cr);
     }},
    {"EllipseRadiusZero",
     [](cairo_t* cr) {
       YGPathEllipse(cr, 10, 10, 0, 0);
       FillPath(cr);
     }},
    {"EllipseCentreNaN",
     [](cairo_t* cr) {
       YGPathEllipse(cr, kNaN, 10, 4, 4);
       FillPath(cr);
     }},
    {"SvgArcEndInfinite",
     [](cairo_t* cr) {
       // The arc starts from the current point, so one is set first. If the arc is refused, the
       // path holds just this move, and stroking a lone move paints nothing.
       cairo_move_to(cr, 1, 1);
       YGPathSvgArc(cr, 4, 4, 0, false, true, kInf, 3);
       StrokePath(cr);
     }},
    {"SvgArcRadiusDenormal",
     [](cairo_t* cr) {
       cairo_move_to(cr, 10, 10);
       // 1e-320 is below the smallest normal double, about 2.2e-308, and its square is 0, so a
       // formula dividing by squared radii would divide by zero. The path is dropped without being
       // stroked: this entry checks the context's status, not whether an arc was added.
       YGPathSvgArc(cr, 1e-320, 1e-320, 0, false, true, 10, 10.001);
       cairo_new_path(cr);
     }},
    {"RoundedRectNaN",
     [](cairo_t* cr) {
       YGPathRoundedRect(cr, 1, 1, kNaN, 10, 2, 2);
       FillPath(cr);
     }},
    {"RoundedRectDeviceRadiusInfinite",
     [](cairo_t* cr) {
       YGPathRoundedRectDevice(cr, 1, 1, 10, 10, kInf);
       FillPath(cr);
     }},
    {"SmoothCurvePointNaN",
     [](cairo_t* cr) {
       const YGPoint points[] = {{1, 1}, {kNaN, 4}, {9, 9}};
       // The refusal has to cover the whole curve. The stroke that follows would show a piece
       // drawn through the good points if the function had added some of them before meeting the
       // NaN.
       EXPECT_FALSE(YGPathSmoothCurve(cr, points, 3, 0.5));
       StrokePath(cr);
     }},
    {"PenWidthNaN", [](cairo_t* cr) { StrokeWith(cr, PenOfWidth(kNaN)); }},
    {"PenWidthNegative", [](cairo_t* cr) { StrokeWith(cr, PenOfWidth(-1)); }},
};

class BadItemTest : public ::testing::TestWithParam<BadItem> {};

TEST_P(BadItemTest, DrawsNothingAndTheNextItemIsDrawn) {
  Canvas canvas(20, 20);
  cairo_t* cr = canvas.cr();
  GetParam().draw(cr);
  // A cairo error sticks to the context and turns later drawing calls into no-ops. Checking here
  // tells an error caused by the bad item apart from a failure in the second drawing.
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr)) << cairo_status_to_string(cairo_status(cr));
  for (int y = 0; y < canvas.height(); ++y) {
    // The untouched canvas is fully transparent, which reads as 0, so a faint antialiased trace
    // fails too. The assertion is fatal to avoid up to 400 messages from one bad item.
    for (int x = 0; x < canvas.width(); ++x) ASSERT_EQ(0u, canvas.Pixel(x, y)) << x << ", " << y;
  }

  // The coordinates are in user space, so this also fails if the bad item left behind a transform
  // or clip that moves or hides the rectangle.
  cairo_rectangle(cr, 0, 0, 20, 20);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_fill(cr);
  EXPECT_EQ(0xffff0000u, canvas.Pixel(10, 10));
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr));
}

// The last argument names each case after its table entry, in place of the index GoogleTest would
// use.
INSTANTIATE_TEST_SUITE_P(Drawing, BadItemTest, ::testing::ValuesIn(kBadItems),
                         [](const auto& info) { return std::string(info.param.name); });

// Dash pairs that cairo refuses are dropped: the line is stroked solid.
TEST(BadDashTest, UnusableDashLengthsStrokeSolid) {
  // cairo_set_dash puts the context into an error state for a negative length. Each pair spoils
  // one side, so both the dash and the gap are shown to be checked.
  const struct {
    double on;
    double off;
  } cases[] = {{-1, 2}, {2, -1}, {kNaN, 1}, {1, kInf}};
  for (const auto& c : cases) {
    Canvas canvas(20, 20);
    StrokeWith(canvas.cr(), PenWithDashes(c.on, c.off));
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr())) << c.on << ", " << c.off;
    // A solid line gives opaque black, the pen's starting colour, in each of the 16 pixels from x
    // = 2 to 17. A gap that was still honoured would leave some of them lighter or empty.
    for (int x = 2; x < 18; ++x) EXPECT_EQ(0xff000000u, canvas.Pixel(x, 10)) << c.on << ", " << c.off;
  }
}

}  // namespace
