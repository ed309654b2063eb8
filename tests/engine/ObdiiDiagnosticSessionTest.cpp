// Diagnostic sessions against the simulated vehicle: the session text, the
// Mode $10 start and the Mode $3E keep-alive in virtual time.
#include <gtest/gtest.h>

#include <optional>

#include "TraceCapture.h"
#include "engine/ObdiiDiagnosticSession.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "support/SimVehicleBench.h"

namespace {

class ObdiiDiagnosticSessionTest : public TraceCapture {
 protected:
  // The system keeps the address of the bench's context, which is why the bench is built first.
  // The target address $7E0 shows up again as 0xE0 in the header of physical requests, and the
  // name "Engine" in the warnings.
  ObdiiDiagnosticSessionTest() : bench(SimBus::Can11Bit500), system(&bench.context) {
    system.SetSystemId("ENGINE");
    system.SetSystemName("Engine");
    system.SetProtocolName("OBDII_ISO15765_11BIT_500");
    system.SetTargetAddressText("$7E0");
    system.SetEcuPingMode("01_00");
  }

  // Arms a fault for one service of the first simulated ECU. With uses set to 1 it strikes once
  // and the next request gets its normal answer.
  void AddFault(SimFaultKind kind, int service, uint8_t code = 0, int uses = -1) {
    SimFault f;
    f.kind = kind;
    f.ecu = 0;
    f.service = service;
    f.code = code;
    f.uses = uses;
    f.intervalMs = 1000;
    bench.vehicle.Faults().Add(f);
  }

  // Requests of one service that reached the bus.
  size_t SentOf(uint8_t service) {
    size_t n = 0;
    for (const ObdiiMessage& m : bench.link.Sent()) n += m.GetDataByte(0) == service;
    return n;
  }

  // Must stay declared before system, which points into it: members are built in this order and
  // destroyed in reverse.
  SimVehicleBench bench;
  ObdiiDiagnosticSystem system;
};

}  // namespace

// All cases use one system, so each starts from the values of the one before. "(10_92)" after a
// full text shows that parsing clears the keep-alive command and the interval instead of keeping
// 2000.
TEST_F(ObdiiDiagnosticSessionTest, SessionText) {
  struct Case {
    const char* text;
    const char* start;
    const char* keepAlive;
    uint32_t interval;
  } cases[] = {
      {"10_92,$3E,2000", "", "", 0},  // without brackets: ignored
      {"( 10_92 , $3E , 2000 )", "10_92", "$3E", 2000},
      {"(10_92)", "10_92", "", 0},
      {"(10_92,$3E,2000", "10_92", "", 0},  // no closing bracket: the earlier values stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    system.ParseDiagnosticSession(c.text);
    EXPECT_STREQ(c.start, system.GetSessionStartCommand().c_str());
    EXPECT_STREQ(c.keepAlive, system.GetSessionKeepAliveCommand().c_str());
    EXPECT_EQ(c.interval, system.GetSessionKeepAliveInterval());
  }
}

// The cases share one system as well: "refused" follows an accepted start, so a failed start must
// also end the session that was active. The last two arm a silent ECU yet expect no request, so
// their status has to be decided before anything is sent. A pending response is waited for, not
// answered with a second request.
TEST_F(ObdiiDiagnosticSessionTest, StartOutcomes) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<SimFaultKind> fault;
    uint8_t code;
    ObdiiStatus status;
    bool active;
    size_t sent;
  } cases[] = {
      {"accepted", "(10_92,$3E,2000)", std::nullopt, 0, 0, true, 1},
      {"accepted after response pending", "(10_92,$3E,2000)", SimFaultKind::ResponsePending, 0, 0, true, 1},
      {"refused", "(10_92,$3E,2000)", SimFaultKind::NegativeResponse, 0x12, OBDII_STATUS_DIAGNOSTIC_SESSION_INIT_ERROR,
       false, 1},
      {"silent", "(10_92,$3E,2000)", SimFaultKind::NoAnswer, 0, OBDII_STATUS_NO_RESPONSE, false, 1},
      {"unknown command", "(10_81,$3E,2000)", SimFaultKind::NoAnswer, 0, OBDII_STATUS_INVALID_DIAGNOSTIC_SESSION_TYPE,
       false, 0},
      {"no session", "()", SimFaultKind::NoAnswer, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults and sent requests of the previous case would otherwise change this one's outcome and
    // count.
    bench.vehicle.Faults().Clear();
    bench.link.ClearSent();
    if (c.fault) AddFault(*c.fault, 0x10, c.code);
    system.ParseDiagnosticSession(c.text);
    EXPECT_EQ(c.status, system.InitializeDiagnosticSession());
    EXPECT_EQ(c.active, system.IsSessionActive());
    EXPECT_EQ(c.sent, SentOf(0x10));
  }
  EXPECT_TRUE(Printed("WARNING: Failed to initialize diagnostic session for diagnostic system \"Engine\"! Error: 115"));
}

TEST_F(ObdiiDiagnosticSessionTest, KeepAliveEveryIntervalAndRetriedAfterARefusal) {
  system.ParseDiagnosticSession("(10_92,$3E,2000)");
  ASSERT_EQ(OBDII_STATUS_SUCCESS, system.InitializeDiagnosticSession());
  // Read before the first keep-alive, as the interval is counted from here.
  const int64_t due = bench.clock.Now();
  EXPECT_EQ(OBDII_STATUS_SUCCESS, system.DiagnosticSessionWorker());  // the first keep-alive is due at once
  EXPECT_EQ(1u, SentOf(0x3E));

  // Worked out from the current time, since exchanges with the vehicle may themselves move the
  // virtual clock. It lands 1 ms short of the 2000 ms interval, where nothing may be sent yet.
  bench.clock.Advance(due + 1999 - bench.clock.Now());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, system.DiagnosticSessionWorker());
  EXPECT_EQ(1u, SentOf(0x3E));

  // The ECU refuses the next one: 203, and the following step tries again.
  AddFault(SimFaultKind::NegativeResponse, 0x3E, 0x11, 1);
  // Reaches the full 2000 ms, so the keep-alive is due and meets the refusal.
  bench.clock.Advance(1);
  EXPECT_EQ(OBDII_STATUS_GENERAL_RESPONSE, system.DiagnosticSessionWorker());
  EXPECT_EQ(2u, SentOf(0x3E));
  EXPECT_TRUE(Printed("WARNING: Failed to send session keep-alive for diagnostic system \"Engine\"! Error: 203"));
  // A single millisecond is enough: a failed keep-alive stays due and does not wait for another
  // interval.
  bench.clock.Advance(1);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, system.DiagnosticSessionWorker());
  EXPECT_EQ(3u, SentOf(0x3E));
  // The retry succeeded and started a new interval, so a further call at once sends nothing.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, system.DiagnosticSessionWorker());
  EXPECT_EQ(3u, SentOf(0x3E));
}

// Tells apart three reasons for sending no keep-alive. No session configured and an interval of 0
// both count as success, while a configured session that failed to start is reported as an error
// at each step.
TEST_F(ObdiiDiagnosticSessionTest, WorkerWithoutAnActiveSession) {
  EXPECT_EQ(OBDII_STATUS_SUCCESS, system.DiagnosticSessionWorker());  // no session configured
  AddFault(SimFaultKind::NoAnswer, 0x10);
  system.ParseDiagnosticSession("(10_92,$3E,2000)");
  EXPECT_NE(OBDII_STATUS_SUCCESS, system.InitializeDiagnosticSession());
  EXPECT_EQ(OBDII_STATUS_DIAGNOSTIC_SESSION_INIT_ERROR, system.DiagnosticSessionWorker());
  EXPECT_EQ(0u, SentOf(0x3E));
  bench.vehicle.Faults().Clear();
  system.ParseDiagnosticSession("(10_92,$3E,0)");
  ASSERT_EQ(OBDII_STATUS_SUCCESS, system.InitializeDiagnosticSession());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, system.DiagnosticSessionWorker());  // interval 0: nothing to keep alive
  EXPECT_EQ(0u, SentOf(0x3E));
}

// The command is accepted in lower case but needs its dollar sign; "3E" is rejected before
// anything is sent, so one request is on record after both calls.
TEST_F(ObdiiDiagnosticSessionTest, KeepAliveCommands) {
  ObdiiDiagnosticSession session(&bench.context, &system);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, session.KeepAliveDiagnosticSession("$3e"));
  EXPECT_EQ(OBDII_STATUS_INVALID_DIAGNOSTIC_SESSION_TYPE, session.KeepAliveDiagnosticSession("3E"));
  ASSERT_EQ(1u, SentOf(0x3E));
  // The one request so far goes to the system's own address, not to all ECUs: header byte 3 is the
  // low byte of $7E0.
  const ObdiiMessage& sent = bench.link.Sent()[0];
  EXPECT_EQ(OBDII_MESSAGE_PHYSICAL, sent.GetMessageType());
  EXPECT_EQ(0x01, sent.GetDataByte(1));
  EXPECT_EQ(0xE0, sent.GetHeaderByte(3));
  AddFault(SimFaultKind::NoAnswer, 0x3E);
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, session.KeepAliveMode3E());
  // A context without a connection. The system still belongs to the connected bench, so the error
  // shows that a session sends through the context it was given itself.
  ObdiiContext unconnected;
  ObdiiDiagnosticSession offline(&unconnected, &system);
  EXPECT_EQ(OBDII_STATUS_COMMUNICATION_ERROR, offline.KeepAliveMode3E());
  EXPECT_EQ(OBDII_STATUS_COMMUNICATION_ERROR, offline.InitMode10(0x92));
}
