// The designer's selection outline: two colours alternating every 10 device
// pixels, 1 device pixel wide under any scale, leaving the context as it was.
#include <gtest/gtest.h>

#include "CairoTestSupport.h"
#include "nivragfex/YGSelectionOutline.h"

namespace {

using gfxtest::Canvas;

const YGColor kRed(255, 0, 0, 255);
const YGColor kBlue(0, 0, 255, 255);

TEST(SelectionOutlineTest, AlternatesTheColoursEveryTenPixels) {
  Canvas canvas(48, 12);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 0, 5.5);
  cairo_line_to(cr, 48, 5.5);
  // A period of 0 keeps the dashes still, starting with the first colour.
  YGStrokeSelectionOutline(cr, 48, 12, kRed, kBlue, 0);
  EXPECT_EQ(0xffff0000u, canvas.Pixel(4, 5));
  EXPECT_EQ(0xff0000ffu, canvas.Pixel(14, 5));
  EXPECT_EQ(0xffff0000u, canvas.Pixel(24, 5));
  EXPECT_EQ(0xff0000ffu, canvas.Pixel(34, 5));
  EXPECT_EQ(0u, canvas.Pixel(4, 4));
  EXPECT_EQ(0u, canvas.Pixel(4, 6));
}

TEST(SelectionOutlineTest, OneDevicePixelWideUnderAScaleAndTheContextIsRestored) {
  Canvas canvas(48, 24);
  cairo_t* cr = canvas.cr();
  cairo_scale(cr, 2, 2);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 0, 5.25);
  cairo_line_to(cr, 24, 5.25);
  YGStrokeSelectionOutline(cr, 48, 24, kRed, kBlue, 250);

  double coverage = 0;
  for (int y = 0; y < canvas.height(); ++y) coverage += canvas.Alpha(20, y);
  EXPECT_NEAR(1.0, coverage, 0.05);
  EXPECT_TRUE(gfxtest::CurrentPath(cr).empty());
  EXPECT_EQ(0, cairo_get_dash_count(cr));
  EXPECT_DOUBLE_EQ(3, cairo_get_line_width(cr));
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  EXPECT_EQ(2, m.xx);
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr));
}

}  // namespace
