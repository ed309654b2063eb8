// The memory stream's own rules: what Open accepts, clamped seeks, growth in
// 64 KiB steps, and borrowed read-only views.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "StreamTestSupport.h"

using namespace streamtest;

namespace {

constexpr uint32_t RW = YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE;

struct MemoryOpenCase {
  uint32_t access;
  uint32_t creation;
  YStatus status;
};

TEST(YMemoryStreamOpen, NeedsReadWriteAccessAndACreatingKind) {
  const MemoryOpenCase cases[] = {
      {RW, YSTREAM_CREATE_ALWAYS, YSTATUS_SUCCESS},
      {RW, YSTREAM_CREATE_NEW, YSTATUS_SUCCESS},
      {RW, YSTREAM_OPEN_ALWAYS, YSTATUS_SUCCESS},
      {RW, YSTREAM_TRUNCATE_EXISTING, YSTATUS_SUCCESS},
      {RW | YSTREAM_ACCESS_APPEND, YSTREAM_CREATE_ALWAYS, YSTATUS_SUCCESS},
      {YSTREAM_ACCESS_READ, YSTREAM_CREATE_ALWAYS, YSTATUS_ACCESS_NOT_ALLOWED},
      {YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS, YSTATUS_ACCESS_NOT_ALLOWED},
      {RW | YSTREAM_ACCESS_TEXT, YSTREAM_CREATE_ALWAYS, YSTATUS_ACCESS_NOT_ALLOWED},
      {RW, 0, YSTATUS_CREATION_NOT_ALLOWED},
      {RW, YSTREAM_OPEN_EXISTING, YSTATUS_CREATION_NOT_ALLOWED},
  };
  for (const MemoryOpenCase& c : cases) {
    // A new stream for each case, since a stream that is already open refuses a second Open
    // whatever its arguments.
    YMemoryStream stream;
    EXPECT_EQ(stream.Open("ignored", c.access, c.creation), c.status)
        << c.access << " " << c.creation;
    int64_t size = -1;
    // A refused Open must leave the stream closed, which GetSize shows by answering
    // YSTATUS_NOT_OPEN.
    EXPECT_EQ(stream.GetSize(size), c.status == YSTATUS_SUCCESS ? YSTATUS_SUCCESS : YSTATUS_NOT_OPEN);
  }
}

struct SeekCase {
  int64_t start;
  int64_t offset;
  int32_t origin;
  // The position expected afterwards, also when the seek fails: a target out of range still moves
  // the stream to the nearer end.
  int64_t position;
  YStatus status;
};

TEST(YMemoryStreamSeek, ClampsToTheDataAndSaysSo) {
  const int64_t kMax = std::numeric_limits<int64_t>::max();
  const int64_t kMin = std::numeric_limits<int64_t>::min();
  // With 100 bytes and a start at 50, -60 from the current position aims at -10 and stops at 0,
  // while 10 past the end aims at 110 and stops at 100. Exactly 100 is a valid position. kMax from
  // 50 does not fit in an int64_t, so the clamping must not depend on a sum that has wrapped.
  const SeekCase cases[] = {
      {50, -5, YSTREAM_SEEK_START, 0, YSTATUS_SEEK_FAILED},
      {50, 10, YSTREAM_SEEK_END, 100, YSTATUS_SEEK_FAILED},
      {50, 100, YSTREAM_SEEK_START, 100, YSTATUS_SUCCESS},
      {50, 101, YSTREAM_SEEK_START, 100, YSTATUS_SEEK_FAILED},
      {50, -10, YSTREAM_SEEK_END, 90, YSTATUS_SUCCESS},
      {50, -60, YSTREAM_SEEK_CURRENT, 0, YSTATUS_SEEK_FAILED},
      {50, 20, YSTREAM_SEEK_CURRENT, 70, YSTATUS_SUCCESS},
      {50, kMax, YSTREAM_SEEK_CURRENT, 100, YSTATUS_SEEK_FAILED},
      {50, kMin, YSTREAM_SEEK_END, 0, YSTATUS_SEEK_FAILED},
      {50, 0, 7, 50, YSTATUS_SEEK_FAILED},  // unknown origin: nothing moves
  };
  YMemoryStream stream;
  ASSERT_EQ(stream.Open("", RW, YSTREAM_CREATE_ALWAYS), YSTATUS_SUCCESS);
  ASSERT_EQ(WriteAll(stream, std::string(100, 'm')), YSTATUS_SUCCESS);
  for (const SeekCase& c : cases) {
    // The cases share one stream, so each begins by returning to its own start; otherwise the
    // relative seeks would depend on the case before.
    ASSERT_EQ(stream.Seek(c.start, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
    EXPECT_EQ(stream.Seek(c.offset, c.origin), c.status) << c.offset << " " << c.origin;
    int64_t position = -1;
    ASSERT_EQ(stream.Tell(position), YSTATUS_SUCCESS);
    EXPECT_EQ(position, c.position) << c.offset << " " << c.origin;
  }
}

TEST(YMemoryStreamGrowth, CapacityGrowsInSteps) {
  YMemoryStream stream;
  ASSERT_EQ(stream.Open("", RW, YSTREAM_CREATE_ALWAYS), YSTATUS_SUCCESS);
  EXPECT_EQ(stream.GetBuffer(), nullptr);  // nothing allocated yet
  EXPECT_EQ(stream.GetCapacity(), 0);
  // 70000 bytes do not fit in one step of 65536, so this single write takes the capacity straight
  // to two steps, 131072.
  ASSERT_EQ(WriteAll(stream, std::string(70000, 'g')), YSTATUS_SUCCESS);
  ASSERT_NE(stream.GetBuffer(), nullptr);
  EXPECT_EQ(stream.GetCapacity(), 131072);
  // Fills the block to its last byte; a write that just fits must not cause a growth.
  ASSERT_EQ(WriteAll(stream, std::string(131072 - 70000, 'h')), YSTATUS_SUCCESS);
  EXPECT_EQ(stream.GetCapacity(), 131072);
  // One byte beyond 131072 takes the capacity to 262144, twice the old value and not merely one
  // step of 65536 more.
  ASSERT_EQ(WriteAll(stream, "i"), YSTATUS_SUCCESS);
  EXPECT_EQ(stream.GetCapacity(), 262144);
  // The bytes written before a growth are kept.
  EXPECT_EQ(std::memcmp(static_cast<char*>(stream.GetBuffer()) + 69999, "gh", 2), 0);
  // Index 131072 is the first byte beyond the former capacity, so it exists only in the grown
  // block.
  EXPECT_EQ(static_cast<char*>(stream.GetBuffer())[131072], 'i');
}

TEST(YMemoryStreamGrowth, ByteAtATimeReallocatesOncePerStep) {
  YMemoryStream stream;
  ASSERT_EQ(stream.Open("", RW, YSTREAM_CREATE_ALWAYS), YSTATUS_SUCCESS);
  std::set<int64_t> growthAt;
  int64_t last = 0;
  // Writes 131073 bytes, at indexes 0 to 131072, so that the last one needs the third growth.
  for (int64_t i = 0; i < 2 * 65536 + 1; ++i) {
    ASSERT_EQ(stream.WriteChar(static_cast<char>(i)), YSTATUS_SUCCESS);
    // Records the index of the byte whose write changed the capacity, which is the first byte that
    // no longer fitted.
    if (stream.GetCapacity() != last) growthAt.insert(i);
    last = stream.GetCapacity();
  }
  EXPECT_EQ(growthAt, (std::set<int64_t>{0, 65536, 131072}));
  for (int64_t i = 0; i < 2 * 65536 + 1; ++i)
    ASSERT_EQ(static_cast<char*>(stream.GetBuffer())[i], static_cast<char>(i)) << i;
}

TEST(YMemoryStreamGrowth, ReserveAndSetSizeRefuseWhatCannotBeHeld) {
  YMemoryStream stream;
  EXPECT_EQ(stream.Reserve(10), YSTATUS_NOT_OPEN);
  EXPECT_EQ(stream.GetBuffer(), nullptr);
  ASSERT_EQ(stream.Open("", RW, YSTREAM_CREATE_ALWAYS), YSTATUS_SUCCESS);
  // The refused size must leave the stream as it was: open, with a size of 0 and able to take the
  // smaller size below.
  EXPECT_EQ(stream.SetSize(std::numeric_limits<int64_t>::max()), YSTATUS_SIZE_TOO_LARGE);
  int64_t size = -1;
  ASSERT_EQ(stream.GetSize(size), YSTATUS_SUCCESS);
  EXPECT_EQ(size, 0);
  ASSERT_EQ(stream.SetSize(5), YSTATUS_SUCCESS);
  ASSERT_EQ(stream.GetSize(size), YSTATUS_SUCCESS);
  EXPECT_EQ(size, 5);
}

TEST(YMemoryStreamView, BorrowedBlocksAreReadOnly) {
  char block[] = "borrowed bytes";
  YMemoryStream stream;
  // A null block and a length of zero or less are refused without opening the stream, which is why
  // the valid call that follows can succeed.
  EXPECT_EQ(stream.OpenBuffer(nullptr, 5), YSTATUS_INVALID_ARGUMENT);
  EXPECT_EQ(stream.OpenBuffer(block, 0), YSTATUS_INVALID_ARGUMENT);
  EXPECT_EQ(stream.OpenBuffer(block, -1), YSTATUS_INVALID_ARGUMENT);
  // The view covers 8 of the 14 characters, so reads end after "borrowed" and the rest of the
  // block stays out of reach.
  ASSERT_EQ(stream.OpenBuffer(block, 8), YSTATUS_SUCCESS);
  EXPECT_EQ(stream.OpenBuffer(block, 8), YSTATUS_ALREADY_OPEN);
  EXPECT_EQ(stream.Open("", RW, YSTREAM_CREATE_ALWAYS), YSTATUS_ALREADY_OPEN);
  // The stream works on the caller's memory and not on a copy, so the block has to outlive the
  // view.
  EXPECT_EQ(stream.GetBuffer(), block);

  int64_t count = -1;
  EXPECT_EQ(stream.Write("XX", 2, count), YSTATUS_ACCESS_NOT_ALLOWED);
  EXPECT_EQ(stream.WriteText("XX"), YSTATUS_ACCESS_NOT_ALLOWED);
  EXPECT_EQ(stream.Reserve(9), YSTATUS_ACCESS_NOT_ALLOWED);
  // The view cannot grow beyond the 8 bytes it was opened with, although a smaller size is
  // accepted further down.
  EXPECT_EQ(stream.SetSize(9), YSTATUS_ACCESS_NOT_ALLOWED);
  // Reading the whole view here also shows that the refused writes did not move the position.
  EXPECT_EQ(ReadRest(stream), "borrowed");

  // Shrinking and growing back within the view shows the caller's bytes.
  ASSERT_EQ(stream.SetSize(3), YSTATUS_SUCCESS);
  // The read above left the position at the end of the data, so it must go back to 0 before the
  // view is read again.
  ASSERT_EQ(stream.Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  EXPECT_EQ(ReadRest(stream), "bor");
  // Growing back must not zero the bytes from 3 to 7, since that would write into the caller's
  // block.
  ASSERT_EQ(stream.SetSize(8), YSTATUS_SUCCESS);
  ASSERT_EQ(stream.Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  EXPECT_EQ(ReadRest(stream), "borrowed");
  // Closing ends the view but neither frees nor changes the block, which belongs to the caller.
  ASSERT_EQ(stream.Close(), YSTATUS_SUCCESS);
  EXPECT_STREQ(block, "borrowed bytes");

  // Closed, the stream opens again as an owned block.
  ASSERT_EQ(stream.Open("", RW, YSTREAM_CREATE_ALWAYS), YSTATUS_SUCCESS);
  ASSERT_EQ(WriteAll(stream, "own"), YSTATUS_SUCCESS);
  EXPECT_NE(stream.GetBuffer(), block);
}

}  // namespace
