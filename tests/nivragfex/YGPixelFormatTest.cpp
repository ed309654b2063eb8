// Pixel conversions in place: byte orders, premultiplication rounding, and
// the pairs that are refused.
#include <gtest/gtest.h>

#include <array>

#include "nivragfex/YGPixelFormat.h"

namespace {

using Pixel = std::array<uint8_t, 4>;

// For a refused pair, out repeats in, since a refusal must not touch the bytes.
struct ConversionCase {
  Pixel in;
  YGPixelFormat from;
  YGPixelFormat to;
  bool converted;
  Pixel out;
};

TEST(PixelFormatTest, ConvertsOnePixelBetweenEveryPair) {
  // In the first row, blue is 64 × 128 / 255 = 32.1, stored as 32. The way back gives (64 + 32 ×
  // 255) div 128 = 64. Format 2 to 3 works although it changes both order and premultiplication,
  // while 2 to 4 and 4 to 2 are refused. Source format 0 reports success and leaves the bytes as
  // they are.
  const ConversionCase cases[] = {
      // A 128, R 255, G 0, B 64 premultiplied into cairo's order, and back.
      {{128, 255, 0, 64}, 1, 4, true, {32, 0, 128, 128}},
      {{32, 0, 128, 128}, 4, 1, true, {128, 255, 0, 64}},
      {{128, 255, 0, 64}, 1, 2, true, {128, 128, 0, 32}},
      {{128, 128, 0, 32}, 2, 3, true, {64, 0, 255, 128}},
      {{64, 0, 255, 128}, 3, 2, true, {128, 128, 0, 32}},
      {{128, 255, 0, 64}, 1, 3, true, {64, 0, 255, 128}},
      {{64, 0, 255, 128}, 3, 1, true, {128, 255, 0, 64}},
      {{64, 0, 255, 128}, 3, 4, true, {32, 0, 128, 128}},
      // A transparent pixel loses its colour and stays black.
      {{0, 10, 20, 30}, 1, 2, true, {0, 0, 0, 0}},
      {{0, 5, 5, 5}, 2, 1, true, {0, 0, 0, 0}},
      // Opaque channels are left alone.
      {{255, 1, 2, 3}, 1, 4, true, {3, 2, 1, 255}},
      {{1, 2, 3, 4}, 2, 2, true, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, 0, 4, true, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, 2, 4, false, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, 4, 2, false, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, 1, 0, false, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, 1, 5, false, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, -1, 1, false, {1, 2, 3, 4}},
  };
  for (const ConversionCase& c : cases) {
    // The conversion works in place, so each case runs on its own copy.
    Pixel pixel = c.in;
    EXPECT_EQ(c.converted, YGConvertPixelFormat(pixel.data(), 1, 1, c.from, c.to)) << c.from << "→" << c.to;
    EXPECT_EQ(c.out, pixel) << c.from << "→" << c.to;
  }
}

TEST(PixelFormatTest, UnpremultiplyRoundsToNearest) {
  // (A div 2 + c × 255) div A
  Pixel pixel = {200, 100, 1, 199};
  ASSERT_TRUE(YGConvertPixelFormat(pixel.data(), 1, 1, 2, 1));
  // (100 + 100 × 255) div 200 = 128, where plain truncation would give 127. The others are 355 div
  // 200 = 1 and 50845 div 200 = 254.
  EXPECT_EQ((Pixel{200, 128, 1, 254}), pixel);
}

TEST(PixelFormatTest, ConvertsEveryPixelOfTheRectangle) {
  std::array<uint8_t, 2 * 3 * 4> pixels{};
  // Opaque pixels whose red differs from pixel to pixel, so a skipped or repeated pixel shows.
  // Reversing the order moves red to byte 2 and alpha to byte 3.
  for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = 255, pixels[i + 1] = uint8_t(i);
  ASSERT_TRUE(YGConvertPixelFormat(pixels.data(), 2, 3, 1, 3));
  for (size_t i = 0; i < pixels.size(); i += 4) {
    EXPECT_EQ(uint8_t(i), pixels[i + 2]);
    EXPECT_EQ(255, pixels[i + 3]);
  }
}

TEST(PixelFormatTest, MissingDataOrNegativeSizesAreRefused) {
  EXPECT_FALSE(YGConvertPixelFormat(nullptr, 2, 2, 1, 4));
  Pixel pixel = {1, 2, 3, 4};
  EXPECT_FALSE(YGConvertPixelFormat(pixel.data(), -1, 1, 1, 4));
  // Null is accepted when there are no pixels to convert.
  EXPECT_TRUE(YGConvertPixelFormat(nullptr, 0, 0, 1, 4));
}

}  // namespace
