#pragma once
// AES-GCM sealing of one unit of a file: a database page or a block. Every
// seal draws a fresh random IV, so two writes never share a key stream, even
// of the same page at the same place; the tag authenticates the unit with
// its place in the file (the associated data), so a changed, moved or
// foreign unit is refused.
#include <cstddef>
#include <cstdint>
#include <memory>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

class SqlPageCipher {
 public:
  static constexpr size_t kIvSize = 12;
  static constexpr size_t kTagSize = 16;
  // IV then tag, kept beside the sealed bytes.
  static constexpr size_t kTrailerSize = kIvSize + kTagSize;

  // keySize 16: AES-128-GCM, 32: AES-256-GCM. Throws std::runtime_error
  // when OpenSSL cannot set up the cipher.
  SqlPageCipher(const uint8_t* key, size_t keySize);
  SqlPageCipher(const SqlPageCipher&) = delete;
  SqlPageCipher& operator=(const SqlPageCipher&) = delete;
  ~SqlPageCipher();

  // Enciphers data in place and writes the IV and tag to trailer. Throws
  // std::runtime_error when OpenSSL fails.
  void Seal(const uint8_t* aad, size_t aadSize, uint8_t* data, size_t n, uint8_t* trailer);
  // Deciphers data in place when the tag matches. Otherwise data is zeroed
  // and the answer is false.
  bool Open(const uint8_t* aad, size_t aadSize, uint8_t* data, size_t n, const uint8_t* trailer);

  // AES-128-GCM with a fresh random key: for temporary files, which only the
  // process that wrote them ever reads back.
  static std::unique_ptr<SqlPageCipher> CreateEphemeral();

 private:
  // One context per direction, each keyed once.
  EVP_CIPHER_CTX* sealer_ = nullptr;
  EVP_CIPHER_CTX* opener_ = nullptr;
};

// Bytes from OpenSSL's random generator; throws std::runtime_error when it
// has none.
void SqlRandomBytes(uint8_t* out, size_t n);
