#include "sql/internal/SqlCipherKey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <stdexcept>

namespace {

struct Prefix {
  const char* text;
  SqlCipherKey::Kind kind;
  size_t keySize;
};
const Prefix kPrefixes[] = {
    {"rc4:", SqlCipherKey::kRc4, 16},
    {"aes128:", SqlCipherKey::kAes128, 16},
    {"aes256:", SqlCipherKey::kAes256, 32},
};

size_t KeySize(SqlCipherKey::Kind kind) {
  for (const Prefix& p : kPrefixes) {
    if (p.kind == kind) return p.keySize;
  }
  throw std::runtime_error("no cipher for this key");
}

void RoleKey(const uint8_t* master, const char* role, uint8_t* out, size_t size) {
  uint8_t digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!HMAC(EVP_sha256(), master, 32, reinterpret_cast<const unsigned char*>(role), std::strlen(role), digest, &len))
    throw std::runtime_error("HMAC-SHA256 failed");
  std::memcpy(out, digest, size);
  OPENSSL_cleanse(digest, sizeof digest);
}

}  // namespace

SqlDatabaseKeys::~SqlDatabaseKeys() {
  OPENSSL_cleanse(page, sizeof page);
  OPENSSL_cleanse(journal, sizeof journal);
  OPENSSL_cleanse(wal, sizeof wal);
}

SqlCipherKey::~SqlCipherKey() {
  if (!text.empty()) OPENSSL_cleanse(&text[0], text.size());
}

bool SqlCipherKey::Parse(const char* keyText, SqlCipherKey& out) {
  out = SqlCipherKey();
  if (!keyText || !*keyText) return true;
  for (const Prefix& p : kPrefixes) {
    size_t len = std::strlen(p.text);
    if (std::strncmp(keyText, p.text, len) != 0) continue;
    if (!keyText[len]) return false;
    out.kind = p.kind;
    out.text = keyText;
    return true;
  }
  return false;
}

SqlDatabaseKeys SqlCipherKey::Derive(const uint8_t* salt) const {
  SqlDatabaseKeys keys;
  keys.keySize = KeySize(kind);
  uint8_t master[32];
  if (!PKCS5_PBKDF2_HMAC(text.data(), static_cast<int>(text.size()), salt, SqlDatabaseKeys::kSaltSize, kIterations,
                         EVP_sha256(), sizeof master, master))
    throw std::runtime_error("PBKDF2 failed");
  try {
    RoleKey(master, "page", keys.page, keys.keySize);
    RoleKey(master, "journal", keys.journal, keys.keySize);
    RoleKey(master, "wal", keys.wal, keys.keySize);
  } catch (...) {
    OPENSSL_cleanse(master, sizeof master);
    throw;
  }
  OPENSSL_cleanse(master, sizeof master);
  return keys;
}
