#pragma once
// The key text of an encrypted database ("rc4:", "aes128:" or "aes256:" and
// a secret) and the keys it gives one database.
#include <cstddef>
#include <cstdint>
#include <string>

// The keys of one database file and its journal and WAL. Each role has its
// own key, so a page, its journal copy and its WAL frame never share one.
struct SqlDatabaseKeys {
  static constexpr size_t kSaltSize = 16;
  static constexpr size_t kMaxKeySize = 32;

  size_t keySize = 0;  // 16: AES-128-GCM, 32: AES-256-GCM
  uint8_t page[kMaxKeySize] = {};
  uint8_t journal[kMaxKeySize] = {};
  uint8_t wal[kMaxKeySize] = {};

  SqlDatabaseKeys() = default;
  SqlDatabaseKeys(const SqlDatabaseKeys&) = default;
  SqlDatabaseKeys& operator=(const SqlDatabaseKeys&) = default;
  ~SqlDatabaseKeys();
};

struct SqlCipherKey {
  enum Kind { kNone, kRc4, kAes128, kAes256 };
  // PBKDF2-HMAC-SHA256 rounds: a few milliseconds per open. The secret is
  // already a digest of the pass phrase; the rounds slow down guessing the
  // phrase of a stolen file.
  static constexpr int kIterations = 20000;

  Kind kind = kNone;
  std::string text;  // the whole key text: its prefix is part of every key

  SqlCipherKey() = default;
  SqlCipherKey(const SqlCipherKey&) = default;
  SqlCipherKey& operator=(const SqlCipherKey&) = default;
  ~SqlCipherKey();

  // False for an unknown prefix or an empty secret. The empty text is valid
  // and means "no encryption".
  static bool Parse(const char* keyText, SqlCipherKey& out);

  // The keys for the database whose salt (kSaltSize bytes) is given: PBKDF2
  // of the key text and the salt, then HMAC-SHA256 of that per role. "rc4:"
  // uses AES-128-GCM like "aes128:"; its different text gives other keys.
  // Throws std::runtime_error when the digest fails.
  SqlDatabaseKeys Derive(const uint8_t* salt) const;
};
