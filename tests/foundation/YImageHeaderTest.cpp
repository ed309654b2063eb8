// The picture sizes read from image headers before decoding, and the
// bounded read of a user's image file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "foundation/YImageHeader.h"
#include "tests/support/ImageBytes.h"

namespace {

using streamtest::ReadFile;
using streamtest::ScratchDir;
using streamtest::WriteFile;
using imagetest::Be16;
using imagetest::Bmp;
using imagetest::DibHeader;
using imagetest::Ico;
using imagetest::Jpeg;
using imagetest::Le16;
using imagetest::Le32;
using imagetest::Xpm;
using imagetest::ZeroPng;

TEST(YImageHeaderTest, SizesComeFromEachFormatsHeader) {
  // The rows hold the rules of each format. A BMP stored top down has a negative height, which is
  // reported as 480. An icon's bitmap header counts its rows twice, so 32 x 64 means 32 x 32 and
  // the 48 x 48 PNG is the largest. An XPM width too big for 32 bits is held at UINT32_MAX instead
  // of wrapping to a small number.
  const struct {
    const char* name;
    std::string bytes;
    uint32_t width, height;
  } cases[] = {
      {"PNG", ZeroPng(3, 2), 3, 2},
      {"PNG of 16000 x 16000", ZeroPng(16000, 16000), 16000, 16000},
      {"JPEG, baseline", Jpeg(640, 480), 640, 480},
      {"JPEG, progressive", Jpeg(16000, 9000, 0xc2), 16000, 9000},
      {"BMP, bottom up", Bmp(640, 480), 640, 480},
      {"BMP, top down", Bmp(640, -480), 640, 480},
      {"BMP, OS/2 core header", "BM" + std::string(12, '\0') + Le32(12) + Le16(20) + Le16(10) + Le32(0x00200001), 20,
       10},
      {"ICO: a bitmap counts half its rows, the largest picture counts",
       Ico({DibHeader(16, 32), ZeroPng(48, 48), DibHeader(32, 64)}), 48, 48},
      {"ICO of a huge picture", Ico({DibHeader(20000, 40000)}), 20000, 20000},
      {"XPM", Xpm("16 8 2 1"), 16, 8},
      {"XPM past every bound", Xpm("99999999999 1 2 1"), UINT32_MAX, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    YImageSize size;
    ASSERT_TRUE(YReadImageSize(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), size));
    EXPECT_EQ(c.width, size.width);
    EXPECT_EQ(c.height, size.height);
  }
}

TEST(YImageHeaderTest, DamagedOrShortHeadersGiveNoSize) {
  const std::string png = ZeroPng(3, 2);
  const std::string jpeg = Jpeg(640, 480);
  // Several rows stop just short of a needed field. The PNG cut at 20 bytes still has its width
  // but not its height. The icon cut at 22 + 8 keeps its 6-byte header, one 16-byte directory
  // entry and only 8 bytes of the picture. A JPEG segment length counts its own two bytes, so 1 is
  // impossible.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"nothing", ""},
      {"text", "no picture here"},
      {"PNG cut inside IHDR", png.substr(0, 20)},
      {"PNG without IHDR first", png.substr(0, 12) + "IDAT" + png.substr(16)},
      {"PNG of width 0", ZeroPng(0, 2)},
      {"JPEG cut inside its frame header", jpeg.substr(0, jpeg.size() - 14)},
      {"JPEG scan before any frame", std::string("\xff\xd8\xff\xda") + Be16(8) + std::string(6, '\0')},
      {"JPEG frame of height 0", Jpeg(640, 0)},
      {"JPEG segment length below 2", std::string("\xff\xd8\xff\xe0\x00\x01", 6)},
      {"BMP of width 0", Bmp(0, 10)},
      {"BMP of negative width", Bmp(-5, 10)},
      {"BMP header cut short", Bmp(10, 10).substr(0, 20)},
      {"ICO picture past the end", Ico({DibHeader(16, 32)}).substr(0, 22 + 8)},
      {"ICO of no pictures", Le16(0) + Le16(1) + Le16(0)},
      {"ICO directory cut short", (Le16(0) + Le16(1) + Le16(3) + std::string(16, '\0'))},
      {"XPM without values", "/* XPM */\nstatic char * p[] = {\n\"x y\"};"},
      {"XPM inside an open comment", "/* XPM */ /* \"16 8 2 1\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    YImageSize size;
    // The 7 is a marker: a refused header must not leave a half-read size in the caller's
    // variable.
    size.width = 7;
    EXPECT_FALSE(YReadImageSize(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), size));
    EXPECT_EQ(7u, size.width) << "untouched";
  }
}

TEST(YImageHeaderTest, AnImageFileIsCheckedBeforeItIsDecoded) {
  ScratchDir dir;
  WriteFile(dir.Path("small.png"), ZeroPng(3, 2));
  WriteFile(dir.Path("huge.png"), ZeroPng(16000, 16000));
  WriteFile(dir.Path("edge.png"), ZeroPng(4096, 4096));
  // The limit is on pixels and lies exactly at 4096 x 4096 = 16777216, which still passes; one
  // more column gives 16781312 and is refused.
  WriteFile(dir.Path("wide.png"), ZeroPng(4097, 4096));
  WriteFile(dir.Path("text.png"), "no picture here");
  // A file one byte past the bound, without its bytes on disk.
  const std::string big = dir.Path("big.bmp");
  // The header is a good 10 x 10 picture, so only the length of the file can cause the refusal.
  // The expected size of 0 x 0 shows that no picture size is reported in that case.
  WriteFile(big, Bmp(10, 10));
  ASSERT_EQ(0, ::truncate(big.c_str(), off_t(YIMAGE_MAX_FILE_BYTES + 1)));
  const struct {
    const char* name;
    YImageFileCheck check;
    uint32_t width, height;
  } cases[] = {
      {"small.png", YImageFileCheck::Ok, 3, 2},
      {"edge.png", YImageFileCheck::Ok, 4096, 4096},
      {"wide.png", YImageFileCheck::TooManyPixels, 4097, 4096},
      {"huge.png", YImageFileCheck::TooManyPixels, 16000, 16000},
      {"big.bmp", YImageFileCheck::FileTooLarge, 0, 0},
      {"text.png", YImageFileCheck::Unreadable, 0, 0},
      {"missing.png", YImageFileCheck::Unreadable, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old content shows that the string is replaced on success and emptied on refusal. The
    // size behaves differently: for TooManyPixels it still holds the picture's real width and
    // height.
    std::string bytes = "old";
    YImageSize size;
    EXPECT_EQ(c.check, YReadImageFile(dir.Path(c.name).c_str(), bytes, size));
    EXPECT_EQ(c.width, size.width);
    EXPECT_EQ(c.height, size.height);
    if (c.check == YImageFileCheck::Ok)
      EXPECT_EQ(ReadFile(dir.Path(c.name)), bytes) << "the file's bytes, for the decoder";
    else
      EXPECT_TRUE(bytes.empty()) << "nothing is kept of a refused file";
  }
}

}  // namespace
