// The hatch table walked style by style: tile sizes, colours, antialiasing,
// and a contact sheet of all 53 styles for people to look at.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "CairoTestSupport.h"
#include "nivragfex/YGBrush.h"
#include "nivragfex/YGHatch.h"

namespace {

using gfxtest::Canvas;

const YGColor kForeground(200, 30, 30, 255);
const YGColor kBackground(250, 240, 200, 255);
// The colours above as cairo's ARGB32 pixels: 200, 30, 30 is c8, 1e, 1e behind an alpha of ff.
// cairo premultiplies by alpha, which changes nothing for opaque colours. Keep these in step with
// the two YGColor constants.
const uint32_t kForegroundPixel = 0xffc81e1e;
const uint32_t kBackgroundPixel = 0xfffaf0c8;

// The pixels of one style's tile, row by row.
struct TilePixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Copies the tile's pixels out so that they outlive the pattern. On failure the result is an empty
// tile of size 0 by 0.
TilePixels ReadTile(YGHatchStyle style, const YGColor& foreground, const YGColor& background) {
  Canvas canvas(1, 1);
  TilePixels tile;
  cairo_pattern_t* pattern = YGCreateHatchPattern(canvas.cr(), style, foreground, background);
  EXPECT_NE(nullptr, pattern) << style;
  // The expectation above does not stop the function, and a fatal assertion cannot be used in a
  // helper that returns a value, so the null pattern has to be handled here.
  if (!pattern) return tile;
  EXPECT_EQ(CAIRO_EXTEND_REPEAT, cairo_pattern_get_extend(pattern));
  cairo_surface_t* surface = nullptr;
  // cairo lends the surface without adding a reference. It must not be destroyed here, and it must
  // not be used after the pattern is destroyed.
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_pattern_get_surface(pattern, &surface));
  // Drawing may still be pending on the surface, so it is flushed before its memory is read
  // directly.
  cairo_surface_flush(surface);
  tile.width = cairo_image_surface_get_width(surface);
  tile.height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < tile.height; ++y) {
    // The stride is in bytes and may be larger than width * 4, so each row is located by bytes
    // first and only then read as 32-bit pixels.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    tile.pixels.insert(tile.pixels.end(), row, row + tile.width);
  }
  cairo_pattern_destroy(pattern);
  return tile;
}

TEST(HatchTest, EveryStyleHasANameAndATileOfTheTruncatedTableSize) {
  std::set<std::string> names;
  for (YGHatchStyle style = 0; style < kYGHatchStyleCount; ++style) {
    const YGHatchStyleInfo* info = YGGetHatchStyleInfo(style);
    ASSERT_NE(nullptr, info);
    // insert reports false for a name already in the set, so two styles sharing a name fail here.
    EXPECT_TRUE(names.insert(info->name).second) << info->name;
    const TilePixels tile = ReadTile(style, kForeground, kBackground);
    EXPECT_EQ(int(info->tileWidth), tile.width) << info->name;
    EXPECT_EQ(int(info->tileHeight), tile.height) << info->name;
  }
  // The number is how callers select a style, so these three pin the order of the table at its
  // start, inside it and at its last entry.
  EXPECT_STREQ("Horizontal", YGGetHatchStyleInfo(0)->name);
  EXPECT_STREQ("Diagonal Cross", YGGetHatchStyleInfo(5)->name);
  EXPECT_STREQ("Solid Diamond", YGGetHatchStyleInfo(52)->name);
}

// The sizes are written out here instead of being computed from the table as in the test above, so
// a changed table entry for these styles is noticed as well.
TEST(HatchTest, FractionalTileSizesAreTruncated) {
  const struct {
    YGHatchStyle style;
    int width;
    int height;
  } cases[] = {{37, 9, 4}, {24, 4, 4}, {25, 4, 4}, {28, 4, 4}, {48, 5, 5}};
  for (const auto& c : cases) {
    const TilePixels tile = ReadTile(c.style, kForeground, kBackground);
    EXPECT_EQ(c.width, tile.width) << c.style;
    EXPECT_EQ(c.height, tile.height) << c.style;
  }
}

TEST(HatchTest, OnlyThePlainDiagonalsAreAntialiasedEveryOtherTileHasExactlyTwoColours) {
  // Style 4 is not among them even though its neighbours are. Antialiased edges blend the two
  // colours, so these tiles hold more than two distinct pixel values.
  const std::set<YGHatchStyle> antialiased = {2, 3, 5};
  for (YGHatchStyle style = 0; style < kYGHatchStyleCount; ++style) {
    const TilePixels tile = ReadTile(style, kForeground, kBackground);
    const std::set<uint32_t> colours(tile.pixels.begin(), tile.pixels.end());
    const char* name = YGGetHatchStyleInfo(style)->name;
    if (antialiased.count(style)) {
      EXPECT_GT(colours.size(), 2u) << name;
    } else {
      // The extra parentheses keep the macro from splitting its argument at the comma inside the
      // braces.
      EXPECT_EQ((std::set<uint32_t>{kForegroundPixel, kBackgroundPixel}), colours) << name;
    }
  }
}

TEST(HatchTest, TwentyFiveAndSeventyPercentAreTheSameDotsWithColoursSwapped) {
  const TilePixels light = ReadTile(9, kForeground, kBackground);
  const TilePixels dark = ReadTile(14, kBackground, kForeground);
  EXPECT_EQ(light.pixels, dark.pixels);
  // Without the swap the two tiles must differ. This shows that the equality above comes from
  // exchanged colours and not from tiles that look alike in any case.
  EXPECT_NE(light.pixels, ReadTile(14, kForeground, kBackground).pixels);
}

// A context whose target would be asked for a tile must never be reached:
// a null context shows that no surface is made.
TEST(HatchTest, StylesOutsideTheTableGiveNoPatternAndMakeNoSurface) {
  // 53 is the first number past the table. The style type is signed, so negative values must be
  // refused as well; an upper bound check alone would let -1 and INT_MIN index in front of the
  // table.
  for (YGHatchStyle style : {53, -1, 1000, INT_MIN, INT_MAX}) {
    EXPECT_EQ(nullptr, YGCreateHatchPattern(nullptr, style, kForeground, kBackground)) << style;
    Canvas canvas(1, 1);
    EXPECT_EQ(nullptr, YGCreateHatchPattern(canvas.cr(), style, kForeground, kBackground)) << style;
    EXPECT_EQ(nullptr, YGGetHatchStyleInfo(style));
  }
}

// One cell per style: its number and name, a swatch filled at one tile pixel
// per device pixel, and the tile magnified eight times.
TEST(HatchTest, ContactSheetOfAllStyles) {
  const int kColumns = 5;
  const int kCellWidth = 240;
  const int kCellHeight = 112;
  const int kMagnify = 8;
  // Rounds up so that a partly filled last row gets its space: (53 + 4) / 5 = 11 rows, the last of
  // them with three cells.
  const int rows = (kYGHatchStyleCount + kColumns - 1) / kColumns;
  Canvas canvas(kColumns * kCellWidth, rows * kCellHeight);
  cairo_t* cr = canvas.cr();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);

  YGBrush brush;
  brush.SetStyle(YGBrush::kStyleHatch);
  // The hatch colour draws the lines and the brush's ordinary colour lies behind them, matching
  // the foreground and background passed to YGCreateHatchPattern below.
  brush.SetHatchColor(kForeground);
  brush.SetColor(kBackground);
  brush.SetHatchScale(5.0);
  for (YGHatchStyle style = 0; style < kYGHatchStyleCount; ++style) {
    // Style 52, for example, lands in column 2 and row 10, so left is 2 * 240 + 8 = 488 and top is
    // 10 * 112 + 6 = 1126.
    const double left = (style % kColumns) * kCellWidth + 8;
    const double top = (style / kColumns) * kCellHeight + 6;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, left, top + 12);
    const std::string label = std::to_string(style) + " " + YGGetHatchStyleInfo(style)->name;
    cairo_show_text(cr, label.c_str());

    cairo_rectangle(cr, left, top + 20, 120, 80);
    brush.SetHatchStyle(style);
    brush.Fill(cr, false);

    cairo_pattern_t* pattern = YGCreateHatchPattern(cr, style, kForeground, kBackground);
    ASSERT_NE(nullptr, pattern);
    cairo_surface_t* tile = nullptr;
    // The tile belongs to the pattern, so the pattern is destroyed only after the magnified copy
    // has been filled.
    cairo_pattern_get_surface(pattern, &tile);
    cairo_save(cr);
    // The magnified tile starts 16 units right of the 120 wide swatch and has 96 by 86 units left
    // in its cell. At eight times its size, a tile wider than 12 or higher than 10 pixels would
    // run into the next cell.
    cairo_translate(cr, left + 136, top + 20);
    cairo_scale(cr, kMagnify, kMagnify);
    cairo_set_source_surface(cr, tile, 0, 0);
    // The filter belongs to the source pattern that the line above has just created, so it has to
    // be set after it. Nearest sampling keeps each tile pixel a sharp square instead of blurring
    // it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(tile), cairo_image_surface_get_height(tile));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
  }
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr));
  const std::string path = std::string(NIVRAGFEX_ARTEFACT_DIR) + "/hatch-contact-sheet.png";
  // The sheet is not compared with a reference image; the test fails only when cairo reports an
  // error or the file cannot be written.
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(canvas.surface(), path.c_str())) << path;
}

}  // namespace
