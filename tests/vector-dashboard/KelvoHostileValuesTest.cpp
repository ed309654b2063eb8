// Values a file or a person may hand the pen and the brush that cairo would
// refuse: each draws nothing (or what it safely can), and the context stays
// usable for what is drawn after it.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "KelvoTestSupport.h"
#include "vector-dashboard/KelvoBrush.h"
#include "vector-dashboard/KelvoPen.h"

namespace {

using kelvotest::Lengths;
using kelvotest::View;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// A single red pixel, with a null pointer in place of the alpha values. The image cases all use
// it, so they differ only in the one setting each spoils.
YGImage Picture() {
  const uint8_t rgb[] = {255, 0, 0};
  YGImage image;
  image.SetFromRgbAlpha(rgb, nullptr, 1, 1);
  return image;
}

// One bad value and what is expected of the first fill. The name becomes the test's suffix, so it
// must be unique and hold only letters and digits, which is why a value of -1 is spelled Minus1.
struct HostileCase {
  const char* name;
  // A fill that cannot be drawn as asked draws nothing at all.
  bool fillsNothing;
  // Runs before anything is drawn and gets both objects at their defaults. A case touches the
  // brush or the pen and leaves the other alone.
  std::function<void(KelvoBrush&, KelvoPen&)> setup;
};

// GoogleTest finds this overload through the namespace of HostileCase and prints the name for a
// failed case instead of the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class KelvoHostileValuesTest : public ::testing::TestWithParam<HostileCase> {};

// Cairo errors stick: once a context is in an error state, later drawing calls on it do nothing.
// So each case draws twice on one context, first with the spoiled brush and pen, then with a plain
// blue brush, and checks the status after each round.
TEST_P(KelvoHostileValuesTest, AGoodFillAfterwardsIsStillDrawn) {
  View view(100, 100);
  cairo_t* cr = view.cr();
  KelvoBrush brush;
  KelvoPen pen;
  GetParam().setup(brush, pen);
  cairo_rectangle(cr, 10, 10, 30, 30);
  brush.Fill(view.context());
  pen.Stroke(view.context());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr)) << cairo_status_to_string(cairo_status(cr));
  // The point (25, 25) is the middle of the rectangle from 10 to 40, 15 units from its nearest
  // edge, so a thin stroke doesn't reach it and 0 means the fill left the view clear. Where the
  // flag is false the pixel goes unchecked; such a case asks only for a good status.
  if (GetParam().fillsNothing) {
    EXPECT_EQ(0u, view.Pixel(25, 25));
  }

  // Drops whatever the first round left of its path, so that the good fill covers the second
  // rectangle alone.
  cairo_new_path(cr);
  cairo_rectangle(cr, 60, 60, 30, 30);
  KelvoBrush good;
  good.SetColor(YGColor(0, 0, 255, 255));
  good.Fill(view.context());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr)) << cairo_status_to_string(cairo_status(cr));
  // The middle of the square from 60 to 90, in opaque blue as alpha, red, green, blue. A good
  // status alone wouldn't prove that the fill reached the view.
  EXPECT_EQ(0xff0000ffu, view.Pixel(75, 75));
}

// This helper and the two after it choose the kind of fill, since a bad hatch, image or gradient
// value matters only while that style is in use. Each case calls its helper first and then spoils
// one value.
void Hatch(KelvoBrush& brush) { brush.SetStyle(KelvoBrush::kStyleHatch); }
void Image(KelvoBrush& brush) {
  brush.SetStyle(KelvoBrush::kStyleImagePattern);
  brush.SetImagePattern(Picture());
}
void Gradient(KelvoBrush& brush) { brush.SetStyle(KelvoBrush::kStyleGradient); }

// A scale is tried at zero, as not a number and at extreme sizes, because a value can be finite
// and positive and still be unusable.
INSTANTIATE_TEST_SUITE_P(
    Kelvo, KelvoHostileValuesTest,
    ::testing::Values(
        HostileCase{"HatchStyle99", true, [](KelvoBrush& b, KelvoPen&) { Hatch(b), b.SetHatchStyle(99); }},
        HostileCase{"HatchStyleMinus1", true, [](KelvoBrush& b, KelvoPen&) { Hatch(b), b.SetHatchStyle(-1); }},
        HostileCase{"HatchScale0", true, [](KelvoBrush& b, KelvoPen&) { Hatch(b), b.SetHatchScale(0); }},
        HostileCase{"HatchScaleNaN", true, [](KelvoBrush& b, KelvoPen&) { Hatch(b), b.SetHatchScale(kNaN); }},
        HostileCase{"HatchScaleTiny", true, [](KelvoBrush& b, KelvoPen&) { Hatch(b), b.SetHatchScale(1e-300); }},
        HostileCase{"HatchScaleMicro", true, [](KelvoBrush& b, KelvoPen&) { Hatch(b), b.SetHatchScale(1e-6); }},
        HostileCase{"ImageScale0", true, [](KelvoBrush& b, KelvoPen&) { Image(b), b.SetImageScale(0); }},
        HostileCase{"ImageScaleNaN", true, [](KelvoBrush& b, KelvoPen&) { Image(b), b.SetImageScale(kNaN); }},
        HostileCase{"ImageScaleMicro", true, [](KelvoBrush& b, KelvoPen&) { Image(b), b.SetImageScale(1e-6); }},
        HostileCase{"ImageScaleHuge", true, [](KelvoBrush& b, KelvoPen&) { Image(b), b.SetImageScale(1e300); }},
        HostileCase{"ImageRotationInfinite", true, [](KelvoBrush& b, KelvoPen&) { Image(b), b.SetImageRotation(kInfinity); }},
        HostileCase{"ImageOpacity1000", false, [](KelvoBrush& b, KelvoPen&) { Image(b), b.SetImageOpacity(1000); }},
        HostileCase{"ImageOpacityMinus5", false, [](KelvoBrush& b, KelvoPen&) { Image(b), b.SetImageOpacity(-5); }},
        HostileCase{"RadiusNaN", true, [](KelvoBrush& b, KelvoPen&) { Gradient(b), b.SetGradientRadius2(kNaN); }},
        HostileCase{"RadiusNegative", false, [](KelvoBrush& b, KelvoPen&) { Gradient(b), b.SetGradientRadius1(-5); }},
        HostileCase{"GradientPointInfinite", true,
                    [](KelvoBrush& b, KelvoPen&) { Gradient(b), b.SetGradientPoint1(YGPoint(kInfinity, 0)); }},
        HostileCase{"StopOffsetNaN", false,
                    [](KelvoBrush& b, KelvoPen&) {
                      Gradient(b);
                      // The list holds just this one stop, so no valid offset is left beside it
                      // for the gradient to use.
                      KelvoColorStopArray stops;
                      stops.Add(KelvoColorStop(kNaN, YGColor(0, 255, 0, 255)));
                      b.SetColorStops(stops);
                    }},
        HostileCase{"LinearGradientOfOnePoint", false,
                    [](KelvoBrush& b, KelvoPen&) { Gradient(b), b.SetGradientStyle(KelvoBrush::kGradientLinear); }},
        HostileCase{"DashMinus1", false, [](KelvoBrush&, KelvoPen& p) { p.SetDashes(Lengths({-1}), Lengths({1})); }},
        HostileCase{"DashNaN", false, [](KelvoBrush&, KelvoPen& p) { p.SetDashes(Lengths({kNaN, 2}), Lengths({1, 1})); }},
        HostileCase{"GapInfinite", false, [](KelvoBrush&, KelvoPen& p) { p.SetDashes(Lengths({1}), Lengths({kInfinity})); }},
        HostileCase{"PenWidthNaN", false, [](KelvoBrush&, KelvoPen& p) { p.SetWidth(kNaN); }},
        HostileCase{"PenWidthMinus1", false, [](KelvoBrush&, KelvoPen& p) { p.SetWidth(-1); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
