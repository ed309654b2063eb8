/*
 * Checks the IDEA block cipher from its key schedule up to cipher feedback over byte runs of any
 * length. The block tests expand a key into subkeys and run single blocks; the feedback tests then
 * use that block function to work out by hand what the context functions must give. A context
 * carries the subkeys and the feedback register from call to call, so the register has to be set
 * again before a run is repeated or decrypted.
 */
#include "foundation/YIdea.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/ByteText.h"

namespace {

struct BlockVector {
  const char* key;
  const char* plain;
  const char* cipher;
};

// The cipher's published reference vector and two single-bit-key vectors.
const BlockVector kBlockVectors[] = {
    {"00010002000300040005000600070008", "0000000100020003", "11FBED2B01986DE5"},
    {"80000000000000000000000000000000", "0000000000000000", "B1F5F7F87901370F"},
    {"40000000000000000000000000000000", "0000000000000000", "B3927DFFB6358626"},
};

TEST(YIdea, BlockVectors) {
  for (const BlockVector& v : kBlockVectors) {
    SCOPED_TRACE(v.key);
    uint16_t subkeys[YIDEA_SUBKEY_COUNT];
    YIdeaExpandKey(HexToBytes(v.key).data(), subkeys);
    std::vector<uint8_t> block = HexToBytes(v.plain);
    uint8_t out[YIDEA_BLOCK_SIZE];
    YIdeaCipherBlock(block.data(), out, subkeys);
    EXPECT_EQ(BytesToHex(out, 8), v.cipher);
    YIdeaCipherBlock(block.data(), block.data(), subkeys);  // in place
    EXPECT_EQ(BytesToHex(block.data(), 8), v.cipher);
  }
}

// The first eight subkeys are the key's own words. The ninth starts 25 bits in: the low 7 bits of
// word 2 followed by the top 9 bits of word 3, so 2 << 9 = 0x0400. The sixteenth wraps round to
// the key's first word, 1 << 9 = 0x0200.
TEST(YIdea, KeyScheduleRotatesBy25Bits) {
  uint16_t subkeys[YIDEA_SUBKEY_COUNT];
  YIdeaExpandKey(HexToBytes("00010002000300040005000600070008").data(), subkeys);
  const uint16_t expected[16] = {1, 2, 3, 4, 5, 6, 7, 8, 0x0400, 0x0600, 0x0800, 0x0A00, 0x0C00, 0x0E00, 0x1000, 0x0200};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(expected[i], subkeys[i]) << i;
}

// 13 bytes from a zero register: bytes 1-8 are XORed with E(0), bytes 9-13
// with E(first 8 ciphertext bytes); any split of the run gives the same bytes.
TEST(YIdea, CipherFeedback) {
  const std::vector<uint8_t> key = HexToBytes("2BD6459F82C5B300952C49104881FF48");
  const uint8_t plain[13] = {'c', 'i', 'p', 'h', 'e', 'r', ' ', 'f', 'e', 'e', 'd', '!', 0};

  YIdeaContext context;
  YIdeaSetKey(context, key.data());
  uint8_t cipher[13];
  YIdeaCfbEncrypt(context, plain, cipher, sizeof plain);

  uint8_t pad[8] = {0};
  YIdeaCipherBlock(pad, pad, context.subkeys);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(uint8_t(plain[i] ^ pad[i]), cipher[i]) << i;
  YIdeaCipherBlock(cipher, pad, context.subkeys);
  for (int i = 8; i < 13; ++i) EXPECT_EQ(uint8_t(plain[i] ^ pad[i - 8]), cipher[i]) << i;

  // The splits cover an empty first call, a stop inside a block, a stop on its edge and an empty
  // second call. With 5, the second call must go on at byte 6 of the same pad.
  for (size_t first : {size_t(0), size_t(5), size_t(8), size_t(13)}) {
    SCOPED_TRACE(first);
    uint8_t split[13];
    // A null vector puts the register back to zeros, the state that YIdeaSetKey left for the first
    // run.
    YIdeaSetIv(context, nullptr);
    YIdeaCfbEncrypt(context, plain, split, first);
    YIdeaCfbEncrypt(context, plain + first, split + first, 13 - first);
    EXPECT_EQ(0, std::memcmp(cipher, split, 13));

    uint8_t back[13];
    YIdeaSetIv(context, nullptr);
    YIdeaCfbDecrypt(context, cipher, back, first);
    YIdeaCfbDecrypt(context, cipher + first, back + first, 13 - first);
    EXPECT_EQ(0, std::memcmp(plain, back, 13));
  }
}

TEST(YIdea, IvAndClear) {
  const std::vector<uint8_t> key = HexToBytes("00010002000300040005000600070008");
  const uint8_t iv[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  YIdeaContext context;
  YIdeaSetKey(context, key.data());
  YIdeaSetIv(context, iv);
  // Encrypting zeros gives the pad itself, so the output must equal the first four bytes of the
  // encrypted vector.
  uint8_t zero[4] = {0}, out[4];
  YIdeaCfbEncrypt(context, zero, out, 4);
  uint8_t pad[8];
  YIdeaCipherBlock(iv, pad, context.subkeys);
  EXPECT_EQ(0, std::memcmp(pad, out, 4));

  YIdeaClear(context);
  YIdeaContext cleared;
  // memset also fills any padding bytes, so the comparison covers the whole object.
  std::memset(&cleared, 0, sizeof cleared);
  EXPECT_EQ(0, std::memcmp(&cleared, &context, sizeof context));
}

}  // namespace
