// The temporary-file stream's own rules: what Open accepts, and a file that
// has no name while open and is gone once closed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "StreamTestSupport.h"

using namespace streamtest;

namespace {

constexpr uint32_t R = YSTREAM_ACCESS_READ;
constexpr uint32_t W = YSTREAM_ACCESS_WRITE;

struct TempOpenCase {
  uint32_t access;
  uint32_t creation;
  YStatus status;
};

TEST(YTempFileStreamOpen, NeedsReadOrWriteAndACreatingKind) {
  // Access is a set of flags. Append alone is refused, and so is text even beside read. Creation
  // must be a kind that can make a file, so the two that need an existing one are refused, as is
  // 0.
  const TempOpenCase cases[] = {
      {R | W, YSTREAM_CREATE_ALWAYS, YSTATUS_SUCCESS},
      {R, YSTREAM_CREATE_NEW, YSTATUS_SUCCESS},
      {W, YSTREAM_OPEN_ALWAYS, YSTATUS_SUCCESS},
      {YSTREAM_ACCESS_APPEND, YSTREAM_CREATE_ALWAYS, YSTATUS_ACCESS_NOT_ALLOWED},
      {R | YSTREAM_ACCESS_TEXT, YSTREAM_CREATE_ALWAYS, YSTATUS_ACCESS_NOT_ALLOWED},
      {R | W, YSTREAM_OPEN_EXISTING, YSTATUS_CREATION_NOT_ALLOWED},
      {R | W, YSTREAM_TRUNCATE_EXISTING, YSTATUS_CREATION_NOT_ALLOWED},
      {R | W, 0, YSTATUS_CREATION_NOT_ALLOWED},
  };
  for (const TempOpenCase& c : cases) {
    YTempFileStream stream;
    EXPECT_EQ(stream.Open("ignored", c.access, c.creation), c.status)
        << c.access << " " << c.creation;
    // Close confirms the outcome of Open: a refused Open must leave the stream unopened, so
    // closing it reports YSTATUS_NOT_OPEN.
    EXPECT_EQ(stream.Close(), c.status == YSTATUS_SUCCESS ? YSTATUS_SUCCESS : YSTATUS_NOT_OPEN);
  }
}

// The descriptors of this process that refer to something in `folder`.
int DescriptorsInto(const std::string& folder) {
  int found = 0;
  // Linux lists each open descriptor here as a symlink to what it refers to. For a file without a
  // name the target still begins with its folder, which lets the tests find it while the folder
  // itself looks empty.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    // A descriptor may vanish between listing and reading; the error code then skips it instead of
    // throwing. The added slash keeps folder "/tmp/a" from matching "/tmp/ab/x".
    if (!error && target.rfind(folder + "/", 0) == 0) ++found;
  }
  return found;
}

class YTempFileStreamTest : public testing::Test {
 protected:
  ScratchDir dir_;
  // Must stay declared after dir_: members are built in order of declaration, and this one needs
  // the folder's path.
  ScopedEnv tmpdir_{"TMPDIR", dir_.Path()};
};

TEST_F(YTempFileStreamTest, FileHasNoNameAndIsGoneAfterClose) {
  YTempFileStream stream;
  ASSERT_EQ(stream.Open(nullptr, R | W, YSTREAM_CREATE_ALWAYS), YSTATUS_SUCCESS);
  ASSERT_EQ(WriteAll(stream, "scratch data"), YSTATUS_SUCCESS);
  EXPECT_TRUE(dir_.IsEmpty()) << "no name may be visible, not even while open";
  EXPECT_EQ(DescriptorsInto(dir_.Path()), 1);
  ASSERT_EQ(stream.Close(), YSTATUS_SUCCESS);
  EXPECT_EQ(DescriptorsInto(dir_.Path()), 0);
  EXPECT_TRUE(dir_.IsEmpty());
}

TEST_F(YTempFileStreamTest, DestructionClosesTheFile) {
  {
    YTempFileStream stream;
    ASSERT_EQ(stream.Open(nullptr, W, YSTREAM_CREATE_NEW), YSTATUS_SUCCESS);
    EXPECT_EQ(DescriptorsInto(dir_.Path()), 1);
  }
  EXPECT_EQ(DescriptorsInto(dir_.Path()), 0);
}

TEST_F(YTempFileStreamTest, EachStreamHasItsOwnFile) {
  YTempFileStream first;
  YTempFileStream second;
  ASSERT_EQ(first.Open(nullptr, R | W, YSTREAM_CREATE_ALWAYS), YSTATUS_SUCCESS);
  ASSERT_EQ(second.Open(nullptr, R | W, YSTREAM_CREATE_ALWAYS), YSTATUS_SUCCESS);
  ASSERT_EQ(WriteAll(first, "one"), YSTATUS_SUCCESS);
  // Starts at a value no file size can have, so the 0 expected below must come from GetSize.
  int64_t size = -1;
  ASSERT_EQ(second.GetSize(size), YSTATUS_SUCCESS);
  EXPECT_EQ(size, 0);
}

TEST_F(YTempFileStreamTest, MissingTempFolderFailsToOpen) {
  // Replaces the fixture's TMPDIR with a path inside the scratch folder that was never created, so
  // there is nowhere to put the file.
  ScopedEnv missing("TMPDIR", dir_.Path("missing"));
  YTempFileStream stream;
  EXPECT_EQ(stream.Open(nullptr, R | W, YSTREAM_CREATE_ALWAYS), YSTATUS_OPEN_FAILED);
}

TEST_F(YTempFileStreamTest, WritingNothingSucceedsReadingNothingIsTheEnd) {
  YTempFileStream stream;
  ASSERT_EQ(stream.Open(nullptr, R | W, YSTREAM_CREATE_ALWAYS), YSTATUS_SUCCESS);
  char byte = 0;
  int64_t count = -1;
  // A zero count is success for a write, whereas the read below asks for one byte of an empty file
  // and so meets the end of the data.
  EXPECT_EQ(stream.Write(&byte, 0, count), YSTATUS_SUCCESS);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(stream.Read(&byte, 1, count), YSTATUS_END_OF_DATA);
  EXPECT_EQ(stream.Flush(), YSTATUS_SUCCESS);
}

}  // namespace
