#include "sql/internal/SqlCipherKey.h"

#ifdef VEXDRAL_SQL_KEY_CACHE
// The SHA-256 state functions below are deprecated, not gone.
#define OPENSSL_SUPPRESS_DEPRECATED
#endif
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <stdexcept>
#include <string>
#ifdef VEXDRAL_SQL_KEY_CACHE
#include <openssl/sha.h>

#include <cstdlib>
#include <map>
#include <mutex>
#endif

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

#ifdef VEXDRAL_SQL_KEY_CACHE
// Fuzz builds only. The derivation costs milliseconds by design, and under
// AddressSanitizer far more (libcrypto's PBKDF2 allocates on every round),
// which kept the database targets at a few inputs per second. Here the same
// PBKDF2-HMAC-SHA256 runs on SHA-256 states copied by value, without any
// allocation, and is checked once against libcrypto's: the fuzzed files and
// the kept inputs open exactly as in the program.
void FastPbkdf2Sha256(const std::string& text, const uint8_t* salt, uint8_t* out) {
  uint8_t key[SHA256_CBLOCK] = {};
  if (text.size() > sizeof key) {
    SHA256(reinterpret_cast<const uint8_t*>(text.data()), text.size(), key);
  } else {
    std::memcpy(key, text.data(), text.size());
  }
  uint8_t pad[SHA256_CBLOCK];
  SHA256_CTX inner;
  SHA256_CTX outer;
  for (size_t i = 0; i < sizeof pad; ++i) pad[i] = key[i] ^ 0x36;
  SHA256_Init(&inner);
  SHA256_Update(&inner, pad, sizeof pad);
  for (size_t i = 0; i < sizeof pad; ++i) pad[i] = key[i] ^ 0x5c;
  SHA256_Init(&outer);
  SHA256_Update(&outer, pad, sizeof pad);
  auto hmac = [&](const uint8_t* first, size_t firstSize, const uint8_t* second, size_t secondSize, uint8_t* mac) {
    SHA256_CTX c = inner;
    SHA256_Update(&c, first, firstSize);
    if (secondSize) SHA256_Update(&c, second, secondSize);
    SHA256_Final(mac, &c);
    c = outer;
    SHA256_Update(&c, mac, SHA256_DIGEST_LENGTH);
    SHA256_Final(mac, &c);
  };
  // One block: the master key is exactly one SHA-256 output long.
  const uint8_t blockIndex[4] = {0, 0, 0, 1};
  uint8_t u[SHA256_DIGEST_LENGTH];
  hmac(salt, SqlDatabaseKeys::kSaltSize, blockIndex, sizeof blockIndex, u);
  std::memcpy(out, u, sizeof u);
  for (int round = 1; round < SqlCipherKey::kIterations; ++round) {
    hmac(u, sizeof u, nullptr, 0, u);
    for (size_t i = 0; i < sizeof u; ++i) out[i] ^= u[i];
  }
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(u, sizeof u);
}

void DeriveMaster(const std::string& text, const uint8_t* salt, uint8_t* master) {
  FastPbkdf2Sha256(text, salt, master);
  static std::once_flag checked;
  std::call_once(checked, [&] {
    uint8_t expected[32];
    if (!PKCS5_PBKDF2_HMAC(text.data(), static_cast<int>(text.size()), salt, SqlDatabaseKeys::kSaltSize,
                           SqlCipherKey::kIterations, EVP_sha256(), sizeof expected, expected) ||
        std::memcmp(expected, master, sizeof expected) != 0) {
      std::abort();
    }
  });
}
#else
void DeriveMaster(const std::string& text, const uint8_t* salt, uint8_t* master) {
  if (!PKCS5_PBKDF2_HMAC(text.data(), static_cast<int>(text.size()), salt, SqlDatabaseKeys::kSaltSize,
                         SqlCipherKey::kIterations, EVP_sha256(), 32, master))
    throw std::runtime_error("PBKDF2 failed");
}
#endif

SqlDatabaseKeys DeriveKeys(SqlCipherKey::Kind kind, const std::string& text, const uint8_t* salt) {
  SqlDatabaseKeys keys;
  keys.keySize = KeySize(kind);
  uint8_t master[32];
  DeriveMaster(text, salt, master);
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

#ifdef VEXDRAL_SQL_KEY_CACHE
// The keys of each key text and salt, derived once: a fuzzed file mostly
// keeps its seed's salt. Bounded, so inputs with ever new salts cannot grow
// it without end.
SqlDatabaseKeys CachedKeys(SqlCipherKey::Kind kind, const std::string& text, const uint8_t* salt) {
  static std::mutex mutex;
  static std::map<std::string, SqlDatabaseKeys> cache;
  const std::string id = text + std::string(reinterpret_cast<const char*>(salt), SqlDatabaseKeys::kSaltSize);
  std::lock_guard<std::mutex> hold(mutex);
  auto found = cache.find(id);
  if (found != cache.end()) return found->second;
  if (cache.size() >= 256) cache.clear();
  return cache.emplace(id, DeriveKeys(kind, text, salt)).first->second;
}
#endif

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
#ifdef VEXDRAL_SQL_KEY_CACHE
  return CachedKeys(kind, text, salt);
#else
  return DeriveKeys(kind, text, salt);
#endif
}
