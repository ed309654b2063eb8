// Pictures: the placeholder, an image squeezed into the rectangle, opacity,
// rectangles cairo cannot use, the region, the transform, copies and the
// file keys. One dashboard unit is 8 × 6 pixels in the 800 × 600 view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "KelvoDrawingSupport.h"
#include "KelvoTestObjects.h"
#include "vector-dashboard/KelvoPicture.h"

namespace {

using kelvotest::DashboardView;
using kelvotest::ExpectProbes;
using kelvotest::kBlue;
using kelvotest::kClear;
using kelvotest::kRed;
using kelvotest::kWhite;
using kelvotest::Load;
using kelvotest::Reader;
using kelvotest::View;
using kelvotest::WrittenDocument;

// 200 × 100 pixels: the left half opaque red, the right half opaque blue.
YGImage RedBlueImage() {
  YGImage image(200, 100, YG_PIXEL_FORMAT_ARGB);
  uint8_t* p = image.GetPixels();
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x, p += 4) {
      p[0] = 255;
      p[1] = x < 100 ? 255 : 0;
      p[2] = 0;
      p[3] = x < 100 ? 0 : 255;
    }
  }
  return image;
}

// A picture of the red and blue image on (40, 40)–(60, 60): pixels
// (320, 240)–(480, 360).
std::unique_ptr<KelvoPicture> SquarePicture() {
  auto picture = std::make_unique<KelvoPicture>();
  picture->SetCentre(YGPoint(50, 50));
  picture->SetImage(RedBlueImage());
  return picture;
}

bool IsRed(uint32_t pixel) { return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) < 80; }

// (20, 20)–(40, 40) is (160, 120)–(320, 240); the outline is 0.3 wide,
// dashed 1 on, 0.5 off.
TEST(KelvoPictureTest, ANewPictureIsAWhitePlaceholderWithARedDashedOutline) {
  DashboardView view(800, 600);
  KelvoPicture picture;
  view.Draw(picture, "picture-placeholder");
  ExpectProbes(view, {{240, 180, kWhite}, {166, 126, kWhite}, {314, 234, kWhite},
                      {150, 180, kClear}, {330, 180, kClear}, {240, 110, kClear}, {240, 250, kClear}});
  int red = 0;
  int gaps = 0;
  for (int x = 164; x < 316; ++x) {
    if (IsRed(view.Pixel(x, 120))) {
      ++red;
    } else if (!IsRed(view.Pixel(x - 1, 120)) && IsRed(view.Pixel(x - 2, 120))) {
      ++gaps;
    }
  }
  // 20 units of edge at 1.5 units per dash and gap: about 13 gaps of 4 pixels.
  EXPECT_GT(red, 80);
  EXPECT_GE(gaps, 10);
  EXPECT_FALSE(picture.IsDirty());
}

// The 2:1 image fills the square: no aspect is kept.
TEST(KelvoPictureTest, AnImageIsSqueezedIntoTheRectangle) {
  DashboardView view(800, 600);
  std::unique_ptr<KelvoPicture> picture = SquarePicture();
  view.Draw(*picture, "picture-squeezed");
  ExpectProbes(view, {{324, 244, kRed}, {396, 356, kRed}, {404, 244, kBlue}, {476, 356, kBlue},
                      {316, 300, kClear}, {484, 300, kClear}, {400, 236, kClear}, {400, 364, kClear}});
}

// A 2 × 2 image enlarged to (40, 40)–(60, 60) covers the rectangle up to its
// edges, opaque, and nothing beyond them.
TEST(KelvoPictureTest, AnEnlargedImageStaysOpaqueUpToTheEdges) {
  YGImage image(2, 2, YG_PIXEL_FORMAT_ARGB);
  uint8_t* p = image.GetPixels();
  for (int i = 0; i < 4; ++i, p += 4) {
    p[0] = 255;
    p[1] = 255;
    p[2] = p[3] = 0;
  }
  KelvoPicture picture;
  picture.SetCentre(YGPoint(50, 50));
  picture.SetImage(image);
  DashboardView view(800, 600);
  view.Draw(picture, "picture-enlarged");
  ExpectProbes(view, {{320, 240, kRed}, {479, 359, kRed}, {320, 359, kRed}, {400, 241, kRed},
                      {319, 300, kClear}, {480, 300, kClear}, {400, 239, kClear}, {400, 360, kClear}});
}

struct OpacityCase {
  int32_t opacity;
  int alpha;
};

TEST(KelvoPictureTest, OpacityFadesTheImageAndIsHeldToItsRange) {
  const OpacityCase cases[] = {{255, 255}, {128, 128}, {0, 0}, {300, 255}, {-5, 0}};
  for (const OpacityCase& c : cases) {
    SCOPED_TRACE(c.opacity);
    DashboardView view(800, 600);
    std::unique_ptr<KelvoPicture> picture = SquarePicture();
    picture->SetOpacity(c.opacity);
    view.Draw(*picture, ("picture-opacity-" + std::to_string(c.opacity)).c_str());
    EXPECT_NEAR(c.alpha, int(view.Pixel(440, 300) >> 24), 1);
    EXPECT_NEAR(c.alpha, int(view.Pixel(440, 300) & 0xFF), 1);
  }
  // Without an image the placeholder ignores the opacity.
  DashboardView view(800, 600);
  KelvoPicture placeholder;
  placeholder.SetOpacity(0);
  view.Draw(placeholder, "picture-placeholder-opacity-0");
  EXPECT_EQ(kWhite, view.Pixel(240, 180));
}

// The pixels are brought to cairo's format on the first draw only; the
// second draw paints the same.
TEST(KelvoPictureTest, DrawingAgainConvertsNothing) {
  DashboardView first(800, 600);
  std::unique_ptr<KelvoPicture> picture = SquarePicture();
  EXPECT_EQ(YG_PIXEL_FORMAT_ARGB, picture->GetImage().GetFormat());
  first.Draw(*picture, "picture-first-draw");
  EXPECT_EQ(YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED, picture->GetImage().GetFormat());
  const uint8_t* pixels = picture->GetImage().GetPixels();
  const std::string before(reinterpret_cast<const char*>(pixels), picture->GetImage().GetByteCount());
  DashboardView second(800, 600);
  second.Draw(*picture, "picture-second-draw");
  EXPECT_EQ(before, std::string(reinterpret_cast<const char*>(picture->GetImage().GetPixels()),
                                picture->GetImage().GetByteCount()));
  EXPECT_EQ(first.Pixel(324, 244), second.Pixel(324, 244));
  EXPECT_EQ(first.Pixel(476, 356), second.Pixel(476, 356));
}

struct UnusableCase {
  const char* name;
  YGPoint centre;
  YGSize size;
  // A flat placeholder still shows as a red line.
  bool flatPlaceholder;
};

// A side of 0 would make the image's scale infinite; sizes or centres that
// are not numbers cannot be drawn. No image is drawn, nor a placeholder that
// is not finite; the context stays usable and the children are drawn.
TEST(KelvoPictureTest, ARectangleCairoCannotUseDrawsNoImage) {
  const UnusableCase cases[] = {
      {"width 0", {50, 50}, {0, 20}, true},
      {"height 0", {50, 50}, {20, 0}, true},
      {"infinite width", {50, 50}, {INFINITY, 20}, false},
      {"height not a number", {50, 50}, {20, NAN}, false},
      {"centre not a number", {NAN, 50}, {20, 20}, false},
  };
  for (const UnusableCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool withImage : {true, false}) {
      SCOPED_TRACE(withImage ? "image" : "placeholder");
      DashboardView view(800, 600);
      std::unique_ptr<KelvoPicture> picture = SquarePicture();
      if (!withImage) picture->SetImage(YGImage());
      picture->SetCentre(c.centre);
      picture->SetSize(c.size);
      auto* child = new KelvoPicture();
      picture->AddChild(child);
      view.Draw(*picture, "picture-unusable");
      if (withImage || !c.flatPlaceholder) EXPECT_EQ(kClear, view.Pixel(400, 300));
      EXPECT_EQ(kWhite, view.Pixel(240, 180));
      EXPECT_FALSE(child->IsDirty());
    }
  }
}

TEST(KelvoPictureTest, TheRegionIsTheRectangleWithOrWithoutAnImage) {
  View view(100, 100);
  for (const bool withImage : {true, false}) {
    SCOPED_TRACE(withImage);
    std::unique_ptr<KelvoPicture> picture = SquarePicture();
    picture->SetSize(YGSize(30, 10));
    if (!withImage) picture->SetImage(YGImage());
    const kelvotest::RegionBox box = kelvotest::RegionExtents(*picture, view);
    ASSERT_TRUE(box.found);
    EXPECT_EQ(35.0, box.left);
    EXPECT_EQ(45.0, box.top);
    EXPECT_EQ(65.0, box.right);
    EXPECT_EQ(55.0, box.bottom);
  }
}

TEST(KelvoPictureTest, ApplyingATransformMovesTheCentreAndScalesTheSides) {
  KelvoPicture picture;
  cairo_matrix_t matrix;
  cairo_matrix_init_translate(&matrix, 5, -5);
  cairo_matrix_scale(&matrix, 2, 0.5);
  picture.ApplyTransform(matrix, 2, 0.5);
  EXPECT_EQ(YGPoint(65, 10), picture.GetCentre());
  EXPECT_EQ(40.0, picture.GetSize().width);
  EXPECT_EQ(10.0, picture.GetSize().height);
}

TEST(KelvoPictureTest, ACopyHoldsItsOwnPixels) {
  std::unique_ptr<KelvoPicture> picture = SquarePicture();
  picture->SetOpacity(90);
  std::unique_ptr<KelvoObject> copy(picture->Clone());
  auto* clone = dynamic_cast<KelvoPicture*>(copy.get());
  ASSERT_NE(nullptr, clone);
  EXPECT_NE(picture->GetImage().GetPixels(), clone->GetImage().GetPixels());
  EXPECT_EQ(200, clone->GetImage().GetWidth());
  EXPECT_EQ(100, clone->GetImage().GetHeight());
  EXPECT_EQ(90, clone->GetOpacity());
  EXPECT_EQ(YGPoint(50, 50), clone->GetCentre());
  picture->SetImage(YGImage());
  EXPECT_EQ(200, clone->GetImage().GetWidth());
}

class KelvoPictureXmlTest : public ::testing::TestWithParam<Reader> {};

INSTANTIATE_TEST_SUITE_P(Kelvo, KelvoPictureXmlTest, ::testing::Values(Reader::ReadOnly, Reader::ReadWrite),
                         [](const auto& info) { return std::string(kelvotest::ReaderName(info.param)); });

TEST_P(KelvoPictureXmlTest, ThePictureReadsBackWithItsPixels) {
  std::unique_ptr<KelvoPicture> source = SquarePicture();
  source->SetSize(YGSize(30, 12));
  source->SetOpacity(77);
  // Drawn first, so the writer meets the pixels in cairo's format.
  DashboardView view(800, 600);
  view.Draw(*source, "picture-before-saving");
  WrittenDocument written;
  source->WriteXml(written.root());
  const std::string text = written.Text();
  size_t at = 0;
  for (const char* key : {"visible", "center_point", "width_and_height", "picture_image", "opacity"}) {
    const size_t found = text.find(std::string("<") + key, at);
    ASSERT_NE(std::string::npos, found) << key << " in order";
    at = found;
  }
  EXPECT_EQ(std::string::npos, text.find("_pen"));
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), text);
  KelvoPicture read;
  EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
  EXPECT_EQ(YGPoint(50, 50), read.GetCentre());
  EXPECT_EQ(30.0, read.GetSize().width);
  EXPECT_EQ(12.0, read.GetSize().height);
  EXPECT_EQ(77, read.GetOpacity());
  ASSERT_EQ(200, read.GetImage().GetWidth());
  ASSERT_EQ(100, read.GetImage().GetHeight());
  EXPECT_EQ(YG_PIXEL_FORMAT_ARGB, read.GetImage().GetFormat());
  const uint8_t* p = read.GetImage().GetPixels();
  EXPECT_EQ((std::vector<int>{255, 255, 0, 0}), (std::vector<int>{p[0], p[1], p[2], p[3]}));
  p += 4 * 150;
  EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), (std::vector<int>{p[0], p[1], p[2], p[3]}));
}

// A picture saved without an image reads back without one; an absent
// opacity reads as 0.
TEST_P(KelvoPictureXmlTest, NoImageIsWrittenForAnEmptyPicture) {
  KelvoPicture source;
  WrittenDocument written;
  source.WriteXml(written.root());
  const std::string text = written.Text();
  EXPECT_EQ(std::string::npos, text.find("picture_image")) << text;
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), text);
  KelvoPicture read;
  read.SetImage(RedBlueImage());
  EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
  EXPECT_EQ(0, read.GetImage().GetWidth());
  EXPECT_EQ(255, read.GetOpacity());

  std::unique_ptr<YXmlDocument> bare = Load(GetParam(), "<properties/>");
  EXPECT_TRUE(read.ReadXml(*bare, bare->GetRoot()));
  EXPECT_EQ(0, read.GetOpacity());
  EXPECT_EQ(0.0, read.GetSize().width);
}

}  // namespace
