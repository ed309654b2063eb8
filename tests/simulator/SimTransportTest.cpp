// Framing on the three buses: ISO-TP with flow control on CAN, headers and
// check bytes on J1850 and K-line, addressing and the K-line session.
#include <gtest/gtest.h>

#include <string>

#include "SimTestBench.h"
#include "simulator/SimLineFraming.h"
#include "tests/support/ByteText.h"

namespace {

// Collects raw frames until the bus is quiet, moving time forward.
std::vector<SimFrame> Drain(SimTestBench& bench, int quietMs = 2000) {
  std::vector<SimFrame> frames;
  const int64_t end = bench.now + quietMs;
  for (;;) {
    SimFrame f;
    while (bench.vehicle.Receive(bench.now, f)) frames.push_back(f);
    int64_t next = bench.vehicle.NextFrameMs();
    if (next < 0 || next > end) break;
    bench.now = std::max(bench.now, next);
  }
  bench.now = end;
  return frames;
}

std::string Text(const std::vector<uint8_t>& bytes, size_t from) {
  return std::string(bytes.begin() + from, bytes.end());
}

}  // namespace

TEST(SimTransport, VinArrivesInConsecutiveFramesAfterFlowControl) {
  struct Case {
    uint8_t blockSize;
    uint8_t separation;
  } cases[] = {{0, 0}, {1, 0}, {2, 10}, {0, 0xF3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.blockSize) + "/" + std::to_string(c.separation));
    SimTestBench bench(SimBus::Can11Bit500);
    bench.tester.SetFlowControl(SIM_FC_CONTINUE, c.blockSize, c.separation);
    auto answers = bench.Ask({0x09, 0x02});
    ASSERT_EQ(1u, answers.size());  // only the engine ECU has a VIN
    EXPECT_EQ(0x7E8u, answers[0].source);
    ASSERT_EQ(20u, answers[0].data.size());
    EXPECT_EQ("490201", BytesToHex(answers[0].data).substr(0, 6));
    EXPECT_EQ("1VXDR3SMN0R000001", Text(answers[0].data, 3));
  }
}

TEST(SimTransport, ConsecutiveFramesKeepTheSeparationTime) {
  SimTestBench bench(SimBus::Can11Bit500);
  bench.tester.Send({0x09, 0x04}, bench.now, 0x7E0);  // two CALIDs: 35 bytes
  SimFrame first;
  bench.now += 100;
  ASSERT_TRUE(bench.vehicle.Receive(bench.now, first));
  EXPECT_EQ("7E8#1023", CanFrameText(first).substr(0, 8));  // first frame of 35 bytes
  bench.vehicle.Transmit(SimIsoTpFlowControl(0x7E0, SIM_FC_CONTINUE, 0, 25), bench.now);
  auto frames = Drain(bench);
  ASSERT_EQ(5u, frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(0x21 + i, frames[i].bytes[0]);
    EXPECT_EQ(8u, frames[i].bytes.size());
    if (i > 0) {
      EXPECT_EQ(25, frames[i].timeMs - frames[i - 1].timeMs);
    }
  }
}

TEST(SimTransport, FlowControlDecidesWhetherTheRestIsSent) {
  struct Case {
    const char* name;
    bool sendFc;
    uint8_t status;
    size_t consecutiveFrames;
  } cases[] = {
      {"no flow control", false, 0, 0},
      {"overflow", true, SIM_FC_OVERFLOW, 0},
      {"continue", true, SIM_FC_CONTINUE, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimTestBench bench(SimBus::Can11Bit500);
    bench.tester.Send({0x09, 0x02}, bench.now, 0x7E0);
    auto frames = Drain(bench, 50);
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ("7E8#10", CanFrameText(frames[0]).substr(0, 6));
    if (c.sendFc) bench.vehicle.Transmit(SimIsoTpFlowControl(0x7E0, c.status, 0, 0), bench.now);
    bench.now += SimIsoTpSender::kFlowControlTimeoutMs * 2;
    EXPECT_EQ(c.consecutiveFrames, Drain(bench).size());
    // The ECU is free again afterwards.
    EXPECT_EQ(1u, bench.Ask({0x01, 0x0D}).size() - 1);
  }
}

TEST(SimTransport, WaitFrameExtendsTheFlowControlTime) {
  SimTestBench bench(SimBus::Can11Bit500);
  bench.tester.Send({0x09, 0x02}, bench.now, 0x7E0);
  ASSERT_EQ(1u, Drain(bench, 50).size());
  bench.now += 900;
  bench.vehicle.Transmit(SimIsoTpFlowControl(0x7E0, SIM_FC_WAIT, 0, 0), bench.now);
  bench.now += 900;  // beyond the first deadline, within the renewed one
  bench.vehicle.Transmit(SimIsoTpFlowControl(0x7E0, SIM_FC_CONTINUE, 0, 0), bench.now);
  EXPECT_EQ(2u, Drain(bench).size());
}

TEST(SimTransport, AddressingOnEachBus) {
  struct Case {
    SimBus bus;
    int engineTarget;
    std::vector<uint8_t> answerHeader;
  } cases[] = {
      {SimBus::Can11Bit500, 0x7E0, {0x00, 0x00, 0x07, 0xE8}},
      {SimBus::J1850Vpw, 0x10, {0x6C, 0xF1, 0x10}},  // node-to-node answer
      {SimBus::Iso9141, 0x10, {0x48, 0x6B, 0x10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SimBusName(c.bus));
    SimTestBench bench(c.bus);
    // Functional: both ECUs, the engine first (its delay is shorter).
    auto all = bench.Ask({0x01, 0x00});
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(bench.Source(0), all[0].source);
    EXPECT_EQ(bench.Source(1), all[1].source);
    EXPECT_LT(all[0].timeMs, all[1].timeMs);
    // Physical: the addressed ECU alone.
    auto one = bench.tester.Exchange({0x01, 0x00}, bench.now, c.engineTarget);
    ASSERT_EQ(1u, one.size());
    EXPECT_EQ(c.answerHeader, one[0].header);
    EXPECT_TRUE(one[0].checkOk);
  }
}

TEST(SimTransport, CheckBytes) {
  const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(0x4B, SimJ1850Crc(check, sizeof check));  // the CRC-8 SAE J1850 check value
  const uint8_t request[] = {0x68, 0x6A, 0xF1, 0x01, 0x00};
  EXPECT_EQ(0xC4, SimIso9141Checksum(request, sizeof request));
  // A request with a wrong check byte is ignored.
  for (SimBus bus : {SimBus::J1850Vpw, SimBus::Iso9141}) {
    SimTestBench bench(bus);
    SimFrame f;
    f.bytes = {0x68, 0x6A, 0xF1, 0x01, 0x00, 0x00};
    f.bytes.back() = uint8_t(SimLineCheck(bus, f.bytes.data(), 5) + 1);
    bench.vehicle.Transmit(f, bench.now);
    EXPECT_TRUE(Drain(bench).empty());
  }
}

TEST(SimTransport, KLineSleepsAfterFiveSecondsOfSilence) {
  SimVehicle vehicle(SimTestBench::Config(SimBus::Iso9141));
  SimTester tester(vehicle);
  int64_t now = 1000;
  EXPECT_TRUE(tester.Exchange({0x01, 0x00}, now).empty());  // not initialised yet
  ASSERT_TRUE(vehicle.InitializeKLine(now));
  EXPECT_EQ(2u, tester.Exchange({0x01, 0x00}, now).size());
  now += 4000;  // traffic within the idle time keeps it awake
  EXPECT_EQ(2u, tester.Exchange({0x01, 0x00}, now).size());
  now += SimVehicle::kKLineIdleMs;
  EXPECT_TRUE(tester.Exchange({0x01, 0x00}, now).empty());
  ASSERT_TRUE(vehicle.InitializeKLine(now));
  EXPECT_EQ(2u, tester.Exchange({0x01, 0x00}, now).size());
  EXPECT_FALSE(SimVehicle(SimTestBench::Config(SimBus::J1850Vpw)).InitializeKLine(now));
}

// ISO 9141-2 at 10.4 kbit/s: a byte takes 0.96 ms, the tester's bytes are
// P4 min (5 ms) apart, a request goes out P3 min (55 ms) after the line fell
// quiet, and the ECUs' answers follow each other on the one line.
TEST(SimTransport, KLineFramesTakeTheTimeOfTheirBytes) {
  SimTestBench bench(SimBus::Iso9141);
  const int64_t start = bench.now;
  const std::vector<SimAnswer> answers = bench.Ask({0x01, 0x00});
  ASSERT_EQ(2u, answers.size());
  // The request of six bytes ends 55 + 31 ms after the start; the engine
  // answers 12 ms later with ten bytes (10 ms), the transmission's answer
  // (due 20 ms after the request) waits for the line.
  EXPECT_EQ(start + 55 + 31 + 12 + 10, answers[0].timeMs);
  EXPECT_EQ(answers[0].timeMs + 10, answers[1].timeMs);
  const int64_t quiet = answers[1].timeMs;
  bench.now = quiet + 1;
  const std::vector<SimAnswer> next = bench.Ask({0x01, 0x00});
  ASSERT_EQ(2u, next.size());
  EXPECT_EQ(quiet + 55 + 31 + 12 + 10, next[0].timeMs);
}

// The ECU with the shorter delay answers first, whichever it is; on the
// K-line the other's answer waits for the line.
TEST(SimTransport, TheQuickerEcuAnswersFirstOnEachBus) {
  for (SimBus bus : {SimBus::Can11Bit500, SimBus::J1850Vpw, SimBus::Iso9141}) {
    SCOPED_TRACE(SimBusName(bus));
    SimVehicleConfig config = SimTestBench::Config(bus);
    config.ecus[0].responseDelayMs = 10;
    config.ecus[1].responseDelayMs = 2;
    SimTestBench bench(config);
    const std::vector<SimAnswer> answers = bench.Ask({0x01, 0x00});
    ASSERT_EQ(2u, answers.size());
    EXPECT_EQ(bench.Source(1), answers[0].source);
    EXPECT_EQ(bench.Source(0), answers[1].source);
    EXPECT_LT(answers[0].timeMs, answers[1].timeMs);
  }
}

TEST(SimTransport, UnsupportedServiceIsRefusedOnlyWhenAskedAlone) {
  SimTestBench bench(SimBus::Can11Bit500);
  EXPECT_TRUE(bench.Ask({0x22, 0xF1, 0x90}).empty());
  auto alone = bench.AskEcu(0, {0x22, 0xF1, 0x90});
  ASSERT_EQ(1u, alone.size());
  EXPECT_EQ(HexToBytes("7F2211"), alone[0].data);
}

TEST(SimTransport, SeveralPidsInOneCanRequest) {
  SimTestBench bench(SimBus::Can11Bit500);
  auto answers = bench.From(0, bench.Ask({0x01, 0x0C, 0x99, 0x0D, 0x05}));
  ASSERT_EQ(1u, answers.size());
  const std::vector<uint8_t>& d = answers[0].data;
  ASSERT_EQ(8u, d.size());  // 41, 0C a b, 0D c, 05 e; the unknown $99 is left out
  EXPECT_EQ(0x0C, d[1]);
  EXPECT_EQ(0x0D, d[4]);
  EXPECT_EQ(0x05, d[6]);
  // Outside CAN only the first PID counts.
  SimTestBench vpw(SimBus::J1850Vpw);
  auto single = vpw.From(0, vpw.Ask({0x01, 0x0C, 0x0D}));
  ASSERT_EQ(1u, single.size());
  EXPECT_EQ(4u, single[0].data.size());
}

TEST(SimTransport, SessionServicesAnswer) {
  SimTestBench bench(SimBus::Can11Bit500);
  auto session = bench.AskEcu(0, {0x10, 0x92});
  ASSERT_EQ(1u, session.size());
  EXPECT_EQ(HexToBytes("5092"), session[0].data);
  auto present = bench.AskEcu(0, {0x3E, 0x01});
  ASSERT_EQ(1u, present.size());
  EXPECT_EQ(HexToBytes("7E01"), present[0].data);
  EXPECT_TRUE(bench.AskEcu(0, {0x3E, 0x80}).empty());  // answer suppressed
}
