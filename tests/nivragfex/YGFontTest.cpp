// YGFont: the glyph size it builds, measuring and outlining text, reusing
// the built font, and staying clear of cairo's error state.
#include <gtest/gtest.h>

#include <cmath>

#include "CairoTestSupport.h"
#include "nivragfex/YGFont.h"

namespace {

const cairo_matrix_t kIdentity = {1, 0, 0, 1, 0, 0};

// The height comes before the width, as in SetSize. A width of 0 asks the font to derive it from
// the target's shape.
YGFont MakeFont(const char* face, double height, double width, bool bold = false) {
  YGFont font;
  font.SetFaceName(face);
  font.SetSize(height, width);
  font.SetBold(bold);
  return font;
}

// The 4 by 4 canvas does no more than provide a context; the target size the font works with is
// passed as numbers. The font is taken by non-const reference because measuring builds and keeps
// state in it.
YGSize Measure(YGFont& font, const char* text, unsigned targetWidth = 100,
               unsigned targetHeight = 100) {
  gfxtest::Canvas canvas(4, 4);
  return font.MeasureText(canvas.cr(), targetWidth, targetHeight, kIdentity, text);
}

// The ink box of the path the font appends, in user units.
YGRect PathBox(YGFont& font, cairo_t* cr, const char* text, int horizontal = 0, int vertical = 0) {
  font.TextPath(cr, 100, 100, kIdentity, text, horizontal, vertical);
  double x1, y1, x2, y2;
  // cairo returns two opposite corners, which are turned into an origin and a size below. The
  // extents follow the path's outlines and not the text advances, which is what the alignment
  // checks need.
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  return YGRect(x1, y1, x2 - x1, y2 - y1);
}

TEST(YGFont, DefaultsAndCopiesOfSettings) {
  YGFont font;
  EXPECT_STREQ("Arial", font.GetFaceName().c_str());
  EXPECT_EQ(2.0, font.GetHeight());
  EXPECT_EQ(2.0, font.GetWidth());
  EXPECT_EQ(YGFont::kSizeModeGlyph, font.GetSizeMode());
  YGFont source = MakeFont("LCD", 7, 3, true);
  source.SetItalic(true);
  source.SetSizeMode(YGFont::kSizeModeFitBox);
  // Measuring builds the source's font before it is assigned. The build count of 0 checked at the
  // end therefore shows that assignment copies the settings and not the built font.
  Measure(source, "8");
  font = source;
  EXPECT_STREQ("LCD", font.GetFaceName().c_str());
  EXPECT_TRUE(font.GetBold());
  EXPECT_TRUE(font.GetItalic());
  EXPECT_EQ(7.0, font.GetHeight());
  EXPECT_EQ(3.0, font.GetWidth());
  EXPECT_EQ(YGFont::kSizeModeFitBox, font.GetSizeMode());
  EXPECT_EQ(0u, font.GetBuildCount());
}

// A height of 0 is replaced by 0.5, so such text has the same positive line height as text that
// asks for 0.5 outright.
TEST(YGFont, ZeroHeightBuildsHalfUnitGlyphs) {
  YGFont zero = MakeFont("Default Internal", 0, 2);
  YGFont half = MakeFont("Default Internal", 0.5, 2);
  const YGSize a = Measure(zero, "Hg");
  EXPECT_GT(a.height, 0.0);
  EXPECT_DOUBLE_EQ(Measure(half, "Hg").height, a.height);
}

// The derived width is the height times the short side over the long side, 10 * 600 / 800 = 7.5.
// Portrait and landscape targets give the same value because the ratio does not depend on which
// side is the width.
TEST(YGFont, ZeroWidthTakesTheTargetsShortOverLongSide) {
  const struct {
    unsigned width;
    unsigned height;
  } targets[] = {{800, 600}, {600, 800}};
  for (const auto& t : targets) {
    YGFont derived = MakeFont("Default Internal", 10, 0);
    YGFont explicitWidth = MakeFont("Default Internal", 10, 7.5);
    EXPECT_DOUBLE_EQ(Measure(explicitWidth, "Wide text", t.width, t.height).width,
                     Measure(derived, "Wide text", t.width, t.height).width)
        << t.width << "x" << t.height;
  }
}

TEST(YGFont, TargetWithoutPixelsGivesSquareGlyphs) {
  YGFont derived = MakeFont("Default Internal", 10, 0);
  YGFont square = MakeFont("Default Internal", 10, 10);
  // The ratio of the sides would be 0 / 0 here, which is NaN and would spoil the font matrix. The
  // width falls back to the height, giving 10 by 10 glyphs.
  const YGSize size = Measure(derived, "Wide text", 0, 0);
  EXPECT_TRUE(std::isfinite(size.width));
  EXPECT_DOUBLE_EQ(Measure(square, "Wide text").width, size.width);
}

TEST(YGFont, LinesMeasureTheWidestByOneFontHeightEach) {
  YGFont font = MakeFont("Default Internal", 10, 10);
  const YGSize a = Measure(font, "A");
  const YGSize bb = Measure(font, "BB");
  const YGSize both = Measure(font, "A\nBB");
  EXPECT_DOUBLE_EQ(std::max(a.width, bb.width), both.width);
  EXPECT_DOUBLE_EQ(2 * a.height, both.height);
  // A newline ends a line and does not open one, so \"A\\n\" counts as one line while the empty
  // lines in \"\\nA\" and \"A\\n\\nB\" count in full. Empty text has no lines and hence no height.
  const struct {
    const char* text;
    double lines;
  } cases[] = {{"", 0}, {"A\n", 1}, {"\nA", 2}, {"A\n\nB", 3}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.lines * a.height, Measure(font, c.text).height) << c.text;
  }
  EXPECT_EQ(0.0, Measure(font, "").width);
}

// Synthetic bold enlarges the measured text by a fifth in both directions. \"LCD (Alternate)\" has
// a bold cut of its own, so its height must not grow; a factor applied on top of a real bold cut
// would show as 1.2 here.
TEST(YGFont, SyntheticBoldOnlyWhereTheFaceHasNoBoldCut) {
  const struct {
    const char* face;
    double ratio;
  } cases[] = {{"LCD", 1.2}, {"LCD (Alternate)", 1.0}};
  for (const auto& c : cases) {
    YGFont regular = MakeFont(c.face, 10, 10);
    YGFont bold = MakeFont(c.face, 10, 10, true);
    EXPECT_NEAR(c.ratio, Measure(bold, "88").height / Measure(regular, "88").height, 1e-9)
        << c.face;
  }
  YGFont regular = MakeFont("LCD", 10, 10);
  YGFont bold = MakeFont("LCD", 10, 10, true);
  EXPECT_NEAR(1.2, Measure(bold, "88").width / Measure(regular, "88").width, 1e-9);
}

TEST(YGFont, UnknownAndUnbuildableFaces) {
  // A face that cannot be found is measured in \"Default Internal\" and does not fail, so both
  // widths must agree exactly.
  YGFont unknown = MakeFont("Qwzx Unheard Of", 10, 10);
  YGFont fallback = MakeFont("Default Internal", 10, 10);
  EXPECT_DOUBLE_EQ(Measure(fallback, "Text").width, Measure(unknown, "Text").width);

  // The last pair is finite, so a check for NaN and infinity alone would let it through, yet it is
  // far too large to build a font from.
  const double sizes[][2] = {{NAN, 10}, {10, INFINITY}, {1e308, 1e308}};
  for (const auto& size : sizes) {
    gfxtest::Canvas canvas(20, 20);
    YGFont font = MakeFont("Default Internal", size[0], size[1]);
    const YGSize measured = font.MeasureText(canvas.cr(), 20, 20, kIdentity, "Text");
    EXPECT_EQ(0.0, measured.width);
    EXPECT_EQ(0.0, measured.height);
    // Drawing follows a failed measurement on the same font and context. It must fail just as
    // quietly, adding no path and leaving no cairo error, so that the caller can go on drawing.
    font.TextPath(canvas.cr(), 20, 20, kIdentity, "Text", 0, 0);
    EXPECT_TRUE(gfxtest::CurrentPath(canvas.cr()).empty());
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
  }
}

TEST(YGFont, MovingTheTextReusesTheFontAndResizingRebuildsIt) {
  gfxtest::Canvas canvas(100, 100);
  YGFont font = MakeFont("Default Internal", 10, 10);
  cairo_matrix_t matrix = kIdentity;
  font.MeasureText(canvas.cr(), 100, 100, matrix, "A");
  EXPECT_EQ(1u, font.GetBuildCount());
  // Translation does not affect the shape of glyphs, so the built font is kept. Setting the size
  // it already has must not force a rebuild either, which is why the count is still 1.
  cairo_matrix_translate(&matrix, 37.5, -12.25);
  font.TextPath(canvas.cr(), 100, 100, matrix, "A", 0, 0);
  font.SetSize(10, 10);
  font.MeasureText(canvas.cr(), 100, 100, matrix, "A");
  EXPECT_EQ(1u, font.GetBuildCount());

  font.SetHeight(12);
  font.MeasureText(canvas.cr(), 100, 100, matrix, "A");
  EXPECT_EQ(2u, font.GetBuildCount());
  // Scale does matter: the same font size now covers twice as many device units, so the font is
  // built again although none of its settings changed.
  cairo_matrix_scale(&matrix, 2, 2);
  font.MeasureText(canvas.cr(), 100, 100, matrix, "A");
  EXPECT_EQ(3u, font.GetBuildCount());
  // With a width of 0 the target size takes part as well. The 100 by 100 target gives a width of
  // 12, and the 200 by 100 target gives 12 * 100 / 200 = 6. Each call therefore rebuilds, taking
  // the count from 3 to 5.
  font.SetWidth(0);
  font.MeasureText(canvas.cr(), 100, 100, matrix, "A");
  font.MeasureText(canvas.cr(), 200, 100, matrix, "A");
  EXPECT_EQ(5u, font.GetBuildCount());
}

TEST(YGFont, FitBoxModeScalesTheBlockIntoTheBox) {
  gfxtest::Canvas canvas(100, 100);
  YGFont glyph = MakeFont("Default Internal", 40, 100);
  YGFont fit = MakeFont("Default Internal", 40, 100);
  fit.SetSizeMode(YGFont::kSizeModeFitBox);
  // In the fit-box mode the glyphs are built box-height high, with the
  // target's aspect (square here).
  glyph.SetWidth(40);
  // In this mode measuring returns the block before it is fitted; the expected scale is worked out
  // from it. A block 200 wide, for example, would give 100 / 200 = 0.5.
  const YGSize block = Measure(fit, "WWWWWW");
  // The scale is set by whichever side overflows its box more. The calculation below uses the
  // width alone, so it holds only while the width is that side.
  ASSERT_GT(block.width / 100, block.height / 40) << "the width must limit";
  const double scale = 100 / block.width;
  const YGRect unscaled = PathBox(glyph, canvas.cr(), "WWWWWW");
  const YGRect scaled = PathBox(fit, canvas.cr(), "WWWWWW");
  // The tolerance leaves room for rounding, as cairo keeps path coordinates in fixed point. The
  // ink's offset from the origin must shrink by the same factor as its width, which the next line
  // checks.
  EXPECT_NEAR(unscaled.width * scale, scaled.width, 0.05);
  EXPECT_NEAR(unscaled.y * scale, scaled.y, 0.05);
  EXPECT_LE(scaled.x + scaled.width, 100.05);
}

// Horizontal value 2 puts the right edge of the ink at x = 0, and 5 puts its middle there. The ink
// box is measured instead of the advance width because the blank space beside a glyph differs from
// letter to letter and would shift the result.
TEST(YGFont, AlignedInkEndsOrCentresOnTheOrigin) {
  gfxtest::Canvas canvas(100, 100);
  YGFont font = MakeFont("Default Internal", 30, 30);
  for (const char* line : {"A", "BB", "jl"}) {
    const YGRect right = PathBox(font, canvas.cr(), line, 2, 0);
    EXPECT_NEAR(0.0, right.x + right.width, 0.05) << line;
    const YGRect centre = PathBox(font, canvas.cr(), line, 5, 0);
    EXPECT_NEAR(0.0, centre.x + centre.width / 2, 0.05) << line;
  }
}

TEST(YGFont, EmptyFitBoxTextLeavesTheContextUsable) {
  gfxtest::Canvas canvas(100, 100);
  YGFont font = MakeFont("Default Internal", 40, 100);
  font.SetSizeMode(YGFont::kSizeModeFitBox);
  // Neither text has any width, so dividing the box by the block would give an infinite scale.
  // Passing that to cairo would leave the context in an error state.
  for (const char* empty : {"", "\n"}) {
    font.TextPath(canvas.cr(), 100, 100, kIdentity, empty, 0, 0);
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr())) << empty;
  }
  // The fitting scale is positive here, but its square underflows to 0. A matrix scaled that way
  // in both directions has a determinant of 0 and cannot be inverted, which cairo treats as an
  // error.
  font.SetSize(40, 1e-300);
  font.TextPath(canvas.cr(), 100, 100, kIdentity, "Text", 0, 0);
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr())) << "a box too small to fit";
  // The same font and context are used again with a sensible box, so the ink counted below proves
  // that the failed attempts left neither of them unusable.
  font.SetSize(40, 100);
  font.TextPath(canvas.cr(), 100, 100, kIdentity, "Text", 0, 0);
  cairo_set_source_rgb(canvas.cr(), 0, 0, 0);
  cairo_fill(canvas.cr());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
  double ink = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ink += canvas.Alpha(x, y);
  EXPECT_GT(ink, 100.0);
}

TEST(YGFont, MalformedUtf8IsDrawnNotRefused) {
  gfxtest::Canvas canvas(100, 100);
  YGFont font = MakeFont("Default Internal", 10, 10);
  // 0xff never occurs in UTF-8, and 0xc3 opens a two-byte sequence that the terminating zero cuts
  // short. cairo's own text calls reject such strings with an error. The text must also measure
  // wider than \"OK\", so the bad bytes may not simply vanish.
  const char text[] = {'O', 'K', char(0xff), char(0xc3), '\0'};
  EXPECT_GT(Measure(font, text).width, Measure(font, "OK").width);
  font.TextPath(canvas.cr(), 100, 100, kIdentity, text, 0, 0);
  EXPECT_FALSE(gfxtest::CurrentPath(canvas.cr()).empty());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
}

// Each font owns a FreeType face that cairo may still cache after the font
// is gone; AddressSanitizer builds check that none is used after release.
TEST(YGFont, ManyFontsMadeDrawnAndDestroyed) {
  gfxtest::Canvas canvas(60, 20);
  const char* const faces[] = {"Default Internal", "LCD", "LCD (Alternate)", "DejaVu Sans"};
  // The face, height, bold and italic choices repeat after 60 rounds, so each combination is made
  // more than 160 times. The font dies at the end of each round while the canvas lives on, which
  // is when a face still held by cairo would be used after release.
  for (int i = 0; i < 10000; ++i) {
    YGFont font = MakeFont(faces[i % 4], 8 + i % 5, 0, i % 3 == 0);
    font.SetItalic(i % 2 == 0);
    font.TextPath(canvas.cr(), 60, 20, kIdentity, "12:34", 0, 0);
    cairo_fill(canvas.cr());
  }
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
}

}  // namespace
