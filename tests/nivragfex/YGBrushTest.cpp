// Brushes: solid fills and hatch fills, whose tile pixels cover 0.2 × the
// hatch scale in user units.
#include <gtest/gtest.h>

#include "CairoTestSupport.h"
#include "nivragfex/YGBrush.h"

namespace {

using gfxtest::Canvas;

// Canvas pixels read as 0xAARRGGBB. The hatch tests set no colours, so these are the brush's
// default foreground and background.
const uint32_t kRed = 0xffff0000;
const uint32_t kWhite = 0xffffffff;

TEST(BrushTest, SolidFillUsesTheFillColour) {
  Canvas canvas(8, 8);
  YGBrush brush;
  brush.SetColor(YGColor(0, 0, 255, 255));
  cairo_rectangle(canvas.cr(), 0, 0, 8, 8);
  brush.Fill(canvas.cr(), false);
  EXPECT_EQ(0xff0000ffu, canvas.Pixel(3, 3));
}

// "Large CheckerBoard": foreground squares (0, 0)-(4, 4) and (4, 4)-(8, 8) of
// an 8 × 8 tile, repeated.
TEST(BrushTest, HatchScaleFiveMakesOneTilePixelOneDevicePixel) {
  // 0.2 × 5 = 1, so a tile pixel is a canvas pixel. Pixel (13, 2) is tile pixel (5, 2): right
  // half, top half, so background.
  Canvas canvas(24, 24);
  YGBrush brush;
  brush.SetStyle(YGBrush::kStyleHatch);
  brush.SetHatchStyle(50);
  brush.SetHatchScale(5.0);
  cairo_rectangle(canvas.cr(), 0, 0, 24, 24);
  brush.Fill(canvas.cr(), false);
  EXPECT_EQ(kRed, canvas.Pixel(1, 1));
  EXPECT_EQ(kWhite, canvas.Pixel(5, 1));
  EXPECT_EQ(kRed, canvas.Pixel(5, 5));
  EXPECT_EQ(kRed, canvas.Pixel(9, 1));
  EXPECT_EQ(kWhite, canvas.Pixel(13, 2));
  EXPECT_EQ(kRed, canvas.Pixel(17, 17));
}

// 0.2 × 10 = 2, so the tile spans 16 pixels with squares of 8. Pixel (10, 2) falls on tile pixel
// (5, 1) and is white; at scale 5 it would be red.
TEST(BrushTest, HatchScaleTenDoublesTheTile) {
  Canvas canvas(24, 24);
  YGBrush brush;
  brush.SetStyle(YGBrush::kStyleHatch);
  brush.SetHatchStyle(50);
  brush.SetHatchScale(10.0);
  cairo_rectangle(canvas.cr(), 0, 0, 24, 24);
  brush.Fill(canvas.cr(), false);
  EXPECT_EQ(kRed, canvas.Pixel(6, 6));
  EXPECT_EQ(kWhite, canvas.Pixel(10, 2));
  EXPECT_EQ(kRed, canvas.Pixel(14, 14));
}

TEST(BrushTest, AStyleWithoutAPatternFillsNothingAndSetsNoSource) {
  Canvas canvas(8, 8);
  cairo_set_source_rgb(canvas.cr(), 0, 1, 0);
  // The context keeps ownership of this pointer. It serves for an identity check and must not be
  // destroyed here.
  cairo_pattern_t* source = cairo_get_source(canvas.cr());
  YGBrush brush;
  brush.SetStyle(YGBrush::kStyleHatch);
  brush.SetHatchStyle(53);
  cairo_rectangle(canvas.cr(), 0, 0, 8, 8);
  brush.Fill(canvas.cr(), false);
  EXPECT_EQ(0u, canvas.Pixel(3, 3));
  EXPECT_EQ(source, cairo_get_source(canvas.cr()));
  // The path is used up even though nothing was painted, so it cannot leak into the caller's next
  // fill.
  EXPECT_EQ(0u, gfxtest::CurrentPath(canvas.cr()).size());
}

}  // namespace
