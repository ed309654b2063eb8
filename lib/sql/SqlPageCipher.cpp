/*
 * Encrypts and authenticates units of data in place with AES-GCM, keeping one context for sealing
 * and one for opening under the same key. Seal fills a trailer with the IV followed by the tag,
 * and Open needs that trailer and the same associated data. The contexts change with each call, so
 * one object must not be used by two threads at once.
 */
#include "sql/internal/SqlPageCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <cstring>
#include <stdexcept>

namespace {

EVP_CIPHER_CTX* NewContext(const uint8_t* key, size_t keySize, int encrypt) {
  const EVP_CIPHER* cipher = keySize == 32 ? EVP_aes_256_gcm() : keySize == 16 ? EVP_aes_128_gcm() : nullptr;
  EVP_CIPHER_CTX* ctx = cipher ? EVP_CIPHER_CTX_new() : nullptr;
  if (!ctx) throw std::runtime_error("AES-GCM setup failed");
  if (!EVP_CipherInit_ex(ctx, cipher, nullptr, key, nullptr, encrypt)) {
    EVP_CIPHER_CTX_free(ctx);
    throw std::runtime_error("AES-GCM key setup failed");
  }
  return ctx;
}

// Associated data and payload; units are at most 64 KiB, far below int.
bool Feed(EVP_CIPHER_CTX* ctx, const uint8_t* aad, size_t aadSize, uint8_t* data, size_t n) {
  int len = 0;
  if (n > INT_MAX || aadSize > INT_MAX) return false;
  // A null output marks associated data, which GCM must receive before the payload.
  if (aadSize && !EVP_CipherUpdate(ctx, nullptr, &len, aad, static_cast<int>(aadSize))) return false;
  return !n || EVP_CipherUpdate(ctx, data, &len, data, static_cast<int>(n));
}

}  // namespace

SqlPageCipher::SqlPageCipher(const uint8_t* key, size_t keySize) {
  sealer_ = NewContext(key, keySize, 1);
  try {
    opener_ = NewContext(key, keySize, 0);
  } catch (...) {
    // The destructor does not run when a constructor throws.
    EVP_CIPHER_CTX_free(sealer_);
    throw;
  }
}

SqlPageCipher::~SqlPageCipher() {
  EVP_CIPHER_CTX_free(sealer_);
  EVP_CIPHER_CTX_free(opener_);
}

void SqlPageCipher::Seal(const uint8_t* aad, size_t aadSize, uint8_t* data, size_t n, uint8_t* trailer) {
  // Each seal needs a fresh IV: repeating one under the same key breaks GCM.
  SqlRandomBytes(trailer, kIvSize);
  uint8_t none[16];  // GCM's final step writes no bytes
  int len = 0;
  // Null cipher and key keep those set at construction; only the IV changes.
  if (!EVP_CipherInit_ex(sealer_, nullptr, nullptr, nullptr, trailer, 1) || !Feed(sealer_, aad, aadSize, data, n) ||
      !EVP_CipherFinal_ex(sealer_, none, &len) ||
      !EVP_CIPHER_CTX_ctrl(sealer_, EVP_CTRL_GCM_GET_TAG, kTagSize, trailer + kIvSize))
    throw std::runtime_error("AES-GCM sealing failed");
}

bool SqlPageCipher::Open(const uint8_t* aad, size_t aadSize, uint8_t* data, size_t n, const uint8_t* trailer) {
  uint8_t tag[kTagSize];
  std::memcpy(tag, trailer + kIvSize, kTagSize);
  uint8_t none[16];
  int len = 0;
  // The tag must be set before the final step, which compares it.
  bool ok = EVP_CipherInit_ex(opener_, nullptr, nullptr, nullptr, trailer, 0) &&
            Feed(opener_, aad, aadSize, data, n) &&
            EVP_CIPHER_CTX_ctrl(opener_, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) &&
            EVP_CipherFinal_ex(opener_, none, &len) > 0;
  // Decryption happened in place before the check, so unverified bytes are wiped.
  if (!ok && n) OPENSSL_cleanse(data, n);
  return ok;
}

std::unique_ptr<SqlPageCipher> SqlPageCipher::CreateEphemeral() {
  uint8_t key[16];
  SqlRandomBytes(key, sizeof key);
  std::unique_ptr<SqlPageCipher> cipher;
  try {
    cipher.reset(new SqlPageCipher(key, sizeof key));
  } catch (...) {
    // The contexts hold the key now, so the local copy is wiped on both paths.
    OPENSSL_cleanse(key, sizeof key);
    throw;
  }
  OPENSSL_cleanse(key, sizeof key);
  return cipher;
}

void SqlRandomBytes(uint8_t* out, size_t n) {
  if (n > INT_MAX || RAND_bytes(out, static_cast<int>(n)) != 1) throw std::runtime_error("no random bytes");
}
