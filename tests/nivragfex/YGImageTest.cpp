// Images: their buffer and format, cairo surfaces over them, and their XML
// node, including nodes from damaged or hostile files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CairoTestSupport.h"
#include "foundation/YPugiXmlDocument.h"
#include "foundation/YTinyXmlDocument.h"
#include "nivragfex/YGImage.h"

namespace {

// A 3 × 2 format-1 image whose pixels all differ.
YGImage SampleImage() {
  // Three by two pixels of four bytes give a 24-byte buffer.
  YGImage image(3, 2, YG_PIXEL_FORMAT_ARGB);
  uint8_t* p = image.GetPixels();
  // The index steps one pixel at a time, with alpha in the first byte. At i = 4 the pixel is A
  // 251, R 28, G 12, B 4. The last pixel, at i = 20, holds 235, 140, 60, 20, so no product wraps
  // past 255.
  for (size_t i = 0; i < image.GetByteCount(); i += 4) {
    p[i] = uint8_t(255 - i);
    p[i + 1] = uint8_t(i * 7);
    p[i + 2] = uint8_t(i * 3);
    p[i + 3] = uint8_t(i);
  }
  return image;
}

// Returns a copy, so bytes taken before an in-place conversion can still be compared afterwards.
// An empty image gives an empty vector.
std::vector<uint8_t> Bytes(const YGImage& image) {
  return std::vector<uint8_t>(image.GetPixels(), image.GetPixels() + image.GetByteCount());
}

// Empty means all four together: both sides 0, format 0 and no buffer. A refused size or a failed
// read must not leave some of them set.
void ExpectEmpty(const YGImage& image) {
  EXPECT_EQ(0, image.GetWidth());
  EXPECT_EQ(0, image.GetHeight());
  EXPECT_EQ(0, image.GetFormat());
  EXPECT_EQ(nullptr, image.GetPixels());
}

// Sides beyond cairo's limit could never be drawn; refusing them keeps
// every buffer below 4 GiB.
TEST(ImageTest, CreateRefusesSizesThatCannotBeAllocated) {
  // Cairo's image sides end at 32767, so 32768 is the first refused value, tried here on each
  // side. At the limit a buffer takes 32767 × 32767 × 4 = 4294705156 bytes, just under 4294967296.
  const struct {
    int width;
    int height;
  } cases[] = {{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {32768, 1}, {1, 32768}, {INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    YGImage image(c.width, c.height, YG_PIXEL_FORMAT_ARGB);
    ExpectEmpty(image);
  }
}

TEST(ImageTest, AssignmentCopiesPixelsSizeAndFormat) {
  YGImage source = SampleImage();
  YGImage copy;
  copy = source;
  EXPECT_EQ(3, copy.GetWidth());
  EXPECT_EQ(2, copy.GetHeight());
  EXPECT_EQ(YG_PIXEL_FORMAT_ARGB, copy.GetFormat());
  EXPECT_EQ(Bytes(source), Bytes(copy));
  // The addresses must differ: conversions and surfaces work in place, so a shared buffer would
  // let one image change the other.
  EXPECT_NE(source.GetPixels(), copy.GetPixels());
  // Assigning an empty image over a filled one must clear the size and format along with the
  // pixels.
  copy = YGImage();
  ExpectEmpty(copy);
}

TEST(ImageTest, RgbWithoutAlphaPlaneIsOpaque) {
  const uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
  const uint8_t alpha[] = {7, 8};
  YGImage image;
  // The colour bytes come without alpha, three to a pixel. Each pixel is stored as alpha, then its
  // three colour bytes, and a null alpha plane fills in 255.
  image.SetFromRgbAlpha(rgb, nullptr, 2, 1);
  EXPECT_EQ((std::vector<uint8_t>{255, 1, 2, 3, 255, 4, 5, 6}), Bytes(image));
  EXPECT_EQ(YG_PIXEL_FORMAT_ARGB, image.GetFormat());
  // A second call on the same image replaces the earlier pixels. Alpha 7 now goes before 1, 2, 3
  // and alpha 8 before 4, 5, 6.
  image.SetFromRgbAlpha(rgb, alpha, 2, 1);
  EXPECT_EQ((std::vector<uint8_t>{7, 1, 2, 3, 8, 4, 5, 6}), Bytes(image));
}

TEST(ImageTest, SetPixelsCopiesAndLeavesTheFormatToTheCaller) {
  const uint8_t data[] = {1, 2, 3, 4, 5, 6, 7, 8};
  YGImage image;
  // One column by two rows reads 1 × 2 × 4 = 8 bytes, the whole array.
  image.SetPixels(data, 1, 2);
  EXPECT_EQ(std::vector<uint8_t>(data, data + 8), Bytes(image));
  // The image was default-constructed with format 0, and SetPixels does not guess one from the
  // bytes. A caller that needs a format must set it itself.
  EXPECT_EQ(0, image.GetFormat());
}

TEST(ImageTest, ARefusedConversionKeepsTheFormatOfTheBytes) {
  YGImage image = SampleImage();
  // The first conversion must succeed, because the refusal tested below is for the pair
  // premultiplied ARGB to premultiplied BGRA.
  ASSERT_TRUE(image.ConvertTo(YG_PIXEL_FORMAT_ARGB_PREMULTIPLIED));
  // Taken after the first conversion, so it holds the premultiplied bytes that the refused call
  // must leave alone.
  const std::vector<uint8_t> before = Bytes(image);
  EXPECT_FALSE(image.ConvertTo(YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED));
  EXPECT_EQ(YG_PIXEL_FORMAT_ARGB_PREMULTIPLIED, image.GetFormat());
  EXPECT_EQ(before, Bytes(image));
}

TEST(ImageTest, SurfaceWorksOnTheImagesOwnPixels) {
  YGImage image(4, 3, YG_PIXEL_FORMAT_ARGB);
  // Starts from transparent black, so the result read back depends only on the colour painted
  // below.
  std::memset(image.GetPixels(), 0, image.GetByteCount());
  cairo_surface_t* surface = image.CreateSurface();
  ASSERT_NE(nullptr, surface);
  // CreateSurface converts the image in place to the layout cairo draws in. The caller's image
  // therefore has a new format afterwards.
  EXPECT_EQ(YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED, image.GetFormat());
  EXPECT_EQ(4, cairo_image_surface_get_width(surface));
  EXPECT_EQ(3, cairo_image_surface_get_height(surface));
  cairo_t* cr = cairo_create(surface);
  // Half-transparent red is stored premultiplied, as alpha 128 and red 128. Converting back gives
  // red (64 + 128 × 255) div 128 = 255.
  cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The surface goes before the pixels are converted, since both use the same buffer. Cairo must
  // have finished its drawing, and must not draw into bytes that have changed format.
  cairo_surface_destroy(surface);
  ASSERT_TRUE(image.ConvertTo(YG_PIXEL_FORMAT_ARGB));
  const uint8_t* p = image.GetPixels();
  EXPECT_EQ(128, p[0]);
  EXPECT_EQ(255, p[1]);
  EXPECT_EQ(0, p[2]);
  EXPECT_EQ(0, p[3]);
  EXPECT_EQ(nullptr, YGImage().CreateSurface());
}

// The XML node of an image, written by the read-write document and read back
// through both document kinds.
class ImageXmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_.CreateNew();
    root_ = document_.CreateRoot("root");
  }

  // The saved text, reloaded into a document of each kind.
  std::vector<std::unique_ptr<YXmlDocument>> Reloaded() {
    // The document is saved at the time of the call, so a test must finish its edits before it
    // asks for the copies.
    YString text;
    EXPECT_EQ(1, document_.SaveString(text));
    std::vector<std::unique_ptr<YXmlDocument>> documents;
    documents.emplace_back(new YTinyXmlDocument(YXML_TEXT_ANSI));
    documents.emplace_back(new YPugiXmlDocument(YXML_TEXT_ANSI));
    for (auto& document : documents) EXPECT_EQ(1, document->LoadString(text.c_str()));
    return documents;
  }

  // Looks the node up afresh on each call and gives null while there is none, which the round trip
  // test checks before it reads attributes.
  YXmlNode Picture() { return document_.FindChild(root_, "picture"); }

  YTinyXmlDocument document_{YXML_TEXT_ANSI};
  // Points into document_ and is set by SetUp before each test body.
  YXmlNode root_ = nullptr;
};

TEST_F(ImageXmlTest, RoundTripThroughBothDocumentKinds) {
  YGImage image = SampleImage();
  const std::vector<uint8_t> pixels = Bytes(image);
  // Puts the image in another byte order first, so that the write has to convert. Neither format
  // is premultiplied, so swapping the bytes loses nothing and the pixels can be compared exactly.
  ASSERT_TRUE(image.ConvertTo(YG_PIXEL_FORMAT_BGRA));
  image.WriteXml(root_, "picture");
  // WriteXml converts the image itself and not a copy: it is left in ARGB.
  EXPECT_EQ(YG_PIXEL_FORMAT_ARGB, image.GetFormat());
  ASSERT_NE(nullptr, Picture());
  EXPECT_STREQ("3", document_.GetAttributeText(Picture(), "width"));
  EXPECT_STREQ("2", document_.GetAttributeText(Picture(), "height"));
  // 3 × 2 pixels × 4 bytes = 24.
  EXPECT_EQ(24u, document_.GetBlobSize(Picture(), "image_rgba_data"));
  EXPECT_EQ(104, document_.GetAttributeInt32(document_.FindChild(Picture(), "image_rgba_data"), "encoding_type"));

  for (auto& document : Reloaded()) {
    YGImage read;
    read.ReadXml(*document, document->GetRoot(), "picture");
    EXPECT_EQ(3, read.GetWidth());
    EXPECT_EQ(2, read.GetHeight());
    EXPECT_EQ(YG_PIXEL_FORMAT_ARGB, read.GetFormat());
    EXPECT_EQ(pixels, Bytes(read));
  }
}

TEST_F(ImageXmlTest, AnEmptyImageWritesNothingAndAMissingNodeReadsEmpty) {
  YGImage().WriteXml(root_, "picture");
  // A zero side makes this image empty too, although its height was given as 7.
  YGImage(0, 7, YG_PIXEL_FORMAT_ARGB).WriteXml(root_, "picture");
  EXPECT_EQ(0, document_.GetChildCount(root_));
  // Starts with a filled image, so the read has to clear the old contents and not merely leave
  // them.
  YGImage image = SampleImage();
  image.ReadXml(document_, root_, "picture");
  ExpectEmpty(image);
}

// One set of attribute values put on an otherwise good node. A null height removes the attribute,
// while width must be text.
struct DamagedNode {
  const char* name;
  const char* width;
  const char* height;
  const char* blobSize;  // null: as written
};

// Sizes that are not positive whole numbers, that overflow, that exceed what
// a picture may allocate, or that disagree with the blob leave the image
// empty without reading past any buffer.
TEST_F(ImageXmlTest, DamagedNodesLeaveTheImageEmpty) {
  // The good node is 3 × 2 with 24 bytes. 18446744073709551619 is 2^64 + 3 and 4294967298 is 2^32
  // + 2, so cut to 32 bits they would pass as 3 and 2. 40000 × 1 × 4 = 160000 agrees with its blob
  // size, which leaves the width as the fault. 2 × 2 needs 16 bytes and 4 × 2 needs 32, against
  // the 24 present.
  const DamagedNode cases[] = {
      {"NegativeWidth", "-3", "2", nullptr},
      {"ZeroHeight", "3", "0", nullptr},
      {"NoDigits", "abc", "2", nullptr},
      {"MissingHeight", "3", nullptr, nullptr},
      {"WidthOverflowing", "18446744073709551619", "2", nullptr},
      {"HeightOverflowingToSmall", "3", "4294967298", nullptr},
      {"WiderThanCairo", "40000", "1", "160000"},
      {"TooManyBytes", "16384", "16384", "1073741824"},
      {"BlobLargerThanSize", "2", "2", nullptr},
      {"BlobSmallerThanSize", "4", "2", nullptr},
      {"DeclaredSizeWithoutTheBytes", "4", "2", "32"},
      {"NegativeDeclaredSize", "3", "2", "-24"},
  };
  SampleImage().WriteXml(root_, "picture");
  YXmlNode blob = document_.FindChild(Picture(), "image_rgba_data");
  for (const DamagedNode& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one node, so each round sets width, height and blob size again. Otherwise
    // damage from one case would carry into the next.
    document_.SetAttributeText(Picture(), "width", c.width);
    if (c.height) {
      document_.SetAttributeText(Picture(), "height", c.height);
    } else {
      document_.RemoveAttribute(Picture(), "height");
    }
    document_.SetAttributeText(blob, "data_blob_size", c.blobSize ? c.blobSize : "24");
    for (auto& document : Reloaded()) {
      // A new filled image for each read, so an image emptied by an earlier case cannot hide a
      // failure.
      YGImage image = SampleImage();
      image.ReadXml(*document, document->GetRoot(), "picture");
      ExpectEmpty(image);
    }
  }
}

TEST_F(ImageXmlTest, AMissingBlobLeavesTheImageEmpty) {
  YXmlNode picture = document_.AddChild(root_, "picture");
  // The size is valid, so only the absent blob can make the read fail.
  document_.SetAttributeText(picture, "width", "1");
  document_.SetAttributeText(picture, "height", "1");
  YGImage image = SampleImage();
  image.ReadXml(document_, root_, "picture");
  ExpectEmpty(image);
}

}  // namespace
