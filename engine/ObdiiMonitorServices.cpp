/*
 * Asks the primary ECU for readiness and oxygen-sensor data and decodes the answers into plain
 * records. Each read builds a request and passes it to Ask, which sends it and turns away missing,
 * negative or short answers; the read then picks bytes whose positions count from the service byte
 * at 0. Fixed tables hold the bit positions and scalings. The oxygen-sensor tests first turn bank
 * and sensor into the number their mode uses, then mark each entry they fill as present.
 */
#include "engine/ObdiiMonitorServices.h"

#include <cstring>

#include "engine/ObdiiMessage.h"
#include "engine/ObdiiTrace.h"
#include "engine/internal/ObdiiServiceRequest.h"

namespace {

// Where each monitor's bits are in the PID $01 answer: data byte and bit of
// "supported", data byte and bit of "incomplete".
struct MonitorBits {
  const char* name;
  uint8_t supportedByte, supportedBit, incompleteByte, incompleteBit;
};
// Rows follow the order of ObdiiMonitor, because the enumeration value is the index. Byte 2 is A,
// so 3 is B, 4 is C and 5 is D: the first four monitors have both bits in B, the others are
// supported in C and incomplete in D.
const MonitorBits kMonitors[OBDII_MONITOR_COUNT] = {
    {"Misfire", 3, 0, 3, 4},
    {"Fuel System", 3, 1, 3, 5},
    {"Comprehensive Component", 3, 2, 3, 6},
    {"Reserved", 3, 3, 3, 7},
    {"Catalyst", 4, 0, 5, 0},
    {"Heated Catalyst", 4, 1, 5, 1},
    {"Evaporative System", 4, 2, 5, 2},
    {"Secondary Air System", 4, 3, 5, 3},
    {"A/C System", 4, 4, 5, 4},
    {"Oxygen Sensor", 4, 5, 5, 5},
    {"Oxygen Sensor Heater", 4, 6, 5, 6},
    {"EGR System", 4, 7, 5, 7},
};

// Mode $05 scaling by test id: value, minimum and maximum per bit, and the
// fixed limits of the voltage thresholds.
struct Mode05Scaling {
  uint8_t firstId, lastId;
  double scale;
  bool fixedLimits;
};
// The ranges cover ids 1 to 10 without overlap, so each test id finds exactly one row.
const Mode05Scaling kMode05Scalings[] = {
    {0x01, 0x04, 0.005, true},
    {0x05, 0x06, 0.004, false},
    {0x07, 0x08, 0.005, false},
    {0x09, 0x0A, 0.04, false},
};
// The largest byte at the voltage scale: 255 * 0.005.
const double kMode05FixedMaximum = 1.275;

// Mode $06 units and scalings the oxygen-sensor results use.
struct Mode06Scaling {
  uint8_t id;
  double scale;
};
const Mode06Scaling kMode06Scalings[] = {
    {0x0A, 0.000122},  // volts
    {0x10, 0.001},     // seconds
};
// Offset 1 of a record is the test id, 2 the unit and scaling id, and 3, 5 and 7 start the
// two-byte value, minimum and maximum.
const uint32_t kMode06RecordBytes = 9;

// Accepts exactly one set bit among the lowest five; 0 or a mix such as 3 is no valid status.
bool IsFuelSystemStatus(uint8_t value) {
  return value == 1 || value == 2 || value == 4 || value == 8 || value == 16;
}

// High byte first: $01 $2C gives 300.
uint16_t Word(const ObdiiMessage& message, uint32_t at) {
  return static_cast<uint16_t>(message.GetDataByte(at) << 8 | message.GetDataByte(at + 1));
}

}  // namespace

const char* ObdiiMonitorServices::GetMonitorName(uint32_t monitor) {
  return monitor < OBDII_MONITOR_COUNT ? kMonitors[monitor].name : "";
}

const char* ObdiiMonitorServices::GetMonitorStateName(int32_t state) {
  switch (state) {
    case OBDII_MONITOR_NOT_SUPPORTED: return "Not Supported";
    case OBDII_MONITOR_COMPLETE: return "Complete";
    case OBDII_MONITOR_INCOMPLETE: return "Incomplete";
  }
  return "";
}

// neededBytes counts the whole answer, service byte included. The refusal test precedes the length
// test, so a short negative answer is reported as a refusal. The answer may be filled even on
// failure, so callers decode it only after success.
ObdiiStatus ObdiiMonitorServices::Ask(ObdiiContext* context, ObdiiMessage& request, ObdiiMessage& answer,
                                      uint32_t neededBytes) {
  if (!ObdiiServiceSend(context, request)) return OBDII_STATUS_COMMUNICATION_ERROR;
  if (!ObdiiServicePrimaryAnswer(context, request, answer)) return OBDII_STATUS_NO_RESPONSE;
  // A refusal carries none of the bytes the routines decode.
  if (answer.IsNegativeResponse()) return OBDII_STATUS_GENERAL_RESPONSE;
  // Bytes missing from a short answer would read as zeros ("not supported").
  if (answer.GetDataByteCount() < neededBytes) return OBDII_STATUS_MESSAGE_TOO_SHORT;
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiMonitorServices::ReadMonitorStatus(ObdiiContext* context, ObdiiMonitorStatus& status) {
  // Zero is none of the three states, so after a failed read every monitor shows an empty state
  // name.
  memset(&status, 0, sizeof(status));
  ObdiiJ1979Message request = ObdiiServiceJ1979Request({0x01, 0x01});
  ObdiiMessage answer;
  // $41, $01 and the four bytes A to D.
  const ObdiiStatus result = Ask(context, request, answer, 6);
  if (result != OBDII_STATUS_SUCCESS) return result;
  for (uint32_t i = 0; i < OBDII_MONITOR_COUNT; ++i) {
    const MonitorBits& m = kMonitors[i];
    // Example: B = $17 has bits 0, 1, 2 and 4 set, so Misfire is incomplete, Fuel System and
    // Comprehensive Component are complete, and Reserved is not supported.
    if ((answer.GetDataByte(m.supportedByte) >> m.supportedBit & 1) == 0) {
      status.state[i] = OBDII_MONITOR_NOT_SUPPORTED;
    } else {
      const bool incomplete = (answer.GetDataByte(m.incompleteByte) >> m.incompleteBit & 1) != 0;
      status.state[i] = incomplete ? OBDII_MONITOR_INCOMPLETE : OBDII_MONITOR_COMPLETE;
    }
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiMonitorServices::ReadOxygenSensorConfiguration(ObdiiContext* context,
                                                                ObdiiOxygenSensorConfiguration& configuration) {
  memset(&configuration, 0, sizeof(configuration));
  // Any failure of $13, not just a refusal, leads to the $1D attempt, whose status is the one
  // reported. The layout flag stays 0 from the clearing above unless $1D succeeds.
  if (ReadOxygenSensorsPresent(context, configuration, 0x13) != OBDII_STATUS_SUCCESS) {
    const ObdiiStatus status = ReadOxygenSensorsPresent(context, configuration, 0x1D);
    if (status != OBDII_STATUS_SUCCESS) return status;
    configuration.fourBankLayout = 1;
  }
  // If this last read fails, its status is returned although the sensor map is already filled.
  return ReadFuelSystemStatus(context, configuration);
}

ObdiiStatus ObdiiMonitorServices::ReadOxygenSensorsPresent(ObdiiContext* context,
                                                           ObdiiOxygenSensorConfiguration& configuration, uint8_t pid) {
  ObdiiJ1979Message request = ObdiiServiceJ1979Request({0x01, pid});
  ObdiiMessage answer;
  const ObdiiStatus status = Ask(context, request, answer, 3);
  if (status != OBDII_STATUS_SUCCESS) return status;
  const uint8_t bits = answer.GetDataByte(2);
  // Bit i goes to entry i: $33 marks entries 0, 1, 4 and 5, which with two banks are sensors 1 and
  // 2 of each bank.
  for (uint32_t i = 0; i < 8; ++i) configuration.sensorPresent[i] = bits >> i & 1;
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiMonitorServices::ReadFuelSystemStatus(ObdiiContext* context,
                                                       ObdiiOxygenSensorConfiguration& configuration) {
  ObdiiJ1979Message request = ObdiiServiceJ1979Request({0x01, 0x03});
  ObdiiMessage answer;
  const ObdiiStatus status = Ask(context, request, answer, 4);
  if (status != OBDII_STATUS_SUCCESS) return status;
  const uint8_t first = answer.GetDataByte(2);
  const uint8_t second = answer.GetDataByte(3);
  configuration.fuelSystem1Status = IsFuelSystemStatus(first) ? first : 0;
  configuration.fuelSystem2Status = IsFuelSystemStatus(second) ? second : 0;
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiMonitorServices::GetMode05SensorNumber(int32_t bank, int32_t sensor, int32_t fourBankLayout,
                                                        uint8_t& number) {
  const int32_t banks = fourBankLayout ? 4 : 2;
  const int32_t sensors = fourBankLayout ? 2 : 4;
  if (bank < 1 || bank > banks || sensor < 1 || sensor > sensors) return OBDII_STATUS_INVALID_O2_SENSOR_NUMBER;
  // Bank 2 sensor 1 is bit 4 ($10) with two banks of four, but bit 2 ($04) with four banks of two.
  // The checks above keep the shift at 7 or less, so the result fits a byte.
  number = static_cast<uint8_t>(1u << (sensors * (bank - 1) + (sensor - 1)));
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiMonitorServices::GetMode06MonitorId(int32_t bank, int32_t sensor, uint8_t& monitorId) {
  if (bank < 1 || bank > 4 || sensor < 1 || sensor > 4) return OBDII_STATUS_INVALID_O2_SENSOR_NUMBER;
  // Four ids per bank whatever the layout: bank 2 sensor 3 gives 7.
  monitorId = static_cast<uint8_t>(4 * (bank - 1) + sensor);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiMonitorServices::ReadOxygenSensorTestsMode05(ObdiiContext* context, int32_t bank, int32_t sensor,
                                                              int32_t fourBankLayout,
                                                              ObdiiOxygenSensorTestResults& results) {
  // Cleared before the checks, so a rejected bank or sensor cannot leave an earlier result
  // flagged.
  results.anyResult = 0;
  uint8_t number = 0;
  const ObdiiStatus status = GetMode05SensorNumber(bank, sensor, fourBankLayout, number);
  if (status != OBDII_STATUS_SUCCESS) return status;
  results.fourBankLayout = fourBankLayout;
  results.bank = bank;
  results.sensor = sensor;
  // One request per test id. Success only says that bank and sensor fit the layout; anyResult
  // tells whether a test was answered.
  for (uint8_t id = 1; id <= ObdiiOxygenSensorTestResults::kTestCount; ++id) {
    ObdiiOxygenSensorTest& test = results.test[id - 1];
    test.present = 0;
    // A test the ECU does not run leaves its entry absent.
    ReadMode05Test(context, number, id, test);
    if (test.present) results.anyResult = 1;
  }
  return OBDII_STATUS_SUCCESS;
}

// Sets present but never clears it, so the caller must do that first.
ObdiiStatus ObdiiMonitorServices::ReadMode05Test(ObdiiContext* context, uint8_t sensorNumber, uint8_t testId,
                                                 ObdiiOxygenSensorTest& test) {
  ObdiiJ1979Message request = ObdiiServiceJ1979Request({0x05, testId, sensorNumber});
  ObdiiMessage answer;
  // $45, the test id, the sensor number, the value and its two limits.
  const ObdiiStatus status = Ask(context, request, answer, 6);
  if (status != OBDII_STATUS_SUCCESS) return status;
  for (const Mode05Scaling& s : kMode05Scalings) {
    if (testId < s.firstId || testId > s.lastId) continue;
    test.present = 1;
    // Example: test id 7 with $5A in byte 3 gives 90 * 0.005 = 0.45 volts. For ids 1 to 4 the
    // limit bytes must be there but are not used.
    test.value = answer.GetDataByte(3) * s.scale;
    test.minimum = s.fixedLimits ? 0.0 : answer.GetDataByte(4) * s.scale;
    test.maximum = s.fixedLimits ? kMode05FixedMaximum : answer.GetDataByte(5) * s.scale;
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiMonitorServices::ReadOxygenSensorTestsMode06(ObdiiContext* context, int32_t bank, int32_t sensor,
                                                              int32_t fourBankLayout,
                                                              ObdiiOxygenSensorTestResults& results) {
  results.anyResult = 0;
  uint8_t monitorId = 0;
  ObdiiStatus status = GetMode06MonitorId(bank, sensor, monitorId);
  if (status != OBDII_STATUS_SUCCESS) return status;
  results.fourBankLayout = fourBankLayout;
  results.bank = bank;
  results.sensor = sensor;
  // All entries are cleared first, because the parser touches only the tests it finds in the
  // answer.
  for (ObdiiOxygenSensorTest& test : results.test) test.present = 0;
  status = ReadMode06SensorTests(context, monitorId, results);
  if (status != OBDII_STATUS_SUCCESS) return status;
  for (const ObdiiOxygenSensorTest& test : results.test) {
    if (test.present) results.anyResult = 1;
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiMonitorServices::ReadMode06SensorTests(ObdiiContext* context, uint8_t monitorId,
                                                        ObdiiOxygenSensorTestResults& results) {
  ObdiiJ1979Message request = ObdiiServiceJ1979Request({0x06, monitorId});
  ObdiiMessage answer;
  // Only whole records are read from the answer.
  const ObdiiStatus status = Ask(context, request, answer, 0);
  if (status != OBDII_STATUS_SUCCESS) return status;
  ParseMode06Answer(answer, results);
  return OBDII_STATUS_SUCCESS;
}

void ObdiiMonitorServices::ParseMode06Answer(const ObdiiMessage& answer, ObdiiOxygenSensorTestResults& results) {
  const uint32_t count = answer.GetDataByteCount();
  // Example: 19 bytes hold (19 - 1) / 9 = 2 records, at offsets 1 and 10; trailing bytes short of
  // a record are ignored. The test for 0 keeps the unsigned subtraction from wrapping.
  const uint32_t records = count > 0 ? (count - 1) / kMode06RecordBytes : 0;
  for (uint32_t r = 0; r < records; ++r) {
    const uint32_t at = 1 + r * kMode06RecordBytes;
    const uint8_t testId = answer.GetDataByte(at + 1);
    if (testId < 1 || testId > ObdiiOxygenSensorTestResults::kTestCount) continue;
    const uint8_t unit = answer.GetDataByte(at + 2);
    const Mode06Scaling* scaling = nullptr;
    for (const Mode06Scaling& s : kMode06Scalings) {
      if (s.id == unit) scaling = &s;
    }
    // An unknown scaling skips just this record; its entry keeps the state it had, and later
    // records are still read.
    if (!scaling) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR,
                      "Unsupported unit and scaling id (0x%02x) for oxygen sensor test results.", unit);
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Contact your software vendor to add support for this.");
      continue;
    }
    ObdiiOxygenSensorTest& test = results.test[testId - 1];
    test.present = 1;
    // Example: $0FA0 is 4000, which is 0.488 volts with id $0A and 4 seconds with id $10. If a
    // test id repeats, the last usable record wins.
    test.value = Word(answer, at + 3) * scaling->scale;
    test.minimum = Word(answer, at + 5) * scaling->scale;
    test.maximum = Word(answer, at + 7) * scaling->scale;
  }
}
