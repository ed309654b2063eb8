// The brush: its fills probed in pixels and kept as one contact sheet, how
// it follows its object's geometry, and its file element.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KelvoTestSupport.h"
#include "vector-dashboard/KelvoBrush.h"

namespace {

using kelvotest::Load;
using kelvotest::Reader;
using kelvotest::View;
using kelvotest::WrittenDocument;

// Fills shapes with brushes on small off-screen canvases and reads the pixels back, then checks
// how a brush follows a transform and how it passes through its XML form. The table of cells
// drives the pixel tests: each entry sets up a default brush, DrawCell paints it over a square of
// this many device pixels, and the probes name the colours to find. The transform tests compare
// mapped points, scaled radii and whole pictures. The XML tests write into a document, load its
// text again and compare the brushes field by field.
const int kCell = 240;

// A premultiplied ARGB32 pixel and its four channels.
int Channel(uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

::testing::AssertionResult Near(uint32_t expected, uint32_t actual, int tolerance) {
  // Alpha, red, green and blue are compared one by one, so with a tolerance of 5 the pixel
  // 0xff0500fa still passes for 0xff0000ff. Comparing the whole numbers would weigh a step of
  // alpha far above a step of blue.
  for (int shift : {24, 16, 8, 0}) {
    if (std::abs(Channel(expected, shift) - Channel(actual, shift)) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "pixel 0x%08x, expected 0x%08x", unsigned(actual), unsigned(expected));
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// A picture of two by two pixels: red at (0, 0), blue elsewhere.
YGImage RedCornerPicture() {
  // Three bytes a pixel, row after row. There is no alpha plane, and the probes of the pattern
  // cell expect the result opaque.
  const uint8_t rgb[] = {255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255};
  YGImage image;
  image.SetFromRgbAlpha(rgb, nullptr, 2, 2);
  return image;
}

// The stops go in as listed, without sorting, so a case can hand the brush offsets that run
// backwards.
KelvoColorStopArray Stops(std::initializer_list<KelvoColorStop> stops) {
  KelvoColorStopArray array;
  for (const KelvoColorStop& stop : stops) array.Add(stop);
  return array;
}

const YGColor kOpaqueRed(255, 0, 0, 255);
const YGColor kOpaqueGreen(0, 255, 0, 255);
const YGColor kOpaqueBlue(0, 0, 255, 255);

// The position is in device pixels, not in the units of the scaled view: at scale 2, x = 82 lies
// at 41 units. The colour is premultiplied, so red at half alpha is 0x80800000 and not 0x80ff0000.
struct Probe {
  int x;
  int y;
  uint32_t pixel;
};

// One cell of the contact sheet: a brush filling the whole cell under a
// uniform scale, and pixels it must show.
struct Cell {
  const char* name;
  double scale;
  std::function<void(KelvoBrush&)> setup;
  std::vector<Probe> probes;
};

void DrawCell(const Cell& cell, View& view) {
  cairo_scale(view.cr(), cell.scale, cell.scale);
  // Dividing by the scale makes the rectangle cover the same device pixels in every cell: at scale
  // 5 it is 48 units wide, which is 240 pixels again.
  cairo_rectangle(view.cr(), 0, 0, kCell / cell.scale, kCell / cell.scale);
  KelvoBrush brush;
  cell.setup(brush);
  brush.Fill(view.context());
  // A cairo context keeps its first error, so one check at the end covers the calls before it.
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
}

// Built once and then shared. The position in the list matters: it gives the place on the sheet,
// and the tiling test fetches its cell by index, so a new cell belongs at the end.
const std::vector<Cell>& Cells() {
  static const std::vector<Cell> cells = {
      // Radial about (40, 40), radius 1 to 40, at two pixels a unit: white at
      // radius 1, red at half alpha half way, black at 40, then reflected.
      {"default radial gradient", 2,
       [](KelvoBrush& b) { b.SetStyle(KelvoBrush::kStyleGradient); },
       {{82, 80, 0xffffffff}, {120, 80, 0x80800000}, {159, 80, 0xff000000}, {198, 80, 0x80800000},
        {237, 80, 0xffffffff}, {80, 120, 0x80800000}}},
      // Offsets held to 0..100 %: blue right after the implicit white.
      {"offsets 150 and -10", 2,
       [](KelvoBrush& b) {
         b.SetStyle(KelvoBrush::kStyleGradient);
         b.SetGradientStyle(KelvoBrush::kGradientLinear);
         b.SetGradientPoint1(YGPoint(0, 50));
         b.SetGradientPoint2(YGPoint(100, 50));
         // The last probe lies beyond the second point. The centre of pixel 219 is at 109.75
         // units, which the reflected gradient reads as 90.25: green is 0.9025 * 255 = 230 (0xe6)
         // and blue is 25 (0x19).
         b.SetColorStops(Stops({{150, kOpaqueGreen}, {-10, kOpaqueBlue}}));
       },
       {{1, 100, 0xff0000ff}, {100, 100, 0xff008080}, {199, 100, 0xff00ff00}, {219, 100, 0xff00e619}}},
      {"a first stop at 0 after the implicit one", 2,
       [](KelvoBrush& b) {
         b.SetStyle(KelvoBrush::kStyleGradient);
         b.SetGradientStyle(KelvoBrush::kGradientLinear);
         b.SetGradientPoint1(YGPoint(0, 50));
         b.SetGradientPoint2(YGPoint(100, 50));
         // The implicit stop and the red one share offset 0, which leaves the implicit colour no
         // width: pixel 1, at 0.75 units, is already red within the tolerance.
         b.SetColorStops(Stops({{0, kOpaqueRed}, {100, kOpaqueBlue}}));
       },
       {{1, 100, 0xffff0000}, {100, 100, 0xff800080}}},
      // "Large CheckerBoard", squares of four tile pixels: one device pixel a
      // tile pixel at scale 1 under five pixels a unit.
      {"hatch scale 1", 5,
       [](KelvoBrush& b) {
         b.SetStyle(KelvoBrush::kStyleHatch);
         // The probes at x = 1, 5 and 9 step through a red, a white and again a red square, so
         // they fix the period at eight pixels; (5, 5) shows that the squares alternate down the
         // rows too.
         b.SetHatchStyle(50);
       },
       {{1, 1, 0xffff0000}, {5, 1, 0xffffffff}, {5, 5, 0xffff0000}, {9, 1, 0xffff0000}}},
      // Twice the tile: a tile pixel covers 0.4 units.
      {"hatch scale 2", 5,
       [](KelvoBrush& b) {
         b.SetStyle(KelvoBrush::kStyleHatch);
         b.SetHatchStyle(50);
         // The squares are now eight device pixels wide, so x = 9 turns white where scale 1 had
         // red, and the pattern repeats at 17 instead of 9.
         b.SetHatchScale(2);
       },
       {{1, 1, 0xffff0000}, {6, 6, 0xffff0000}, {9, 1, 0xffffffff}, {9, 9, 0xffff0000}, {17, 1, 0xffff0000}}},
      // One picture pixel a unit, ten device pixels, magnified smoothly: a
      // device pixel a twentieth off a picture pixel's centre mixes in its
      // neighbours.
      {"image pattern", 10,
       [](KelvoBrush& b) {
         b.SetStyle(KelvoBrush::kStyleImagePattern);
         b.SetImagePattern(RedCornerPicture());
         // Pixel 5 has its centre at 5.5, which is 0.05 of a picture pixel past the middle of the
         // red one. Red keeps 0.95 * 0.95 = 0.9025 of the weight, or 230 (0xe6), and blue gets the
         // other 25 (0x19). The probe at (25, 25) is one whole tile further and must match.
         b.SetImageScale(10);
       },
       {{5, 5, 0xffe60019}, {15, 5, 0xff0c00f3}, {15, 15, 0xff0000ff}, {25, 25, 0xffe60019}}},
      {"image pattern turned 30 degrees at opacity 128", 10,
       [](KelvoBrush& b) {
         b.SetStyle(KelvoBrush::kStyleImagePattern);
         b.SetImagePattern(RedCornerPicture());
         b.SetImageScale(10);
         b.SetImageRotation(30);
         // This cell has no probes of its own; the tiling test draws it again and measures its
         // repeat and its alpha.
         b.SetImageOpacity(128);
       },
       {}},
      {"solid, half alpha", 1, [](KelvoBrush& b) { b.SetColor(YGColor(0, 0, 255, 128)); }, {{9, 9, 0x80000080}}},
  };
  return cells;
}

TEST(KelvoBrushTest, EveryCellShowsItsProbesAndTheContactSheetIsKept) {
  const int columns = 4;
  // Rounds up, so that a last row that is not full still gets its space: 8 cells give 11 / 4 = 2
  // rows, and a ninth would give 3.
  const int rows = int(Cells().size() + columns - 1) / columns;
  View sheet(columns * kCell, rows * kCell);
  // Cells that are partly transparent are laid over this grey when they are painted onto the
  // sheet.
  cairo_set_source_rgb(sheet.cr(), 0.5, 0.5, 0.5);
  cairo_paint(sheet.cr());
  for (size_t i = 0; i < Cells().size(); ++i) {
    const Cell& cell = Cells()[i];
    SCOPED_TRACE(cell.name);
    View view(kCell, kCell);
    // A fatal assertion inside DrawCell leaves only that function. The loop goes on, so a failing
    // cell still reaches the sheet, where it can be looked at.
    DrawCell(cell, view);
    for (const Probe& probe : cell.probes) {
      EXPECT_TRUE(Near(probe.pixel, view.Pixel(probe.x, probe.y), 5)) << "at " << probe.x << ", " << probe.y;
    }
    // Cells run left to right, then down: cell 5 goes to column 1 of row 1, at (240, 240).
    cairo_set_source_surface(sheet.cr(), view.surface(), double(int(i) % columns * kCell),
                             double(int(i) / columns * kCell));
    cairo_paint(sheet.cr());
  }
  const std::string path = std::string(VECTOR_DASHBOARD_ARTEFACT_DIR) + "/brush-contact-sheet.png";
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(sheet.surface(), path.c_str())) << path;
}

// The canvas at a point between pixel centres, each channel interpolated.
double Sample(const View& view, double x, double y, int shift) {
  // Rounding down, not toward zero, keeps both fractions between 0 and 1. At x = 117.32 the pixel
  // at 117 weighs 0.68 and the one at 118 weighs 0.32.
  const int x0 = int(std::floor(x));
  const int y0 = int(std::floor(y));
  const double fx = x - x0;
  const double fy = y - y0;
  auto at = [&](int px, int py) { return double(Channel(view.Pixel(px, py), shift)); };
  return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) + (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

// The mean difference, 0..1, between the middle of the canvas and the canvas
// moved by (dx, dy).
double ShiftDifference(const View& view, double dx, double dy) {
  double sum = 0.0;
  int count = 0;
  // The margin keeps the moved samples on the canvas. The moves used here reach 20 pixels, and the
  // interpolation reads one pixel further, so the highest index is 180 of 239.
  for (int y = 60; y < 160; ++y) {
    for (int x = 60; x < 160; ++x) {
      for (int shift : {24, 16, 8, 0}) {
        sum += std::fabs(Channel(view.Pixel(x, y), shift) - Sample(view, x + dx, y + dy, shift)) / 255.0;
        ++count;
      }
    }
  }
  return sum / count;
}

// The picture repeats every 20 pixels along the axes turned by 30 degrees,
// not along the view's axes, and every pixel is half covered.
TEST(KelvoBrushTest, AnImagePatternIsTiledTurnedAndPaintedAtItsOpacity) {
  View view(kCell, kCell);
  // Index 6 is the turned image pattern at opacity 128.
  DrawCell(Cells()[6], view);
  // One tile is two picture pixels of ten device pixels each. Turned by 30 degrees, its sides are
  // the moves (17.32, 10) and (-10, 17.32).
  const double c = 20 * std::cos(M_PI / 6);
  const double s = 20 * std::sin(M_PI / 6);
  EXPECT_LT(ShiftDifference(view, c, s), 0.005);
  EXPECT_LT(ShiftDifference(view, -s, c), 0.005);
  // These two moves must not match. Without them a canvas of one flat colour would pass the checks
  // above.
  EXPECT_GT(ShiftDifference(view, 20, 0), 0.03);
  EXPECT_GT(ShiftDifference(view, 0, 20), 0.03);
  for (int y = 0; y < kCell; y += 7) {
    for (int x = 0; x < kCell; x += 7) ASSERT_NEAR(128, Channel(view.Pixel(x, y), 24), 1) << x << ", " << y;
  }
}

TEST(KelvoBrushTest, TransparentLeavesTheContextUntouched) {
  View view(20, 20);
  cairo_set_source_rgb(view.cr(), 0, 1, 0);
  // The pointer is borrowed, not owned, so it is not destroyed. It is kept only to see that Fill
  // leaves the same source in place.
  cairo_pattern_t* source = cairo_get_source(view.cr());
  cairo_rectangle(view.cr(), 2, 2, 10, 10);
  KelvoBrush brush;
  brush.SetStyle(KelvoBrush::kStyleTransparent);
  brush.Fill(view.context());
  EXPECT_EQ(source, cairo_get_source(view.cr()));
  // The source is opaque green and the point lies inside the path, so any fill with it would show
  // here.
  EXPECT_EQ(0u, view.Pixel(5, 5));
  // Cairo itself adds the last move, back to the start of the subpath, when a path is closed.
  gfxtest::ExpectPath({gfxtest::Move(2, 2), gfxtest::LineTo(12, 2), gfxtest::LineTo(12, 12), gfxtest::LineTo(2, 12),
                       gfxtest::Close(), gfxtest::Move(2, 2)},
                      view.cr());
}

// A pixel of 0 stands for a case with no fixed colour; it must still paint something.
struct StyleCase {
  const char* name;
  int style;
  bool withPicture;
  uint32_t pixel;
};

// Every fill keeps the path for the pen; an unknown style and an image
// pattern without a picture fill solid.
TEST(KelvoBrushTest, EveryStyleFillsAndKeepsThePath) {
  const StyleCase cases[] = {
      {"solid", KelvoBrush::kStyleSolid, false, 0xff0000ff},
      {"unknown 0", 0, false, 0xff0000ff},
      {"unknown 7", 7, false, 0xff0000ff},
      {"image pattern without picture", KelvoBrush::kStyleImagePattern, false, 0xff0000ff},
      {"image pattern", KelvoBrush::kStyleImagePattern, true, 0xffff0000},
      {"gradient", KelvoBrush::kStyleGradient, false, 0xff0000ff},
      {"hatch", KelvoBrush::kStyleHatch, false, 0},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    View view(20, 20);
    cairo_rectangle(view.cr(), 0, 0, 10, 10);
    KelvoBrush brush;
    brush.SetStyle(c.style);
    brush.SetColor(kOpaqueBlue);
    // Without stops of its own the gradient must show the colour of the brush, which is why its
    // case expects the same blue as the solid one.
    brush.SetColorStops(KelvoColorStopArray());
    if (c.withPicture) brush.SetImagePattern(RedCornerPicture());
    brush.SetImageScale(50);
    brush.Fill(view.context());
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
    // A picture pixel covers five units: (2, 2) is the middle of the first.
    if (c.pixel) {
      EXPECT_TRUE(Near(c.pixel, view.Pixel(2, 2), 1));
    }
    EXPECT_NE(0u, view.Pixel(2, 2));
    // This pixel is outside the rectangle, so a brush that painted the whole canvas would fail.
    EXPECT_EQ(0u, view.Pixel(15, 15));
    gfxtest::ExpectPath({gfxtest::Move(0, 0), gfxtest::LineTo(10, 0), gfxtest::LineTo(10, 10), gfxtest::LineTo(0, 10),
                         gfxtest::Close(), gfxtest::Move(0, 0)},
                        view.cr());
  }
}

// Cairo applies the operation added last first: a point is moved so that the centre is the origin,
// turned, and moved back. By 90 degrees about (50, 50), the point (20, 50) becomes (50, 20).
cairo_matrix_t RotationAbout(double degrees, double cx, double cy) {
  cairo_matrix_t matrix;
  cairo_matrix_init_translate(&matrix, cx, cy);
  cairo_matrix_rotate(&matrix, degrees * M_PI / 180);
  cairo_matrix_translate(&matrix, -cx, -cy);
  return matrix;
}

KelvoBrush LinearGradient(const YGPoint& from, const YGPoint& to) {
  KelvoBrush brush;
  brush.SetStyle(KelvoBrush::kStyleGradient);
  brush.SetGradientStyle(KelvoBrush::kGradientLinear);
  brush.SetGradientPoint1(from);
  brush.SetGradientPoint2(to);
  return brush;
}

// The tolerance is needed because the cosine of a quarter turn does not come out as exactly 0 in
// floating point.
void ExpectNear(const YGPoint& expected, const YGPoint& actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-9);
  EXPECT_NEAR(expected.y, actual.y, 1e-9);
}

TEST(KelvoBrushTransformTest, ATranslationMovesBothPointsAndKeepsTheDirection) {
  KelvoBrush brush = LinearGradient(YGPoint(10, 20), YGPoint(60, 20));
  cairo_matrix_t matrix;
  cairo_matrix_init_translate(&matrix, 10, 5);
  brush.Transform(matrix, 1, 1);
  ExpectNear(YGPoint(20, 25), brush.GetGradientPoint1());
  ExpectNear(YGPoint(70, 25), brush.GetGradientPoint2());
}

// The points are mapped and nothing more: rotating them back by half the
// change of angle would leave this gradient at 45 degrees.
TEST(KelvoBrushTransformTest, AQuarterTurnTurnsAHorizontalGradientVertical) {
  KelvoBrush brush = LinearGradient(YGPoint(20, 50), YGPoint(80, 50));
  brush.Transform(RotationAbout(90, 50, 50), 1, 1);
  ExpectNear(YGPoint(50, 20), brush.GetGradientPoint1());
  ExpectNear(YGPoint(50, 80), brush.GetGradientPoint2());
}

TEST(KelvoBrushTransformTest, RadiiAndScalesFollowTheMeanFactor) {
  KelvoBrush brush;
  brush.SetImageRotation(30);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, 2, 1);
  // The mean of 2 and 1 is 1.5, so the default radii 1 and 40 become 1.5 and 60. The points go
  // through the matrix instead: (40, 40) becomes (80, 40), not (60, 60).
  brush.Transform(matrix, 2, 1);
  EXPECT_DOUBLE_EQ(1.5, brush.GetGradientRadius1());
  EXPECT_DOUBLE_EQ(60, brush.GetGradientRadius2());
  EXPECT_DOUBLE_EQ(1.5, brush.GetHatchScale());
  EXPECT_DOUBLE_EQ(1.5, brush.GetImageScale());
  EXPECT_DOUBLE_EQ(30, brush.GetImageRotation());
  ExpectNear(YGPoint(80, 40), brush.GetGradientPoint1());
}

struct TransformCase {
  const char* name;
  KelvoBrush brush;
};

// A rectangle filled under a turned view looks as the turned rectangle
// filled by the transformed brush under the plain view: normalising a
// rotated container does not change its picture.
TEST(KelvoBrushTransformTest, AGradientTurnedWithItsShapeLooksTheSame) {
  KelvoBrush radial;
  radial.SetStyle(KelvoBrush::kStyleGradient);
  radial.SetGradientPoint1(YGPoint(45, 50));
  // The two centres lie apart to give the gradient a direction. With both on (50, 50), the centre
  // of the turn, points left unturned would go unnoticed.
  radial.SetGradientPoint2(YGPoint(50, 50));
  radial.SetGradientRadius2(20);
  KelvoBrush linear = LinearGradient(YGPoint(35, 45), YGPoint(60, 55));
  linear.SetColorStops(Stops({{50, kOpaqueBlue}, {100, kOpaqueGreen}}));
  const TransformCase cases[] = {{"linear", linear}, {"radial", radial}};
  const cairo_matrix_t rotation = RotationAbout(30, 50, 50);
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    View turned(200, 200);
    cairo_scale(turned.cr(), 2, 2);
    // Added after the scale, so the rotation acts first, in units, and its result is doubled. The
    // rectangle has its middle at (50, 50) and turns in place.
    cairo_transform(turned.cr(), &rotation);
    cairo_rectangle(turned.cr(), 30, 40, 40, 20);
    c.brush.Fill(turned.context());

    View plain(200, 200);
    cairo_scale(plain.cr(), 2, 2);
    const double corners[][2] = {{30, 40}, {70, 40}, {70, 60}, {30, 60}};
    for (const auto& corner : corners) {
      double x = corner[0];
      double y = corner[1];
      // The corners are turned here and the view is not, so on this side the turn of the fill can
      // come only from the brush.
      cairo_matrix_transform_point(&rotation, &x, &y);
      // The first call finds no current point, and cairo then treats it as a move.
      cairo_line_to(plain.cr(), x, y);
    }
    cairo_close_path(plain.cr());
    // Works on a copy, since the brush of the case is const and has to stay as it was painted on
    // the turned view.
    KelvoBrush transformed = c.brush;
    transformed.Transform(rotation, 1, 1);
    transformed.Fill(plain.context());

    double difference = 0.0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        for (int shift : {24, 16, 8, 0}) {
          difference += std::abs(Channel(turned.Pixel(x, y), shift) - Channel(plain.Pixel(x, y), shift));
        }
      }
    }
    // The sum runs over 160,000 channel values. A mean leaves room for small differences of
    // rounding and edge smoothing, but not for a gradient that lies elsewhere.
    EXPECT_LT(difference / (200.0 * 200.0 * 4.0), 2.0) << "mean difference in 1/255";
  }
}

void ExpectSameBrush(const KelvoBrush& expected, const KelvoBrush& actual) {
  EXPECT_EQ(expected.GetColor(), actual.GetColor());
  EXPECT_EQ(expected.GetStyle(), actual.GetStyle());
  EXPECT_EQ(expected.GetGradientStyle(), actual.GetGradientStyle());
  EXPECT_EQ(expected.GetGradientPoint1(), actual.GetGradientPoint1());
  EXPECT_EQ(expected.GetGradientPoint2(), actual.GetGradientPoint2());
  EXPECT_EQ(expected.GetGradientRadius1(), actual.GetGradientRadius1());
  EXPECT_EQ(expected.GetGradientRadius2(), actual.GetGradientRadius2());
  EXPECT_EQ(expected.GetColorStops(), actual.GetColorStops());
  EXPECT_EQ(expected.GetHatchColor(), actual.GetHatchColor());
  EXPECT_EQ(expected.GetHatchScale(), actual.GetHatchScale());
  EXPECT_EQ(expected.GetHatchStyle(), actual.GetHatchStyle());
  EXPECT_EQ(expected.GetImageOpacity(), actual.GetImageOpacity());
  EXPECT_EQ(expected.GetImageScale(), actual.GetImageScale());
  EXPECT_EQ(expected.GetImageRotation(), actual.GetImageRotation());
  YGImage a = expected.GetImagePattern();
  YGImage b = actual.GetImagePattern();
  // The sizes have to agree before the bytes are compared, as the comparison takes its length from
  // the first picture alone. A fatal failure returns from this function, not from the calling
  // test.
  ASSERT_EQ(a.GetWidth(), b.GetWidth());
  ASSERT_EQ(a.GetHeight(), b.GetHeight());
  if (a.GetWidth() == 0) return;
  // Both pictures are brought to one pixel format first, because equal pictures in different
  // formats would differ in their bytes.
  a.ConvertTo(YG_PIXEL_FORMAT_ARGB);
  b.ConvertTo(YG_PIXEL_FORMAT_ARGB);
  EXPECT_EQ(0, std::memcmp(a.GetPixels(), b.GetPixels(), a.GetByteCount()));
}

// Its parameterised test runs once with each reader. The instantiation puts "Kelvo/" before the
// suite name, which keeps it apart from the plain tests below that use the same name.
class KelvoBrushXmlTest : public ::testing::TestWithParam<Reader> {};

INSTANTIATE_TEST_SUITE_P(Kelvo, KelvoBrushXmlTest, ::testing::Values(Reader::ReadOnly, Reader::ReadWrite),
                         [](const auto& info) { return std::string(kelvotest::ReaderName(info.param)); });

TEST_P(KelvoBrushXmlTest, WritingThenReadingKeepsEveryField) {
  KelvoBrush brush;
  brush.SetColor(YGColor(1, 2, 3, 4));
  brush.SetStyle(KelvoBrush::kStyleImagePattern);
  brush.SetGradientStyle(KelvoBrush::kGradientLinear);
  brush.SetGradientPoint1(YGPoint(-1.5, 2));
  brush.SetGradientPoint2(YGPoint(3, 4.25));
  brush.SetGradientRadius1(5);
  brush.SetGradientRadius2(6.5);
  // The second stop has a lower offset than the first, so a reader that sorted the stops would
  // return a different array.
  brush.SetColorStops(Stops({{10, YGColor(9, 8, 7, 6)}, {-5, kOpaqueGreen}}));
  brush.SetHatchColor(YGColor(20, 30, 40, 50));
  brush.SetHatchScale(2.5);
  brush.SetHatchStyle(52);
  brush.SetImagePattern(RedCornerPicture());
  brush.SetImageOpacity(128);
  brush.SetImageScale(3);
  brush.SetImageRotation(-30);
  WrittenDocument written;
  brush.WriteXml(written.root(), "ellipse_brush");
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), written.Text());
  KelvoBrush read;
  EXPECT_TRUE(read.ReadXml(*document, document->GetRoot(), "ellipse_brush"));
  ExpectSameBrush(brush, read);
}

// Stored files hold the picture and its opacity in the object's properties
// beside the brush element, not in it.
TEST(KelvoBrushXmlTest, ThePictureSitsBesideTheBrushElement) {
  KelvoBrush brush;
  brush.SetImagePattern(RedCornerPicture());
  brush.SetImageOpacity(77);
  WrittenDocument written;
  brush.WriteXml(written.root(), "rect_brush");
  std::vector<std::string> names;
  for (YXmlNode child = YXmlGetFirstChild(written.root()); child; child = YXmlGetNextSibling(written.root(), child)) {
    names.push_back(YXmlGetName(child));
  }
  EXPECT_EQ((std::vector<std::string>{"image_pattern", "image_opacity", "rect_brush"}), names);
  YXmlNode element = YXmlFindChild(written.root(), "rect_brush");
  EXPECT_EQ(nullptr, YXmlFindChild(element, "image_pattern"));
  EXPECT_EQ(nullptr, YXmlFindChild(element, "image_opacity"));
  size_t at = 0;
  const std::string text = written.Text();
  for (const char* key :
       {"<rect_brush>", "<color>", "<opacity>", "<style>", "<gradient_style>", "<gradient_point_1>",
        "<gradient_point_2>", "<gradient_radius_1>", "<gradient_radius_2>", "<gradient_color_stops>", "<hatch_style>",
        "<hatch_color>", "<hatch_opacity>", "<hatch_scale>", "<image_scale>", "<image_rotation>"}) {
    // Each search starts where the previous key was found, so a key that stands only before that
    // place is missed. The fatal check then ends the loop, as there is no position left to search
    // from.
    at = text.find(key, at);
    ASSERT_NE(std::string::npos, at) << key << " in order in\n" << text;
  }

  // A picture inside the brush element is not where files keep it.
  const std::string inside = "<o><rect_brush>" + text.substr(text.find("<image_pattern"), text.find("<image_opacity") -
                                                                                               text.find("<image_pattern")) +
                             "</rect_brush></o>";
  std::unique_ptr<YXmlDocument> document = Load(Reader::ReadOnly, inside);
  KelvoBrush read;
  read.ReadXml(*document, document->GetRoot(), "rect_brush");
  EXPECT_EQ(0, read.GetImagePattern().GetWidth());
  std::unique_ptr<YXmlDocument> beside = Load(Reader::ReadOnly, text);
  // Reads into the same brush again, so the picture found now replaces the empty one of the first
  // reading.
  read.ReadXml(*beside, beside->GetRoot(), "rect_brush");
  EXPECT_EQ(2, read.GetImagePattern().GetWidth());
  EXPECT_EQ(77, read.GetImageOpacity());
}

TEST(KelvoBrushXmlTest, TheOpacitiesReplaceTheirColoursAlpha) {
  std::unique_ptr<YXmlDocument> document =
      Load(Reader::ReadOnly,
           "<o><b><color><red>5</red><alpha>255</alpha></color><opacity>300</opacity>"
           "<hatch_color><green>6</green><alpha>255</alpha></hatch_color><hatch_opacity>7</hatch_opacity></b></o>");
  KelvoBrush brush;
  brush.ReadXml(*document, document->GetRoot(), "b");
  // The opacity of 300 keeps only its low byte: 300 - 256 = 44. It wins over the alpha of 255
  // inside the colour element, and the channels that the element leaves out read as 0.
  EXPECT_EQ(YGColor(5, 0, 0, 44), brush.GetColor());
  EXPECT_EQ(YGColor(0, 6, 0, 7), brush.GetHatchColor());
}

TEST(KelvoBrushXmlTest, AnAbsentElementReadsAsZerosNotAsTheDefaults) {
  std::unique_ptr<YXmlDocument> document = Load(Reader::ReadOnly, "<o/>");
  KelvoBrush brush;
  // The brush starts with a picture and with its non-zero defaults, so the reading has to clear
  // fields and not just leave them alone.
  brush.SetImagePattern(RedCornerPicture());
  brush.ReadXml(*document, document->GetRoot(), "b");
  // The picture and the image rotation are not set on this brush. The comparison therefore also
  // holds a new brush's values for these two equal to what an absent element gives.
  KelvoBrush zeros;
  zeros.SetColor(YGColor(0, 0, 0, 0));
  zeros.SetStyle(0);
  zeros.SetGradientStyle(0);
  zeros.SetGradientPoint1(YGPoint());
  zeros.SetGradientPoint2(YGPoint());
  zeros.SetGradientRadius1(0);
  zeros.SetGradientRadius2(0);
  zeros.SetColorStops(KelvoColorStopArray());
  zeros.SetHatchColor(YGColor(0, 0, 0, 0));
  zeros.SetHatchScale(0);
  zeros.SetHatchStyle(0);
  zeros.SetImageOpacity(0);
  zeros.SetImageScale(0);
  ExpectSameBrush(zeros, brush);
}

}  // namespace
