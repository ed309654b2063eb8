/*
 * Converts bytes to hexadecimal, base32 or Base64 text and back with one pair of bit loops,
 * PackBits and UnpackBits, which differ per format only in the bits per character (4, 5 or 6) and
 * the alphabet. The base32 and Base64 encoders then fill the last group with "=", and their
 * decoders strip it before unpacking. Encoders do not check for room, so the text buffer needs the
 * size the matching EncodedSize function gives; decoders stop at capacity.
 */
#include "foundation/YTextCodec.h"

#include <cstring>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";
const char kBase32Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps each character to its value in an alphabet, or -1.
struct ReverseAlphabet {
  int8_t value[256];
  ReverseAlphabet(const char* alphabet, bool foldCase) {
    std::memset(value, -1, sizeof value);
    for (int i = 0; alphabet[i]; ++i) {
      const unsigned char c = static_cast<unsigned char>(alphabet[i]);
      value[c] = int8_t(i);
      // Only letters have a second case. Base64 must not fold, since there "A" is 0 and "a" is 26.
      if (foldCase && c >= 'A' && c <= 'Z') value[c - 'A' + 'a'] = int8_t(i);
    }
  }
  // char may be signed; without the cast, bytes above 127 would give a negative index.
  int operator()(char c) const { return value[static_cast<unsigned char>(c)]; }
};

const ReverseAlphabet& HexValues() {
  static const ReverseAlphabet values(kHexDigits, true);
  return values;
}
const ReverseAlphabet& Base32Values() {
  static const ReverseAlphabet values(kBase32Alphabet, true);
  return values;
}
const ReverseAlphabet& Base64Values() {
  static const ReverseAlphabet values(kBase64Alphabet, false);
  return values;
}

// A "=" beyond the allowed number stays in the text and later fails the lookup, as no alphabet
// contains it.
size_t TrailingPadding(const char* text, size_t length, size_t most) {
  size_t count = 0;
  while (count < most && count < length && text[length - 1 - count] == '=') ++count;
  return count;
}

// Packs groups of `bits`-bit characters into bytes, most significant bit
// first. Fails on a character outside the alphabet and on output beyond
// `capacity`; leftover bits (fewer than 8) are the padding of the last group
// and are dropped.
bool UnpackBits(const char* text, size_t length, int bits, const ReverseAlphabet& values, uint8_t* bytes,
                size_t capacity, size_t* written) {
  uint32_t accumulator = 0;
  int held = 0;
  size_t out = 0;
  for (size_t i = 0; i < length; ++i) {
    const int v = values(text[i]);
    if (v < 0) return false;
    // At most 7 bits wait here and 6 join them, so 16 bits are enough. For "TWE=" the values are
    // 19, 22 and 4: after 12 bits the top 8 give 77 ("M"), after 6 more the next 8 give 97 ("a"),
    // and 2 bits are dropped.
    accumulator = (accumulator << bits | uint32_t(v)) & 0xFFFF;
    held += bits;
    if (held >= 8) {
      // Bytes stored before a failure stay in the buffer, but *written keeps the 0 the decoder
      // set.
      if (out == capacity) return false;
      held -= 8;
      bytes[out++] = uint8_t(accumulator >> held);
    }
  }
  *written = out;
  return true;
}

// The inverse of UnpackBits: emits `bits`-bit characters, the last one
// filled with zero bits.
size_t PackBits(const uint8_t* bytes, size_t size, int bits, const char* alphabet, char* text) {
  uint32_t accumulator = 0;
  int held = 0;
  size_t out = 0;
  const uint32_t mask = (1u << bits) - 1;
  for (size_t i = 0; i < size; ++i) {
    accumulator = (accumulator << 8 | bytes[i]) & 0xFFFF;
    held += 8;
    // One byte can complete two characters, for example the second hexadecimal digit or the third
    // byte of a Base64 group.
    while (held >= bits) {
      held -= bits;
      text[out++] = alphabet[accumulator >> held & mask];
    }
  }
  // The leftover bits move to the top of the last character. The single byte 77 gives "T" from its
  // upper 6 bits, and its lower 2 bits, 01, become 010000, which is "Q".
  if (held) text[out++] = alphabet[accumulator << (bits - held) & mask];
  return out;
}

size_t Pad(char* text, size_t length, size_t group) {
  while (length % group) text[length++] = '=';
  return length;
}

}  // namespace

size_t YHexEncodedSize(size_t size) { return 2 * size; }
size_t YHexDecodedSize(size_t length) { return length % 2 ? 0 : length / 2; }

size_t YHexEncode(const uint8_t* bytes, size_t size, char* text) {
  return PackBits(bytes, size, 4, kHexDigits, text);
}

bool YHexDecode(const char* text, size_t length, uint8_t* bytes, size_t capacity, size_t* written) {
  *written = 0;
  return length % 2 == 0 && UnpackBits(text, length, 4, HexValues(), bytes, capacity, written);
}

size_t YBase32EncodedSize(size_t size) { return (size + 4) / 5 * 8; }
size_t YBase32DecodedSize(size_t length) { return length % 8 ? 0 : length / 8 * 5; }

size_t YBase32Encode(const uint8_t* bytes, size_t size, char* text) {
  return Pad(text, PackBits(bytes, size, 5, kBase32Alphabet, text), 8);
}

bool YBase32Decode(const char* text, size_t length, uint8_t* bytes, size_t capacity, size_t* written) {
  *written = 0;
  if (length % 8) return false;
  // A last group of 1, 2, 3 or 4 bytes carries 6, 4, 3 or 1 "=".
  const size_t padding = TrailingPadding(text, length, 6);
  // No whole number of bytes ends this way: 6 characters hold 3 bytes and 6 spare bits, 3
  // characters hold 1 byte and 7 spare bits, so one character would carry nothing.
  if (padding == 2 || padding == 5) return false;
  return UnpackBits(text, length - padding, 5, Base32Values(), bytes, capacity, written);
}

size_t YBase64EncodedSize(size_t size) { return (size + 2) / 3 * 4; }
size_t YBase64DecodedSize(size_t length) { return length / 4 * 3; }

size_t YBase64Encode(const uint8_t* bytes, size_t size, char* text) {
  return Pad(text, PackBits(bytes, size, 6, kBase64Alphabet, text), 4);
}

bool YBase64Decode(const char* text, size_t length, uint8_t* bytes, size_t capacity, size_t* written) {
  *written = 0;
  if (length % 4) return false;
  const size_t padding = TrailingPadding(text, length, 2);
  return UnpackBits(text, length - padding, 6, Base64Values(), bytes, capacity, written);
}
