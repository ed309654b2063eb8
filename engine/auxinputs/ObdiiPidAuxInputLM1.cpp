/*
 * Describes the LM-1 and LC-1 PIDs from one table and reads them through a single reader type, so
 * both devices' PIDs look up the same reader. The base class runs the scan and calls ReadValue,
 * which picks the reader's getter by sensor id.
 */
#include "engine/auxinputs/ObdiiPidAuxInputLM1.h"

#include "engine/auxinputs/ObdiiAuxInputLM1.h"

namespace {

// Ids 1 to 8 belong to the LM-1; the LC-1 starts at 10, and 9 is not used.
const ObdiiAuxInputPidRow kRows[] = {
    {1, "AUX.LM1.AFR", "LM-1 Wide Band O2 Sensor Air/Fuel Ratio", "O2", 1, 1, "AFR", "AFR"},
    {2, "AUX.LM1.LAMBDA", "LM-1 Wide Band O2 Sensor Lambda", "O2", 3, 3, "Lambda", "Lambda"},
    {3, "AUX.LM1.BATT_V", "LM-1 Wide Band O2 Sensor Battery Voltage", "General", 1, 1, "V", "V"},
    {4, "AUX.LM1.AUX1", "LM-1 Wide Band O2 Sensor Aux Input 1", "Aux", 3, 3, "V", "V"},
    {5, "AUX.LM1.AUX2", "LM-1 Wide Band O2 Sensor Aux Input 2", "Aux", 3, 3, "V", "V"},
    {6, "AUX.LM1.AUX3", "LM-1 Wide Band O2 Sensor Aux Input 3", "Aux", 3, 3, "V", "V"},
    {7, "AUX.LM1.AUX4", "LM-1 Wide Band O2 Sensor Aux Input 4", "Aux", 3, 3, "V", "V"},
    {8, "AUX.LM1.AUX5", "LM-1 Wide Band O2 Sensor Aux Input 5", "Aux", 3, 3, "V", "V"},
    {10, "AUX.LC1.AFR", "LC-1 Wide Band O2 Sensor Air/Fuel Ratio", "O2", 1, 1, "AFR", "AFR"},
    {11, "AUX.LC1.LAMBDA", "LC-1 Wide Band O2 Sensor Lambda", "O2", 3, 3, "Lambda", "Lambda"},
};

}  // namespace

ObdiiPidAuxInputLM1::ObdiiPidAuxInputLM1(ObdiiContext* context, uint32_t sensorId)
    : ObdiiPidAuxInput(context, sensorId, OBDII_AUX_INPUT_LM1, OBDII_PARAMETER_TYPE_AUX_LM1, "Innovate Motorsports") {
  Describe(FindRow(kRows, sizeof kRows / sizeof kRows[0], sensorId));
}

const std::vector<uint32_t>& ObdiiPidAuxInputLM1::SensorIds() {
  // Written out by hand, so a new id must be added here, in kRows and in the switch of ReadValue.
  static const std::vector<uint32_t> ids = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
  return ids;
}

void ObdiiPidAuxInputLM1::ReadValue(ObdiiAuxInput& reader, double& english, double& metric) {
  const auto& lm1 = static_cast<const ObdiiAuxInputLM1&>(reader);
  const uint32_t id = GetSensorId();
  // Stays 0 for an id the switch does not know.
  double value = 0;
  switch (id) {
    case 1:
      value = lm1.GetLM1Afr();
      break;
    case 2:
      value = lm1.GetLM1Lambda();
      break;
    case 3:
      value = lm1.GetBatteryVoltage();
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      // Ids 4 to 8 become auxiliary inputs 1 to 5.
      value = lm1.GetAuxVoltage(id - 3);
      break;
    case 10:
      value = lm1.GetLC1Afr();
      break;
    case 11:
      value = lm1.GetLC1Lambda();
      break;
  }
  english = metric = value;
}
