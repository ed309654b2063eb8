#include "sql/internal/SqlPageCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

using Digest = std::array<uint8_t, 32>;

struct Prefix {
  const char* text;
  SqlCipherKey::Kind kind;
};
const Prefix kPrefixes[] = {
    {"rc4:", SqlCipherKey::kRc4},
    {"aes128:", SqlCipherKey::kAes128},
    {"aes256:", SqlCipherKey::kAes256},
};

Digest Sha256(const void* data, size_t n) {
  Digest out{};
  unsigned int len = 0;
  if (!EVP_Digest(data, n, out.data(), &len, EVP_sha256(), nullptr))
    throw std::runtime_error("SHA-256 failed");
  return out;
}

// The file key: a hash of the cipher, the file's role and the secret, so that
// each prefix and each file of a database is enciphered differently.
Digest DeriveFileKey(const SqlCipherKey& key, SqlPageCipher::Role role) {
  std::string material = "vexdral page cipher";
  material += static_cast<char>(key.kind);
  material += static_cast<char>(role);
  material += key.secret;
  Digest d = Sha256(material.data(), material.size());
  OPENSSL_cleanse(&material[0], material.size());
  return d;
}

class AesCtrCipher : public SqlPageCipher {
 public:
  AesCtrCipher(const EVP_CIPHER* cipher, const uint8_t* key) : ctx_(EVP_CIPHER_CTX_new()) {
    if (!ctx_ || !EVP_EncryptInit_ex(ctx_, cipher, nullptr, key, nullptr))
      throw std::runtime_error("AES key setup failed");
  }
  ~AesCtrCipher() override { EVP_CIPHER_CTX_free(ctx_); }

  void Apply(uint8_t* data, size_t n, int64_t offset) override {
    // The counter block is the 16-byte block number of the offset, big-endian.
    uint64_t block = static_cast<uint64_t>(offset) / 16;
    uint8_t iv[16] = {0};
    for (int i = 0; i < 8; ++i) iv[15 - i] = static_cast<uint8_t>(block >> (8 * i));
    int outLen = 0;
    if (!EVP_EncryptInit_ex(ctx_, nullptr, nullptr, nullptr, iv))
      throw std::runtime_error("AES counter setup failed");
    // Counter mode keeps its place inside a block across updates, so the
    // bytes before an unaligned offset are simply run through and dropped.
    if (size_t skip = static_cast<size_t>(offset) % 16) {
      uint8_t scratch[16] = {0};
      EVP_EncryptUpdate(ctx_, scratch, &outLen, scratch, static_cast<int>(skip));
    }
    while (n > 0) {
      int chunk = n > static_cast<size_t>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(n);
      if (!EVP_EncryptUpdate(ctx_, data, &outLen, data, chunk))
        throw std::runtime_error("AES counter mode failed");
      data += chunk;
      n -= static_cast<size_t>(chunk);
    }
  }

 private:
  EVP_CIPHER_CTX* ctx_;
};

class Rc4SectorCipher : public SqlPageCipher {
 public:
  explicit Rc4SectorCipher(const Digest& fileKey) : fileKey_(fileKey) {}
  ~Rc4SectorCipher() override { OPENSSL_cleanse(fileKey_.data(), fileKey_.size()); }

  void Apply(uint8_t* data, size_t n, int64_t offset) override {
    uint64_t pos = static_cast<uint64_t>(offset);
    while (n > 0) {
      uint64_t sector = pos / kSectorSize;
      size_t within = static_cast<size_t>(pos % kSectorSize);
      size_t take = std::min(n, kSectorSize - within);
      Stream stream(SectorKey(sector));
      stream.Skip(kDrop + within);
      stream.Xor(data, take);
      data += take;
      n -= take;
      pos += take;
    }
  }

 private:
  static constexpr size_t kSectorSize = 4096;
  // The first keystream bytes of RC4 are biased; they are discarded.
  static constexpr size_t kDrop = 768;

  struct Stream {
    uint8_t s[256];
    uint8_t i = 0, j = 0;

    explicit Stream(const Digest& key) {
      for (int k = 0; k < 256; ++k) s[k] = static_cast<uint8_t>(k);
      uint8_t jj = 0;
      for (int k = 0; k < 256; ++k) {
        jj = static_cast<uint8_t>(jj + s[k] + key[k % key.size()]);
        std::swap(s[k], s[jj]);
      }
    }
    ~Stream() { OPENSSL_cleanse(s, sizeof s); }
    uint8_t Next() {
      i = static_cast<uint8_t>(i + 1);
      j = static_cast<uint8_t>(j + s[i]);
      std::swap(s[i], s[j]);
      return s[static_cast<uint8_t>(s[i] + s[j])];
    }
    void Skip(size_t count) {
      while (count--) Next();
    }
    void Xor(uint8_t* data, size_t count) {
      for (size_t k = 0; k < count; ++k) data[k] ^= Next();
    }
  };

  // Hashing the sector number into the key avoids RC4's weakness to keys
  // that differ only in a counter.
  Digest SectorKey(uint64_t sector) const {
    uint8_t material[40];
    std::memcpy(material, fileKey_.data(), 32);
    for (int i = 0; i < 8; ++i) material[32 + i] = static_cast<uint8_t>(sector >> (56 - 8 * i));
    Digest d = Sha256(material, sizeof material);
    OPENSSL_cleanse(material, sizeof material);
    return d;
  }

  Digest fileKey_;
};

}  // namespace

SqlCipherKey::~SqlCipherKey() {
  if (!secret.empty()) OPENSSL_cleanse(&secret[0], secret.size());
}

bool SqlCipherKey::Parse(const char* keyText, SqlCipherKey& out) {
  out = SqlCipherKey();
  if (!keyText || !*keyText) return true;
  for (const Prefix& p : kPrefixes) {
    size_t len = std::strlen(p.text);
    if (std::strncmp(keyText, p.text, len) != 0) continue;
    if (!keyText[len]) return false;
    out.kind = p.kind;
    out.secret = keyText + len;
    return true;
  }
  return false;
}

std::unique_ptr<SqlPageCipher> SqlPageCipher::Create(const SqlCipherKey& key, Role role) {
  if (key.kind == SqlCipherKey::kNone) return nullptr;
  Digest fileKey = DeriveFileKey(key, role);
  std::unique_ptr<SqlPageCipher> cipher;
  switch (key.kind) {
    case SqlCipherKey::kAes128:
      cipher.reset(new AesCtrCipher(EVP_aes_128_ctr(), fileKey.data()));
      break;
    case SqlCipherKey::kAes256:
      cipher.reset(new AesCtrCipher(EVP_aes_256_ctr(), fileKey.data()));
      break;
    default:
      cipher.reset(new Rc4SectorCipher(fileKey));
      break;
  }
  OPENSSL_cleanse(fileKey.data(), fileKey.size());
  return cipher;
}

std::unique_ptr<SqlPageCipher> SqlPageCipher::CreateEphemeral() {
  uint8_t key[16];
  if (RAND_bytes(key, sizeof key) != 1) throw std::runtime_error("no random key");
  std::unique_ptr<SqlPageCipher> cipher(new AesCtrCipher(EVP_aes_128_ctr(), key));
  OPENSSL_cleanse(key, sizeof key);
  return cipher;
}
