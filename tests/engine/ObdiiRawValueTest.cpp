/*
 * Exercises a small holder of raw bytes with a bit length, a byte order and a time stamp. The
 * first tests fix its empty state, its limit of eight bytes and what survives when its contents
 * are replaced. A table of cases then checks that the same bytes convert consistently to an
 * unsigned 32-bit number, a double and a signed double.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ObdiiRawValue.h"

namespace {

TEST(ObdiiRawValueTest, EmptyValue) {
  ObdiiRawValue raw;
  EXPECT_EQ(0, raw.GetByteCount());
  EXPECT_EQ(0, raw.GetBitLength());
  EXPECT_EQ(0u, raw.GetTimeStamp());
  EXPECT_EQ(0, raw.GetByteOrder());
  EXPECT_EQ(0u, raw.GetBytesAsUint32());
  EXPECT_EQ(0.0, raw.GetBytesAsFloat64());
}

TEST(ObdiiRawValueTest, KeepsAtMostEightBytes) {
  const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Of ten bytes offered the first eight are kept, and reading index 8 gives 0 although the source
  // had a 9 there.
  ObdiiRawValue raw(10, bytes, 80, OBDII_BYTE_ORDER_MSB_FIRST);
  EXPECT_EQ(8, raw.GetByteCount());
  EXPECT_EQ(8, raw.GetByte(7));
  EXPECT_EQ(0, raw.GetByte(8));
}

TEST(ObdiiRawValueTest, SetKeepsTheTimeStampAndZeroesOldBytes) {
  const uint8_t four[] = {0xAA, 0xBB, 0xCC, 0xDD};
  ObdiiRawValue raw(4, four, 32, OBDII_BYTE_ORDER_LSB_FIRST);
  raw.SetTimeStamp(99);
  const uint8_t one[] = {0x11};
  raw.Set(1, one, 8, OBDII_BYTE_ORDER_MSB_FIRST);
  EXPECT_EQ(99u, raw.GetTimeStamp());
  EXPECT_EQ(1, raw.GetByteCount());
  // Byte 1 was 0xBB before the shorter value was set; it must not show through.
  EXPECT_EQ(0, raw.GetByte(1));
  EXPECT_EQ(OBDII_BYTE_ORDER_MSB_FIRST, raw.GetByteOrder());
}

struct ConversionCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int32_t bitLength;
  int32_t byteOrder;
  uint32_t asUint32;
  double asFloat64;
  double asSigned;
};

TEST(ObdiiRawValueTest, ConversionsFollowTheByteOrder) {
  // The width picks the sign bit. The 12-bit case reads 0x0800, whose bit 11 is set, so it becomes
  // 2048 - 4096 = -2048. With width 0 or above 32, bit 31 decides, and the signed result then
  // covers four bytes only: the 40-bit case is 6442450944 unsigned but -2147483648 signed.
  const ConversionCase cases[] = {
      {"lsb first", {0xF8, 0x1A}, 16, 1, 0x1AF8, 0x1AF8, 0x1AF8},
      {"msb first", {0x1A, 0xF8}, 16, 2, 0x1AF8, 0x1AF8, 0x1AF8},
      {"other orders read lsb first", {0xF8, 0x1A}, 16, 0, 0x1AF8, 0x1AF8, 0x1AF8},
      {"negative byte", {0xFE}, 8, 1, 0xFE, 254, -2},
      {"negative 12-bit field", {0x00, 0x08}, 12, 1, 0x0800, 2048, -2048},
      {"sign from bit 31 without a width",
       {0xFF, 0xFF, 0xFF, 0xFF},
       0,
       1,
       0xFFFFFFFF,
       4294967295.0,
       -1},
      {"sign from bit 31 beyond 32 bits",
       {0x00, 0x00, 0x00, 0x80, 0x01},
       40,
       1,
       0x80000000,
       6442450944.0,
       -2147483648.0},
      {"uint32 takes four bytes", {1, 2, 3, 4, 5, 6}, 48, 2, 0x01020304, 1108152157446.0, 16909060},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObdiiRawValue raw(static_cast<uint8_t>(c.bytes.size()), c.bytes.data(), c.bitLength,
                      c.byteOrder);
    EXPECT_EQ(c.asUint32, raw.GetBytesAsUint32());
    // Exact comparison of doubles works here because the values are whole numbers well below 2^53.
    EXPECT_EQ(c.asFloat64, raw.GetBytesAsFloat64());
    EXPECT_EQ(c.asSigned, raw.GetBytesAsFloat64Signed());
  }
}

}  // namespace
