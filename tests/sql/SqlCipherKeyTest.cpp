/*
 * Checks how a key text is parsed by its prefix and which keys are derived from it. Key turns a
 * text into an SqlCipherKey, whose Derive takes a salt and gives an SqlDatabaseKeys with separate
 * page, journal and WAL keys. Of each key, keySize bytes count: 16 for rc4 and aes128, 32 for
 * aes256.
 */
#include "sql/internal/SqlCipherKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kSecret[] = "0123456789ABCDEF0123456789ABCDEF01234567";

SqlCipherKey Key(const std::string& text) {
  SqlCipherKey key;
  EXPECT_TRUE(SqlCipherKey::Parse(text.c_str(), key)) << text;
  return key;
}

std::vector<uint8_t> Salt(uint8_t fill) { return std::vector<uint8_t>(SqlDatabaseKeys::kSaltSize, fill); }

std::string PageKey(const SqlDatabaseKeys& keys) {
  return std::string(reinterpret_cast<const char*>(keys.page), keys.keySize);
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
    // Starts from a kind other than kNone, so a null or malformed text passes only if Parse resets
    // it.
    key.kind = SqlCipherKey::kAes256;
    EXPECT_EQ(SqlCipherKey::Parse(c.text, key), c.valid);
    EXPECT_EQ(key.kind, c.kind);
  }
}

// Each prefix, secret and salt gives other keys, and each file role of one
// database its own; the same inputs give the same keys again, so a file can
// be read back.
TEST(SqlCipherKeyDerive, KeysDifferByPrefixSecretSaltAndRole) {
  struct Case {
    std::string text;
    uint8_t salt;
    size_t keySize;
  };
  const Case cases[] = {
      {std::string("rc4:") + kSecret, 1, 16},     {std::string("aes128:") + kSecret, 1, 16},
      {std::string("aes256:") + kSecret, 1, 32},  {std::string("aes128:") + kSecret, 2, 16},
      {"aes128:0123456789ABCDEF0123456789ABCDEF01234568", 1, 16},
  };
  std::vector<std::string> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " salt " + std::to_string(c.salt));
    // The temporary salt lives until the end of this statement, long enough for Derive to read it.
    SqlDatabaseKeys keys = Key(c.text).Derive(Salt(c.salt).data());
    EXPECT_EQ(keys.keySize, c.keySize);
    for (const uint8_t* role : {keys.page, keys.journal, keys.wal}) {
      std::string bytes(reinterpret_cast<const char*>(role), keys.keySize);
      // The list runs on across the cases: five cases with three roles give 15 keys, each compared
      // with those before it. Only the first 16 bytes count, because a 32-byte key would differ
      // from a 16-byte one by its length alone.
      for (const std::string& other : seen) EXPECT_NE(bytes.substr(0, 16), other.substr(0, 16));
      seen.push_back(bytes);
    }
    EXPECT_EQ(PageKey(Key(c.text).Derive(Salt(c.salt).data())), PageKey(keys));
  }
}

}  // namespace
