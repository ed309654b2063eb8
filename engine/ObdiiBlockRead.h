#pragma once
// Reads one numbered data block of an ECU with the $3C request (the GM
// VIN blocks on J1850 VPW).
#include <cstdint>
#include <vector>

#include "engine/ObdiiStatus.h"

class ObdiiContext;

class ObdiiBlockRead {
 public:
  ObdiiBlockRead() = default;
  virtual ~ObdiiBlockRead() = default;

  void SetTargetAddress(uint16_t address) { targetAddress_ = address; }
  uint16_t GetTargetAddress() const { return targetAddress_; }
  void SetBlockNumber(uint8_t block) { blockNumber_ = block; }
  uint32_t GetReceivedDataLength() const { return static_cast<uint32_t>(data_.size()); }
  const std::vector<uint8_t>& GetReceivedData() const { return data_; }

  // 0 with the block's bytes; 200 unsent, 201 no answer, 203 a negative
  // answer, 202 an answer for another block.
  ObdiiStatus Read(ObdiiContext* context);

 private:
  uint16_t targetAddress_ = 0x10;
  uint8_t blockNumber_ = 0;
  std::vector<uint8_t> data_;
};
