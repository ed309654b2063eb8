// The scrambler and cipher stages of the blob codecs.
//
// The start value and the key below are fixed parts of the file format:
// every encoded file the program has written depends on them, so they must
// never change. They are published in this source and therefore only keep
// file contents from casual reading; they protect nothing.
#include <cstring>

#include "foundation/YBlobCodec.h"
#include "foundation/YIdea.h"
#include "foundation/YSha1.h"
#include "foundation/internal/YWipe.h"

namespace {

const uint8_t kScramblerStartValue[YSHA1_DIGEST_SIZE] = {0x8c, 0xb0, 0x8a, 0xf8, 0x8d, 0x05, 0x16,
                                                         0x56, 0x99, 0xe8, 0xe8, 0x91, 0xf2, 0xc9,
                                                         0x61, 0xfb, 0x00, 0x58, 0x77, 0x83};

const uint8_t kIdeaKey[YIDEA_KEY_SIZE] = {0xc8, 0x18, 0x57, 0x22, 0x68, 0xf8, 0xbb, 0xd8,
                                          0x3c, 0xd2, 0x61, 0xc2, 0x2f, 0xd1, 0x02, 0xa9};

typedef void (*DigestFn)(const void*, size_t, uint8_t*);

void XorInto(uint8_t* bytes, const uint8_t* key, size_t count) {
  for (size_t i = 0; i < count; ++i) bytes[i] ^= key[i];
}

// Each whole 20-byte block is XORed with a key; the next key is the digest
// of the block's plaintext, so one damaged byte garbles everything after its
// block. The tail is XORed with the first bytes of the last key.
void Scramble(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize, DigestFn digest,
              bool encode) {
  *resultSize = 0;
  *result = YAllocBlob(size);
  if (!*result) return;
  uint8_t* bytes = *result;
  if (size) std::memcpy(bytes, source, size);
  uint8_t key[YSHA1_DIGEST_SIZE];
  std::memcpy(key, kScramblerStartValue, sizeof key);
  size_t at = 0;
  for (; size - at >= YSHA1_DIGEST_SIZE; at += YSHA1_DIGEST_SIZE) {
    uint8_t next[YSHA1_DIGEST_SIZE];
    if (encode) digest(bytes + at, YSHA1_DIGEST_SIZE, next);
    XorInto(bytes + at, key, YSHA1_DIGEST_SIZE);
    if (!encode) digest(bytes + at, YSHA1_DIGEST_SIZE, next);
    std::memcpy(key, next, sizeof key);
  }
  XorInto(bytes + at, key, size - at);
  YWipeMemory(key, sizeof key);
  *resultSize = size;
}

// Every blob starts from a zero feedback register.
void Idea(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize, bool encrypt) {
  *resultSize = 0;
  *result = YAllocBlob(size);
  if (!*result) return;
  YIdeaContext context;
  YIdeaSetKey(context, kIdeaKey);
  if (encrypt)
    YIdeaCfbEncrypt(context, source, *result, size);
  else
    YIdeaCfbDecrypt(context, source, *result, size);
  YIdeaClear(context);
  *resultSize = size;
}

}  // namespace

void YScrambleA(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize) {
  Scramble(source, size, result, resultSize, YSha1Digest, true);
}
void YUnscrambleA(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize) {
  Scramble(source, size, result, resultSize, YSha1Digest, false);
}
void YScrambleB(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize) {
  Scramble(source, size, result, resultSize, YSha1VariantDigest, true);
}
void YUnscrambleB(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize) {
  Scramble(source, size, result, resultSize, YSha1VariantDigest, false);
}

void YIdeaEncryptBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize) {
  Idea(source, size, result, resultSize, true);
}
void YIdeaDecryptBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize) {
  Idea(source, size, result, resultSize, false);
}
