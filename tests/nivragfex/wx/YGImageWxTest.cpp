// The wxImage bridge: alpha planes, images without one, and empty images.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/init.h>

#include <cstring>
#include <string>
#include <vector>

#include "nivragfex/YGImage.h"
#include "tests/support/WxAssert.h"

namespace {

// Feeds small hand-filled wxImages to YGImage, through its constructor or SetFromWxImage, and
// reads the interleaved bytes back, or goes on to ToWxImage and compares wxImage's separate colour
// and alpha planes. The fixture's initializer member is built before a test's body runs and
// destroyed after it, so wxWidgets is up for as long as the images exist.
class ImageWxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallWxAssertHandler(); }

  wxInitializer initializer_;
};

std::vector<uint8_t> Bytes(const YGImage& image) {
  return std::vector<uint8_t>(image.GetPixels(), image.GetPixels() + image.GetByteCount());
}

TEST_F(ImageWxTest, AlphaPlaneBecomesTheFirstByteOfEachPixel) {
  wxImage source(2, 1, false);
  source.SetRGB(0, 0, 10, 20, 30);
  source.SetRGB(1, 0, 40, 50, 60);
  // Without arguments this allocates the alpha plane, which the per-pixel SetAlpha calls below
  // need.
  source.SetAlpha();
  source.SetAlpha(0, 0, 128);
  source.SetAlpha(1, 0, 0);
  YGImage image(source);
  EXPECT_EQ(YG_PIXEL_FORMAT_ARGB, image.GetFormat());
  EXPECT_EQ((std::vector<uint8_t>{128, 10, 20, 30, 0, 40, 50, 60}), Bytes(image));
}

TEST_F(ImageWxTest, AnImageWithoutAlphaIsOpaque) {
  wxImage source(2, 2, true);
  source.SetRGB(1, 1, 9, 8, 7);
  YGImage image;
  image.SetFromWxImage(source);
  ASSERT_EQ(2, image.GetWidth());
  for (size_t i = 0; i < image.GetByteCount(); i += 4) EXPECT_EQ(255, image.GetPixels()[i]) << i;
  // Pixel (1, 1) of a two-pixel-wide image has index 3, so its bytes start at 12: alpha there, red
  // at 13.
  EXPECT_EQ(9, image.GetPixels()[13]);
}

TEST_F(ImageWxTest, RoundTripKeepsPixelsAndLeavesFormatOne) {
  wxImage source(3, 2, false);
  source.SetAlpha();
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      source.SetRGB(x, y, x * 40, y * 90, 200);
      // Full opacity makes premultiplying by alpha lossless, so the colours can be compared
      // exactly afterwards.
      source.SetAlpha(x, y, 255);
    }
  }
  YGImage image(source);
  ASSERT_TRUE(image.ConvertTo(YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED));
  const wxImage back = image.ToWxImage();
  // ToWxImage converts the image itself, not just the copy it returns.
  EXPECT_EQ(YG_PIXEL_FORMAT_ARGB, image.GetFormat());
  ASSERT_TRUE(back.IsOk());
  ASSERT_TRUE(back.HasAlpha());
  EXPECT_EQ(0, std::memcmp(source.GetData(), back.GetData(), 3 * 2 * 3));
  EXPECT_EQ(0, std::memcmp(source.GetAlpha(), back.GetAlpha(), 3 * 2));
}

TEST_F(ImageWxTest, EmptyAndInvalidImages) {
  EXPECT_FALSE(YGImage().ToWxImage().IsOk());
  YGImage image(2, 2, YG_PIXEL_FORMAT_ARGB);
  image.SetFromWxImage(wxImage());
  // Setting from an invalid wxImage leaves the old picture in place, while constructing from one
  // gives width 0.
  EXPECT_EQ(2, image.GetWidth());
  YGImage fromInvalid{wxImage()};
  EXPECT_EQ(0, fromInvalid.GetWidth());
}

}  // namespace
