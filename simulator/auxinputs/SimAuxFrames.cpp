/*
 * Turns sensor readings into the bytes the modules send, without keeping any state. Innovate
 * packets take two steps: fields are packed into 16-bit words, then SimWordBytes writes each word
 * high byte first. The AEM and Zeitronix forms are built directly as bytes, and the last helpers
 * work on copies of finished bytes.
 */
#include "simulator/auxinputs/SimAuxFrames.h"

namespace {

// The value's bits spread over the mask's bits, from the lowest up.
uint16_t Deposit(uint32_t value, uint16_t mask) {
  // The masks used here leave bit 7 clear, so a longer field jumps over it: 147 (0x93) under
  // 0x017F becomes 0x0113. Value bits beyond the mask's bit count are dropped.
  uint16_t word = 0;
  uint32_t bit = 0;
  for (uint32_t i = 0; i < 16; ++i) {
    if (!(mask & (1u << i))) continue;
    if (value & (1u << bit)) word |= uint16_t(1u << i);
    ++bit;
  }
  return word;
}

}  // namespace

std::vector<uint16_t> SimLm1Words(const SimLm1Reading& r) {
  std::vector<uint16_t> words;
  words.push_back(uint16_t(0x8000 | Deposit(r.recordingToFlash, 0x4000) | Deposit(r.status, 0x3C00) |
                           Deposit(r.afrMultiplier, 0x017F)));
  words.push_back(Deposit(r.lambdaWord, 0x3F7F));
  words.push_back(uint16_t(Deposit(r.batteryDivider, 0x3800) | Deposit(r.batteryWord, 0x077F)));
  for (uint32_t aux : r.auxWords) words.push_back(Deposit(aux, 0x077F));
  return words;
}

std::vector<uint16_t> SimLc1Words(const SimLc1Reading& r) {
  return {uint16_t(0x4200 | Deposit(r.status, 0x3C00) | Deposit(r.afrMultiplier, 0x017F)),
          Deposit(r.lambdaWord, 0x3F7F)};
}

uint16_t SimLm1Protocol2Header(uint32_t wordCount) {
  // Bit 7 of the count moves to bit 8 because the fixed bits already occupy bit 7: 200 words give
  // 0xA3C8. A count above 255 loses its upper bits.
  return uint16_t(0x8000 | 0x2280 | (wordCount & 0x7F) | ((wordCount & 0x80) << 1));
}

SimBytes SimWordBytes(const std::vector<uint16_t>& words) {
  SimBytes bytes;
  for (uint16_t word : words) {
    bytes.push_back(uint8_t(word >> 8));
    bytes.push_back(uint8_t(word));
  }
  return bytes;
}

SimBytes SimLm1Packet(const SimLm1Reading& reading) { return SimWordBytes(SimLm1Words(reading)); }

SimBytes SimLm1Protocol2Packet(const std::vector<uint16_t>& dataWords) {
  std::vector<uint16_t> words = {SimLm1Protocol2Header(uint32_t(dataWords.size()))};
  words.insert(words.end(), dataWords.begin(), dataWords.end());
  return SimWordBytes(words);
}

SimBytes SimAemLine(const std::string& text) {
  SimBytes bytes(text.begin(), text.end());
  bytes.push_back('\r');
  bytes.push_back('\n');
  return bytes;
}

SimBytes SimZeitronixFrame(const SimZeitronixReading& r) {
  // Two-byte fields go low byte first, unlike the Innovate words: 650 is sent as 0x8A, 0x02.
  return {0x00,           0x01, 0x02, r.afr, uint8_t(r.egt), uint8_t(r.egt >> 8), uint8_t(r.rpm), uint8_t(r.rpm >> 8),
          uint8_t(r.map), uint8_t(r.map >> 8), r.tps, r.user1, 0x00, 0x00};
}

SimBytes SimCut(const SimBytes& bytes, size_t count) {
  return SimBytes(bytes.begin(), bytes.begin() + (count < bytes.size() ? count : bytes.size()));
}

SimBytes SimCorrupt(const SimBytes& bytes, size_t index, uint8_t mask) {
  SimBytes damaged = bytes;
  // An index past the end or a zero mask leaves the copy unchanged.
  if (index < damaged.size()) damaged[index] ^= mask;
  return damaged;
}

SimBytes SimJoin(const std::vector<SimBytes>& parts) {
  SimBytes bytes;
  for (const SimBytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}
