/*
 * Encodes sensor records as marked frames and wraps frames into a download; the recording at the
 * end feeds predictable readings through both steps. Data bytes inside a frame carry six bits, so
 * they stay below 0x40 and cannot be mistaken for a start, stop or end mark.
 */
#include "simulator/auxinputs/SimKsn.h"

namespace {

const uint8_t kStart = 0x80;
const uint8_t kStop = 0x40;
const uint8_t kEndOfDownload = 0xFF;
const uint8_t kDataBits = 0x3F;

void PutTwelveBits(SimBytes& out, uint16_t value) {
  // High six bits first: 400 becomes 0x06, 0x10. Bits above the twelfth are dropped.
  out.push_back(static_cast<uint8_t>((value >> 6) & kDataBits));
  out.push_back(static_cast<uint8_t>(value & kDataBits));
}

}  // namespace

SimBytes SimKsnFrame(const std::vector<SimKsnRecord>& records) {
  SimBytes frame{kStart};
  for (const SimKsnRecord& record : records) {
    PutTwelveBits(frame, record.address);
    frame.push_back(static_cast<uint8_t>(record.instance & kDataBits));
    PutTwelveBits(frame, record.data);
  }
  frame.push_back(kStop);
  return frame;
}

SimBytes SimKsnDownload(uint8_t sensorCount, const std::vector<std::vector<SimKsnRecord>>& frames) {
  SimBytes bytes{0xAA, 0x55, 0xAA, 0x55, 0xFF, sensorCount};
  for (const std::vector<SimKsnRecord>& records : frames) {
    const SimBytes frame = SimKsnFrame(records);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  bytes.push_back(kEndOfDownload);
  return bytes;
}

SimBytes SimKsnRecording(uint32_t frameCount) {
  std::vector<std::vector<SimKsnRecord>> frames;
  for (uint32_t i = 0; i < frameCount; ++i) {
    // The readings cycle through 120 to 149 and 400 to 699, and the two records per frame match
    // the sensor count of 2 passed below.
    frames.push_back({{0, 0, static_cast<uint16_t>(120 + i % 30)}, {1, 0, static_cast<uint16_t>(400 + (i * 7) % 300)}});
  }
  return SimKsnDownload(2, frames);
}
