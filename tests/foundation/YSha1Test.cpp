/*
 * Computes SHA-1 and a variant digest of the same size and compares them as hexadecimal text or
 * raw bytes. Fixed vectors pin the one-call functions first. The piecewise interface is then held
 * against those functions, and the variant is rebuilt by hand from YSha1Transform, so the later
 * comparisons rest on the vectors passing. The remaining tests cover what Final leaves in a
 * context and how YDigest picks a kind by number.
 */
#include "foundation/YSha1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/ByteText.h"

namespace {

std::string Sha1Hex(const std::string& message) {
  uint8_t digest[YSHA1_DIGEST_SIZE];
  YSha1Digest(message.data(), message.size(), digest);
  return BytesToHex(digest, sizeof digest);
}

std::string VariantHex(const std::string& message) {
  uint8_t digest[YSHA1_DIGEST_SIZE];
  YSha1VariantDigest(message.data(), message.size(), digest);
  return BytesToHex(digest, sizeof digest);
}

struct DigestVector {
  const char* name;
  std::string message;
  const char* sha1;
  const char* variant;  // null where no published value exists
};

// Built once, on the first call, since one message is a million bytes long; the reference stays
// valid until the program ends.
const std::vector<DigestVector>& Vectors() {
  static const std::vector<DigestVector> vectors = {
      {"empty", "", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709", "9844F81E1408F6ECB932137D33BED7CFDCF518A3"},
      {"abc", "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D", "14C20690F653FB16396E4F804C9DAFB46E513D4F"},
      {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983E441C3BD26EBAAE4AA1F95129E5E54670F1", nullptr},
      {"million a", std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F", nullptr},
  };
  return vectors;
}

TEST(YSha1, PublishedVectors) {
  for (const DigestVector& v : Vectors()) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(Sha1Hex(v.message), v.sha1);
    if (v.variant) {
      EXPECT_EQ(VariantHex(v.message), v.variant);
    }
  }
}

// Feeding in pieces of any size gives the one-call digest, for both kinds;
// the lengths cross the 55/56/64-byte padding boundaries.
TEST(YSha1, PiecewiseUpdateMatchesOneCall) {
  // Both kinds share one context type, so a table of function pointers can run the same loops over
  // each.
  struct Kind {
    void (*init)(YSha1Context&);
    void (*update)(YSha1Context&, const void*, size_t);
    void (*final)(uint8_t*, YSha1Context&);
    void (*digest)(const void*, size_t, uint8_t*);
  };
  const Kind kinds[] = {{YSha1Init, YSha1Update, YSha1Final, YSha1Digest},
                        {YSha1VariantInit, YSha1VariantUpdate, YSha1VariantFinal, YSha1VariantDigest}};
  std::string message;
  for (int i = 0; i < 200; ++i) message += char('A' + i * 7 % 53);
  for (const Kind& kind : kinds) {
    // Padding adds one byte and an 8-byte length: 55 + 1 + 8 fills exactly one 64-byte block,
    // while 56 needs a second. 119 and 120 are the same pair one block later.
    for (size_t length : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
      for (size_t piece : {1u, 3u, 64u, 70u}) {
        SCOPED_TRACE(testing::Message() << "length " << length << " piece " << piece);
        uint8_t expected[YSHA1_DIGEST_SIZE], actual[YSHA1_DIGEST_SIZE];
        kind.digest(message.data(), length, expected);
        YSha1Context context;
        kind.init(context);
        // An update of zero bytes must leave the digest unchanged.
        kind.update(context, message.data(), 0);
        for (size_t at = 0; at < length; at += piece)
          kind.update(context, message.data() + at, std::min(piece, length - at));
        kind.final(actual, context);
        EXPECT_EQ(0, std::memcmp(expected, actual, sizeof actual));
      }
    }
  }
}

// The variant equals standard compression over the padded message with the
// bytes of every aligned 4-byte group reversed.
TEST(YSha1, VariantIsStandardCompressionOverSwappedWords) {
  for (size_t length : {0u, 3u, 20u, 55u, 56u, 64u, 100u, 129u}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> padded(length);
    for (size_t i = 0; i < length; ++i) padded[i] = uint8_t(i * 31 + 7);
    padded.push_back(0x80);
    while (padded.size() % 64 != 56) padded.push_back(0);
    // The length in bits follows, high byte first: 129 bytes are 1032 bits, so the last two bytes
    // are 0x04 and 0x08.
    for (int i = 7; i >= 0; --i) padded.push_back(uint8_t(uint64_t(length) * 8 >> (8 * i)));
    std::vector<uint8_t> swapped(padded.size());
    // i ^ 3 turns 0, 1, 2, 3 into 3, 2, 1, 0 and 4 into 7. It stays in range because the padded
    // size is a multiple of 64.
    for (size_t i = 0; i < padded.size(); ++i) swapped[i] = padded[i ^ 3];

    uint32_t state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    for (size_t at = 0; at < swapped.size(); at += 64) YSha1Transform(state, &swapped[at]);
    uint8_t expected[YSHA1_DIGEST_SIZE];
    for (int i = 0; i < 20; ++i) expected[i] = uint8_t(state[i / 4] >> (24 - 8 * (i % 4)));

    uint8_t actual[YSHA1_DIGEST_SIZE];
    // The padding made above is left out of this call: the function gets the bare message length
    // and pads by itself.
    YSha1VariantDigest(padded.data(), length, actual);
    EXPECT_EQ(BytesToHex(expected, 20), BytesToHex(actual, 20));
  }
}

TEST(YSha1, FinalWipesContext) {
  YSha1Context context;
  YSha1Init(context);
  YSha1Update(context, "some secret", 11);
  uint8_t digest[YSHA1_DIGEST_SIZE];
  YSha1Final(digest, context);
  YSha1Context zero;
  std::memset(&zero, 0, sizeof zero);
  EXPECT_EQ(0, std::memcmp(&zero, &context, sizeof context));
}

TEST(YSha1, DigestByKind) {
  uint8_t digest[YSHA1_DIGEST_SIZE];
  ASSERT_EQ(YSTATUS_SUCCESS, YDigest("abc", 3, digest, YDIGEST_SHA1));
  EXPECT_EQ(BytesToHex(digest, 20), Sha1Hex("abc"));
  ASSERT_EQ(YSTATUS_SUCCESS, YDigest("abc", 3, digest, YDIGEST_SHA1_VARIANT));
  EXPECT_EQ(BytesToHex(digest, 20), VariantHex("abc"));

  // An unknown kind must not touch the output, so the buffer is filled with a known byte first.
  for (int kind : {2, -1}) {
    std::memset(digest, 0x5A, sizeof digest);
    EXPECT_EQ(YSTATUS_DIGEST_UNKNOWN_KIND, YDigest("abc", 3, digest, kind));
    EXPECT_EQ(BytesToHex(digest, 20), "5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A");
  }
}

}  // namespace
