/*
 * Pairs each TechEdge sensor id with its description and with the reader getter that supplies its
 * value. The constructor, SensorIds and ReadValue all work from this one table, so a sensor added
 * there is described, listed and read without further changes.
 */
#include "engine/auxinputs/ObdiiPidAuxInputTechEdge.h"

#include "engine/auxinputs/ObdiiAuxInputTechEdge.h"

namespace {

struct TechEdgeSensor {
  ObdiiAuxInputPidRow row;
  // A pointer to a const member function of the reader, called on whichever reader the scan passes
  // in.
  double (ObdiiAuxInputTechEdge::*value)() const;
};

const TechEdgeSensor kSensors[] = {
    {{1, "AUX.TECHEDGE.AFR", "TechEdge Wide Band O2 Sensor Air/Fuel Ratio", "O2", 1, 1, "AFR", "AFR"},
     &ObdiiAuxInputTechEdge::GetAfr},
    {{2, "AUX.TECHEDGE.LAMBDA", "TechEdge Wide Band O2 Sensor Lambda", "O2", 3, 3, "Lambda", "Lambda"},
     &ObdiiAuxInputTechEdge::GetLambda},
    {{3, "AUX.TECHEDGE.V1", "TechEdge Wide Band O2 Sensor User 1 ADC Voltage", "General", 3, 3, "V", "V"},
     &ObdiiAuxInputTechEdge::GetUser1Voltage},
    {{4, "AUX.TECHEDGE.V2", "TechEdge Wide Band O2 Sensor User 2 ADC Voltage", "General", 3, 3, "V", "V"},
     &ObdiiAuxInputTechEdge::GetUser2Voltage},
    {{5, "AUX.TECHEDGE.V3", "TechEdge Wide Band O2 Sensor User 3 ADC Voltage", "General", 3, 3, "V", "V"},
     &ObdiiAuxInputTechEdge::GetUser3Voltage},
};

const TechEdgeSensor* FindSensor(uint32_t sensorId) {
  for (const TechEdgeSensor& sensor : kSensors) {
    if (sensor.row.sensorId == sensorId) return &sensor;
  }
  return nullptr;
}

}  // namespace

ObdiiPidAuxInputTechEdge::ObdiiPidAuxInputTechEdge(ObdiiContext* context, uint32_t sensorId)
    : ObdiiPidAuxInput(context, sensorId, OBDII_AUX_INPUT_TECHEDGE, OBDII_PARAMETER_TYPE_AUX_TECHEDGE, "TechEdge") {
  const TechEdgeSensor* sensor = FindSensor(sensorId);
  Describe(sensor ? &sensor->row : nullptr);
}

const std::vector<uint32_t>& ObdiiPidAuxInputTechEdge::SensorIds() {
  // Collected from the table on the first call and then reused, in table order.
  static const std::vector<uint32_t> ids = [] {
    std::vector<uint32_t> all;
    for (const TechEdgeSensor& sensor : kSensors) all.push_back(sensor.row.sensorId);
    return all;
  }();
  return ids;
}

void ObdiiPidAuxInputTechEdge::ReadValue(ObdiiAuxInput& reader, double& english, double& metric) {
  const TechEdgeSensor* sensor = FindSensor(GetSensorId());
  // The parentheses around the member access are needed because a call binds tighter than .* does.
  // The cast holds because the base class looks up readers by the TechEdge type. An id without a
  // row reads as 0.
  english = metric = sensor ? (static_cast<const ObdiiAuxInputTechEdge&>(reader).*sensor->value)() : 0.0;
}
