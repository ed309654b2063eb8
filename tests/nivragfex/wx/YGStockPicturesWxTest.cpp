// A stock picture drawn into an image turns into a wxImage with its colours.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/init.h>

#include "nivragfex/YGStockPictures.h"

namespace {

TEST(StockPicturesWx, CarConvertsToAWxImage) {
  wxInitializer initializer;
  YGImage picture(100, 140, YG_PIXEL_FORMAT_ARGB);
  YGDrawTirePressureCar(picture, YGColor(0, 64, 0, 255), YGColor(255, 0, 0, 255), YGColor(0, 0, 255, 255),
                        YGColor(255, 255, 0, 255), YGColor(0, 255, 255, 255));
  EXPECT_EQ(YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED, picture.GetFormat());
  const wxImage image = picture.ToWxImage();
  ASSERT_TRUE(image.IsOk());
  // The right front tyre's centre, and a corner of background.
  EXPECT_EQ(255, image.GetRed(79, 39));
  EXPECT_EQ(0, image.GetGreen(79, 39));
  EXPECT_EQ(255, image.GetAlpha(79, 39));
  EXPECT_EQ(64, image.GetGreen(0, 0));
}

}  // namespace
