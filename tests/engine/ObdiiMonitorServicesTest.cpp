// Readiness monitors, oxygen-sensor layout and fuel system, and the
// oxygen-sensor tests of Mode $05 (J1850) and Mode $06 (CAN) against the
// simulated vehicle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiMonitorServices.h"
#include "support/SimVehicleBench.h"
#include "tests/support/ByteText.h"

namespace {

// Starts from the bench's standard vehicle for the bus and replaces the first ECU's whole list of
// canned answers. Further changes to the returned configuration must be made before a bench is
// built from it.
SimVehicleConfig EngineAnswers(SimBus bus, const std::vector<SimCannedAnswer>& canned) {
  SimVehicleConfig config = SimVehicleBench::Config(bus);
  config.ecus[0].cannedAnswers = canned;
  return config;
}

const int32_t N = OBDII_MONITOR_NOT_SUPPORTED;
const int32_t C = OBDII_MONITOR_COMPLETE;
const int32_t I = OBDII_MONITOR_INCOMPLETE;

struct Expected {
  bool present;
  double value, minimum, maximum;
};

// Entry i belongs to test id i + 1, so the expected list needs one entry per id, including absent
// ones. A wrong list size ends only this helper, not the calling test. Numbers are compared only
// when both sides are present, so a wrong presence flag is reported once.
void ExpectTests(const ObdiiOxygenSensorTestResults& results, const std::vector<Expected>& expected) {
  ASSERT_EQ(ObdiiOxygenSensorTestResults::kTestCount, expected.size());
  for (uint32_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("test id " + std::to_string(i + 1));
    EXPECT_EQ(expected[i].present ? 1 : 0, results.test[i].present);
    if (!expected[i].present || !results.test[i].present) continue;
    EXPECT_NEAR(expected[i].value, results.test[i].value, 1e-6);
    EXPECT_NEAR(expected[i].minimum, results.test[i].minimum, 1e-6);
    EXPECT_NEAR(expected[i].maximum, results.test[i].maximum, 1e-6);
  }
}

class ObdiiMonitorServicesTest : public TraceCapture {};

}  // namespace

// Bytes three to six of the answer hold the states. In the expected rows, the first four monitors
// take support from the low nibble of the fourth byte and "incomplete" from its high nibble; the
// other eight take support from the fifth byte and "incomplete" from the same bit of the sixth.
// With $13, bits 0 and 1 are supported and bit 4 marks the first incomplete: I, C, N, N.
TEST_F(ObdiiMonitorServicesTest, ReadinessMonitors) {
  const std::vector<int32_t> none(OBDII_MONITOR_COUNT, 0);
  struct Case {
    const char* answer;
    ObdiiStatus result;
    std::vector<int32_t> states;
  } cases[] = {
      {"41 01 00 07 65 00", OBDII_STATUS_SUCCESS, {C, C, C, N, C, N, C, N, N, C, C, N}},
      {"41 01 00 00 01 01", OBDII_STATUS_SUCCESS, {N, N, N, N, I, N, N, N, N, N, N, N}},
      {"41 01 83 13 FF 0F", OBDII_STATUS_SUCCESS, {I, C, N, N, I, I, I, I, C, C, C, C}},
      {"41 01 00 7F FF 00", OBDII_STATUS_SUCCESS, {I, I, I, C, C, C, C, C, C, C, C, C}},
      // Answers without all four bytes are failures, not monitors "not supported".
      {"41 01", OBDII_STATUS_MESSAGE_TOO_SHORT, none},
      {"41 01 00", OBDII_STATUS_MESSAGE_TOO_SHORT, none},
      {"41 01 00 07 65", OBDII_STATUS_MESSAGE_TOO_SHORT, none},
  };
  for (SimBus bus : {SimBus::Can11Bit500, SimBus::J1850Vpw}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.answer);
      SimVehicleBench bench(EngineAnswers(bus, {{{0x01, 0x01}, {HexToBytes(c.answer)}}}));
      ObdiiMonitorStatus status;
      ASSERT_EQ(c.result, bench.context.GetMonitorServices().ReadMonitorStatus(&bench.context, status));
      EXPECT_EQ(c.states, std::vector<int32_t>(status.state, status.state + OBDII_MONITOR_COUNT));
    }
  }
  EXPECT_STREQ("Comprehensive Component", ObdiiMonitorServices::GetMonitorName(OBDII_MONITOR_COMPREHENSIVE_COMPONENT));
  EXPECT_STREQ("EGR System", ObdiiMonitorServices::GetMonitorName(OBDII_MONITOR_EGR_SYSTEM));
  EXPECT_STREQ("Incomplete", ObdiiMonitorServices::GetMonitorStateName(I));
}

// Silence on a working link and a context that was never connected must give different results, so
// a caller can tell them apart.
TEST_F(ObdiiMonitorServicesTest, MonitorReadFailures) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  SimFault fault;
  fault.kind = SimFaultKind::NoAnswer;
  fault.service = 0x01;
  bench.vehicle.Faults().Add(fault);
  ObdiiMonitorStatus status;
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, bench.context.GetMonitorServices().ReadMonitorStatus(&bench.context, status));
  ObdiiContext unconnected;
  EXPECT_EQ(OBDII_STATUS_COMMUNICATION_ERROR, ObdiiMonitorServices().ReadMonitorStatus(&unconnected, status));
}

// Sensor presence is a bit mask with bit 0 first: $33 has bits 0, 1, 4 and 5 set, giving
// 1,1,0,0,1,1,0,0. A vehicle with PID $13 has the two-bank layout, one with PID $1D the four-bank
// layout. Fuel system bytes such as $03 and $20 are reported as 0. With neither PID the read fails
// and every field must still be 0.
TEST_F(ObdiiMonitorServicesTest, OxygenSensorLayoutAndFuelSystem) {
  struct Case {
    const char* name;
    std::vector<uint8_t> pids;
    uint8_t sensors;
    std::vector<SimCannedAnswer> canned;
    ObdiiStatus status;
    int32_t fourBank;
    std::vector<int32_t> present;
    int32_t fuel1, fuel2;
  } cases[] = {
      {"two banks of four", {0x01, 0x03, 0x13}, 0x33, {{{0x01, 0x03}, {{0x41, 0x03, 0x02, 0x00}}}}, 0, 0,
       {1, 1, 0, 0, 1, 1, 0, 0}, 2, 0},
      {"four banks of two", {0x01, 0x03, 0x1D}, 0x55, {{{0x01, 0x03}, {{0x41, 0x03, 0x01, 0x04}}}}, 0, 1,
       {1, 0, 1, 0, 1, 0, 1, 0}, 1, 4},
      {"fuel system values outside the list", {0x01, 0x03, 0x13}, 0x01, {{{0x01, 0x03}, {{0x41, 0x03, 0x03, 0x20}}}},
       0, 0, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
      {"neither PID", {0x01, 0x03}, 0x01, {}, OBDII_STATUS_NO_RESPONSE, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
  };
  for (SimBus bus : {SimBus::Can11Bit500, SimBus::J1850Vpw}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SimVehicleConfig config = EngineAnswers(bus, c.canned);
      config.ecus[0].pids = c.pids;
      config.ecus[0].o2SensorsPresent = c.sensors;
      SimVehicleBench bench(config);
      ObdiiOxygenSensorConfiguration info;
      EXPECT_EQ(c.status, bench.context.GetMonitorServices().ReadOxygenSensorConfiguration(&bench.context, info));
      EXPECT_EQ(c.fourBank, info.fourBankLayout);
      EXPECT_EQ(c.present, std::vector<int32_t>(info.sensorPresent, info.sensorPresent + 8));
      EXPECT_EQ(c.fuel1, info.fuelSystem1Status);
      EXPECT_EQ(c.fuel2, info.fuelSystem2Status);
    }
  }
}

// Mode $05 names a sensor by one bit, with four sensors per bank or two in the four-bank layout:
// bank 2 sensor 1 is bit 4 ($10) or bit 2 ($04). Mode $06 counts instead, (bank - 1) * 4 + sensor,
// so bank 4 sensor 4 is $10. The limits matter: sensor 5 of bank 1 would otherwise give the same
// number as bank 2 sensor 1.
TEST_F(ObdiiMonitorServicesTest, SensorNumbersAndMonitorIds) {
  struct Case {
    int32_t bank, sensor, fourBank;
    ObdiiStatus status;
    uint8_t number;
  } mode05[] = {
      {1, 1, 0, 0, 0x01}, {1, 4, 0, 0, 0x08}, {2, 1, 0, 0, 0x10}, {2, 4, 0, 0, 0x80}, {3, 1, 0, 1100, 0},
      {1, 5, 0, 1100, 0}, {0, 1, 0, 1100, 0}, {1, 0, 0, 1100, 0}, {1, 1, 1, 0, 0x01}, {1, 2, 1, 0, 0x02},
      {2, 1, 1, 0, 0x04}, {4, 2, 1, 0, 0x80}, {1, 3, 1, 1100, 0}, {5, 1, 1, 1100, 0}, {-1, 1, 1, 1100, 0},
  };
  for (const Case& c : mode05) {
    SCOPED_TRACE(std::to_string(c.bank) + "/" + std::to_string(c.sensor) + "/" + std::to_string(c.fourBank));
    uint8_t number = 0;
    EXPECT_EQ(c.status, ObdiiMonitorServices::GetMode05SensorNumber(c.bank, c.sensor, c.fourBank, number));
    EXPECT_EQ(c.number, number);
  }
  // GetMode06MonitorId() takes no layout, so the third column is only a filler here.
  Case mode06[] = {{1, 1, 0, 0, 0x01}, {1, 4, 0, 0, 0x04}, {2, 1, 0, 0, 0x05},
                   {4, 4, 0, 0, 0x10}, {5, 1, 0, 1100, 0}, {1, 5, 0, 1100, 0}, {0, 0, 0, 1100, 0}};
  for (const Case& c : mode06) {
    SCOPED_TRACE(std::to_string(c.bank) + "/" + std::to_string(c.sensor));
    uint8_t id = 0;
    EXPECT_EQ(c.status, ObdiiMonitorServices::GetMode06MonitorId(c.bank, c.sensor, id));
    EXPECT_EQ(c.number, id);
  }
}

TEST_F(ObdiiMonitorServicesTest, Mode05OnJ1850) {
  SimVehicleBench bench(SimBus::J1850Vpw);
  ObdiiMonitorServices& services = bench.context.GetMonitorServices();
  ObdiiOxygenSensorTestResults results = {};
  ASSERT_EQ(OBDII_STATUS_SUCCESS, services.ReadOxygenSensorTestsMode05(&bench.context, 1, 1, 0, results));
  EXPECT_EQ(1, results.anyResult);
  EXPECT_EQ(1, results.bank);
  EXPECT_EQ(1, results.sensor);
  ExpectTests(results, {{true, 0.45, 0, 1.275},
                        {true, 0.45, 0, 1.275},
                        {true, 0.3, 0, 1.275},
                        {true, 0.6, 0, 1.275},
                        {true, 0.1, 0, 0.3},
                        {true, 0.12, 0, 0.3},
                        {true, 0.1, 0, 0.2},
                        {true, 0.9, 0.75, 1.275},
                        {true, 1.04, 0.2, 4.0},
                        {true, 2.0, 0.4, 5.0}});
  // The request carries the sensor's location bit.
  const ObdiiMessage& last = bench.link.Sent().back();
  // Mode $05, test id $0A (10, the last one), then location bit $01 for bank 1 sensor 1.
  EXPECT_EQ("050A01", BytesToHex(last.GetDataBytes(), last.GetDataByteCount()));

  // A sensor the vehicle does not have: nothing answers.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, services.ReadOxygenSensorTestsMode05(&bench.context, 2, 1, 0, results));
  // The same results object is reused, so these zeros also show that values from the previous
  // sensor were dropped. Having no answers still counts as success in Mode $05.
  EXPECT_EQ(0, results.anyResult);
  EXPECT_EQ(2, results.bank);
  EXPECT_EQ(0, results.test[0].present);
  EXPECT_EQ("050A10", BytesToHex(bench.link.Sent().back().GetDataBytes(), 3));

  // Outside the layout nothing is sent and the header stays.
  bench.link.ClearSent();
  // Set by hand so the rejected call has something to reset. The bank stays 2 from the read
  // before, and clearing the sent list first makes sure that an empty list speaks for this call
  // alone.
  results.anyResult = 1;
  EXPECT_EQ(OBDII_STATUS_INVALID_O2_SENSOR_NUMBER,
            services.ReadOxygenSensorTestsMode05(&bench.context, 3, 1, 0, results));
  EXPECT_EQ(0, results.anyResult);
  EXPECT_EQ(2, results.bank);
  EXPECT_TRUE(bench.link.Sent().empty());
}

// Expected values are written as raw count times 0.000122, since a rounded 0.45 would miss the
// 1e-6 tolerance: $0E68 is 3688, giving 0.449936. Unlike Mode $05, a monitor that gets no answer
// is reported as a failure, with anyResult back at 0.
TEST_F(ObdiiMonitorServicesTest, Mode06OnCan) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  ObdiiMonitorServices& services = bench.context.GetMonitorServices();
  ObdiiOxygenSensorTestResults results = {};
  ASSERT_EQ(OBDII_STATUS_SUCCESS, services.ReadOxygenSensorTestsMode06(&bench.context, 1, 1, 1, results));
  EXPECT_EQ(1, results.anyResult);
  EXPECT_EQ(1, results.fourBankLayout);
  const Expected absent = {false, 0, 0, 0};
  ExpectTests(results, {{true, 0x0E68 * 0.000122, 0, 0xFFFF * 0.000122},
                        {true, 0x0E68 * 0.000122, 0, 0xFFFF * 0.000122},
                        absent,
                        absent,
                        {true, 0.1, 0, 0.3},
                        {true, 0.12, 0, 0.3},
                        {true, 0x0333 * 0.000122, 0, 0x0666 * 0.000122},
                        {true, 0x1CCD * 0.000122, 0x1800 * 0.000122, 0xFFFF * 0.000122},
                        absent,
                        absent});
  // A monitor the vehicle does not report.
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, services.ReadOxygenSensorTestsMode06(&bench.context, 1, 3, 0, results));
  EXPECT_EQ(0, results.anyResult);
  EXPECT_EQ(OBDII_STATUS_INVALID_O2_SENSOR_NUMBER,
            services.ReadOxygenSensorTestsMode06(&bench.context, 1, 5, 0, results));
}

// After $46 come records of nine bytes: monitor id, test id, unit id, then value, minimum and
// maximum as two bytes each, high byte first. Unit $0A scales by 0.000122, so 1F 40 = 8000 gives
// 0.976; unit $10 scales by 0.001, so 00 64 gives 0.1. A record with an unknown unit is logged and
// skipped without stopping the ones after it, and a cut-off record at the end is ignored.
TEST_F(ObdiiMonitorServicesTest, Mode06Records) {
  struct Case {
    const char* name;
    const char* answer;
    std::vector<Expected> tests;
    bool logged;
  } cases[] = {
      {"volts",
       "46 01 01 0A 1F 40 00 00 FF FF",
       {{true, 0.976, 0, 7.99527}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
       false},
      {"unknown unit",
       "46 01 01 03 1F 40 00 00 FF FF 01 0A 10 00 64 00 00 01 2C",
       {{}, {}, {}, {}, {}, {}, {}, {}, {}, {true, 0.1, 0, 0.3}},
       true},
      {"test ids outside 1 to 10 and a partial record",
       "46 01 00 0A 1F 40 00 00 FF FF 01 0B 0A 1F 40 00 00 FF FF 01 02 0A 00",
       std::vector<Expected>(10, Expected{}),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines from an earlier case would otherwise satisfy Printed() in a case that expects no log.
    Lines().clear();
    SimVehicleBench bench(EngineAnswers(SimBus::Can11Bit500, {{{0x06, 0x01}, {HexToBytes(c.answer)}}}));
    ObdiiOxygenSensorTestResults results = {};
    ASSERT_EQ(OBDII_STATUS_SUCCESS,
              bench.context.GetMonitorServices().ReadOxygenSensorTestsMode06(&bench.context, 1, 1, 0, results));
    ExpectTests(results, c.tests);
    EXPECT_EQ(c.logged, Printed("Unsupported unit and scaling id (0x03) for oxygen sensor test results."));
    EXPECT_EQ(c.logged, Printed("Contact your software vendor to add support for this."));
  }
}
