/*
 * Checks the hex, Base32 and Base64 codecs through tables of function pointers, so that one loop
 * makes the same demands on each. The size functions tell a caller how much room to provide, the
 * encoders return the length they wrote, and the decoders report success and byte count
 * separately.
 */
#include "foundation/YTextCodec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(YTextCodec, Sizes) {
  // Decoded sizes come from the text length alone and are 0 unless it is a whole number of groups:
  // 3 hex digits fail, as do 12 Base32 characters in groups of 8. Six bytes start a second Base32
  // group, hence 16.
  const struct {
    size_t (*fn)(size_t);
    size_t in, out;
  } cases[] = {
      {YHexEncodedSize, 0, 0},      {YHexEncodedSize, 7, 14},      {YHexDecodedSize, 14, 7},
      {YHexDecodedSize, 3, 0},      {YBase32EncodedSize, 0, 0},    {YBase32EncodedSize, 5, 8},
      {YBase32EncodedSize, 6, 16},  {YBase32DecodedSize, 16, 10},  {YBase32DecodedSize, 12, 0},
      {YBase64EncodedSize, 3, 4},   {YBase64EncodedSize, 4, 8},    {YBase64DecodedSize, 8, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(c.out, c.fn(c.in)) << c.in;
}

// A decoder never writes past the room it is given.
TEST(YTextCodec, DecodersRespectCapacity) {
  const struct {
    bool (*decode)(const char*, size_t, uint8_t*, size_t, size_t*);
    const char* text;
    size_t bytes;
  } cases[] = {{YHexDecode, "666F6F", 3}, {YBase32Decode, "MZXW6===", 3}, {YBase64Decode, "Zm9v", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    uint8_t out[8];
    std::memset(out, 0xEE, sizeof out);
    size_t written = 99;
    // With room for two of the three bytes the decoder must fail, and the 0xEE in the third place
    // must survive.
    EXPECT_FALSE(c.decode(c.text, std::strlen(c.text), out, c.bytes - 1, &written));
    EXPECT_EQ(0xEE, out[c.bytes - 1]);
    EXPECT_TRUE(c.decode(c.text, std::strlen(c.text), out, c.bytes, &written));
    EXPECT_EQ(c.bytes, written);
    EXPECT_EQ(0, std::memcmp(out, "foo", 3));
  }
}

TEST(YTextCodec, EncodersWriteNoTerminator) {
  const uint8_t bytes[2] = {0xAB, 0x01};
  const struct {
    size_t (*encode)(const uint8_t*, size_t, char*);
    const char* text;
  } cases[] = {{YHexEncode, "AB01"}, {YBase32Encode, "VMAQ===="}, {YBase64Encode, "qwE="}};
  for (const auto& c : cases) {
    char text[16];
    std::memset(text, '#', sizeof text);
    EXPECT_EQ(std::strlen(c.text), c.encode(bytes, 2, text));
    EXPECT_EQ(std::string(c.text) + "#", std::string(text, std::strlen(c.text) + 1));
  }
}

}  // namespace
