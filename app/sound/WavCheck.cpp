#include "app/sound/WavCheck.h"

#include <cstdint>
#include <cstring>

namespace {

uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The smallest "fmt " body: format tag, channels, rate, byte rate, block
// alignment and bits per sample.
constexpr uint32_t kFmtBodySize = 16;

}  // namespace

bool IsPlayableWav(const void* bytes, size_t size) {
  const auto* data = static_cast<const uint8_t*>(bytes);
  if (!data || size < 12) return false;
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
  bool haveFmt = false;
  bool haveData = false;
  size_t offset = 12;
  // Each chunk: a four-letter id, a 32-bit body size, the body, and a pad
  // byte after an odd body (a missing pad at the very end is tolerated).
  while (size - offset >= 8) {
    const uint8_t* chunk = data + offset;
    const uint32_t bodySize = ReadLe32(chunk + 4);
    if (bodySize > size - offset - 8) return false;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (bodySize < kFmtBodySize) return false;
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      haveData = true;
    }
    if (haveFmt && haveData) return true;
    offset += 8 + size_t(bodySize);
    if ((bodySize & 1) && offset < size) ++offset;
  }
  return false;
}
