#pragma once
// SHA-1 (FIPS 180-1) and a variant that reads each message word of a block in
// little-endian byte order. Both share the state, padding and digest layout;
// only the compression function's word order differs.
#include <cstddef>
#include <cstdint>

#include "foundation/YStatus.h"

enum : size_t { YSHA1_DIGEST_SIZE = 20, YSHA1_BLOCK_SIZE = 64 };

enum : int { YDIGEST_SHA1_VARIANT = 0, YDIGEST_SHA1 = 1 };

// YDigest's answer for a kind it does not know.
enum : YStatus { YSTATUS_DIGEST_UNKNOWN_KIND = 12 };

struct YSha1Context {
  uint32_t state[5];
  uint32_t count[2];  // message length in bits, low word first
  uint8_t buffer[YSHA1_BLOCK_SIZE];
};

void YSha1Init(YSha1Context& context);
void YSha1Update(YSha1Context& context, const void* bytes, size_t count);
// Writes the digest and wipes the context.
void YSha1Final(uint8_t digest[YSHA1_DIGEST_SIZE], YSha1Context& context);
void YSha1Transform(uint32_t state[5], const uint8_t block[YSHA1_BLOCK_SIZE]);
void YSha1Digest(const void* bytes, size_t count, uint8_t digest[YSHA1_DIGEST_SIZE]);

void YSha1VariantInit(YSha1Context& context);
void YSha1VariantUpdate(YSha1Context& context, const void* bytes, size_t count);
void YSha1VariantFinal(uint8_t digest[YSHA1_DIGEST_SIZE], YSha1Context& context);
void YSha1VariantTransform(uint32_t state[5], const uint8_t block[YSHA1_BLOCK_SIZE]);
void YSha1VariantDigest(const void* bytes, size_t count, uint8_t digest[YSHA1_DIGEST_SIZE]);

// kind YDIGEST_SHA1 or YDIGEST_SHA1_VARIANT; any other kind returns
// YSTATUS_DIGEST_UNKNOWN_KIND and leaves the digest untouched.
YStatus YDigest(const void* bytes, size_t count, uint8_t digest[YSHA1_DIGEST_SIZE], int kind);
