#pragma once
// The byte transform under encrypted databases: a keystream XORed onto the
// file's bytes at their file offsets. Enciphering and deciphering are the same
// operation, any range of any length can be transformed on its own, and the
// length never changes, so SQLite's partial reads and writes of pages,
// journal records and WAL frames pass through unchanged in shape.
//
// AES-128 / AES-256 run in counter mode with the file offset as the counter:
// byte-granular, no read-modify-write of whole sectors, so a torn write
// damages exactly the bytes SQLite expects it might. RC4, a stream cipher
// without random access, is restarted per 4 KiB sector from a key hashed from
// the file key and the sector number.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The parsed key text ("rc4:", "aes128:" or "aes256:" plus a secret).
struct SqlCipherKey {
  enum Kind { kNone, kRc4, kAes128, kAes256 };
  Kind kind = kNone;
  std::string secret;

  SqlCipherKey() = default;
  SqlCipherKey(const SqlCipherKey&) = default;
  SqlCipherKey& operator=(const SqlCipherKey&) = default;
  ~SqlCipherKey();

  // False for an unknown prefix or an empty secret. The empty text is valid
  // and means "no encryption".
  static bool Parse(const char* keyText, SqlCipherKey& out);
};

class SqlPageCipher {
 public:
  // Which file of a database: each gets its own key, so equal offsets in the
  // database and its journal never share keystream.
  enum Role { kMainFile, kJournal, kWal };

  virtual ~SqlPageCipher() = default;

  // XORs the keystream for [offset, offset + n) onto data.
  virtual void Apply(uint8_t* data, size_t n, int64_t offset) = 0;

  // Null for a key of kind kNone.
  static std::unique_ptr<SqlPageCipher> Create(const SqlCipherKey& key, Role role);
  // AES-128 with a fresh random key: for temporary files, which only the
  // process that wrote them ever reads back.
  static std::unique_ptr<SqlPageCipher> CreateEphemeral();
};
