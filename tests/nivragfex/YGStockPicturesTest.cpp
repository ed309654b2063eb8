// The check-engine lamp and the tire-pressure car, judged by where their
// colours land in the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "ChartTestSupport.h"
#include "nivragfex/YGStockPictures.h"

namespace {

using charttest::Rgb;

// The colour of an opaque pixel of an image in cairo's layout.
Rgb At(const YGImage& image, int x, int y) {
  // Rows follow one another without padding, four bytes to a pixel. On a little-endian machine
  // cairo's pixel is stored as blue, green, red, alpha, so the colour is read backwards. Opaque
  // pixels need no unpremultiplying.
  const uint8_t* p = image.GetPixels() + 4 * (size_t(y) * image.GetWidth() + x);
  return Rgb{p[2], p[1], p[0]};
}

// The columns and rows where the predicate holds; right < left when nowhere.
struct Extent {
  // The first hit replaces all four start values, because 1 << 20 lies beyond the test images and
  // −1 lies before them.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// Scans whole rows from firstRow up to but not including endRow. Both ends of the returned extent
// are inclusive.
template <typename Pred>
Extent Where(const YGImage& image, int firstRow, int endRow, Pred pred) {
  Extent e;
  for (int y = firstRow; y < endRow; ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (!pred(At(image, x, y))) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

const YGColor kLamp(255, 160, 0, 255);
const YGColor kNight(0, 0, 64, 255);

TEST(CheckEngineLamp, OutlineAcrossTheTopCaptionInTheBottomBand) {
  YGImage image(64, 64, YG_PIXEL_FORMAT_ARGB);
  YGChartText caption;
  caption.SetText("CHECK");
  caption.GetBrush().SetColor(YGColor(255, 255, 255, 255));
  YGDrawCheckEngineLamp(image, kLamp, kNight, caption);
  EXPECT_EQ(YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED, image.GetFormat());
  // Lamp ink: strong red, no blue; caption ink: strong blue.
  const auto lamp = [](const Rgb& c) { return c.r > 128 && c.b < 100; };
  // The threshold of 160 lies between the night background's blue of 64 and the white caption's
  // 255. White has too much blue to count as lamp ink, so the two extents stay apart.
  const auto text = [](const Rgb& c) { return c.b > 160; };
  const Extent outline = Where(image, 0, 64, lamp);
  // The outline has to reach both the first and the last column of the 64.
  EXPECT_LE(outline.left, 0);
  EXPECT_GE(outline.right, 63);
  EXPECT_EQ(0, outline.top);
  EXPECT_LE(outline.bottom, 40);
  EXPECT_GE(outline.bottom, 37);
  const Extent words = Where(image, 0, 64, text);
  EXPECT_GE(words.top, 38);
  EXPECT_LE(words.bottom, 63);
  EXPECT_GT(words.right - words.left, 40) << "the caption fills the band's width as far as it can";
  EXPECT_EQ((Rgb{0, 0, 64}), At(image, 32, 20)) << "inside the outline stays background";
}

// The expected placement of a car that keeps its proportions inside the image, in pixels.
struct CarCase {
  int width, height;
  // Where the car's 0 % corner lands and the size of its 100 %.
  int offsetX, offsetY;
  int carWidth, carHeight;
};

class TirePressureCar : public ::testing::TestWithParam<CarCase> {};

TEST_P(TirePressureCar, TyresInTheirColoursAndBandsOfBackground) {
  const CarCase c = GetParam();
  YGImage image(c.width, c.height, YG_PIXEL_FORMAT_ARGB);
  const YGColor background(0, 64, 0, 255);
  // The four tyre colours are passed in the order of the table below: red, blue, yellow, cyan. All
  // differ, so a swapped pair shows up.
  YGDrawTirePressureCar(image, background, YGColor(255, 0, 0, 255), YGColor(0, 0, 255, 255),
                        YGColor(255, 255, 0, 255), YGColor(0, 255, 255, 255));
  struct Tyre {
    double x, y;
    Rgb colour;
  };
  // Tyre centres in percent.
  const Tyre tyres[] = {{79.0, 27.85, {255, 0, 0}},
                        {79.0, 72.15, {0, 0, 255}},
                        {19.6, 72.15, {255, 255, 0}},
                        {19.6, 27.85, {0, 255, 255}}};
  for (const Tyre& t : tyres) {
    // Percentages are scaled to the car and then shifted by the band. In the 200 × 140 image the
    // first tyre lies at 50 + 79 = 129 across and int(38.99) = 38 down.
    const int x = c.offsetX + int(t.x * c.carWidth / 100);
    const int y = c.offsetY + int(t.y * c.carHeight / 100);
    EXPECT_EQ(t.colour, At(image, x, y)) << x << ", " << y;
  }
  // Anything that is not exactly the background counts as car, including blended edge pixels. The
  // bounds below therefore also show that the bands were left plain.
  const auto notBackground = [](const Rgb& p) { return !(p == Rgb{0, 64, 0}); };
  const Extent car = Where(image, 0, c.height, notBackground);
  // For a car of 100 × 140 without offset, the limits are columns 12 to 87 and rows 5 to 134.
  EXPECT_GE(car.left, c.offsetX + c.carWidth * 12 / 100);
  EXPECT_LE(car.right, c.offsetX + c.carWidth * 87 / 100);
  EXPECT_GE(car.top, c.offsetY + c.carHeight * 4 / 100);
  EXPECT_LE(car.bottom, c.offsetY + c.carHeight * 96 / 100);
  EXPECT_EQ((Rgb{192, 192, 192}), At(image, c.offsetX + c.carWidth / 2, c.offsetY + c.carHeight * 25 / 100)) << "engine";
}

// The car stays 100 × 140 each time: first filling the image, then with (200 − 100) / 2 = 50 free
// on each side, then with (280 − 140) / 2 = 70 above and below.
INSTANTIATE_TEST_SUITE_P(Sizes, TirePressureCar,
                         ::testing::Values(CarCase{100, 140, 0, 0, 100, 140},
                                           CarCase{200, 140, 50, 0, 100, 140},
                                           CarCase{100, 280, 0, 70, 100, 140}));

TEST(StockPictures, EmptyImagesStayEmpty) {
  YGImage image;
  // Both drawings must cope with an image that has no buffer, and must not allocate one.
  YGDrawCheckEngineLamp(image, kLamp, kNight, YGChartText());
  YGDrawTirePressureCar(image, kNight, kLamp, kLamp, kLamp, kLamp);
  EXPECT_EQ(nullptr, image.GetPixels());
}

}  // namespace
