#pragma once
// Reader of a TechEdge wideband controller: binary frames of type 1.5 (12
// bytes) or 2.0 (28 bytes), sent continuously at 19200 baud 8N1. Each burst
// of bytes is decoded at once and its last valid frame kept; bytes that do
// not complete a frame are dropped with the burst.
#include <cstdint>

#include "engine/ObdiiAuxInput.h"
#include "engine/auxinputs/ObdiiTechEdgeFrame.h"

class ObdiiAuxInputTechEdge : public ObdiiAuxInput {
 public:
  ObdiiAuxInputTechEdge(ObdiiContext* context, ObdiiDataPort* port);

  ObdiiAuxInputType GetAuxInputType() const override { return OBDII_AUX_INPUT_TECHEDGE; }
  ObdiiStatus Worker() override;

  // Decodes one burst; a burst with a valid frame sets the frame time.
  void Decode(const uint8_t* bytes, uint32_t count);

  const ObdiiTechEdgeFrame& GetFrame() const { return frame_; }
  double GetSensorValue() const { return frame_.GetSensorValue(); }
  double GetLambda() const { return frame_.GetLambda(); }
  double GetAfr() const { return frame_.GetAfr(); }
  double GetUser1Voltage() const { return frame_.GetUser1Voltage(); }
  double GetUser2Voltage() const { return frame_.GetUser2Voltage(); }
  double GetUser3Voltage() const { return frame_.GetUser3Voltage(); }

 private:
  ObdiiTechEdgeFrame frame_;
};
