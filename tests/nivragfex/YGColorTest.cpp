// Colours: construction from integers, the cairo source they make, and the
// clamped interpolation between two colours.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CairoTestSupport.h"
#include "nivragfex/YGColor.h"

// Found by GoogleTest through argument-dependent lookup.
void PrintTo(const YGColor& c, std::ostream* out) {
  *out << '(' << int(c.GetRed()) << ", " << int(c.GetGreen()) << ", " << int(c.GetBlue()) << ", "
       << int(c.GetAlpha()) << ')';
}

namespace {

using gfxtest::Canvas;

TEST(ColorTest, DefaultIsOpaqueBlackAndIntegersKeepTheirLowByte) {
  EXPECT_EQ(YGColor(0, 0, 0, 255), YGColor());
  // Keeping the low byte wraps instead of clamping: 256 becomes 0, -1 becomes 255, 511 becomes 255
  // and 300 becomes 300 - 256 = 44.
  const YGColor wrapped(256, -1, 511, 300);
  EXPECT_EQ(YGColor(0, 255, 255, 44), wrapped);
}

TEST(ColorTest, SetSourceDividesEachChannelBy255) {
  Canvas canvas(1, 1);
  struct {
    YGColor color;
    double alpha;
  } const cases[] = {{YGColor(255, 128, 0, 255), 1.0}, {YGColor(51, 102, 204, 64), 64 / 255.0}};
  for (const auto& c : cases) {
    c.color.SetSource(canvas.cr());
    double r, g, b, a;
    // The assertion is fatal because cairo reports an error and leaves the four doubles unset when
    // the source is not a solid colour. The values come back unpremultiplied, so red 51 at alpha
    // 64 is still 51 / 255.
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_pattern_get_rgba(cairo_get_source(canvas.cr()), &r, &g, &b, &a));
    EXPECT_DOUBLE_EQ(c.color.GetRed() / 255.0, r);
    EXPECT_DOUBLE_EQ(c.color.GetGreen() / 255.0, g);
    EXPECT_DOUBLE_EQ(c.color.GetBlue() / 255.0, b);
    EXPECT_DOUBLE_EQ(c.alpha, a);
  }
}

struct InterpolationCase {
  double t;
  YGColor expected;
};

TEST(ColorTest, InterpolatesEachChannelClampedAndTruncated) {
  const YGColor from(0, 100, 255, 255);
  const YGColor to(255, 200, 0, 55);
  const double inf = std::numeric_limits<double>::infinity();
  // The clamp acts on the resulting channel, not on t. At 2.0 green is 100 + 2 * 100 = 300, held
  // to 255, and alpha is 255 - 2 * 200 = -145, held to 0, so the result differs from the one at
  // 1.0. At 0.5 red is 127.5, truncated to 127.
  const InterpolationCase cases[] = {
      {0.0, from},
      {1.0, to},
      {0.5, YGColor(127, 150, 127, 155)},
      {2.0, YGColor(255, 255, 0, 0)},
      {-1.0, YGColor(0, 0, 255, 255)},
      {inf, YGColor(255, 255, 0, 0)},
      {-inf, YGColor(0, 0, 255, 255)},
      // A fraction that is not a number moves nothing.
      {std::nan(""), from},
  };
  for (const InterpolationCase& c : cases) {
    EXPECT_EQ(c.expected, YGColor::Interpolate(c.t, from, to)) << "t = " << c.t;
  }
  // Alpha is the same at both ends here and has to stay exactly 255, while the other channels
  // truncate 127.5 to 127.
  EXPECT_EQ(YGColor(127, 127, 127, 255),
            YGColor::Interpolate(0.5, YGColor(0, 0, 0, 255), YGColor(255, 255, 255, 255)));
}

}  // namespace
