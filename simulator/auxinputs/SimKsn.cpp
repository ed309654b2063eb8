#include "simulator/auxinputs/SimKsn.h"

namespace {

const uint8_t kStart = 0x80;
const uint8_t kStop = 0x40;
const uint8_t kEndOfDownload = 0xFF;
const uint8_t kDataBits = 0x3F;

void PutTwelveBits(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>((value >> 6) & kDataBits));
  out.push_back(static_cast<uint8_t>(value & kDataBits));
}

}  // namespace

std::vector<uint8_t> SimKsn::Frame(const std::vector<SimKsnRecord>& records) {
  std::vector<uint8_t> frame{kStart};
  for (const SimKsnRecord& record : records) {
    PutTwelveBits(frame, record.address);
    frame.push_back(static_cast<uint8_t>(record.instance & kDataBits));
    PutTwelveBits(frame, record.data);
  }
  frame.push_back(kStop);
  return frame;
}

std::vector<uint8_t> SimKsn::Download(uint8_t sensorCount, const std::vector<std::vector<SimKsnRecord>>& frames) {
  std::vector<uint8_t> bytes{0xAA, 0x55, 0xAA, 0x55, 0xFF, sensorCount};
  for (const std::vector<SimKsnRecord>& records : frames) {
    const std::vector<uint8_t> frame = Frame(records);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  bytes.push_back(kEndOfDownload);
  return bytes;
}
