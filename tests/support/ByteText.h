#pragma once
// The tests' words for bytes and CAN frames. Bytes are upper-case hexadecimal
// text, spaces allowed ("06 41 00" or "064100"). A CAN frame is written as bus
// logs print it: its identifier, '#', its data bytes: "7E8#0641000BE0B8"
// (11-bit identifier, three digits) or "18DAF110#024100" (29-bit, eight).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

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

inline std::string BytesToHex(const Bytes& bytes) { return BytesToHex(bytes.data(), bytes.size()); }

inline Bytes HexToBytes(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c != ' ') digits += c;
  }
  Bytes bytes;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) bytes.push_back(uint8_t(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The bytes first, first + 1, ... (n of them).
inline Bytes Counting(uint32_t first, uint32_t n) {
  Bytes bytes;
  for (uint32_t i = 0; i < n; ++i) bytes.push_back(uint8_t(first + i));
  return bytes;
}

inline Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::string CanFrameText(uint32_t id, const Bytes& data) {
  char text[16];
  std::snprintf(text, sizeof text, id > 0x7FF ? "%08X#" : "%03X#", unsigned(id));
  return text + BytesToHex(data);
}

// A frame with an identifier and its bytes, such as the simulator's.
template <class Frame>
std::string CanFrameText(const Frame& frame) {
  return CanFrameText(frame.id, frame.bytes);
}

// The frame as one line of bytes: the identifier in two bytes (11-bit) or
// four (29-bit), then the data; what the engine's frame decoder reads.
inline Bytes CanFrameLine(const std::string& text) {
  const size_t hash = text.find('#');
  const std::string id = text.substr(0, hash);
  const size_t digits = id.size() <= 3 ? 4 : 8;
  return Concat(HexToBytes(std::string(digits - id.size(), '0') + id), HexToBytes(text.substr(hash + 1)));
}

// The data and header bytes of an engine message.
template <class Message>
Bytes DataOf(const Message& message) {
  return Bytes(message.GetDataBytes(), message.GetDataBytes() + message.GetDataByteCount());
}

template <class Message>
Bytes HeaderOf(const Message& message) {
  return Bytes(message.GetHeaderBytes(), message.GetHeaderBytes() + message.GetHeaderByteCount());
}

// The bytes of a foundation byte array.
template <class Array>
Bytes ArrayBytes(const Array& array) {
  Bytes bytes;
  for (uint32_t i = 0; i < array.GetCount(); ++i) bytes.push_back(*array.GetAt(i));
  return bytes;
}
