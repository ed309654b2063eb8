#pragma once
// Little-endian numbers in byte buffers: every number the data log puts into
// a file goes through these, whatever the machine's own byte order.
#include <cstdint>
#include <cstring>

inline void LogPutUint16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

inline void LogPutUint32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

inline void LogPutUint64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}

inline void LogPutDouble(uint8_t* p, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  LogPutUint64(p, bits);
}

inline uint16_t LogGetUint16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

inline uint32_t LogGetUint32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

inline uint64_t LogGetUint64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

inline double LogGetDouble(const uint8_t* p) {
  const uint64_t bits = LogGetUint64(p);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
