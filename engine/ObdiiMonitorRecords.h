#pragma once
// The records the monitor and oxygen-sensor services fill for the
// application's monitor-status and oxygen-sensor windows.
#include <cstdint>

// Monitor states.
enum : int32_t {
  OBDII_MONITOR_NOT_SUPPORTED = 1,
  OBDII_MONITOR_COMPLETE = 2,
  OBDII_MONITOR_INCOMPLETE = 3,
};

// The readiness monitors of Mode $01 PID $01, in this order.
enum ObdiiMonitor : uint32_t {
  OBDII_MONITOR_MISFIRE,
  OBDII_MONITOR_FUEL_SYSTEM,
  OBDII_MONITOR_COMPREHENSIVE_COMPONENT,
  OBDII_MONITOR_RESERVED,
  OBDII_MONITOR_CATALYST,
  OBDII_MONITOR_HEATED_CATALYST,
  OBDII_MONITOR_EVAPORATIVE_SYSTEM,
  OBDII_MONITOR_SECONDARY_AIR_SYSTEM,
  OBDII_MONITOR_AC_SYSTEM,
  OBDII_MONITOR_OXYGEN_SENSOR,
  OBDII_MONITOR_OXYGEN_SENSOR_HEATER,
  OBDII_MONITOR_EGR_SYSTEM,
  OBDII_MONITOR_COUNT,
};

struct ObdiiMonitorStatus {
  int32_t state[OBDII_MONITOR_COUNT];
};

struct ObdiiOxygenSensorConfiguration {
  // 0: two banks of four sensors (PID $13); 1: four banks of two (PID $1D).
  int32_t fourBankLayout;
  // Each 0 or 1, by the bits of the PID $13 or $1D answer.
  int32_t sensorPresent[8];
  // 1, 2, 4, 8 or 16 (PID $03), else 0.
  int32_t fuelSystem1Status;
  int32_t fuelSystem2Status;
};

struct ObdiiOxygenSensorTest {
  int32_t present;
  double value;  // volts or seconds
  double minimum;
  double maximum;
};

struct ObdiiOxygenSensorTestResults {
  static constexpr uint32_t kTestCount = 10;
  int32_t fourBankLayout;
  int32_t bank;
  int32_t sensor;
  int32_t anyResult;
  // Entry n holds test id n + 1.
  ObdiiOxygenSensorTest test[kTestCount];
};
