// Logging one PID from a vehicle whose two ECUs both answer it, each after
// its own delay, as the dyno and the drag strip log vehicle speed: every
// value the engine hands on comes from an answer received since the value
// before it, so that a rate or a derivative computed from the values is
// true; and while the scan (or a direct scan) waits for an answer it sleeps
// in the driver's receive instead of polling it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoggingFacadeTest.h"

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

// Engine speed, as the two ECUs of the vehicle below report it.
std::vector<double>& RpmValues() {
  static std::vector<double> values;
  return values;
}

void OnRpm(uint32_t event, void* data) {
  const auto* value = static_cast<PidValue*>(data);
  if (event == OBDII_LOGGING_PID_VALUE && value->uniqueId == "SAE.RPM") RpmValues().push_back(value->metricValue);
}

// Both ECUs serve the engine speed, with different values: the engine ECU
// 1000 rpm, the transmission ECU 1726 rpm (its turbine, say). Each case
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

class LoggingPrimaryEcuTest : public LoggingFacadeTest, public ::testing::WithParamInterface<PrimaryCase> {
 protected:
  void SetUp() override {
    LoggingFacadeTest::SetUp();
    api_->CloseConnection();
    SimVehicleConfig config = VehicleConfig(SimBus::Can11Bit500);
    config.ecus[0].responseDelayMs = GetParam().engineDelayMs;
    config.ecus[1].responseDelayMs = GetParam().transmissionDelayMs;
    config.ecus[0].cannedAnswers.push_back({{0x01, 0x0C}, {{0x41, 0x0C, 0x0F, 0xA0}}});
    config.ecus[1].pids.push_back(0x0C);
    config.ecus[1].cannedAnswers.push_back({{0x01, 0x0C}, {{0x41, 0x0C, 0x1A, 0xF8}}});
    UseVehicle(config);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, ConnectToSimulator());
    if (GetParam().validated) {
      ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr));
    } else {
      api_->GetContext().GetOptions().SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1);
    }
    api_->GetContext().GetOptions().SetOption(OBDII_OPTION_PRIMARY_ECU_ADDRESS, GetParam().primary);
    api_->SetHostCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&OnRpm));
    RpmValues().clear();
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

  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM"})));
  for (int step = 0; step < 2000; ++step) {
    api_->ObdiiWorker();
    clock_.Advance(1);
  }
  const std::vector<double>& values = RpmValues();
  ASSERT_GT(values.size(), 20u);
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], GetParam().expected) << "value " << i;
}

}  // namespace
