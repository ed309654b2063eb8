// Manufacturer services answered from an ECU profile's canned answers, and
// the four-bank oxygen-sensor PID.
#include <gtest/gtest.h>

#include "SimTestBench.h"

namespace {

const SimBus kBuses[] = {SimBus::Can11Bit500, SimBus::J1850Vpw, SimBus::Iso9141};

SimVehicleConfig WithCannedAnswers(SimBus bus) {
  SimVehicleConfig config = SimTestBench::Config(bus);
  config.ecus[0].cannedAnswers = {
      {{0x19, 0x02, 0x88}, {{0x59, 0x02, 0xFF, 0x01, 0x33, 0x00, 0x08}}},
      {{0x3C, 0x01}, {{0x7C, 0x01, 0x00, 0x31, 0x56, 0x58, 0x44, 0x52}, {0x7C, 0x01, 0x00}}},
      {{0x14}, {}},
      // Replaces the SAE answer.
      {{0x03}, {{0x43, 0x01, 0xC1, 0x55}}},
  };
  return config;
}

}  // namespace

TEST(SimCannedAnswers, EcuAnswersExactlyMatchingRequests) {
  for (SimBus bus : kBuses) {
    SCOPED_TRACE(SimBusName(bus));
    SimTestBench bench(WithCannedAnswers(bus));
    auto answers = bench.AskEcu(0, {0x19, 0x02, 0x88});
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ((std::vector<uint8_t>{0x59, 0x02, 0xFF, 0x01, 0x33, 0x00, 0x08}), answers[0].data);
    // Two answers, in order.
    answers = bench.AskEcu(0, {0x3C, 0x01});
    ASSERT_EQ(2u, answers.size());
    EXPECT_EQ(3u, answers[1].data.size());
    // An empty answer list is silence, not a negative answer.
    EXPECT_TRUE(bench.AskEcu(0, {0x14}).empty());
    // A request that differs in any byte goes to the services as before.
    answers = bench.AskEcu(0, {0x19, 0x02, 0x04});
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ(0x7F, answers[0].data[0]);
    answers = bench.From(0, bench.Ask({0x03}));
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ((std::vector<uint8_t>{0x43, 0x01, 0xC1, 0x55}), answers[0].data);
    // The other ECU keeps its own answers.
    EXPECT_EQ(0x7F, bench.AskEcu(1, {0x19, 0x02, 0x88}).at(0).data[0]);
  }
}

TEST(SimCannedAnswers, FourBankSensorPid) {
  SimVehicleConfig config = SimTestBench::Config(SimBus::Can11Bit500);
  config.ecus[0].pids = {0x01, 0x03, 0x1D};
  config.ecus[0].o2SensorsPresent = 0x55;
  SimTestBench bench(config);
  auto answers = bench.From(0, bench.Ask({0x01, 0x1D}));
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ((std::vector<uint8_t>{0x41, 0x1D, 0x55}), answers[0].data);
  EXPECT_TRUE(bench.From(0, bench.Ask({0x01, 0x13})).empty());
}
