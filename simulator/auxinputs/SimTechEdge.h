#pragma once
// A simulated TechEdge wideband controller: it sends the frames a test
// queues (type 1.5 or 2.0, whole, cut or corrupted) at the times given and
// ignores what the host writes.
#include <cstdint>
#include <vector>

#include "simulator/SimSerialDevice.h"

class SimTechEdge : public SimSerialDevice {
 public:
  // A type 1.5 frame (12 bytes) with the sensor and user words, its sum made right.
  static std::vector<uint8_t> Frame1_5(uint16_t sensorWord, uint16_t user1Word, uint16_t user2Word);
  // A type 2.0 frame (28 bytes) with the lambda and user words, its sum made right.
  static std::vector<uint8_t> Frame2_0(uint16_t lambdaWord, uint16_t user1Word, uint16_t user2Word,
                                       uint16_t user3Word);

  void Write(const uint8_t*, size_t, uint32_t, int64_t) override {}

  // Sends the bytes at the time given.
  void SendAt(const std::vector<uint8_t>& bytes, int64_t atMs) { Send(bytes, atMs); }
};
