// Trouble codes on every bus: what $03, $07 and $0A report, and what a $04
// clear erases.
#include <gtest/gtest.h>

#include "SimTestBench.h"
#include "tests/support/ByteText.h"

namespace {

const SimBus kBuses[] = {SimBus::Can11Bit500, SimBus::J1850Vpw, SimBus::Iso9141};

// The codes in the answers of one ECU, in the format of its bus.
std::vector<uint16_t> Codes(SimTestBench& bench, size_t ecu, uint8_t mode) {
  std::vector<uint16_t> codes;
  for (const SimAnswer& a : bench.From(ecu, bench.Ask({mode}))) {
    EXPECT_EQ(mode + 0x40, a.data[0]);
    size_t first = 1;
    if (SimIsCan(bench.vehicle.Bus())) {
      EXPECT_EQ(a.data.size(), 2u + 2u * a.data[1]);  // count, then the pairs
      first = 2;
    } else {
      EXPECT_EQ(7u, a.data.size());  // always three pairs
    }
    for (size_t i = first; i + 1 < a.data.size(); i += 2) {
      uint16_t code = uint16_t(a.data[i] << 8 | a.data[i + 1]);
      if (code != 0) codes.push_back(code);
    }
  }
  return codes;
}

uint8_t MonitorByte(SimTestBench& bench, size_t ecu, size_t index) {
  auto answers = bench.From(ecu, bench.Ask({0x01, 0x01}));
  EXPECT_EQ(1u, answers.size());
  return answers.empty() ? 0 : answers[0].data[2 + index];
}

}  // namespace

TEST(SimTroubleCodes, ModesReportTheCodesOfEachEcu) {
  for (SimBus bus : kBuses) {
    SCOPED_TRACE(SimBusName(bus));
    SimTestBench bench(bus);
    EXPECT_EQ((std::vector<uint16_t>{0x0133, 0x0301}), Codes(bench, 0, 0x03));
    EXPECT_EQ((std::vector<uint16_t>{0x0420}), Codes(bench, 0, 0x07));
    EXPECT_EQ((std::vector<uint16_t>{0x0133}), Codes(bench, 0, 0x0A));
    EXPECT_EQ((std::vector<uint16_t>{0x0741}), Codes(bench, 1, 0x03));
    EXPECT_TRUE(Codes(bench, 1, 0x07).empty());
    // MIL on, with the number of stored codes.
    EXPECT_EQ(0x82, MonitorByte(bench, 0, 0));
  }
}

TEST(SimTroubleCodes, ClearErasesStoredAndPendingCodesAndTheFreezeFrame) {
  for (SimBus bus : kBuses) {
    SCOPED_TRACE(SimBusName(bus));
    SimTestBench bench(bus);
    auto before = bench.From(0, bench.Ask({0x01, 0x31}));
    ASSERT_EQ(1u, before.size());

    auto cleared = bench.Ask({0x04});
    ASSERT_EQ(2u, cleared.size());  // both ECUs confirm
    for (const SimAnswer& a : cleared) EXPECT_EQ(HexToBytes("44"), a.data);

    for (size_t ecu = 0; ecu < 2; ++ecu) {
      EXPECT_TRUE(Codes(bench, ecu, 0x03).empty());
      EXPECT_TRUE(Codes(bench, ecu, 0x07).empty());
    }
    // Permanent codes stay until their monitor passes again.
    EXPECT_EQ((std::vector<uint16_t>{0x0133}), Codes(bench, 0, 0x0A));
    EXPECT_EQ(0x00, MonitorByte(bench, 0, 0));
    // Non-continuous monitors start over: every supported one is incomplete.
    EXPECT_EQ(MonitorByte(bench, 0, 2), MonitorByte(bench, 0, 3));
    EXPECT_FALSE(bench.vehicle.Ecu(0).Diagnostics().HasFreezeFrame());
    // The distance since the clear restarted.
    auto after = bench.From(0, bench.Ask({0x01, 0x31}));
    ASSERT_EQ(1u, after.size());
    EXPECT_LT(after[0].data[2] << 8 | after[0].data[3], before[0].data[2] << 8 | before[0].data[3]);
  }
}

TEST(SimTroubleCodes, MonitorsCompleteAgainAsTheDriveGoesOn) {
  SimTestBench bench(SimBus::Can11Bit500);
  bench.Ask({0x04});
  const uint8_t supported = MonitorByte(bench, 0, 2);
  bench.now += SimDiagnosticState::MonitorCompletionMs(5) + 1000;  // the oxygen sensor monitor
  uint8_t incomplete = MonitorByte(bench, 0, 3);
  EXPECT_EQ(0, incomplete & 0x20);
  EXPECT_NE(0, incomplete & 0x04);  // the evaporative system takes longer
  bench.now += 3600000;
  EXPECT_EQ(0, MonitorByte(bench, 0, 3));
  EXPECT_EQ(supported, MonitorByte(bench, 0, 2));
}

TEST(SimTroubleCodes, ManyCodesSpanSeveralAnswersOutsideCan) {
  for (SimBus bus : kBuses) {
    SCOPED_TRACE(SimBusName(bus));
    SimVehicleConfig config = SimTestBench::Config(bus);
    config.ecus[0].storedCodes = {0x0101, 0x0202, 0x0303, 0x4404};
    SimTestBench bench(config);
    EXPECT_EQ(config.ecus[0].storedCodes, Codes(bench, 0, 0x03));
    EXPECT_EQ(SimIsCan(bus) ? 1u : 2u, bench.From(0, bench.Ask({0x03})).size());
  }
}

TEST(SimTroubleCodes, FreezeFrameHoldsTheCodeAndFrozenValues) {
  SimTestBench bench(SimBus::Can11Bit500);
  auto code = bench.From(0, bench.Ask({0x02, 0x02, 0x00}));
  ASSERT_EQ(1u, code.size());
  EXPECT_EQ(HexToBytes("4202000133"), code[0].data);
  // Frozen values do not move with time; current ones do.
  auto first = bench.From(0, bench.Ask({0x02, 0x0C, 0x00}));
  bench.now += 7300;
  auto second = bench.From(0, bench.Ask({0x02, 0x0C, 0x00}));
  ASSERT_EQ(1u, first.size());
  ASSERT_EQ(1u, second.size());
  EXPECT_EQ(first[0].data, second[0].data);
  // Frame numbers other than 0 do not exist.
  EXPECT_TRUE(bench.From(0, bench.Ask({0x02, 0x0C, 0x01})).empty());
}
