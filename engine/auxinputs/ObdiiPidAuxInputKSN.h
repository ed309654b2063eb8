#pragma once
// The PIDs of the KSN sensor modules: wideband lambda and air/fuel ratio,
// exhaust and other temperatures, pressures, speeds, trims and voltages,
// each read from the record of one sensor address and instance. With the
// import flag a PID reads the engine's data-import device instead of the
// connected reader.
#include <cstdint>
#include <vector>

#include "engine/auxinputs/ObdiiPidAuxInput.h"

inline constexpr int32_t OBDII_PARAMETER_TYPE_AUX_KSN = 10005;

class ObdiiPidAuxInputKSN : public ObdiiPidAuxInput {
 public:
  ObdiiPidAuxInputKSN(ObdiiContext* context, uint32_t sensorId, bool import = false);
  // Every sensor id, in reporting order (100, 101, 200, 201, 300, 301, 1000-1018).
  static const std::vector<uint32_t>& SensorIds();
  // The record a sensor id reads; false for an id without one.
  static bool GetRecordOf(uint32_t sensorId, uint16_t& address, uint8_t& instance);

  bool IsImport() const { return import_; }

 protected:
  ObdiiAuxInput* FindReader() override;
  void ReadValue(ObdiiAuxInput& reader, double& english, double& metric) override;

 private:
  bool import_;
};
