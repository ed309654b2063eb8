/*
 * Describes the two AEM PIDs from a table and reads their values from the AEM reader. The ids in
 * kRows, SensorIds and ReadValue must agree.
 */
#include "engine/auxinputs/ObdiiPidAuxInputAEM.h"

#include "engine/auxinputs/ObdiiAuxInputAEM.h"

namespace {

const ObdiiAuxInputPidRow kRows[] = {
    {1, "AUX.AEM.AFR", "AEM Wide Band O2 Sensor Air/Fuel Ratio", "O2", 1, 1, "AFR", "AFR"},
    {2, "AUX.AEM.LAMBDA", "AEM Wide Band O2 Sensor Lambda", "O2", 3, 3, "Lambda", "Lambda"},
};

}  // namespace

ObdiiPidAuxInputAEM::ObdiiPidAuxInputAEM(ObdiiContext* context, uint32_t sensorId)
    : ObdiiPidAuxInput(context, sensorId, OBDII_AUX_INPUT_AEM, OBDII_PARAMETER_TYPE_AUX_AEM, "AEM") {
  Describe(FindRow(kRows, sizeof kRows / sizeof kRows[0], sensorId));
}

const std::vector<uint32_t>& ObdiiPidAuxInputAEM::SensorIds() {
  static const std::vector<uint32_t> ids = {1, 2};
  return ids;
}

void ObdiiPidAuxInputAEM::ReadValue(ObdiiAuxInput& reader, double& english, double& metric) {
  // The cast relies on the base class looking up readers by the AEM type given in the constructor.
  // An unknown id reads as 0.
  const auto& aem = static_cast<const ObdiiAuxInputAEM&>(reader);
  const uint32_t id = GetSensorId();
  english = metric = id == 1 ? aem.GetAfr() : id == 2 ? aem.GetLambda() : 0;
}
