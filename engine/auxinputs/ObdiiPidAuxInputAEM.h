#pragma once
// The PIDs of the AEM UEGO reader: air/fuel ratio and lambda, the same
// number in English and metric.
#include <vector>

#include "engine/auxinputs/ObdiiPidAuxInput.h"

inline constexpr int32_t OBDII_PARAMETER_TYPE_AUX_AEM = 10003;

class ObdiiPidAuxInputAEM : public ObdiiPidAuxInput {
 public:
  ObdiiPidAuxInputAEM(ObdiiContext* context, uint32_t sensorId);
  static const std::vector<uint32_t>& SensorIds();

 protected:
  void ReadValue(ObdiiAuxInput& reader, double& english, double& metric) override;
};
