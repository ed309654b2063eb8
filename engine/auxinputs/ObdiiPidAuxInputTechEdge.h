#pragma once
// The PIDs of the TechEdge reader: air/fuel ratio, lambda and the three
// user voltages, the same number in English and metric.
#include <vector>

#include "engine/auxinputs/ObdiiPidAuxInput.h"

inline constexpr int32_t OBDII_PARAMETER_TYPE_AUX_TECHEDGE = 10004;

class ObdiiPidAuxInputTechEdge : public ObdiiPidAuxInput {
 public:
  ObdiiPidAuxInputTechEdge(ObdiiContext* context, uint32_t sensorId);
  static const std::vector<uint32_t>& SensorIds();

 protected:
  void ReadValue(ObdiiAuxInput& reader, double& english, double& metric) override;
};
