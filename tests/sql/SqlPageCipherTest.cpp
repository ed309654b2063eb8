#include "sql/internal/SqlPageCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kSecret[] = "0123456789ABCDEF0123456789ABCDEF01234567";

std::vector<std::string> KeyedTexts() {
  return {std::string("rc4:") + kSecret, std::string("aes128:") + kSecret, std::string("aes256:") + kSecret};
}

std::unique_ptr<SqlPageCipher> Make(const std::string& text, SqlPageCipher::Role role) {
  SqlCipherKey key;
  EXPECT_TRUE(SqlCipherKey::Parse(text.c_str(), key)) << text;
  return SqlPageCipher::Create(key, role);
}

std::vector<uint8_t> Keystream(SqlPageCipher& cipher, size_t n, int64_t offset) {
  std::vector<uint8_t> bytes(n, 0);
  cipher.Apply(bytes.data(), n, offset);
  return bytes;
}

TEST(SqlCipherKeyParse, PrefixesAndMalformedTexts) {
  struct Case {
    const char* text;
    bool valid;
    SqlCipherKey::Kind kind;
  };
  const Case cases[] = {
      {"", true, SqlCipherKey::kNone},
      {nullptr, true, SqlCipherKey::kNone},
      {"rc4:AB", true, SqlCipherKey::kRc4},
      {"aes128:AB", true, SqlCipherKey::kAes128},
      {"aes256:AB", true, SqlCipherKey::kAes256},
      {"aes128:", false, SqlCipherKey::kNone},
      {"AES128:AB", false, SqlCipherKey::kNone},
      {"rc4", false, SqlCipherKey::kNone},
      {"des:AB", false, SqlCipherKey::kNone},
      {"AB", false, SqlCipherKey::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    SqlCipherKey key;
    key.kind = SqlCipherKey::kAes256;
    EXPECT_EQ(SqlCipherKey::Parse(c.text, key), c.valid);
    EXPECT_EQ(key.kind, c.kind);
  }
  SqlCipherKey plain;
  EXPECT_EQ(SqlPageCipher::Create(plain, SqlPageCipher::kMainFile), nullptr);
}

// SQLite reads and writes pieces of pages at any offset: a range transformed
// in pieces must give the same bytes as the whole range, and applying the
// transform twice must give the original back.
TEST(SqlPageCipherTransform, RandomAccessRoundTripForEveryCipher) {
  const int64_t bases[] = {0, 4096 * 3 - 7, int64_t(1) << 33};
  for (const std::string& text : KeyedTexts()) {
    for (int64_t base : bases) {
      SCOPED_TRACE(text + " at " + std::to_string(base));
      auto cipher = Make(text, SqlPageCipher::kMainFile);
      std::vector<uint8_t> plain(10000);
      for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7 + 3);

      std::vector<uint8_t> whole = plain;
      cipher->Apply(whole.data(), whole.size(), base);
      EXPECT_NE(whole, plain);

      // Pieces of odd lengths crossing block and sector boundaries.
      std::vector<uint8_t> pieces = plain;
      const size_t cuts[] = {0, 1, 5, 16, 17, 100, 4095, 4097, 4100, 8200, 9999, 10000};
      for (size_t k = 0; k + 1 < sizeof cuts / sizeof cuts[0]; ++k) {
        cipher->Apply(pieces.data() + cuts[k], cuts[k + 1] - cuts[k], base + int64_t(cuts[k]));
      }
      EXPECT_EQ(pieces, whole);

      cipher->Apply(whole.data(), whole.size(), base);
      EXPECT_EQ(whole, plain);
    }
  }
}

// Each prefix, each secret and each file of a database has its own
// keystream: a wrong prefix must not decipher anything, and a database page
// and its journal copy must not share keystream.
TEST(SqlPageCipherTransform, KeystreamsDifferByPrefixSecretAndRole) {
  std::vector<std::unique_ptr<SqlPageCipher>> ciphers;
  for (const std::string& text : KeyedTexts()) {
    for (auto role : {SqlPageCipher::kMainFile, SqlPageCipher::kJournal, SqlPageCipher::kWal})
      ciphers.push_back(Make(text, role));
  }
  ciphers.push_back(Make("aes128:0123456789ABCDEF0123456789ABCDEF01234568", SqlPageCipher::kMainFile));
  ciphers.push_back(Make("rc4:0123456789ABCDEF0123456789ABCDEF01234568", SqlPageCipher::kMainFile));
  ciphers.push_back(SqlPageCipher::CreateEphemeral());
  ciphers.push_back(SqlPageCipher::CreateEphemeral());

  std::vector<std::vector<uint8_t>> streams;
  for (auto& c : ciphers) streams.push_back(Keystream(*c, 64, 4000));
  for (size_t a = 0; a < streams.size(); ++a) {
    for (size_t b = a + 1; b < streams.size(); ++b) EXPECT_NE(streams[a], streams[b]) << a << " vs " << b;
  }
  // The same key gives the same stream again: the file can be read back.
  EXPECT_EQ(Keystream(*Make(KeyedTexts()[1], SqlPageCipher::kJournal), 64, 4000), streams[4]);
}

// Different offsets of one file get different keystream (no repetition per
// block or per sector).
TEST(SqlPageCipherTransform, KeystreamDiffersAcrossOffsets) {
  for (const std::string& text : KeyedTexts()) {
    SCOPED_TRACE(text);
    auto cipher = Make(text, SqlPageCipher::kMainFile);
    auto a = Keystream(*cipher, 16, 0);
    EXPECT_NE(a, Keystream(*cipher, 16, 16));
    EXPECT_NE(a, Keystream(*cipher, 16, 4096));
    EXPECT_NE(a, Keystream(*cipher, 16, int64_t(1) << 32));
  }
}

}  // namespace
