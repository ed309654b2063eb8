/*
 * Checks, by sealing and opening units in memory, that a page cipher gives back what it sealed and
 * refuses what was altered. The fixture lays a unit out as ciphertext followed by a trailer whose
 * first part is the IV. Its helpers work on copies, so one sealed unit can serve several attempts.
 */
#include "sql/internal/SqlPageCipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class SqlPageCipherTest : public ::testing::Test {
 protected:
  // Data and trailer together fill exactly 4096 bytes.
  static constexpr size_t kSize = 4096 - SqlPageCipher::kTrailerSize;

  SqlPageCipherTest() : plain_(kSize), aad_{0, 0, 0, 7} {
    // The pattern wraps at 256: index 36 gives 255, index 37 gives 262, stored as 6.
    for (size_t i = 0; i < plain_.size(); ++i) plain_[i] = static_cast<uint8_t>(i * 7 + 3);
  }

  std::vector<uint8_t> Sealed(SqlPageCipher& cipher) {
    std::vector<uint8_t> unit = plain_;
    unit.resize(kSize + SqlPageCipher::kTrailerSize);
    cipher.Seal(aad_, sizeof aad_, unit.data(), kSize, unit.data() + kSize);
    return unit;
  }
  // The unit comes by value because Open decrypts in place. The buffer is handed out even after a
  // refusal, so a test can see what was left in it. aad must point to at least four bytes, the
  // size of aad_.
  bool Opens(SqlPageCipher& cipher, std::vector<uint8_t> unit, const uint8_t* aad, std::vector<uint8_t>* out) {
    bool ok = cipher.Open(aad, sizeof aad_, unit.data(), kSize, unit.data() + kSize);
    unit.resize(kSize);
    if (out) *out = unit;
    return ok;
  }

  std::vector<uint8_t> plain_;
  uint8_t aad_[4];
};

// Sealing the same bytes twice gives unrelated ciphertexts: a fresh IV each
// time, so the XOR of two versions never shows the XOR of the plaintexts.
TEST_F(SqlPageCipherTest, EverySealHasItsOwnKeyStream) {
  const uint8_t key[32] = {1, 2, 3};
  for (size_t keySize : {size_t(16), size_t(32)}) {
    SCOPED_TRACE(keySize);
    SqlPageCipher cipher(key, keySize);
    std::vector<uint8_t> a = Sealed(cipher), b = Sealed(cipher);
    EXPECT_NE(std::memcmp(a.data() + kSize, b.data() + kSize, SqlPageCipher::kIvSize), 0);
    size_t equal = 0;
    for (size_t i = 0; i < kSize; ++i) equal += a[i] == b[i];
    // Unrelated bytes still match by chance about once in 256: roughly 16 in 4000, well below the
    // limit of 80.
    EXPECT_LT(equal, kSize / 50);

    std::vector<uint8_t> back;
    EXPECT_TRUE(Opens(cipher, a, aad_, &back));
    EXPECT_EQ(back, plain_);
    EXPECT_TRUE(Opens(cipher, b, aad_, &back));
    EXPECT_EQ(back, plain_);
  }
}

// One flipped bit anywhere (ciphertext, IV, tag), another place in the file
// or another key: the unit is refused and nothing of it is handed out.
TEST_F(SqlPageCipherTest, AnyChangeIsRefused) {
  const uint8_t key[16] = {9};
  const uint8_t otherKey[16] = {8};
  SqlPageCipher cipher(key, sizeof key);
  SqlPageCipher other(otherKey, sizeof otherKey);
  const std::vector<uint8_t> sealed = Sealed(cipher);
  const std::vector<uint8_t> zeros(kSize, 0);

  // The first and last byte of each region: ciphertext, IV, then tag.
  const size_t flips[] = {0, 1, kSize / 2, kSize - 1, kSize, kSize + SqlPageCipher::kIvSize - 1,
                          kSize + SqlPageCipher::kIvSize, sealed.size() - 1};
  for (size_t at : flips) {
    SCOPED_TRACE(at);
    std::vector<uint8_t> unit = sealed;
    unit[at] ^= 0x01;
    std::vector<uint8_t> out;
    EXPECT_FALSE(Opens(cipher, unit, aad_, &out));
    EXPECT_EQ(out, zeros);
  }
  const uint8_t otherPlace[4] = {0, 0, 0, 8};
  EXPECT_FALSE(Opens(cipher, sealed, otherPlace, nullptr));
  EXPECT_FALSE(Opens(other, sealed, aad_, nullptr));
  // The untouched unit still opens, so the refusals above come from the changes.
  EXPECT_TRUE(Opens(cipher, sealed, aad_, nullptr));
}

TEST(SqlPageCipherEphemeral, EachHasItsOwnKey) {
  auto a = SqlPageCipher::CreateEphemeral();
  auto b = SqlPageCipher::CreateEphemeral();
  std::vector<uint8_t> unit(64 + SqlPageCipher::kTrailerSize, 5);
  a->Seal(nullptr, 0, unit.data(), 64, unit.data() + 64);
  // The failed attempt gets a copy, since a refusal overwrites the buffer that a must open
  // afterwards.
  std::vector<uint8_t> copy = unit;
  EXPECT_FALSE(b->Open(nullptr, 0, copy.data(), 64, copy.data() + 64));
  EXPECT_TRUE(a->Open(nullptr, 0, unit.data(), 64, unit.data() + 64));
  EXPECT_EQ(unit[0], 5);
}

}  // namespace
