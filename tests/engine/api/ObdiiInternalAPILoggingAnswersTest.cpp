// Logging one PID from a vehicle whose two ECUs both answer it, each after
// its own delay, as the dyno and the drag strip log vehicle speed: every
// value the engine hands on comes from an answer received since the value
// before it, so that a rate or a derivative computed from the values is
// true; while the scan (or a direct scan) waits for an answer it sleeps in
// the driver's receive instead of polling it; and every read that takes one
// ECU's answer takes the primary ECU's (option 5) on each bus.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "LoggingFacadeTest.h"
#include "engine/ObdiiMonitorRecords.h"

namespace {

// The simulated vehicle's interface, counting the answers to Mode $01 PID
// $0D it receives and how the engine asks for them.
class CountingInterface : public SimVehicleInterface {
 public:
  using SimVehicleInterface::SimVehicleInterface;
  void OnMessageReceived(const ObdiiMessage& message) override {
    SimVehicleInterface::OnMessageReceived(message);
    if (message.GetDataByteCount() >= 2 && message.GetDataByte(0) == 0x41 && message.GetDataByte(1) == 0x0D) {
      ++Answers();
    }
  }
  bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) override {
    ++(timeoutMs == 0 ? Polls() : Waits());
    return SimVehicleInterface::RealReceivePendingObdiiMessages(timeoutMs);
  }
  static int& Answers() {
    static int answers = 0;
    return answers;
  }
  static int& Polls() {
    static int polls = 0;
    return polls;
  }
  static int& Waits() {
    static int waits = 0;
    return waits;
  }
};

SimVehicle* g_vehicle = nullptr;
ObdiiInterface* CreateCounting(const char*, ObdiiDataPort*) { return new CountingInterface(*g_vehicle, nullptr); }

// The answer count at each value handed on.
std::vector<int>& AnswersAtValues() {
  static std::vector<int> answers;
  return answers;
}

void OnValue(uint32_t event, void* data) {
  if (event == OBDII_LOGGING_PID_VALUE && static_cast<PidValue*>(data)->uniqueId == "SAE.VSS") {
    AnswersAtValues().push_back(CountingInterface::Answers());
  }
}

class LoggingAnswersTest : public LoggingFacadeTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    LoggingFacadeTest::SetUp();
    api_->CloseConnection();
    SimVehicleConfig config = VehicleConfig(SimBus::Can11Bit500);
    config.ecus[0].responseDelayMs = 12;
    config.ecus[1].responseDelayMs = 20;
    UseVehicle(config);
    g_vehicle = vehicle_.get();
    ObdiiRegisterInterfaceDriver("J2534", &CreateCounting);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, ConnectToSimulator());
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr));
    api_->GetContext().GetOptions().SetOption(OBDII_OPTION_PRIMARY_ECU_ADDRESS, GetParam());
    api_->SetHostCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&OnValue));
    AnswersAtValues().clear();
    CountingInterface::Answers() = 0;
    CountingInterface::Polls() = 0;
    CountingInterface::Waits() = 0;
  }
};

// Without a primary ECU, and with the engine ECU as the primary one (as the
// program sets it after detecting the PIDs).
INSTANTIATE_TEST_SUITE_P(PrimaryEcu, LoggingAnswersTest, ::testing::Values(0u, 0x7E8u));

TEST_P(LoggingAnswersTest, EveryValueComesFromAnAnswerReceivedSinceTheValueBefore) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.VSS"})));
  // Five seconds of the vehicle's time at least, one engine step per virtual
  // millisecond (and the time the scan sleeps in the receive).
  const int64_t start = clock_.Now();
  for (int step = 0; step < 5000; ++step) {
    api_->ObdiiWorker();
    clock_.Advance(1);
  }
  const int64_t elapsedMs = clock_.Now() - start;
  const std::vector<int>& answers = AnswersAtValues();
  ASSERT_GT(answers.size(), 100u);
  int repeats = 0;
  for (size_t i = 1; i < answers.size(); ++i) repeats += answers[i] <= answers[i - 1];
  EXPECT_EQ(0, repeats) << answers.size() << " values from " << CountingInterface::Answers() << " answers";
  // No more values than the engine ECU's pace allows (one answer per 12 ms
  // at least), whichever ECU's answers the values came from.
  EXPECT_LE(answers.size(), size_t(elapsedMs / 12 + 1)) << elapsedMs << " ms";
}

TEST_P(LoggingAnswersTest, TheScanSleepsInTheReceiveWhileItWaitsForAnAnswer) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.VSS"})));
  for (int step = 0; step < 2000; ++step) {
    api_->ObdiiWorker();
    clock_.Advance(1);
  }
  const size_t values = AnswersAtValues().size();
  ASSERT_GT(values, 50u);
  // Waits for the answers, and no polling through the 12 ms of each.
  EXPECT_GE(CountingInterface::Waits(), int(values) / 2);
  EXPECT_LT(CountingInterface::Polls(), 4 * int(values));
}

TEST_P(LoggingAnswersTest, ADirectScanSleepsInTheReceiveUntilTheAnswer) {
  for (int scan = 0; scan < 20; ++scan) {
    PidValue value;
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterScanByUniqueId("SAE.VSS", value, false, 0));
  }
  // No polling through the 12 ms an answer takes.
  EXPECT_LT(CountingInterface::Polls(), 4 * 20);
  EXPECT_GE(CountingInterface::Waits(), 20);
}

// Engine speed, as the two ECUs of the vehicles below report it.
std::vector<double>& RpmValues() {
  static std::vector<double> values;
  return values;
}

void OnRpm(uint32_t event, void* data) {
  const auto* value = static_cast<PidValue*>(data);
  if (event == OBDII_LOGGING_PID_VALUE && value->uniqueId == "SAE.RPM") RpmValues().push_back(value->metricValue);
}

// One ECU of a vehicle whose engine and transmission ECUs both serve the
// engine speed (PID $0C), as the turbine speed, say: its delay and value.
// Their readiness monitors (PID $01) differ: the engine ECU's misfire monitor
// is complete, the transmission ECU has none.
struct RpmEcu {
  int delayMs;
  double rpm;
};

// The facade connected to such a vehicle, recording the engine speed
// values logged.
class TwoRpmEcusTest : public LoggingFacadeTest {
 protected:
  void ConnectToTwoRpmEcus(SimBus bus, RpmEcu engine, RpmEcu transmission) {
    api_->CloseConnection();
    SimVehicleConfig config = VehicleConfig(bus);
    config.ecus[1].pids.push_back(0x0C);
    config.ecus[0].cannedAnswers.push_back({{0x01, 0x01}, {{0x41, 0x01, 0x00, 0x07, 0x65, 0x00}}});
    config.ecus[1].cannedAnswers.push_back({{0x01, 0x01}, {{0x41, 0x01, 0x00, 0x04, 0x00, 0x00}}});
    const RpmEcu ecus[] = {engine, transmission};
    for (size_t i = 0; i < 2; ++i) {
      const auto raw = static_cast<uint16_t>(ecus[i].rpm * 4);
      config.ecus[i].responseDelayMs = ecus[i].delayMs;
      config.ecus[i].cannedAnswers.push_back({{0x01, 0x0C}, {{0x41, 0x0C, uint8_t(raw >> 8), uint8_t(raw)}}});
    }
    UseVehicle(config);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, ConnectToSimulator());
    api_->SetHostCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&OnRpm));
    RpmValues().clear();
  }

  // Logs the engine speed for two seconds and expects every value to be rpm.
  void ExpectLoggedRpm(double rpm) {
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM"})));
    for (int step = 0; step < 2000; ++step) {
      api_->ObdiiWorker();
      clock_.Advance(1);
    }
    const std::vector<double>& values = RpmValues();
    ASSERT_GT(values.size(), 20u);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], rpm) << "value " << i;
  }
};

// The engine ECU reports 1000 rpm, the transmission ECU 1726 rpm. Each case
// says whether the PIDs were validated (else the logging goes without
// validation, option 9), names the primary ECU (option 5) and gives the
// ECUs' delays.
struct PrimaryCase {
  const char* what;
  bool validated;
  uint32_t primary;
  int engineDelayMs;
  int transmissionDelayMs;
  double expected;
};

class LoggingPrimaryEcuTest : public TwoRpmEcusTest, public ::testing::WithParamInterface<PrimaryCase> {
 protected:
  void SetUp() override {
    TwoRpmEcusTest::SetUp();
    ConnectToTwoRpmEcus(SimBus::Can11Bit500, {GetParam().engineDelayMs, 1000}, {GetParam().transmissionDelayMs, 1726});
    if (GetParam().validated) {
      ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr));
    } else {
      api_->GetContext().GetOptions().SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1);
    }
    api_->GetContext().GetOptions().SetOption(OBDII_OPTION_PRIMARY_ECU_ADDRESS, GetParam().primary);
  }
};

INSTANTIATE_TEST_SUITE_P(
    Cases, LoggingPrimaryEcuTest,
    ::testing::Values(PrimaryCase{"engine primary, answers first", true, 0x7E8, 12, 20, 1000},
                      PrimaryCase{"engine primary, answers last", true, 0x7E8, 20, 12, 1000},
                      PrimaryCase{"engine primary, both at once", true, 0x7E8, 0, 0, 1000},
                      PrimaryCase{"transmission primary", true, 0x7E9, 12, 20, 1726},
                      PrimaryCase{"transmission primary, both at once", true, 0x7E9, 0, 0, 1726},
                      PrimaryCase{"not validated, engine primary, answers first", false, 0x7E8, 12, 20, 1000},
                      PrimaryCase{"not validated, engine primary, both at once", false, 0x7E8, 0, 0, 1000},
                      PrimaryCase{"not validated, transmission primary, both at once", false, 0x7E9, 0, 0, 1726}));

TEST_P(LoggingPrimaryEcuTest, LoggingTakesThePrimaryEcusValueAsADirectScanDoes) {
  SCOPED_TRACE(GetParam().what);
  PidValue direct;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterScanByUniqueId("SAE.RPM", direct, false, 0));
  EXPECT_EQ(direct.metricValue, GetParam().expected);
  ExpectLoggedRpm(GetParam().expected);
}

// The engine ECU answers 1726 rpm after 10 ms, the transmission ECU 1000 rpm
// after 2 ms. Every read that takes one ECU's answer takes the primary
// ECU's when option 5 names one, and the first answer when it names none:
// on each bus, before and after validation.
struct EveryReadCase {
  const char* what;
  SimBus bus;
  uint32_t primary;
  double rpm;
  int32_t misfire;
};

const EveryReadCase kEveryReadCases[] = {
    {"CAN, engine primary", SimBus::Can11Bit500, 0x7E8, 1726, OBDII_MONITOR_COMPLETE},
    {"CAN, no primary", SimBus::Can11Bit500, 0, 1000, OBDII_MONITOR_NOT_SUPPORTED},
    {"J1850 VPW, engine primary", SimBus::J1850Vpw, 0x10, 1726, OBDII_MONITOR_COMPLETE},
    {"J1850 VPW, no primary", SimBus::J1850Vpw, 0, 1000, OBDII_MONITOR_NOT_SUPPORTED},
    {"ISO 9141, engine primary", SimBus::Iso9141, 0x10, 1726, OBDII_MONITOR_COMPLETE},
    {"ISO 9141, no primary", SimBus::Iso9141, 0, 1000, OBDII_MONITOR_NOT_SUPPORTED},
};

class PrimaryEcuEveryReadTest : public TwoRpmEcusTest, public ::testing::WithParamInterface<EveryReadCase> {
 protected:
  void SetUp() override {
    TwoRpmEcusTest::SetUp();
    ConnectToTwoRpmEcus(GetParam().bus, {10, 1726}, {2, 1000});
    api_->GetContext().GetOptions().SetOption(OBDII_OPTION_PRIMARY_ECU_ADDRESS, GetParam().primary);
  }
  double DirectRpm() {
    PidValue value;
    EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterScanByUniqueId("SAE.RPM", value, false, 0));
    return value.metricValue;
  }
};

INSTANTIATE_TEST_SUITE_P(Buses, PrimaryEcuEveryReadTest, ::testing::ValuesIn(kEveryReadCases),
                         [](const ::testing::TestParamInfo<EveryReadCase>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

TEST_P(PrimaryEcuEveryReadTest, EveryReadTakesThePrimaryEcusAnswer) {
  SCOPED_TRACE(GetParam().what);
  EXPECT_EQ(DirectRpm(), GetParam().rpm) << "before validation";
  ObdiiMonitorStatus monitors;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->GetMonitorStatus(monitors));
  EXPECT_EQ(monitors.state[OBDII_MONITOR_MISFIRE], GetParam().misfire);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr));
  EXPECT_EQ(DirectRpm(), GetParam().rpm) << "after validation";
  ExpectLoggedRpm(GetParam().rpm);
}

}  // namespace
