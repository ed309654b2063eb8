#include "foundation/YBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(Buffer, StartsEmpty) {
  YBuffer b;
  EXPECT_EQ(b.GetData(), nullptr);
  EXPECT_EQ(b.GetSize(), 0u);
}

TEST(Buffer, AllocateReplacesTheBlock) {
  YBuffer b;
  void* first = b.Allocate(16);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(b.GetData(), first);
  EXPECT_EQ(b.GetSize(), 16u);
  std::memset(first, 0xAB, 16);
  void* second = b.Allocate(4096);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(b.GetSize(), 4096u);
  std::memset(second, 0xCD, 4096);  // the whole new block is usable
}

// Sizes that can never be held: the buffer must end up empty (the old block
// freed, not kept half-described) and say so with null.
class BufferRefusedSize : public ::testing::TestWithParam<size_t> {};

TEST_P(BufferRefusedSize, LeavesAnEmptyBuffer) {
  YBuffer b;
  ASSERT_NE(b.Allocate(64), nullptr);
  EXPECT_EQ(b.Allocate(GetParam()), nullptr);
  EXPECT_EQ(b.GetData(), nullptr);
  EXPECT_EQ(b.GetSize(), 0u);
  EXPECT_NE(b.Allocate(8), nullptr);  // still usable afterwards
}

INSTANTIATE_TEST_SUITE_P(Sizes, BufferRefusedSize,
                         ::testing::Values(SIZE_MAX, SIZE_MAX / 2,
                                           static_cast<size_t>(UINT32_MAX) + 1));

TEST(Buffer, AttachBorrowsAndNeverFreesTheCallersBlock) {
  char callers[32] = "borrowed";
  {
    YBuffer b;
    ASSERT_NE(b.Allocate(10), nullptr);
    b.Attach(callers, sizeof(callers));  // frees the owned block first
    EXPECT_EQ(b.GetData(), callers);
    EXPECT_EQ(b.GetSize(), 32u);
    b.Attach(callers + 1, 5);  // re-borrowing frees nothing
    EXPECT_EQ(b.GetSize(), 5u);
    ASSERT_NE(b.Allocate(4), nullptr);  // replaces the borrowed block
    b.Attach(callers, 8);
  }  // destruction leaves the borrowed block alone
  EXPECT_STREQ(callers, "borrowed");
}

TEST(Buffer, FreeEmptiesOwnedAndBorrowedAlike) {
  char callers[4] = {};
  YBuffer b;
  b.Attach(callers, 4);
  b.Free();
  EXPECT_EQ(b.GetData(), nullptr);
  EXPECT_EQ(b.GetSize(), 0u);
  ASSERT_NE(b.Allocate(4), nullptr);
  b.Free();
  EXPECT_EQ(b.GetData(), nullptr);
  EXPECT_EQ(b.GetSize(), 0u);
  b.Free();
}

}  // namespace
