// Every "supported ids" bitmap an ECU announces must agree with what it
// answers: each announced id gets an answer, every other id gets none.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SimTestBench.h"
#include "tests/support/ByteText.h"

namespace {

struct ModeCase {
  const char* name;
  uint8_t mode;
  std::vector<uint8_t> (*request)(uint8_t id);
  bool can;     // the mode exists on CAN
  bool legacy;  // the mode exists on J1850 and K-line
};

const ModeCase kModes[] = {
    {"current data", 0x01, [](uint8_t id) { return std::vector<uint8_t>{0x01, id}; }, true, true},
    {"freeze frame", 0x02, [](uint8_t id) { return std::vector<uint8_t>{0x02, id, 0x00}; }, true, true},
    {"O2 tests", 0x05, [](uint8_t id) { return std::vector<uint8_t>{0x05, id, 0x01}; }, false, true},
    {"test results", 0x06, [](uint8_t id) { return std::vector<uint8_t>{0x06, id}; }, true, true},
    {"control", 0x08, [](uint8_t id) { return std::vector<uint8_t>{0x08, id}; }, true, true},
    {"vehicle info", 0x09, [](uint8_t id) { return std::vector<uint8_t>{0x09, id}; }, true, true},
};

const SimBus kBuses[] = {SimBus::Can11Bit500, SimBus::J1850Vpw, SimBus::Iso9141};

// The positive answer of `ecu` to [mode, id ...], or null.
const SimAnswer* PositiveAnswer(SimTestBench& bench, size_t ecu, const std::vector<SimAnswer>& answers,
                                uint8_t mode, uint8_t id) {
  for (const SimAnswer& a : answers) {
    if (a.source == bench.Source(ecu) && a.data.size() >= 2 && a.data[0] == mode + 0x40 && a.data[1] == id) {
      return &a;
    }
  }
  return nullptr;
}

// Reads the bitmaps $00, $20, ... of one ECU as long as each announces the next.
std::set<int> Announced(SimTestBench& bench, size_t ecu, const ModeCase& m) {
  std::set<int> ids;
  for (int base = 0; base <= 0xE0; base += 0x20) {
    if (base != 0 && !ids.count(base)) break;
    auto answers = bench.Ask(m.request(uint8_t(base)));
    const SimAnswer* a = PositiveAnswer(bench, ecu, answers, m.mode, uint8_t(base));
    if (!a) break;
    // The bitmap is the last four bytes of the answer.
    EXPECT_GE(a->data.size(), 6u);
    if (a->data.size() < 6) break;
    const uint8_t* bits = &a->data[a->data.size() - 4];
    for (int bit = 0; bit < 32; ++bit) {
      if (bits[bit / 8] & (0x80 >> (bit % 8))) ids.insert(base + bit + 1);
    }
  }
  return ids;
}

void CheckAgreement(SimTestBench& bench, const ModeCase& m) {
  for (size_t ecu = 0; ecu < bench.vehicle.EcuCount(); ++ecu) {
    SCOPED_TRACE("ECU " + std::to_string(ecu));
    std::set<int> announced = Announced(bench, ecu, m);
    for (int id = 1; id <= 0xFF; ++id) {
      SCOPED_TRACE("id " + std::to_string(id));
      auto answers = bench.Ask(m.request(uint8_t(id)));
      const bool answered = PositiveAnswer(bench, ecu, answers, m.mode, uint8_t(id)) != nullptr;
      EXPECT_EQ(announced.count(id) == 1, answered);
      if (!answered) {
        // Silent to the broadcast, and a negative answer when asked alone.
        EXPECT_TRUE(bench.From(ecu, answers).empty());
        auto alone = bench.AskEcu(ecu, m.request(uint8_t(id)));
        ASSERT_EQ(1u, alone.size());
        EXPECT_EQ(0x7F, alone[0].data[0]);
      }
    }
  }
}

}  // namespace

TEST(SimBitmap, AnnouncedIdsAreExactlyTheAnsweredOnes) {
  for (SimBus bus : kBuses) {
    for (const ModeCase& m : kModes) {
      if (!(SimIsCan(bus) ? m.can : m.legacy)) continue;
      SCOPED_TRACE(std::string(SimBusName(bus)) + " " + m.name);
      SimTestBench bench(bus);
      CheckAgreement(bench, m);
    }
  }
}

TEST(SimBitmap, FreezeFrameBitmapFollowsTheClear) {
  for (SimBus bus : kBuses) {
    SCOPED_TRACE(SimBusName(bus));
    SimTestBench bench(bus);
    bench.Ask({0x04});
    CheckAgreement(bench, kModes[1]);
    // Only PID $02 remains, and it reports no code.
    auto answers = bench.From(0, bench.Ask({0x02, 0x02, 0x00}));
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ(HexToBytes("4202000000"), answers[0].data);
  }
}

TEST(SimBitmap, DataAnswersHaveTheLengthOfTheirPid) {
  SimTestBench bench(SimBus::Can11Bit500);
  for (uint8_t pid : bench.vehicle.Ecu(0).Mode01Pids().Ids()) {
    SCOPED_TRACE(int(pid));
    auto answers = bench.From(0, bench.Ask({0x01, pid}));
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ(size_t(2 + SimFindPidEncoder(pid)->length), answers[0].data.size());
  }
}

TEST(SimBitmap, AServiceAnEcuHasNothingForIsSilentToItsSupportedIdsRequest) {
  // ECU 1, the transmission, has no freeze frame and no oxygen sensors; Mode
  // $05 does not exist on CAN.
  struct Case {
    SimBus bus;
    size_t ecu;
    std::vector<uint8_t> request;
  } cases[] = {
      {SimBus::Can11Bit500, 0, {0x05, 0x00, 0x01}}, {SimBus::Can11Bit500, 1, {0x02, 0x00, 0x00}},
      {SimBus::Can11Bit500, 1, {0x06, 0x00}},       {SimBus::Can11Bit500, 1, {0x08, 0x00}},
      {SimBus::J1850Vpw, 1, {0x05, 0x00, 0x01}},    {SimBus::Iso9141, 1, {0x06, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << SimBusName(c.bus) << " ECU " << c.ecu << " mode " << int(c.request[0]));
    SimTestBench bench(c.bus);
    EXPECT_TRUE(bench.From(c.ecu, bench.Ask(c.request)).empty());
  }
}
