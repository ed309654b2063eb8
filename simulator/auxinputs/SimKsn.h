#pragma once
// A simulated KSN sensor-module chain: it builds the modules' 6-bit encoded
// frames and the uVRT logger's fast download, sends the bytes a test queues
// at the times given, and ignores what the host writes.
#include <cstdint>
#include <vector>

#include "simulator/SimSerialDevice.h"

struct SimKsnRecord {
  uint16_t address;  // 12 bits
  uint8_t instance;  // 6 bits
  uint16_t data;     // 12 bits
};

class SimKsn : public SimSerialDevice {
 public:
  // A frame: start byte 0x80, five bytes per record, stop byte 0x40.
  static std::vector<uint8_t> Frame(const std::vector<SimKsnRecord>& records);
  // A fast download: header 0xAA 0x55 0xAA 0x55 0xFF, the sensor count, the
  // frames, and the end mark 0xFF.
  static std::vector<uint8_t> Download(uint8_t sensorCount, const std::vector<std::vector<SimKsnRecord>>& frames);

  void Write(const uint8_t*, size_t, uint32_t, int64_t) override {}

  void SendAt(const std::vector<uint8_t>& bytes, int64_t atMs) { Send(bytes, atMs); }
};
