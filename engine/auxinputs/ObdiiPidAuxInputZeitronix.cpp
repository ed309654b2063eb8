/*
 * Scales the raw fields of the Zeitronix reader into English and metric numbers. Fixed sensors are
 * described by kRows, while the engine speed PIDs are generated from their id, which encodes the
 * cylinder count used to scale one shared raw value.
 */
#include "engine/auxinputs/ObdiiPidAuxInputZeitronix.h"

#include <cmath>

#include "engine/auxinputs/ObdiiAuxInputZeitronix.h"
#include "foundation/YString.h"

namespace {

const ObdiiAuxInputPidRow kRows[] = {
    {1, "AUX.ZTX.AFR", "Wideband O2 Sensor Air/Fuel Ratio", "O2", 1, 1, "AFR", "AFR"},
    {2, "AUX.ZTX.EGT", "Exhaust Gas Temperature", "Temperature", 1, 1, "%sF", "%sC"},
    {3, "AUX.ZTX.MAP", "Manifold Pressure", "Airflow", 1, 0, "psi", "kPa"},
    {4, "AUX.ZTX.TPS", "Throttle Position Sensor", "General", 0, 0, "%", "%"},
    {5, "AUX.ZTX.USER1", "User1 (Voltage)", "General", 3, 3, "V", "V"},
};

// Sensor ids 11 to 20: engine speed for 1 to 10 cylinders.
const uint32_t kFirstRpmId = 11;
const uint32_t kLastRpmId = 20;

const double kKpaPerPsi = 6.894757293168361;

double Rpm(uint16_t raw, uint32_t cylinders) {
  // The raw value is a divisor, so zero must be caught first. For 8 cylinders a raw 1000 gives
  // 4590 / 4 = 1147.5, rounded down to 1147.
  if (raw == 0) return 0;
  return std::floor((1000000.0 / raw * 4.59) / (cylinders * 0.5));
}

}  // namespace

ObdiiPidAuxInputZeitronix::ObdiiPidAuxInputZeitronix(ObdiiContext* context, uint32_t sensorId)
    : ObdiiPidAuxInput(context, sensorId, OBDII_AUX_INPUT_ZEITRONIX, OBDII_PARAMETER_TYPE_AUX_ZEITRONIX,
                       "Zeitronix") {
  if (sensorId < kFirstRpmId || sensorId > kLastRpmId) {
    Describe(FindRow(kRows, sizeof kRows / sizeof kRows[0], sensorId));
    return;
  }
  // Id 14 stands for 4 cylinders.
  const uint32_t cylinders = sensorId - 10;
  const YString uniqueId = YString::FromFormat("AUX.ZTX.RPM_%uCYL", cylinders);
  const YString name = YString::FromFormat("RPM (%u Cylinder Engine)", cylinders);
  // The row only borrows the text of uniqueId and name, so both must live until Describe returns.
  const ObdiiAuxInputPidRow row = {sensorId, uniqueId.c_str(), name.c_str(), "Speed", 0, 0, "rpm", "rpm"};
  Describe(&row);
}

const std::vector<uint32_t>& ObdiiPidAuxInputZeitronix::SensorIds() {
  static const std::vector<uint32_t> ids = {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  return ids;
}

void ObdiiPidAuxInputZeitronix::ReadValue(ObdiiAuxInput& reader, double& english, double& metric) {
  const auto& ztx = static_cast<const ObdiiAuxInputZeitronix&>(reader);
  const uint32_t id = GetSensorId();
  switch (id) {
    case 1:
      english = metric = ztx.GetAfrRaw() * 0.1;
      return;
    case 2:
      english = ztx.GetEgtRaw() * 1.8 + 32;
      metric = ztx.GetEgtRaw();
      return;
    // Raw 0x0064 is 10.0 psi; 0x8064 has the same low bits but becomes -10.0 * 0.4912 = -4.912
    // psi.
    case 3: {
      const uint16_t raw = ztx.GetMapRaw();
      double psi = (raw & 0x7FFF) * 0.1;
      // Bit 15 marks vacuum, on a scale of its own.
      if (raw & 0x8000) psi = -psi * 0.4912;
      english = psi;
      metric = psi * kKpaPerPsi;
      return;
    }
    case 4:
      english = metric = ztx.GetTpsRaw();
      return;
    case 5:
      // The factor is 5 / 255, so the full byte range spans 0 to 5 V.
      english = metric = ztx.GetUser1Raw() * 0.0196078431372549;
      return;
  }
  english = metric = id >= kFirstRpmId && id <= kLastRpmId ? Rpm(ztx.GetRpmRaw(), id - 10) : 0;
}
