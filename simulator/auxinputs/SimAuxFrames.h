#pragma once
// What the auxiliary sensor modules send, byte for byte: Innovate LM-1 and
// LC-1 packets (serial protocols 1 and 2), AEM UEGO text lines and
// Zeitronix frames, and the cut and damaged forms a line can deliver.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using SimBytes = std::vector<uint8_t>;

// The fields of an LM-1 packet, in the meter's own units: the 13-bit lambda
// word (lambda = word / 1000 + 0.5 in status 0), the AFR multiplier in
// tenths (147 for gasoline) and 10-bit converter steps for the voltages.
struct SimLm1Reading {
  bool recordingToFlash = false;
  uint32_t status = 0;
  uint32_t afrMultiplier = 147;
  uint32_t lambdaWord = 500;
  uint32_t batteryDivider = 3;
  uint32_t batteryWord = 900;
  uint32_t auxWords[5] = {0, 0, 0, 0, 0};
};

struct SimLc1Reading {
  uint32_t status = 0;
  uint32_t afrMultiplier = 147;
  uint32_t lambdaWord = 500;
};

// The 8 words of an LM-1 sub-packet; word 0 carries the header bit.
std::vector<uint16_t> SimLm1Words(const SimLm1Reading& reading);
// The 2 words of an LC-1 sub-packet.
std::vector<uint16_t> SimLc1Words(const SimLc1Reading& reading);
// A protocol 2 header for a packet of `wordCount` data words (at most 255).
uint16_t SimLm1Protocol2Header(uint32_t wordCount);
// Words as big-endian bytes.
SimBytes SimWordBytes(const std::vector<uint16_t>& words);
// A serial protocol 1 packet: the LM-1's 8 words.
SimBytes SimLm1Packet(const SimLm1Reading& reading);
// A serial protocol 2 packet: its header, then the data words.
SimBytes SimLm1Protocol2Packet(const std::vector<uint16_t>& dataWords);

// One AEM UEGO line: the text, CR, LF.
SimBytes SimAemLine(const std::string& text);

// Zeitronix raw fields: AFR in tenths, EGT in degrees C, RPM as the
// module's period count, MAP in tenths of psi (bit 15 for vacuum), TPS in
// percent, USER1 in 1/255 of 5 V.
struct SimZeitronixReading {
  uint8_t afr = 147;
  uint16_t egt = 650;
  uint16_t rpm = 1147;
  uint16_t map = 100;
  uint8_t tps = 20;
  uint8_t user1 = 128;
};
SimBytes SimZeitronixFrame(const SimZeitronixReading& reading);

// The first `count` bytes (a frame cut off by the line).
SimBytes SimCut(const SimBytes& bytes, size_t count);
// The bytes with one of them changed by `mask` (a damaged byte).
SimBytes SimCorrupt(const SimBytes& bytes, size_t index, uint8_t mask);
SimBytes SimJoin(const std::vector<SimBytes>& parts);
