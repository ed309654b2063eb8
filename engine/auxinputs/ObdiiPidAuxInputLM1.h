#pragma once
// The PIDs of the LM-1/LC-1 reader: air/fuel ratio, lambda, battery voltage
// and the five auxiliary voltages of the LM-1, and the LC-1's air/fuel ratio
// and lambda. English and metric values are the same number.
#include <vector>

#include "engine/auxinputs/ObdiiPidAuxInput.h"

inline constexpr int32_t OBDII_PARAMETER_TYPE_AUX_LM1 = 10001;

class ObdiiPidAuxInputLM1 : public ObdiiPidAuxInput {
 public:
  ObdiiPidAuxInputLM1(ObdiiContext* context, uint32_t sensorId);
  // The sensor ids of the kind's PIDs, in loading order.
  static const std::vector<uint32_t>& SensorIds();

 protected:
  void ReadValue(ObdiiAuxInput& reader, double& english, double& metric) override;
};
