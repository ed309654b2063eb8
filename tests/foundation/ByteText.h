/*
 * Each byte takes two digits, high half first, so 0x4F and "4F" convert into each other.
 */
#pragma once
// Test helpers: byte buffers written as upper-case hexadecimal text and back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::string BytesToHex(const void* bytes, size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[p[i] >> 4];
    text += kDigits[p[i] & 15];
  }
  return text;
}

inline std::vector<uint8_t> HexToBytes(const std::string& text) {
  std::vector<uint8_t> bytes;
  // A last digit without a partner is ignored: "4F1" gives the single byte 0x4F. std::stoul throws
  // on a pair such as "ZZ".
  for (size_t i = 0; i + 1 < text.size(); i += 2) bytes.push_back(uint8_t(std::stoul(text.substr(i, 2), nullptr, 16)));
  return bytes;
}
