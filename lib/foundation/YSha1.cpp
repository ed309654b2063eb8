/*
 * Computes SHA-1 and its byte-order variant from one implementation. Compress is a template over
 * the function that loads a message word, and the shared steps take the compression function as a
 * parameter, so the public functions merely pick one. A digest runs Init, then Updates, then
 * Final; the chaining state, bit count and partial block travel in the context. Final wipes the
 * context, so it needs Init before it is used again.
 */
#include "foundation/YSha1.h"

#include <cstring>

#include "foundation/internal/YWipe.h"

namespace {

typedef void (*TransformFn)(uint32_t state[5], const uint8_t block[YSHA1_BLOCK_SIZE]);

// n must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined; the calls here
// use 1, 5 and 30.
inline uint32_t Rotl(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

inline uint32_t LoadBig(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The bytes 12 34 56 78 (hex) load as 0x78563412 here and as 0x12345678 in LoadBig.
inline uint32_t LoadLittle(const uint8_t* p) {
  return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

template <uint32_t (*Load)(const uint8_t*)>
void Compress(uint32_t state[5], const uint8_t block[YSHA1_BLOCK_SIZE]) {
  uint32_t w[80];
  for (int i = 0; i < 16; ++i) w[i] = Load(block + 4 * i);
  for (int i = 16; i < 80; ++i) w[i] = Rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

  uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  for (int i = 0; i < 80; ++i) {
    uint32_t f, k;
    if (i < 20) {
      // Bit by bit, b chooses: c where b is 1, d where it is 0.
      f = (b & c) | (~b & d);
      k = 0x5A827999;
    } else if (i < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1;
    } else if (i < 60) {
      // The majority: each bit takes the value that at least two of b, c and d have.
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDC;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6;
    }
    const uint32_t t = Rotl(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = Rotl(b, 30);
    b = a;
    a = t;
  }
  // The block's result is added to the old state, not stored over it; without this the rounds
  // could be run backwards.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

void Init(YSha1Context& context) {
  static const uint32_t kInitial[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  std::memcpy(context.state, kInitial, sizeof kInitial);
  context.count[0] = context.count[1] = 0;
}

void Update(YSha1Context& context, const void* bytes, size_t count, TransformFn transform) {
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  // Bytes waiting in the buffer, taken from the old count before it grows: 520 bits are 65 bytes,
  // so 1 is waiting.
  size_t used = (context.count[0] >> 3) & 63;
  // Summing in 64 bits carries from the low word into the high one.
  const uint64_t bits = (uint64_t(context.count[1]) << 32 | context.count[0]) + (uint64_t(count) << 3);
  context.count[0] = uint32_t(bits);
  context.count[1] = uint32_t(bits >> 32);

  if (used) {
    // Fills up the partial block first. With 60 bytes waiting and 10 new ones, 4 complete the
    // block and the other 6 start the next.
    const size_t take = count < YSHA1_BLOCK_SIZE - used ? count : YSHA1_BLOCK_SIZE - used;
    std::memcpy(context.buffer + used, in, take);
    in += take;
    count -= take;
    used += take;
    if (used < YSHA1_BLOCK_SIZE) return;
    transform(context.state, context.buffer);
  }
  for (; count >= YSHA1_BLOCK_SIZE; in += YSHA1_BLOCK_SIZE, count -= YSHA1_BLOCK_SIZE)
    transform(context.state, in);
  if (count) std::memcpy(context.buffer, in, count);
}

// The padding and the length bytes are the same for both digests; the
// variant's compression reads them in its own word order like any message.
void Final(uint8_t digest[YSHA1_DIGEST_SIZE], YSha1Context& context, TransformFn transform) {
  uint8_t length[8];
  // The length is saved before padding, because Update counts the padding bytes too. The high word
  // goes first, each in big-endian order.
  for (int i = 0; i < 4; ++i) {
    length[i] = uint8_t(context.count[1] >> (24 - 8 * i));
    length[4 + i] = uint8_t(context.count[0] >> (24 - 8 * i));
  }
  static const uint8_t kPad[YSHA1_BLOCK_SIZE] = {0x80};
  const size_t used = (context.count[0] >> 3) & 63;
  // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes. With 3 bytes waiting it adds
  // 53; with 56 waiting the length no longer fits, so it adds 64 and runs into another block. At
  // least the 0x80 byte is added each time.
  Update(context, kPad, used < 56 ? 56 - used : 120 - used, transform);
  Update(context, length, sizeof length, transform);
  // Both kinds write the state big-endian: byte 5 is state[1] >> 16.
  for (int i = 0; i < 20; ++i) digest[i] = uint8_t(context.state[i / 4] >> (24 - 8 * (i % 4)));
  YWipeMemory(&context, sizeof context);
}

void Digest(const void* bytes, size_t count, uint8_t digest[YSHA1_DIGEST_SIZE], TransformFn transform) {
  YSha1Context context;
  Init(context);
  Update(context, bytes, count, transform);
  Final(digest, context, transform);
}

}  // namespace

void YSha1Transform(uint32_t state[5], const uint8_t block[YSHA1_BLOCK_SIZE]) {
  Compress<LoadBig>(state, block);
}
void YSha1VariantTransform(uint32_t state[5], const uint8_t block[YSHA1_BLOCK_SIZE]) {
  Compress<LoadLittle>(state, block);
}

void YSha1Init(YSha1Context& context) { Init(context); }
void YSha1VariantInit(YSha1Context& context) { Init(context); }

// A context does not record its kind. Mixing these calls with the variant's goes undetected and
// may compress blocks in different word orders.
void YSha1Update(YSha1Context& context, const void* bytes, size_t count) {
  Update(context, bytes, count, YSha1Transform);
}
void YSha1VariantUpdate(YSha1Context& context, const void* bytes, size_t count) {
  Update(context, bytes, count, YSha1VariantTransform);
}

void YSha1Final(uint8_t digest[YSHA1_DIGEST_SIZE], YSha1Context& context) {
  Final(digest, context, YSha1Transform);
}
void YSha1VariantFinal(uint8_t digest[YSHA1_DIGEST_SIZE], YSha1Context& context) {
  Final(digest, context, YSha1VariantTransform);
}

void YSha1Digest(const void* bytes, size_t count, uint8_t digest[YSHA1_DIGEST_SIZE]) {
  Digest(bytes, count, digest, YSha1Transform);
}
void YSha1VariantDigest(const void* bytes, size_t count, uint8_t digest[YSHA1_DIGEST_SIZE]) {
  Digest(bytes, count, digest, YSha1VariantTransform);
}

YStatus YDigest(const void* bytes, size_t count, uint8_t digest[YSHA1_DIGEST_SIZE], int kind) {
  switch (kind) {
    case YDIGEST_SHA1_VARIANT:
      YSha1VariantDigest(bytes, count, digest);
      return YSTATUS_SUCCESS;
    case YDIGEST_SHA1:
      YSha1Digest(bytes, count, digest);
      return YSTATUS_SUCCESS;
    default:
      return YSTATUS_DIGEST_UNKNOWN_KIND;
  }
}
