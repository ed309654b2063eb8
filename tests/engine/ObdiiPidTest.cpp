/*
 * Checks how a PID keeps its settings, turns raw bytes into a scaled value and runs its scan loop,
 * with the answers fed in by the tests. Each test builds its own PID on the fixture's context,
 * which carries the options that a scan reads. Raw bytes go in with a bit length, byte order and
 * time stamp, and come out as a number or text in both unit systems. Scanning is driven through a
 * small subclass that replaces the steps before and after the scan, since the base class answers
 * "not implemented" for them.
 */
#include "engine/ObdiiPid.h"

#include <gtest/gtest.h>

#include <string>

#include "TraceCapture.h"
#include "engine/ObdiiContext.h"
#include "foundation/YTime.h"

namespace {

// GoogleTest builds a new fixture for each test, so an option set on this context, such as the
// response timeout, does not reach the next test.
class ObdiiPidTest : public TraceCapture {
 protected:
  ObdiiContext context;
};

TEST_F(ObdiiPidTest, ConstructionGivesTheStatedDefaults) {
  ObdiiPid pid(&context);
  EXPECT_EQ(-1, pid.GetParameterId());
  EXPECT_EQ(0, pid.GetParameterType());
  EXPECT_EQ(0u, pid.GetObdiiType());
  EXPECT_EQ(6, pid.GetEnglishPrecision());
  EXPECT_EQ(6, pid.GetMetricPrecision());
  EXPECT_EQ(1, pid.GetPriority());
  EXPECT_EQ(10, pid.GetScriptStatus());
  EXPECT_FALSE(pid.IsSupported());
}

// The setters first move the working values away from what the reset should give, so that a reset
// doing nothing would fail. SetDefaults(1, 2, 3) must come back as English precision 1, metric
// precision 2 and priority 3.
TEST_F(ObdiiPidTest, ResetStateTakesTheWorkingSettingsFromTheDefaults) {
  ObdiiPid pid(&context);
  pid.SetDefaults(1, 2, 3);
  pid.SetPriority(1);
  pid.SetUnitSystem(1);
  pid.SetScriptStatus(0);
  pid.AddValidEcuAddress(0x7E8);
  pid.GetPidValue().englishValue = 5;
  pid.ResetState();
  EXPECT_EQ(1, pid.GetEnglishPrecision());
  EXPECT_EQ(2, pid.GetMetricPrecision());
  EXPECT_EQ(3, pid.GetPriority());
  EXPECT_EQ(0, pid.GetUnitSystem());
  EXPECT_EQ(10, pid.GetScriptStatus());
  EXPECT_EQ(0u, pid.GetValidEcuCount());
  EXPECT_EQ(0.0, pid.GetPidValue().englishValue);
}

// Both ends of a range belong to it. 7 lies in 0-10 and in 5-20, and the range added first wins;
// 11 lies in the second alone. The top range ends at 0xFFFFFFFF, which a signed comparison would
// get wrong.
TEST_F(ObdiiPidTest, EnumLookupTakesTheFirstMatchingRangeThenTheDefault) {
  ObdiiPid pid(&context);
  pid.AddEnumValue(0, 10, "Low");
  pid.AddEnumValue(5, 20, "Overlap");
  pid.AddEnumValue(0xFFFFFFF0u, 0xFFFFFFFFu, "Top");
  EXPECT_EQ(std::string("Low"), pid.LookupEnumString(7).c_str());
  EXPECT_EQ(std::string("Overlap"), pid.LookupEnumString(11).c_str());
  EXPECT_EQ(std::string("Top"), pid.LookupEnumString(0xFFFFFFFFu).c_str());
  EXPECT_EQ(std::string("Unknown ENM Value"), pid.LookupEnumString(21).c_str());
  pid.SetEnumDefault("Other");
  EXPECT_EQ(std::string("Other"), pid.LookupEnumString(21).c_str());
}

// Bytes are given least significant first: 1A 0F is 0x0F1A, 15 * 256 + 26 = 3866. The sign comes
// from the top bit of the whole field, so FF in 8 bits is -1, while FF 00 in 16 bits is 0x00FF,
// 255. Text keeps the order of its bytes.
TEST_F(ObdiiPidTest, DefaultScalingByDataType) {
  struct Case {
    const char* what;
    uint32_t dataType;
    std::vector<uint8_t> bytes;
    int32_t bitLength;
    ObdiiStatus status;
    uint32_t valueType;
    double number;
    const char* text;
  } cases[] = {
      {"unsigned two bytes", OBDII_DATA_TYPE_UNSIGNED, {0x1A, 0x0F}, 16, 0, PID_VALUE_TYPE_NUMBER, 3866, ""},
      {"signed byte FF", OBDII_DATA_TYPE_SIGNED, {0xFF}, 8, 0, PID_VALUE_TYPE_NUMBER, -1, ""},
      {"signed sixteen bits FF 00", OBDII_DATA_TYPE_SIGNED, {0xFF, 0x00}, 16, 0, PID_VALUE_TYPE_NUMBER, 255, ""},
      {"ascii", OBDII_DATA_TYPE_ASCII, {'V', 'X', 'D'}, 24, 0, PID_VALUE_TYPE_TEXT, 0, "VXD"},
      {"enumerated", OBDII_DATA_TYPE_ENUMERATED, {0x02}, 8, 0, PID_VALUE_TYPE_TEXT, 0, "Closed loop"},
      {"bcd is not scaled", OBDII_DATA_TYPE_BCD, {0x12}, 8, 13, PID_VALUE_TYPE_NONE, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObdiiPid pid(&context);
    pid.SetUniqueId("SAE.TEST");
    pid.SetDataType(c.dataType);
    // Added for each case, though just the enumerated one may use it; the numeric cases would show
    // text if the range were consulted for them.
    pid.AddEnumValue(2, 2, "Closed loop");
    ObdiiRawValue raw(static_cast<uint8_t>(c.bytes.size()), c.bytes.data(), c.bitLength, OBDII_BYTE_ORDER_LSB_FIRST);
    raw.SetTimeStamp(1234);
    pid.SetRawValue(raw);
    ASSERT_EQ(c.status, pid.DefaultScaleValue());
    const PidValue& value = pid.GetPidValue();
    EXPECT_EQ(c.valueType, value.valueType);
    // A refused type leaves no value, so its id, numbers and time stamp are not compared.
    if (c.status != 0) continue;
    EXPECT_EQ(std::string("SAE.TEST"), value.uniqueId.c_str());
    EXPECT_EQ(c.number, value.englishValue);
    EXPECT_EQ(c.number, value.metricValue);
    EXPECT_EQ(std::string(c.text), value.englishText.c_str());
    EXPECT_EQ(std::string(c.text), value.metricText.c_str());
    EXPECT_EQ(1234u, value.timeStamp);
  }
}

// A second entry for 0x7E8 is ignored together with its raw value, so byte 0x01 stays and 0x02 is
// dropped. An ECU added by address alone counts as valid but has no raw value to give. An index
// past the end answers 0, and removing an unknown address changes nothing.
TEST_F(ObdiiPidTest, ValidEcusAreUniqueAndKeepTheirRawValues) {
  ObdiiPid pid(&context);
  const uint8_t first[] = {0x01};
  const uint8_t second[] = {0x02};
  pid.AddValidEcu(0x7E8, ObdiiRawValue(1, first, 8, 1));
  pid.AddValidEcu(0x7E8, ObdiiRawValue(1, second, 8, 1));
  pid.AddValidEcuAddress(0x7E9);
  pid.AddValidEcuAddress(0x7E8);
  ASSERT_EQ(2u, pid.GetValidEcuCount());
  EXPECT_EQ(0x7E8u, pid.GetValidEcu(0));
  EXPECT_EQ(0x7E9u, pid.GetValidEcu(1));
  EXPECT_EQ(0u, pid.GetValidEcu(2));
  ObdiiRawValue raw;
  ASSERT_TRUE(pid.GetValidEcuRawValue(0x7E8, raw));
  EXPECT_EQ(0x01, raw.GetByte(0));
  EXPECT_FALSE(pid.GetValidEcuRawValue(0x7E9, raw));
  EXPECT_FALSE(pid.GetValidEcuRawValue(0x7EA, raw));
  pid.RemoveValidEcu(0x7E8);
  pid.RemoveValidEcu(0x7EA);
  ASSERT_EQ(1u, pid.GetValidEcuCount());
  EXPECT_EQ(0x7E9u, pid.GetValidEcu(0));
}

TEST_F(ObdiiPidTest, BaseStepsAreNotImplemented) {
  ObdiiPid pid(&context);
  EXPECT_EQ(OBDII_STATUS_NOT_IMPLEMENTED, pid.DefaultPreScan());
  EXPECT_EQ(OBDII_STATUS_NOT_IMPLEMENTED, pid.DefaultPostScan());
  EXPECT_EQ(OBDII_STATUS_NOT_IMPLEMENTED, pid.DefaultPrimaryValidate());
  EXPECT_TRUE(Printed("Error: ObdiiPid::DefaultPrimaryValidate() called!"));
}

// A PID whose answer never arrives.
class WaitingPid : public ObdiiPid {
 public:
  using ObdiiPid::ObdiiPid;
  ObdiiStatus DefaultPreScan() override { return OBDII_STATUS_SUCCESS; }
  // Never reports completion, so ScanValue can end just through its own timeout.
  ObdiiStatus DefaultPostScan() override {
    ++polls;
    return OBDII_STATUS_MORE_PROCESSING_REQUIRED;
  }
  int polls = 0;
};

// The clock starts at 0 and the limit is 250, so the scan may end no earlier than 250. More than
// one poll shows that the scan went on asking instead of stopping at the first "more processing"
// answer.
TEST_F(ObdiiPidTest, ScanGivesUpAfterTheResponseTimeout) {
  YVirtualClock clock(0);
  context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 250);
  WaitingPid pid(&context);
  EXPECT_EQ(OBDII_STATUS_TIMEOUT, pid.ScanValue());
  EXPECT_GE(clock.Now(), 250);
  EXPECT_GT(pid.polls, 1);
}

// The refusal comes before the polling starts: the poll count stays 0.
TEST_F(ObdiiPidTest, FreezeFrameScanNeedsADatabasePid) {
  WaitingPid pid(&context);
  pid.SetParameterType(OBDII_PARAMETER_TYPE_SCRIPT);
  EXPECT_EQ(OBDII_STATUS_NOT_OBDII_PARAMETER, pid.Scan(true, 0));
  EXPECT_EQ(0, pid.polls);
}

TEST_F(ObdiiPidTest, ScriptsNeedTheScriptEngine) {
  ObdiiPid pid(&context);
  pid.SetScript(OBDII_SCRIPT_CONVERSION, "Obdii.ScriptStatus = 0;");
  EXPECT_EQ(OBDII_STATUS_SCRIPT_COMPILE_ERROR, pid.CompileScripts());
}

}  // namespace
