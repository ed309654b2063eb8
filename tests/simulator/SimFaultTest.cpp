// Faults on demand: late, negative, partial, corrupt and missing answers.
#include <gtest/gtest.h>

#include "SimTestBench.h"
#include "tests/support/ByteText.h"

namespace {

// Fields not set here keep the defaults of SimFault, so a test sets only what its kind needs.
// `ecu` is the index in the vehicle's configuration, not a bus address; `service` is the first
// request byte, and -1 matches whatever service is asked.
SimFault Fault(SimFaultKind kind, int ecu, int service) {
  SimFault f;
  f.kind = kind;
  f.ecu = ecu;
  f.service = service;
  return f;
}

}  // namespace

TEST(SimFaults, ResponsePendingPrecedesTheFinalAnswer) {
  for (SimBus bus : {SimBus::Can11Bit500, SimBus::J1850Vpw, SimBus::Iso9141}) {
    SCOPED_TRACE(SimBusName(bus));
    SimTestBench bench(bus);
    SimFault f = Fault(SimFaultKind::ResponsePending, 0, 0x04);
    // Two announcements come before the real answer, so three answers in all; at 400 ms each, the
    // last follows the first by 2 * 400 = 800 ms.
    f.repeat = 2;
    f.intervalMs = 400;
    bench.vehicle.Faults().Add(f);
    auto answers = bench.From(0, bench.Ask({0x04}));
    ASSERT_EQ(3u, answers.size());
    EXPECT_EQ(HexToBytes("7F0478"), answers[0].data);
    EXPECT_EQ(HexToBytes("7F0478"), answers[1].data);
    EXPECT_EQ(HexToBytes("44"), answers[2].data);
    // Times are the frames' ends: on the K-line the final answer's five
    // bytes take 2 ms less than the announcement's seven.
    EXPECT_EQ(bus == SimBus::Iso9141 ? 798 : 800, answers[2].timeMs - answers[0].timeMs);
    // The clear was carried out; the other ECU was not affected.
    EXPECT_TRUE(bench.vehicle.Ecu(0).Diagnostics().StoredCodes().empty());
    EXPECT_EQ(1u, bench.From(1, bench.Ask({0x04})).size());
  }
}

TEST(SimFaults, NegativeResponseReplacesTheAnswerAndItsEffect) {
  SimTestBench bench(SimBus::Can11Bit500);
  SimFault f = Fault(SimFaultKind::NegativeResponse, 0, 0x3E);
  f.code = SIM_NRC_SERVICE_NOT_SUPPORTED;
  bench.vehicle.Faults().Add(f);
  auto answers = bench.AskEcu(0, {0x3E, 0x01});
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ(HexToBytes("7F3E11"), answers[0].data);

  // Both faults stay registered on the one bench; the first names service $3E and so leaves this
  // $04 request alone.
  SimFault refuse = Fault(SimFaultKind::NegativeResponse, 0, 0x04);
  refuse.code = SIM_NRC_CONDITIONS_NOT_CORRECT;
  bench.vehicle.Faults().Add(refuse);
  auto clear = bench.From(0, bench.Ask({0x04}));
  ASSERT_EQ(1u, clear.size());
  EXPECT_EQ(HexToBytes("7F0422"), clear[0].data);
  // The refusal comes instead of the clear, so the codes must survive, unlike after a pending
  // answer.
  EXPECT_FALSE(bench.vehicle.Ecu(0).Diagnostics().StoredCodes().empty());
}

TEST(SimFaults, UsesCountDownAndPidNarrowsTheMatch) {
  SimTestBench bench(SimBus::Can11Bit500);
  SimFault f = Fault(SimFaultKind::NoAnswer, 0, 0x01);
  f.pid = 0x0D;
  // Only matching requests use up a count: the $00 request below takes none, the next two for $0D
  // take both, and the third is answered by both ECUs again.
  f.uses = 2;
  bench.vehicle.Faults().Add(f);
  EXPECT_EQ(2u, bench.Ask({0x01, 0x00}).size());  // another PID: not affected
  EXPECT_EQ(1u, bench.Ask({0x01, 0x0D}).size());  // the engine is silent
  EXPECT_EQ(1u, bench.Ask({0x01, 0x0D}).size());
  EXPECT_EQ(2u, bench.Ask({0x01, 0x0D}).size());  // used up
}

TEST(SimFaults, TruncatedAnswers) {
  for (SimBus bus : {SimBus::Can11Bit500, SimBus::J1850Vpw}) {
    SCOPED_TRACE(SimBusName(bus));
    SimTestBench bench(bus);
    SimFault f = Fault(SimFaultKind::Truncate, 0, 0x01);
    // The length counts from the mode byte: 41 0C and the first of the two rpm bytes remain.
    f.length = 3;
    bench.vehicle.Faults().Add(f);
    auto answers = bench.From(0, bench.Ask({0x01, 0x0C}));
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ(3u, answers[0].data.size());
    EXPECT_EQ(0x41, answers[0].data[0]);
  }
}

TEST(SimFaults, LostConsecutiveFrameLosesTheAnswer) {
  SimTestBench bench(SimBus::Can11Bit500);
  SimFault f = Fault(SimFaultKind::LoseConsecutiveFrame, 0, 0x09);
  // The 20-byte VIN answer travels as 6 bytes in the first frame and 7 in each of two consecutive
  // frames; with one missing the tester cannot complete it and reports no answer.
  f.frame = 2;
  f.uses = 1;
  bench.vehicle.Faults().Add(f);
  EXPECT_TRUE(bench.Ask({0x09, 0x02}).empty());
  EXPECT_EQ(1u, bench.Ask({0x09, 0x02}).size());
}

TEST(SimFaults, BadCheckByteIsVisibleToTheTester) {
  SimTestBench bench(SimBus::J1850Vpw);
  // The tester still delivers the damaged answer, marked by checkOk. ECU 0 answers first, so the
  // fault on ECU 1 shows in answers[1].
  bench.vehicle.Faults().Add(Fault(SimFaultKind::BadCheckByte, 1, -1));
  auto answers = bench.Ask({0x01, 0x00});
  ASSERT_EQ(2u, answers.size());
  EXPECT_TRUE(answers[0].checkOk);
  EXPECT_FALSE(answers[1].checkOk);
}
