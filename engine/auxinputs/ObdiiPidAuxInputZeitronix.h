#pragma once
// The PIDs of the Zeitronix reader: air/fuel ratio, exhaust gas
// temperature, manifold pressure, throttle position, user voltage, and the
// engine speed for engines of 1 to 10 cylinders (sensor ids 11 to 20).
#include <vector>

#include "engine/auxinputs/ObdiiPidAuxInput.h"

inline constexpr int32_t OBDII_PARAMETER_TYPE_AUX_ZEITRONIX = 10006;

class ObdiiPidAuxInputZeitronix : public ObdiiPidAuxInput {
 public:
  ObdiiPidAuxInputZeitronix(ObdiiContext* context, uint32_t sensorId);
  static const std::vector<uint32_t>& SensorIds();

 protected:
  void ReadValue(ObdiiAuxInput& reader, double& english, double& metric) override;
};
