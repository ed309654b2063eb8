/*
 * Turns a password into a salted PBKDF2-HMAC-SHA256 text and checks passwords against such a text.
 * Making one derives a hash from a fresh random salt and writes iteration count, salt and hash as
 * text; checking parses that text, repeats the derivation with the salt and count found there, and
 * compares the bytes. Text that the parser rejects is taken for a password in clear, so the parser
 * decides which comparison runs.
 */
#include "foundation/YPasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char kPrefix[] = "$pbkdf2-sha256$";
constexpr int kIterations = 100000;
// A stored count above this is not taken for a hash, so that a damaged file
// cannot keep the program busy for minutes.
constexpr unsigned long kMaxIterations = 1000000;
constexpr size_t kSaltSize = 16;
constexpr size_t kHashSize = 32;
// Bounds for salts and hashes read from a file (the work grows with both).
constexpr size_t kMaxStoredBytes = 64;

void AppendHex(YString& out, const uint8_t* bytes, size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < n; ++i) {
    out.Append(kDigits[bytes[i] >> 4]);
    out.Append(kDigits[bytes[i] & 15]);
  }
}

bool ParseHex(const char* text, size_t length, std::vector<uint8_t>& out) {
  if (length == 0 || length % 2 != 0 || length > 2 * kMaxStoredBytes) return false;
  out.clear();
  for (size_t i = 0; i < length; i += 2) {
    int value = 0;
    for (size_t j = i; j < i + 2; ++j) {
      const char c = text[j];
      // Only lower-case digits count, the form AppendHex writes: "a3" gives 10 * 16 + 3 = 163,
      // while "A3" makes the whole text no hash.
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    out.push_back(uint8_t(value));
  }
  return true;
}

bool Derive(const char* password, const uint8_t* salt, size_t saltSize, int iterations, uint8_t* hash,
            size_t hashSize) {
  return PKCS5_PBKDF2_HMAC(password, int(std::strlen(password)), salt, int(saltSize), iterations, EVP_sha256(),
                           int(hashSize), hash) == 1;
}

// Splits "$pbkdf2-sha256$<iterations>$<salt>$<hash>"; false for any other text.
bool ParseStored(const char* text, unsigned long& iterations, std::vector<uint8_t>& salt,
                 std::vector<uint8_t>& hash) {
  if (std::strncmp(text, kPrefix, sizeof kPrefix - 1) != 0) return false;
  const char* p = text + sizeof kPrefix - 1;
  // strtoul alone would also take leading spaces and a sign; requiring 1 to 9 here rules those
  // out, and a count of zero too.
  if (*p < '1' || *p > '9') return false;
  char* end = nullptr;
  iterations = std::strtoul(p, &end, 10);
  // A count too large for strtoul comes back as ULONG_MAX and fails this limit as well, so the
  // later cast to int cannot overflow.
  if (*end != '$' || iterations > kMaxIterations) return false;
  const char* saltText = end + 1;
  const char* separator = std::strchr(saltText, '$');
  if (!separator) return false;
  // A further '$' after the salt ends up in the hash part, where ParseHex refuses it.
  return ParseHex(saltText, size_t(separator - saltText), salt) &&
         ParseHex(separator + 1, std::strlen(separator + 1), hash);
}

}  // namespace

bool YPasswordHash(const char* password, YString& stored) {
  stored.Clear();
  if (!password || *password == 0) return true;
  uint8_t salt[kSaltSize];
  uint8_t hash[kHashSize];
  if (RAND_bytes(salt, int(kSaltSize)) != 1 || !Derive(password, salt, kSaltSize, kIterations, hash, kHashSize)) {
    return false;
  }
  // The finished text has 15 + 6 + 1 + 32 + 1 + 64 = 119 characters.
  stored.Format("%s%d$", kPrefix, kIterations);
  AppendHex(stored, salt, kSaltSize);
  stored.Append('$');
  AppendHex(stored, hash, kHashSize);
  return true;
}

bool YPasswordIsStored(const YString& text) {
  if (text.IsEmpty()) return true;
  unsigned long iterations = 0;
  std::vector<uint8_t> salt;
  std::vector<uint8_t> hash;
  return ParseStored(text.c_str(), iterations, salt, hash);
}

bool YPasswordMatches(const YString& stored, const char* password) {
  if (stored.IsEmpty()) return true;
  if (!password) return false;
  unsigned long iterations = 0;
  std::vector<uint8_t> salt;
  std::vector<uint8_t> expected;
  if (!ParseStored(stored.c_str(), iterations, salt, expected)) return stored.Compare(password) == 0;
  // The derived length follows the stored hash, so a hash of another size than kHashSize can still
  // be checked.
  std::vector<uint8_t> actual(expected.size());
  // CRYPTO_memcmp takes the same time wherever the first difference lies, unlike memcmp.
  return Derive(password, salt.data(), salt.size(), int(iterations), actual.data(), actual.size()) &&
         CRYPTO_memcmp(actual.data(), expected.data(), expected.size()) == 0;
}
