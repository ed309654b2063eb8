// The interface base against the simulated vehicle: sending, waiting for
// responses, the primary ECU, keep-alive and the vehicle ping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiInterfaceDummy.h"
#include "support/SimVehicleBench.h"

namespace {

class ObdiiInterfaceTest : public TraceCapture {
 protected:
  static ObdiiJ1979Message Request(uint8_t mode, uint8_t pid) {
    ObdiiJ1979Message m(mode, pid);
    m.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
    return m;
  }
  static ObdiiJ1979Message Request(uint8_t mode) {
    ObdiiJ1979Message m;
    m.AddDataByte(mode);
    m.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
    return m;
  }
  static ObdiiPhysicalMessage PhysicalRequest(uint32_t ecu, uint8_t service, uint8_t pid) {
    ObdiiPhysicalMessage m(ecu);
    m.AddDataByte(service);
    m.AddDataByte(pid);
    m.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
    return m;
  }
  // The answers to a request taken one wait after the other, as the
  // services do: how many came, the last, and when it came.
  struct Answers {
    int count = 0;
    ObdiiMessage last;
    int64_t lastMs = 0;
  };
  static Answers TakeAnswers(SimVehicleBench& bench, const ObdiiMessage& request) {
    Answers answers;
    ObdiiMessage answer;
    while (bench.link.ReceiveResponse(request, answer, -1)) {
      ++answers.count;
      answers.last = answer;
      answers.lastMs = bench.clock.Now();
    }
    return answers;
  }
  static SimFault Fault(SimFaultKind kind, int ecu, int service) {
    SimFault f;
    f.kind = kind;
    f.ecu = ecu;
    f.service = service;
    return f;
  }
};

// An interface whose protocol a test sets, for the default filter rules.
class FixedProtocolInterface : public ObdiiInterfaceDummy {
 public:
  explicit FixedProtocolInterface(ObdiiProtocol protocol) : protocol_(protocol) {}
  ObdiiProtocol GetProtocol() override { return protocol_; }
  ObdiiInterfaceType GetInterfaceType() override { return OBDII_INTERFACE_NONE; }

 private:
  ObdiiProtocol protocol_;
};

// A bus that never falls quiet: every poll takes 10 ms and brings one more
// message with the data and from the CAN identifier a test chooses.
class ChattyInterface : public FixedProtocolInterface {
 public:
  ChattyInterface(ObdiiContext* context, uint16_t source, std::vector<uint8_t> data)
      : FixedProtocolInterface(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), source_(source), data_(std::move(data)) {
    SetContext(context);
  }

  bool RealReceivePendingObdiiMessages(uint32_t) override {
    if (polls_ == kMaxPolls) return false;  // keeps a wait that ignores its time-out from running forever
    ++polls_;
    YSleep(kPollMs);
    ObdiiMessage message;
    const uint8_t header[4] = {0x00, 0x00, uint8_t(source_ >> 8), uint8_t(source_)};
    message.SetHeaderBytes(4, header);
    message.SetDataBytes(uint32_t(data_.size()), data_.data());
    message.SetProtocol(GetProtocol());
    OnMessageReceived(message);
    return true;
  }

  static const uint32_t kPollMs = 10;
  static const int kMaxPolls = 1000;

 private:
  uint16_t source_;
  std::vector<uint8_t> data_;
  int polls_ = 0;
};

}  // namespace

TEST_F(ObdiiInterfaceTest, WaitsEndAtTheirTimeoutOnABusThatNeverFallsQuiet) {
  struct Case {
    const char* name;
    bool primary;
    uint16_t source;
    std::vector<uint8_t> data;
    bool answered;
  } cases[] = {
      {"messages that answer nothing", false, 0x7E8, {0x41, 0x0C, 0x1A, 0xF8}, false},
      {"answers from another ECU than the primary", true, 0x7E9, {0x41, 0x0D, 0x20}, true},
  };
  const uint32_t kTimeoutMs = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    YVirtualClock clock(0);
    ObdiiContext context;
    context.GetOptions().SetOption(OBDII_OPTION_PRIMARY_ECU_ADDRESS, 0x7E8);
    ChattyInterface link(&context, c.source, c.data);
    ObdiiJ1979Message request = Request(0x01, 0x0D);
    request.SetProtocol(link.GetProtocol());
    ObdiiMessage response;
    const bool answered = c.primary ? link.ReceiveResponseFromPrimaryEcu(request, response, kTimeoutMs)
                                    : link.ReceiveResponse(request, response, kTimeoutMs);
    EXPECT_EQ(c.answered, answered);
    EXPECT_LE(clock.Now(), int64_t(kTimeoutMs + ChattyInterface::kPollMs));
    if (c.answered) {
      EXPECT_EQ(c.source, response.GetEcuAddress());
    }
  }
}

TEST_F(ObdiiInterfaceTest, RequestReachesBothEcus) {
  for (SimBus bus : {SimBus::Can11Bit500, SimBus::J1850Vpw, SimBus::Iso9141}) {
    SimVehicleBench bench(bus);
    // On K-line the first send is preceded by a keep-alive; let its answers pass.
    bench.link.KeepAlive();
    bench.link.ReceiveAllMessages(100);
    bench.link.GetPendingMessages().RemoveAll();
    ObdiiJ1979Message request = Request(0x01, 0x00);
    ASSERT_TRUE(bench.link.SendMessage(request, true));
    EXPECT_EQ(SimVehicleInterface::ProtocolOf(bus), request.GetProtocol());
    ASSERT_TRUE(bench.link.ReceiveAllMessages(-1));
    ObdiiMessageList& all = bench.link.GetPendingMessages();
    ASSERT_EQ(2u, all.GetCount());
    const bool can = bus == SimBus::Can11Bit500;
    EXPECT_EQ(can ? 0x7E8u : 0x10u, all.GetAt(0).GetEcuAddress());
    EXPECT_EQ(can ? 0x7E9u : 0x18u, all.GetAt(1).GetEcuAddress());
    for (uint32_t i = 0; i < 2; ++i) EXPECT_TRUE(all.GetAt(i).IsResponseToRequest(request));
  }
}

// The transmission answers 5 ms after the request, the engine 40 ms after
// it, on each bus. Another ECU's answer is taken once the primary ECU's
// cannot come any more: at the time-out (300 ms), or as soon as the ECUs the
// request expects have answered.
TEST_F(ObdiiInterfaceTest, PrimaryEcuAnswerIsPreferred) {
  const int64_t kTimeoutMs = 300;
  const uint32_t kNoSuchEcu = 0x7EA;
  struct Case {
    const char* name;
    uint32_t primary;  // kEngine, kTransmission, kNoSuchEcu or 0
    bool engineSilent;
    int32_t expectedAnswers;
    uint32_t answering;  // kEngine or kTransmission
    bool untilTimeout;   // whether the wait lasts the time-out
  };
  const uint32_t kEngine = 1, kTransmission = 2;
  const Case cases[] = {
      {"primary answers second", kEngine, false, -1, kEngine, false},
      {"primary answers second of the expected", kEngine, false, 2, kEngine, false},
      {"primary silent: first answer after the time-out", kEngine, true, -1, kTransmission, true},
      {"primary silent: first answer once the expected ECU has answered", kEngine, true, 1, kTransmission, false},
      {"primary not answering: first answer once the expected ECUs have", kNoSuchEcu, false, 2, kTransmission, false},
      {"no primary: first answer", 0, false, -1, kTransmission, false},
  };
  const struct {
    SimBus bus;
    const char* name;
    uint32_t engine;
    uint32_t transmission;
  } buses[] = {{SimBus::Can11Bit500, "CAN", 0x7E8, 0x7E9},
               {SimBus::J1850Vpw, "J1850 VPW", 0x10, 0x18},
               {SimBus::Iso9141, "ISO 9141", 0x10, 0x18}};
  for (const auto& b : buses) {
    const auto address = [&](uint32_t ecu) { return ecu == kEngine ? b.engine : ecu == kTransmission ? b.transmission : ecu; };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(b.name) + ": " + c.name);
      SimVehicleConfig config = SimVehicleBench::Config(b.bus);
      config.ecus[0].responseDelayMs = 40;
      config.ecus[1].responseDelayMs = 5;
      SimVehicleBench bench(config);
      bench.context.GetOptions().SetOption(OBDII_OPTION_PRIMARY_ECU_ADDRESS, address(c.primary));
      if (c.engineSilent) bench.vehicle.Faults().Add(Fault(SimFaultKind::NoAnswer, 0, -1));
      ObdiiJ1979Message request = Request(0x01, 0x0D);
      bench.link.SetExpectedResponseCount(c.expectedAnswers);
      ASSERT_TRUE(bench.link.SendMessage(request, true));
      const int64_t start = bench.clock.Now();
      ObdiiMessage response;
      ASSERT_TRUE(bench.link.ReceiveResponseFromPrimaryEcu(request, response, -1));
      EXPECT_EQ(address(c.answering), response.GetEcuAddress());
      EXPECT_EQ(0x41, response.GetDataByte(0));
      EXPECT_EQ(c.untilTimeout, bench.clock.Now() - start >= kTimeoutMs);
    }
  }
}

// Once the ECUs on the bus are known (they answer service $01 PID $00), a
// primary ECU that is not among them (a vehicle's primary of another bus)
// is not waited for: the first answer is taken as it comes, not at the
// response time-out.
TEST_F(ObdiiInterfaceTest, APrimaryEcuNotOnTheBusIsNotWaitedFor) {
  const uint32_t kNoSuchEcu = 0x7EA;
  for (SimBus bus : {SimBus::Can11Bit500, SimBus::J1850Vpw, SimBus::Iso9141}) {
    SCOPED_TRACE(static_cast<int>(bus));
    SimVehicleConfig config = SimVehicleBench::Config(bus);
    config.ecus[0].responseDelayMs = 40;
    config.ecus[1].responseDelayMs = 5;
    SimVehicleBench bench(config);
    bench.context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 300);
    if (bus == SimBus::Iso9141) bench.link.KeepAlive();
    ObdiiJ1979Message discovery = Request(0x01, 0x00);
    ASSERT_TRUE(bench.link.SendMessage(discovery, true));
    TakeAnswers(bench, discovery);
    bench.context.GetOptions().SetOption(OBDII_OPTION_PRIMARY_ECU_ADDRESS, kNoSuchEcu);
    ObdiiJ1979Message request = Request(0x01, 0x0D);
    ASSERT_TRUE(bench.link.SendMessage(request, true));
    const int64_t start = bench.clock.Now();
    ObdiiMessage answer;
    ASSERT_TRUE(bench.link.ReceiveResponseFromPrimaryEcu(request, answer, -1));
    EXPECT_EQ(bus == SimBus::Can11Bit500 ? 0x7E9u : 0x18u, answer.GetEcuAddress());
    EXPECT_LT(bench.clock.Now() - start, 300) << "not the response time-out";
  }
}

// An SAE J1979 request on ISO 15765 that not every ECU answers (the VIN,
// which the transmission does not hold) waits P2CAN after its answers the
// first time; asked again on the same connection, it ends at the answers of
// the ECUs that gave them before.
TEST_F(ObdiiInterfaceTest, ARequestAskedAgainEndsAtTheAnswersItHadBefore) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  bench.context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 1000);
  const int64_t gaps[] = {ObdiiInterface::kCanAnswerGapMs, 0};
  for (const int64_t gap : gaps) {
    ObdiiJ1979Message request = Request(0x09, 0x02);
    ASSERT_TRUE(bench.link.SendMessage(request, true));
    const Answers answers = TakeAnswers(bench, request);
    EXPECT_EQ(1, answers.count);
    EXPECT_EQ(0x7E8u, answers.last.GetEcuAddress());
    EXPECT_EQ(answers.lastMs + gap, bench.clock.Now());
  }
}

// The primary ECU misses one answer to a request (a lost frame, a late
// answer): the request's answering ECUs are learned without it. Asked again,
// the primary ECU is on the bus (it answers service $01 PID $00), so its
// answer is still waited for and taken, not the other ECU's that comes first.
TEST_F(ObdiiInterfaceTest, APrimaryEcuThatMissedAnAnswerIsStillWaitedFor) {
  SimVehicleConfig config = SimVehicleBench::Config(SimBus::Can11Bit500);
  config.ecus[0].responseDelayMs = 40;
  config.ecus[1].responseDelayMs = 5;
  SimVehicleBench bench(config);
  ObdiiJ1979Message discovery = Request(0x01, 0x00);
  ASSERT_TRUE(bench.link.SendMessage(discovery, true));
  TakeAnswers(bench, discovery);
  bench.context.GetOptions().SetOption(OBDII_OPTION_PRIMARY_ECU_ADDRESS, 0x7E8);
  SimFault lost = Fault(SimFaultKind::NoAnswer, 0, 0x01);
  lost.pid = 0x0D;
  lost.uses = 1;
  bench.vehicle.Faults().Add(lost);
  ObdiiJ1979Message request = Request(0x01, 0x0D);
  ASSERT_TRUE(bench.link.SendMessage(request, true));
  const Answers missed = TakeAnswers(bench, request);
  ASSERT_EQ(1, missed.count);
  ASSERT_EQ(0x7E9u, missed.last.GetEcuAddress());
  for (int repetition = 0; repetition < 2; ++repetition) {
    SCOPED_TRACE(repetition);
    ASSERT_TRUE(bench.link.SendMessage(request, true));
    ObdiiMessage answer;
    ASSERT_TRUE(bench.link.ReceiveResponseFromPrimaryEcu(request, answer, -1));
    EXPECT_EQ(0x7E8u, answer.GetEcuAddress());
    EXPECT_EQ(0x0D, answer.GetDataByte(1));
  }
}

TEST_F(ObdiiInterfaceTest, InvalidProtocolIsRefusedBeforeTheDriver) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  ObdiiJ1979Message request(0x01, 0x00);
  request.SetValidProtocols(OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT);
  bench.link.SetExpectedResponseCount(2);
  EXPECT_FALSE(bench.link.SendMessage(request, true));
  EXPECT_TRUE(Printed("ERROR: Failed to send OBD-II message (invalid protocol)!"));
  EXPECT_TRUE(bench.link.Sent().empty());
  EXPECT_EQ(-1, bench.link.GetExpectedResponseCount());
}

TEST_F(ObdiiInterfaceTest, SendDropsAnswersToEarlierRequests) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  ObdiiJ1979Message rpm = Request(0x01, 0x0C);
  ASSERT_TRUE(bench.link.SendMessage(rpm, true));
  ASSERT_TRUE(bench.link.RealReceivePendingObdiiMessages(100));  // the answer waits in the queue
  ObdiiJ1979Message speed = Request(0x01, 0x0D);
  ASSERT_TRUE(bench.link.SendMessage(speed, true));
  ObdiiMessage response;
  ASSERT_TRUE(bench.link.ReceiveResponse(speed, response, -1));
  EXPECT_EQ(0x0D, response.GetDataByte(1));
  EXPECT_FALSE(Printed("was not a response to our request"));
}

TEST_F(ObdiiInterfaceTest, AnswerThatArrivedBeforeASendIsNotItsAnswer) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  ObdiiJ1979Message first = Request(0x01, 0x00);
  ASSERT_TRUE(bench.link.SendMessage(first, true));
  ObdiiMessage response;
  ASSERT_TRUE(bench.link.ReceiveResponse(first, response, -1));
  bench.clock.Advance(100);  // the second ECU's answer is on the bus, unread
  bench.vehicle.Faults().Add(Fault(SimFaultKind::NoAnswer, -1, -1));
  ObdiiJ1979Message again = Request(0x01, 0x00);
  ASSERT_TRUE(bench.link.SendMessage(again, true));
  EXPECT_FALSE(bench.link.ReceiveResponse(again, response, -1));
}

TEST_F(ObdiiInterfaceTest, KeepAliveAnswersAreNotAnswersToTheRequestAfterIt) {
  SimVehicleBench bench(SimBus::Iso9141);
  bench.clock.Advance(3000);
  ObdiiJ1979Message request = Request(0x01, 0x00);
  ASSERT_TRUE(bench.link.SendMessage(request, true));  // a keep-alive goes first
  ASSERT_EQ(2u, bench.link.Sent().size());
  ASSERT_TRUE(bench.link.ReceiveAllMessages(-1));
  ObdiiMessageList& all = bench.link.GetPendingMessages();
  ASSERT_EQ(2u, all.GetCount()) << "each ECU answers once";
  EXPECT_EQ(0x10u, all.GetAt(0).GetEcuAddress());
  EXPECT_EQ(0x18u, all.GetAt(1).GetEcuAddress());
}

TEST_F(ObdiiInterfaceTest, TimeoutOfMinusOneIsTheResponseTimeoutOption) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  bench.context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 1000);
  EXPECT_EQ(1000u, bench.link.GetTimeout(-1));
  EXPECT_EQ(25u, bench.link.GetTimeout(25));
  EXPECT_EQ(0u, bench.link.GetTimeout(0));
  bench.vehicle.Faults().Add(Fault(SimFaultKind::NoAnswer, -1, -1));
  ObdiiJ1979Message request = Request(0x01, 0x00);
  ASSERT_TRUE(bench.link.SendMessage(request, true));
  const int64_t start = bench.clock.Now();
  ObdiiMessage response;
  EXPECT_FALSE(bench.link.ReceiveResponse(request, response, -1));
  EXPECT_EQ(1000, bench.clock.Now() - start);
}

TEST_F(ObdiiInterfaceTest, ResponsePendingIsNotTheFinalAnswer) {
  struct Case {
    const char* name;
    int repeat;
    int intervalMs;
    bool answered;
  } cases[] = {
      {"one pending, then the answer", 1, 800, true},
      {"three pendings", 3, 2000, true},
      {"answer later than the extended time", 1, 5200, false},
      // Without bounds these answers would arrive at 20 s and at 98 min.
      {"more pending answers than one wait takes", 40, 500, false},
      {"pending answers without end", 1200, 4900, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimVehicleBench bench(SimBus::Can11Bit500);
    SimFault f = Fault(SimFaultKind::ResponsePending, 0, 0x04);
    f.repeat = c.repeat;
    f.intervalMs = c.intervalMs;
    bench.vehicle.Faults().Add(f);
    bench.vehicle.Faults().Add(Fault(SimFaultKind::NoAnswer, 1, -1));
    ObdiiJ1979Message clear = Request(0x04);
    ASSERT_TRUE(bench.link.SendMessage(clear, true));
    const int64_t start = bench.clock.Now();
    ObdiiMessage response;
    ASSERT_EQ(c.answered, bench.link.ReceiveResponse(clear, response, -1));
    EXPECT_LE(bench.clock.Now() - start, int64_t(ObdiiInterface::kMaxResponsePendingWaitMs));
    if (c.answered) {
      EXPECT_EQ(1u, response.GetDataByteCount());
      EXPECT_EQ(0x44, response.GetDataByte(0));
      EXPECT_TRUE(bench.vehicle.Ecu(0).Diagnostics().StoredCodes().empty());
    }
  }
}

TEST_F(ObdiiInterfaceTest, OtherNegativeResponsesEndTheWait) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  SimFault f = Fault(SimFaultKind::NegativeResponse, 0, 0x3E);
  f.code = 0x11;
  bench.vehicle.Faults().Add(f);
  ObdiiPhysicalMessage request = PhysicalRequest(0x7E0, 0x3E, 0x01);
  ASSERT_TRUE(bench.link.SendMessage(request, true));
  ObdiiMessage response;
  ASSERT_TRUE(bench.link.ReceiveResponse(request, response, -1));
  EXPECT_TRUE(response.IsNegativeResponse());
  EXPECT_EQ(0x11, response.GetDataByte(2));
}

TEST_F(ObdiiInterfaceTest, KeepAliveFiresAfterSilenceOnIsoOnly) {
  struct Step {
    int64_t advanceMs;
    size_t sentAfter;  // keep-alive requests on the bus so far
  };
  // The keep-alive's own exchange takes up to 200 ms of the K-line's time.
  const Step steps[] = {{1000, 0}, {1600, 1}, {1000, 1}, {1300, 1}, {300, 2}};
  SimVehicleBench bench(SimBus::Iso9141);
  ObdiiJ1979Message request = Request(0x01, 0x0D);
  bench.clock.Advance(3000);
  ASSERT_TRUE(bench.link.SendMessage(request, true));  // the first send after silence keeps alive first
  ObdiiMessage response;
  ASSERT_TRUE(bench.link.ReceiveResponse(request, response, -1));
  bench.link.ClearSent();
  for (const Step& s : steps) {
    bench.clock.Advance(s.advanceMs);
    EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.link.KeepAlive());
    EXPECT_EQ(s.sentAfter, bench.link.Sent().size());
  }
  for (const ObdiiMessage& m : bench.link.Sent()) {
    EXPECT_EQ(0x01, m.GetDataByte(0));
    EXPECT_EQ(0x00, m.GetDataByte(1));
  }
  // The vehicle stayed awake through the silences.
  EXPECT_TRUE(bench.vehicle.IsKLineAwake(bench.clock.Now()));

  SimVehicleBench can(SimBus::Can11Bit500);
  can.clock.Advance(60000);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, can.link.KeepAlive());
  EXPECT_TRUE(can.link.Sent().empty());
}

TEST_F(ObdiiInterfaceTest, KeepAliveWithoutAnswerCountsFailures) {
  SimVehicleBench bench(SimBus::Iso9141);
  bench.vehicle.Faults().Add(Fault(SimFaultKind::NoAnswer, -1, -1));
  bench.clock.Advance(3000);
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, bench.link.KeepAlive());
  EXPECT_TRUE(Printed("ISO/KWP keep alive failed. Current fail count is: 1"));
  bench.clock.Advance(3000);
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, bench.link.KeepAlive());
  EXPECT_TRUE(Printed("Current fail count is: 2"));
  bench.vehicle.Faults().Clear();
  bench.clock.Advance(3000);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.link.KeepAlive());
  EXPECT_TRUE(Printed("Resetting the ISO/KWP keep alive fail count back to zero."));
}

TEST_F(ObdiiInterfaceTest, VehiclePingAfterFiveSecondsOfSilence) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  const PingingSystem pinging(bench);
  // One answer from the engine ECU alone: the silence starts with it.
  ObdiiPhysicalMessage request = PhysicalRequest(0x7E0, 0x01, 0x0D);
  ASSERT_TRUE(bench.link.SendMessage(request, true));
  ObdiiMessage response;
  ASSERT_TRUE(bench.link.ReceiveResponse(request, response, -1));
  bench.link.ClearSent();

  bench.clock.Advance(ObdiiInterface::kPingSilenceMs - 1);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.link.PingVehicle());
  EXPECT_TRUE(bench.link.Sent().empty());
  bench.clock.Advance(1);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.link.PingVehicle());
  ASSERT_EQ(1u, bench.link.Sent().size());
  EXPECT_TRUE(Printed("Vehicle ping successful!"));

  // A vehicle that stops answering is lost.
  bench.link.ReceiveAllMessages(100);  // the second ECU's answer to the ping
  bench.vehicle.Faults().Add(Fault(SimFaultKind::NoAnswer, -1, -1));
  bench.clock.Advance(ObdiiInterface::kPingSilenceMs);
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, bench.link.PingVehicle());
  EXPECT_TRUE(Printed("Vehicle ping failed!"));
}

TEST_F(ObdiiInterfaceTest, VehicleThatFallsSilentFailsTheNextPing) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  const PingingSystem pinging(bench);
  bench.clock.Advance(ObdiiInterface::kPingSilenceMs);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, bench.link.PingVehicle());  // one ECU's answer is enough
  bench.vehicle.Faults().Add(Fault(SimFaultKind::NoAnswer, -1, -1));
  bench.clock.Advance(ObdiiInterface::kPingSilenceMs);
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, bench.link.PingVehicle());
}

TEST_F(ObdiiInterfaceTest, DummyOpensWithoutHardwareAndSendsNothing) {
  YVirtualClock clock(0);
  ObdiiInterfaceDummy dummy;
  EXPECT_EQ(OBDII_STATUS_SUCCESS, dummy.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_INTERFACE_DUMMY, dummy.GetInterfaceType());
  EXPECT_EQ(OBDII_PROTOCOL_NONE, dummy.GetProtocol());
  EXPECT_TRUE(dummy.GetInterfaceName().IsEmpty());
  ObdiiJ1979Message request = Request(0x01, 0x00);
  EXPECT_FALSE(dummy.SendMessage(request, true));
  EXPECT_TRUE(Printed("(invalid protocol)"));
  clock.Advance(60000);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, dummy.PingVehicle());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, dummy.KeepAlive());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, dummy.CloseConnection());
}

TEST_F(ObdiiInterfaceTest, DefaultFilterRules) {
  const uint32_t kInvalidProtocol = OBDII_STATUS_INVALID_PROTOCOL;
  const uint32_t kInvalidFilter = OBDII_STATUS_INVALID_MESSAGE_FILTER;
  struct Case {
    ObdiiProtocol protocol;
    uint32_t first, second;
    ObdiiStatus pass, flow;
  } cases[] = {
      {OBDII_PROTOCOL_OBDII_J1850VPW, 0x10, 0xF1, 0, kInvalidProtocol},
      {OBDII_PROTOCOL_OBDII_J1850VPW, 0x10, 0x10, kInvalidFilter, kInvalidProtocol},
      {OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT, 0x33, 0xF1, 0, kInvalidProtocol},
      {OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, 0x7E8, 0x7E0, kInvalidProtocol, 0},
      {OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, 0x7E8, 0x7E1, kInvalidProtocol, kInvalidFilter},
      {OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500, 0x18DAF110, 0xF1, kInvalidProtocol, 0},
      {OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500, 0x18DAF110, 0x10, kInvalidProtocol, kInvalidFilter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.protocol << " " << c.first << " " << c.second);
    FixedProtocolInterface link(c.protocol);
    EXPECT_EQ(c.pass, link.SetPassFilter(c.first, c.second));
    EXPECT_EQ(c.flow, link.SetFlowControlFilter(c.first, c.second));
    EXPECT_EQ(kInvalidFilter, link.SetPassFilterMixedMode(c.first, c.second));
  }
}

// The answers to a functional request, taken one wait after the other as
// the services do: once one has come, the next wait ends P2 max (SAE J1979)
// after the latest answer, or at once on ISO 15765 when every ECU known to
// answer has answered (known after service $01 PID $00 was waited out); the
// response time-out only bounds the wait for the first answer.
TEST_F(ObdiiInterfaceTest, FurtherAnswersEndAtTheProtocolsAnswerGap) {
  struct Case {
    const char* name;
    SimBus bus;
    bool ecusKnown;
    int64_t gapMs;  // after the last answer
  } cases[] = {
      {"ISO 15765, ECUs known: at the last ECU's answer", SimBus::Can11Bit500, true, 0},
      {"ISO 15765, ECUs not yet known: P2CAN", SimBus::Can11Bit500, false, ObdiiInterface::kCanAnswerGapMs},
      {"J1850: its P2 max", SimBus::J1850Vpw, true, ObdiiInterface::kJ1850AnswerGapMs},
      {"ISO 9141: P2 max", SimBus::Iso9141, true, ObdiiInterface::kKLineAnswerGapMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimVehicleBench bench(c.bus);
    bench.context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 1000);
    if (c.bus == SimBus::Iso9141) bench.link.KeepAlive();
    if (c.ecusKnown) {
      ObdiiJ1979Message discovery = Request(0x01, 0x00);
      ASSERT_TRUE(bench.link.SendMessage(discovery, true));
      TakeAnswers(bench, discovery);
    }
    ObdiiJ1979Message request = Request(0x03);
    ASSERT_TRUE(bench.link.SendMessage(request, true));
    const Answers answers = TakeAnswers(bench, request);
    EXPECT_EQ(2, answers.count);
    EXPECT_EQ(answers.lastMs + c.gapMs, bench.clock.Now());
  }
}

// Where an ECU answers a request with one message, the wait for further
// answers ends once as many ECUs as the request expects have answered; a
// service an ECU may answer with several messages keeps its P2 after them.
TEST_F(ObdiiInterfaceTest, FurtherAnswersEndOnceTheExpectedEcusHaveAnswered) {
  struct Case {
    const char* name;
    SimBus bus;
    uint8_t service;
    uint8_t pid;  // none for service $03
    int32_t expected;
    int answers;
    int64_t gapMs;  // after the last answer
  } cases[] = {
      {"ISO 15765, $01 $20: the engine ECU only", SimBus::Can11Bit500, 0x01, 0x20, 1, 1, 0},
      {"J1850, $01 $20", SimBus::J1850Vpw, 0x01, 0x20, 1, 1, 0},
      {"ISO 9141, $01 $20", SimBus::Iso9141, 0x01, 0x20, 1, 1, 0},
      {"ISO 9141, $01 $20 without an expected count: P2", SimBus::Iso9141, 0x01, 0x20, -1, 1,
       ObdiiInterface::kKLineAnswerGapMs},
      {"ISO 9141, $03: several messages an ECU", SimBus::Iso9141, 0x03, 0, 1, 2, ObdiiInterface::kKLineAnswerGapMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimVehicleBench bench(c.bus);
    bench.context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 1000);
    if (c.bus == SimBus::Iso9141) bench.link.KeepAlive();
    ObdiiJ1979Message request = c.service == 0x03 ? Request(0x03) : Request(c.service, c.pid);
    bench.link.SetExpectedResponseCount(c.expected);
    ASSERT_TRUE(bench.link.SendMessage(request, true));
    const Answers answers = TakeAnswers(bench, request);
    EXPECT_EQ(c.answers, answers.count);
    EXPECT_EQ(answers.lastMs + c.gapMs, bench.clock.Now());
  }
}
