#pragma once
// The readiness monitors and the oxygen-sensor tests, read with SAE J1979
// Mode $01 ($01, $03, $13, $1D), Mode $05 (links other than ISO 15765) and
// Mode $06 (ISO 15765). Every answer is the primary ECU's. Stateless; owned
// by the context. Statuses: 0, 200 unsent, 201 no answer, 203 a negative
// answer, 1100 a bank or sensor outside the layout.
#include <cstdint>

#include "engine/ObdiiMonitorRecords.h"
#include "engine/ObdiiStatus.h"

class ObdiiContext;
class ObdiiMessage;

class ObdiiMonitorServices {
 public:
  ObdiiMonitorServices() = default;
  virtual ~ObdiiMonitorServices() = default;

  // The name the application shows for a monitor or a state.
  static const char* GetMonitorName(uint32_t monitor);
  static const char* GetMonitorStateName(int32_t state);

  ObdiiStatus ReadMonitorStatus(ObdiiContext* context, ObdiiMonitorStatus& status);
  ObdiiStatus ReadOxygenSensorConfiguration(ObdiiContext* context, ObdiiOxygenSensorConfiguration& configuration);
  // `pid` is $13 or $1D.
  ObdiiStatus ReadOxygenSensorsPresent(ObdiiContext* context, ObdiiOxygenSensorConfiguration& configuration,
                                       uint8_t pid);
  ObdiiStatus ReadFuelSystemStatus(ObdiiContext* context, ObdiiOxygenSensorConfiguration& configuration);

  ObdiiStatus ReadOxygenSensorTestsMode05(ObdiiContext* context, int32_t bank, int32_t sensor, int32_t fourBankLayout,
                                          ObdiiOxygenSensorTestResults& results);
  ObdiiStatus ReadOxygenSensorTestsMode06(ObdiiContext* context, int32_t bank, int32_t sensor, int32_t fourBankLayout,
                                          ObdiiOxygenSensorTestResults& results);

  // The sensor's location bit, the Mode $05 sensor number.
  static ObdiiStatus GetMode05SensorNumber(int32_t bank, int32_t sensor, int32_t fourBankLayout, uint8_t& number);
  // $01 (bank 1 sensor 1) to $10 (bank 4 sensor 4).
  static ObdiiStatus GetMode06MonitorId(int32_t bank, int32_t sensor, uint8_t& monitorId);

  ObdiiStatus ReadMode05Test(ObdiiContext* context, uint8_t sensorNumber, uint8_t testId, ObdiiOxygenSensorTest& test);
  ObdiiStatus ReadMode06SensorTests(ObdiiContext* context, uint8_t monitorId, ObdiiOxygenSensorTestResults& results);

  // The tests of one Mode $06 answer ([$46, records of nine bytes]) that
  // have test ids 1 to 10 and a known unit and scaling id.
  static void ParseMode06Answer(const ObdiiMessage& answer, ObdiiOxygenSensorTestResults& results);

 private:
  // Sends the request and takes the primary ECU's positive answer.
  static ObdiiStatus Ask(ObdiiContext* context, ObdiiMessage& request, ObdiiMessage& answer, uint32_t neededBytes);
};
