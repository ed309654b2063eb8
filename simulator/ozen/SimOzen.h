#pragma once
// A simulated adapter on the Ozen chip in front of the simulated vehicle, at
// 9600 baud only. One command byte in; the byte again and a 16-bit value
// out. The generic command $02 is acknowledged with $06; the next write
// holds the request bytes, which go to the vehicle functionally. After the
// answer window the chip replies $02, the record bytes' count and one
// record per CAN frame: the identifier's two bytes and the frame's eight.
#include <cstdint>
#include <vector>

#include "simulator/SimSerialDevice.h"
#include "simulator/SimVehicle.h"

struct SimOzenConfig {
  uint16_t foundProtocolCode = 0;  // the protocol the chip has already found; 0 for none
  int64_t connectMs = 1500;        // command $07 takes this long
  int64_t answerWindowMs = 100;    // how long the chip collects the vehicle's answers
  bool acknowledges = true;        // answers $02 with $06
};

class SimOzen : public SimSerialDevice {
 public:
  explicit SimOzen(SimVehicle& vehicle, const SimOzenConfig& config = SimOzenConfig());

  void Write(const uint8_t* bytes, size_t count, uint32_t lineRate, int64_t nowMs) override;

  // Every command byte received, and every request's bytes.
  const std::vector<uint8_t>& Commands() const { return commands_; }
  const std::vector<std::vector<uint8_t>>& Requests() const { return requests_; }

  static constexpr uint16_t kSerialNumber = 0x1234;
  static constexpr uint16_t kVersionNumber = 0x0105;
  static constexpr uint16_t kChipIdent = 0x0042;

 protected:
  void Poll(int64_t nowMs) override;

 private:
  void Reply(uint8_t command, uint16_t value, int64_t atMs);
  uint16_t BusCode() const;

  SimVehicle& vehicle_;
  SimOzenConfig config_;
  uint16_t protocolCode_;
  bool requestNext_ = false;       // the next write holds request bytes
  int64_t answerDueMs_ = -1;       // when the collected answers go out; -1 for none pending
  std::vector<uint8_t> commands_;
  std::vector<std::vector<uint8_t>> requests_;
};
