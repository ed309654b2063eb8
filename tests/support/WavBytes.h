/*
 * Builds the whole file in memory: a 44-byte header, then the samples, with every number written
 * low byte first whatever the host's byte order.
 */
#pragma once
// WAV files for tests: 16-bit PCM with every sample at one level.
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> MakeWav(uint32_t frames, int16_t level = 8000, uint32_t rate = 8000,
                                    uint16_t channels = 1) {
  std::vector<uint8_t> bytes;
  const auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  };
  const auto put16 = [&](uint16_t v) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  };
  const auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
  const uint32_t dataSize = frames * channels * 2;
  tag("RIFF");
  // RIFF counts what follows its size field: 100 mono frames give 200 data bytes, so 236 here in a
  // 244-byte file.
  put32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(channels);
  put32(rate);
  put32(rate * channels * 2);
  put16(uint16_t(channels * 2));
  put16(16);
  tag("data");
  put32(dataSize);
  for (uint32_t i = 0; i < frames * channels; ++i) put16(uint16_t(level));
  return bytes;
}
