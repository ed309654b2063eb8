#pragma once
// Byte blocks as text: hexadecimal (upper-case digits), RFC 4648 base32 and
// RFC 4648 Base64 ("+", "/", "=" padding, no line breaks). Encoders write no
// terminator and return the number of characters written. Decoders return
// false for text that is not well formed (bad length, a character outside the
// alphabet, misplaced padding) or that holds more than `capacity` bytes, and
// otherwise set the number of bytes written.
#include <cstddef>
#include <cstdint>

size_t YHexEncodedSize(size_t size);
// Half the length; 0 when the length is odd.
size_t YHexDecodedSize(size_t length);
size_t YHexEncode(const uint8_t* bytes, size_t size, char* text);
// Accepts upper- and lower-case digits.
bool YHexDecode(const char* text, size_t length, uint8_t* bytes, size_t capacity, size_t* written);

// 8 characters per started group of 5 bytes.
size_t YBase32EncodedSize(size_t size);
// 5 bytes per 8 characters; 0 when the length is not a multiple of 8.
size_t YBase32DecodedSize(size_t length);
size_t YBase32Encode(const uint8_t* bytes, size_t size, char* text);
// Accepts upper- and lower-case letters.
bool YBase32Decode(const char* text, size_t length, uint8_t* bytes, size_t capacity, size_t* written);

// 4 characters per started group of 3 bytes.
size_t YBase64EncodedSize(size_t size);
// 3 bytes per 4 characters: the most a text of that length can hold.
size_t YBase64DecodedSize(size_t length);
size_t YBase64Encode(const uint8_t* bytes, size_t size, char* text);
bool YBase64Decode(const char* text, size_t length, uint8_t* bytes, size_t capacity, size_t* written);
