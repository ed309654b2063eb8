/*
 * Implements IDEA in cipher feedback mode on one forward block function. YIdeaSetKey also zeroes
 * the feedback register, so an initial vector must be loaded after the key. The context carries
 * the register and its unused byte count between calls, so each stream and direction needs its own
 * run of the context.
 */
#include "foundation/YIdea.h"

#include <cstring>

#include "foundation/internal/YWipe.h"

namespace {

// Multiplication modulo 65537, where the word 0 stands for 65536. With
// p = hi * 65536 + lo and 65536 = -1 (mod 65537), p = lo - hi, which avoids
// a division.
inline uint16_t Mul(uint16_t a, uint16_t b) {
  // The word 0 is 65536, which is -1 here, so the product is 65537 - b, or 1 - b in 16 bits. With
  // both words 0 the result is 1.
  if (!a) return uint16_t(1 - b);
  if (!b) return uint16_t(1 - a);
  const uint32_t p = uint32_t(a) * b;
  const uint32_t lo = p & 0xFFFF, hi = p >> 16;
  // A borrow adds the modulus back, which is 1 in 16 bits: 2 * 32768 has hi = 1 and lo = 0, giving
  // 0 - 1 + 1 = 0, the word for 65536.
  return uint16_t(lo - hi + (lo < hi));
}

template <bool Encrypt>
void Cfb(YIdeaContext& context, const uint8_t* input, uint8_t* output, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (context.remaining == 0) {
      YIdeaCipherBlock(context.feedback, context.feedback, context.subkeys);
      context.remaining = YIDEA_BLOCK_SIZE;
    }
    // The index uses the count before the decrement, so 8 down to 1 picks bytes 0 to 7.
    uint8_t& slot = context.feedback[YIDEA_BLOCK_SIZE - context.remaining--];
    // Copied before output is written, because both may be the same byte and decryption still
    // needs the ciphertext for the register.
    const uint8_t in = input[i];
    output[i] = in ^ slot;
    slot = Encrypt ? output[i] : in;
  }
}

}  // namespace

void YIdeaExpandKey(const uint8_t key[YIDEA_KEY_SIZE], uint16_t subkeys[YIDEA_SUBKEY_COUNT]) {
  uint64_t high = 0, low = 0;
  for (int i = 0; i < 8; ++i) {
    high = high << 8 | key[i];
    low = low << 8 | key[8 + i];
  }
  for (size_t i = 0; i < YIDEA_SUBKEY_COUNT; ++i) {
    // Each pass yields eight words, so 52 subkeys take six rotations and use four words of the
    // seventh pass.
    if (i && i % 8 == 0) {  // rotate the 128-bit key left by 25 bits
      const uint64_t h = high << 25 | low >> 39;
      low = low << 25 | high >> 39;
      high = h;
    }
    const int word = i % 8;
    subkeys[i] = uint16_t(word < 4 ? high >> (48 - 16 * word) : low >> (48 - 16 * (word - 4)));
  }
}

void YIdeaCipherBlock(const uint8_t input[YIDEA_BLOCK_SIZE], uint8_t output[YIDEA_BLOCK_SIZE],
                      const uint16_t subkeys[YIDEA_SUBKEY_COUNT]) {
  // The whole block is read before anything is written, which lets Cfb encrypt the register in
  // place.
  uint16_t x1 = uint16_t(input[0] << 8 | input[1]);
  uint16_t x2 = uint16_t(input[2] << 8 | input[3]);
  uint16_t x3 = uint16_t(input[4] << 8 | input[5]);
  uint16_t x4 = uint16_t(input[6] << 8 | input[7]);
  const uint16_t* k = subkeys;
  for (int round = 0; round < 8; ++round, k += 6) {
    x1 = Mul(x1, k[0]);
    x2 = uint16_t(x2 + k[1]);
    x3 = uint16_t(x3 + k[2]);
    x4 = Mul(x4, k[3]);
    const uint16_t t1 = Mul(uint16_t(x1 ^ x3), k[4]);
    const uint16_t t2 = Mul(uint16_t((x2 ^ x4) + t1), k[5]);
    const uint16_t t3 = uint16_t(t1 + t2);
    x1 ^= t2;
    x4 ^= t3;
    const uint16_t swap = uint16_t(x2 ^ t3);
    x2 = uint16_t(x3 ^ t2);
    x3 = swap;
  }
  // The output transformation undoes the last round's swap of the middle words.
  const uint16_t y[4] = {Mul(x1, k[0]), uint16_t(x3 + k[1]), uint16_t(x2 + k[2]), Mul(x4, k[3])};
  for (int i = 0; i < 4; ++i) {
    output[2 * i] = uint8_t(y[i] >> 8);
    output[2 * i + 1] = uint8_t(y[i]);
  }
}

void YIdeaSetIv(YIdeaContext& context, const uint8_t* iv) {
  if (iv)
    std::memcpy(context.feedback, iv, YIDEA_BLOCK_SIZE);
  else
    std::memset(context.feedback, 0, YIDEA_BLOCK_SIZE);
  // Forces a block encryption before the next byte, so the vector itself is never used as key
  // stream.
  context.remaining = 0;
}

void YIdeaSetKey(YIdeaContext& context, const uint8_t key[YIDEA_KEY_SIZE]) {
  YIdeaExpandKey(key, context.subkeys);
  YIdeaSetIv(context, nullptr);
}

void YIdeaCfbEncrypt(YIdeaContext& context, const uint8_t* input, uint8_t* output, size_t count) {
  Cfb<true>(context, input, output, count);
}

void YIdeaCfbDecrypt(YIdeaContext& context, const uint8_t* input, uint8_t* output, size_t count) {
  Cfb<false>(context, input, output, count);
}

void YIdeaClear(YIdeaContext& context) {
  YWipeMemory(&context, sizeof context);
}
