// Chart text and images drawn on image surfaces, judged by where their ink
// lands and what colour and opacity it has.
#include <gtest/gtest.h>

#include <cmath>

#include "CairoTestSupport.h"
#include "nivragfex/YGChartImage.h"
#include "nivragfex/YGChartText.h"

namespace {

// Half coverage keeps faint antialiased fringes from widening the measured box.
const double kInk = 0.5;

// The box of pixels whose alpha reaches kInk within rows [top, bottom);
// width and height 0 when there are none.
struct InkBox {
  // Right and bottom are inclusive, so a width is right − left + 1. The initial −1 makes a fresh
  // box empty.
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left; }
};

// Left and top start beyond the canvas so that the first inked pixel replaces them, while right
// stays −1 if none is found, which is what empty() tests. A negative endRow means down to the last
// row. The row limits let a test look at one line of text at a time.
InkBox FindInk(const gfxtest::Canvas& canvas, int firstRow = 0, int endRow = -1) {
  InkBox box;
  box.left = canvas.width();
  box.top = canvas.height();
  if (endRow < 0) endRow = canvas.height();
  for (int y = firstRow; y < endRow; ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.Alpha(x, y) < kInk) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// Adds alpha without a threshold, so it weighs how much ink a band holds and not just how far the
// ink reaches.
double InkSum(const gfxtest::Canvas& canvas, int firstRow, int endRow) {
  double sum = 0;
  for (int y = firstRow; y < endRow; ++y)
    for (int x = 0; x < canvas.width(); ++x) sum += canvas.Alpha(x, y);
  return sum;
}

// The canvases for text are not scaled, so position and font height are in pixels. Alignment 0
// starts at the anchor, horizontal 2 ends there, vertical 4 puts the bottom there and 5 centres in
// either direction.
YGChartText MakeText(const char* text, double x, double y, int horizontal, int vertical,
                     double fontHeight) {
  YGChartText chartText;
  chartText.SetText(text);
  chartText.SetPosition(YGPoint(x, y));
  chartText.SetHorizontalAlignment(horizontal);
  chartText.SetVerticalAlignment(vertical);
  chartText.GetFont().SetFaceName("Default Internal");
  chartText.GetFont().SetSize(fontHeight, fontHeight);
  return chartText;
}

// Text is filled and not outlined by default: the pen has a width but no style.
TEST(YGChartText, Defaults) {
  YGChartText text;
  EXPECT_STREQ("Text String", text.GetText().c_str());
  EXPECT_TRUE(text.GetPen().IsNone());
  EXPECT_EQ(0.1, text.GetPen().GetWidth());
  EXPECT_EQ(YGBrush::kStyleSolid, text.GetBrush().GetStyle());
  EXPECT_EQ(0, text.GetBrush().GetColor().GetRed());
  EXPECT_EQ(255, text.GetBrush().GetColor().GetAlpha());
}

// The lines differ in width on purpose. If the block were aligned as a whole with its lines
// starting at the left, the narrow "A" would end well short of 150.
TEST(YGChartText, RightAlignedLinesEndAtTheAnchor) {
  gfxtest::Canvas canvas(200, 120);
  YGChartText text = MakeText("A\nBB", 150, 10, 2, 0, 40);
  text.Draw(canvas.cr(), 200, 120);
  const YGSize block = text.Measure(canvas.cr(), 200, 120);
  // The block holds two lines of equal height, so half of it, counted from the anchor row 10,
  // separates them.
  const int lineHeight = int(block.height / 2);
  for (int line = 0; line < 2; ++line) {
    const InkBox ink = FindInk(canvas, 10 + line * lineHeight, 10 + (line + 1) * lineHeight);
    ASSERT_FALSE(ink.empty()) << line;
    // The last inked column covers x = 149..150 when the ink ends at 150.
    EXPECT_NEAR(149.5, ink.right, 1.0) << line;
  }
}

TEST(YGChartText, BottomAlignedTextSitsOnTheBottomEdge) {
  gfxtest::Canvas canvas(100, 100);
  YGChartText text = MakeText("gy", 50, 100, 5, 4, 40);
  text.Draw(canvas.cr(), 100, 100);
  const InkBox ink = FindInk(canvas);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.bottom, 97) << "the descenders reach the bottom edge";
  EXPECT_GT(ink.top, 50);
  // The right column is inclusive, so adding 1 gives the outer edge, and the mean of both edges is
  // the true centre.
  EXPECT_NEAR(50.0, (ink.left + ink.right + 1) / 2.0, 1.0);
}

// The heavy W and the light full stop show the reading direction. After a clockwise turn the W is
// on top, so the top quarter must hold over three times the ink of the bottom one; a turn the
// other way would reverse this.
TEST(YGChartText, QuarterTurnReadsTopToBottom) {
  gfxtest::Canvas canvas(100, 100);
  YGChartText text = MakeText("W.", 50, 50, 5, 5, 30);
  text.SetRotation(90);
  text.Draw(canvas.cr(), 100, 100);
  const InkBox ink = FindInk(canvas);
  ASSERT_FALSE(ink.empty());
  EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left) << "a tall block";
  const int quarter = (ink.bottom - ink.top + 1) / 4;
  EXPECT_GT(InkSum(canvas, ink.top, ink.top + quarter),
            3 * InkSum(canvas, ink.bottom + 1 - quarter, ink.bottom + 1))
      << "the W comes first, on top";
  // Turned clockwise, the glyphs' tops face right and the baseline lies
  // left of the anchor.
  EXPECT_LT(ink.left, 50);
}

TEST(YGChartText, MeasureIsTheFontsBlockAndNothingForAnUnbuildableFont) {
  gfxtest::Canvas canvas(100, 100);
  YGChartText text = MakeText("A\nBB", 20, 20, 0, 0, 10);
  text.SetRotation(30);
  const YGSize block = text.Measure(canvas.cr(), 100, 100);
  EXPECT_GT(block.width, 0.0);
  EXPECT_GT(block.height, 0.0);
  // A height that is not a number makes the font impossible to build. Measure then reports zero
  // size and Draw leaves the canvas empty, without an error on the context. The empty canvas also
  // shows that the earlier Measure drew nothing.
  text.GetFont().SetHeight(NAN);
  const YGSize none = text.Measure(canvas.cr(), 100, 100);
  EXPECT_EQ(0.0, none.width);
  EXPECT_EQ(0.0, none.height);
  text.Draw(canvas.cr(), 100, 100);
  EXPECT_TRUE(FindInk(canvas).empty());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
}

// One value is spoilt in each case. Passing it on to cairo could make the transformation invalid,
// and that error would stay with the context and stop later drawing, so the status is checked
// along with the missing ink.
TEST(YGChartText, AnchorOrAngleThatIsNotANumberDrawsNothing) {
  const double values[][3] = {{NAN, 10, 0}, {10, INFINITY, 0}, {10, 10, NAN}};
  for (const auto& v : values) {
    gfxtest::Canvas canvas(100, 100);
    YGChartText text = MakeText("Text", v[0], v[1], 0, 0, 10);
    text.SetRotation(v[2]);
    text.Draw(canvas.cr(), 100, 100);
    EXPECT_TRUE(FindInk(canvas).empty());
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
  }
}

TEST(YGChartText, CopiesDrawAlike) {
  gfxtest::Canvas a(100, 60);
  gfxtest::Canvas b(100, 60);
  YGChartText text = MakeText("Copy", 10, 10, 0, 0, 20);
  text.Draw(a.cr(), 100, 60);
  // The copy is taken after the original has drawn, so it also covers any state which that draw
  // left in the object.
  YGChartText copy(text);
  copy.Draw(b.cr(), 100, 60);
  const InkBox inkA = FindInk(a);
  const InkBox inkB = FindInk(b);
  EXPECT_EQ(inkA.left, inkB.left);
  EXPECT_EQ(inkA.right, inkB.right);
  EXPECT_EQ(inkA.bottom, inkB.bottom);
}

// With no bitmap set the placeholder is drawn. The position is the centre and the default size is
// 20, so the box spans 10..30 units, or pixels 100..300 at scale 10.
TEST(YGChartImage, PlaceholderIsAWhiteBoxWithADashedRedBorder) {
  gfxtest::Canvas canvas(400, 400);
  cairo_scale(canvas.cr(), 10, 10);
  YGChartImage image;
  image.SetPosition(YGPoint(20, 20));
  image.Draw(canvas.cr(), 400, 400);
  EXPECT_EQ(0xffffffffu, canvas.Pixel(200, 200));
  // Along the top edge (y = 100 px) red dashes alternate with white gaps.
  int red = 0;
  int white = 0;
  // The range stays clear of the corners, where the side borders would add red. Blended pixels at
  // the dash ends count as neither colour, so the limits are well below the 190 columns looked at.
  for (int x = 105; x < 295; ++x) {
    const uint32_t pixel = canvas.Pixel(x, 100);
    if (pixel == 0xffff0000u) ++red;
    if (pixel == 0xffffffffu) ++white;
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(white, 40);
  EXPECT_EQ(0u, canvas.Pixel(90, 200)) << "nothing outside the box";
  EXPECT_EQ(0u, canvas.Pixel(200, 310));
}

// The bitmap is twice as wide as high but fills the square 40..60. Pixel (41, 41) proves the
// stretch, because keeping the proportions would cover only rows 45..55. At opacity 128 the opaque
// blue becomes alpha 128, and premultiplied blue is scaled to 128 with it.
TEST(YGChartImage, BitmapIsStretchedOverTheBoxAtItsOpacity) {
  gfxtest::Canvas canvas(100, 100);
  YGImage bitmap(100, 50, YG_PIXEL_FORMAT_ARGB);
  uint8_t* p = bitmap.GetPixels();
  for (size_t i = 0; i < bitmap.GetByteCount(); i += 4) {
    p[i] = 255;  // format 1 is A, R, G, B
    p[i + 1] = 0;
    p[i + 2] = 0;
    p[i + 3] = 255;
  }
  YGChartImage image;
  image.SetPosition(YGPoint(50, 50));
  image.SetImage(bitmap);
  image.SetOpacity(128);
  image.Draw(canvas.cr(), 100, 100);
  for (const int at : {41, 50, 58}) {
    EXPECT_NEAR(128, canvas.Pixel(at, at) >> 24, 1) << at;
    EXPECT_NEAR(128, canvas.Pixel(at, at) & 0xff, 1) << "blue, premultiplied";
  }
  EXPECT_EQ(0u, canvas.Pixel(38, 50));
  EXPECT_EQ(0u, canvas.Pixel(50, 62));
}

// Stretching a bitmap to zero width or height needs a scale of zero, which cairo rejects as an
// invalid matrix and remembers. Such boxes have to be skipped before the context is scaled, as do
// NaN and infinite ones.
TEST(YGChartImage, BoxWithoutAreaOrNumbersLeavesTheContextUsable) {
  YGImage bitmap(4, 4, YG_PIXEL_FORMAT_ARGB);
  const double boxes[][4] = {{50, 50, 0, 20}, {50, 50, 20, 0}, {NAN, 50, 20, 20}, {50, 50, INFINITY, 20}};
  for (const auto& b : boxes) {
    gfxtest::Canvas canvas(100, 100);
    YGChartImage image;
    image.SetPosition(YGPoint(b[0], b[1]));
    image.SetSize(YGSize(b[2], b[3]));
    image.SetImage(bitmap);
    image.Draw(canvas.cr(), 100, 100);
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
  }
}

}  // namespace
