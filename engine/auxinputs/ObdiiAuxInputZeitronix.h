#pragma once
// Reader of a Zeitronix wideband and data module: 14-byte binary frames
// that begin 00 01 02, carrying air/fuel ratio, exhaust gas temperature,
// engine speed, manifold pressure, throttle position and one user voltage.
// 9600 baud 8N1. Incomplete frames wait in the buffer for the next read.
#include <cstdint>
#include <vector>

#include "engine/ObdiiAuxInput.h"

class ObdiiAuxInputZeitronix : public ObdiiAuxInput {
 public:
  ObdiiAuxInputZeitronix(ObdiiContext* context, ObdiiDataPort* port);

  ObdiiAuxInputType GetAuxInputType() const override { return OBDII_AUX_INPUT_ZEITRONIX; }
  ObdiiStatus Worker() override;

  // Appends the bytes to the receive buffer and decodes every whole frame;
  // fewer than 14 bytes stay buffered.
  void Decode(const uint8_t* bytes, size_t count);
  size_t GetBufferedByteCount() const { return buffer_.size(); }

  uint8_t GetAfrRaw() const { return afr_; }
  uint16_t GetEgtRaw() const { return egt_; }
  uint16_t GetRpmRaw() const { return rpm_; }
  uint16_t GetMapRaw() const { return map_; }
  uint8_t GetTpsRaw() const { return tps_; }
  uint8_t GetUser1Raw() const { return user1_; }

 private:
  std::vector<uint8_t> buffer_;
  uint8_t afr_ = 0;
  uint16_t egt_ = 0;
  uint16_t rpm_ = 0;
  uint16_t map_ = 0;
  uint8_t tps_ = 0;
  uint8_t user1_ = 0;
};
