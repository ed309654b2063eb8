// Opening and closing connections through the facade, and the engine step
// that keeps the vehicle connection and reconnects a lost vehicle.
#include "FacadeTest.h"
#include "engine/ObdiiDiagnosticSystem.h"

namespace {

// A report is a mask and a value: the mask tells which state bits the report speaks of, the value
// how they now stand. Here both the interface (1) and the vehicle (2) are connected.
const Report kConnected{3, 3};
const Report kSimulatedOnly{3, 1};
const Report kConnectFailed{3, 0};
const Report kClosed{7, 0};
// Value 5 is 4 + 1: reconnecting, with the interface still there and the vehicle bit clear.
const Report kReconnectingWithInterface{7, 5};
const Report kReconnected{7, 3};
// The mask holds only the reconnecting bit, so this report ends the reconnect state and says
// nothing about the other two bits.
const Report kGivenUp{4, 0};

using ReportList = std::vector<Report>;

class ConnectionTest : public FacadeTest {
 protected:
  // Functional mode $01 PID $00 requests that reached the bus.
  size_t PingsSent() {
    // Needs an open simulated interface, because Link() casts whatever link the context holds. A
    // new interface is created for each open, so the count starts again there.
    size_t count = 0;
    for (const ObdiiMessage& m : Link()->Sent()) {
      count += m.GetDataByteCount() == 2 && m.GetDataByte(0) == 0x01 && m.GetDataByte(1) == 0x00;
    }
    return count;
  }
};

}  // namespace

// The whole road through the facade alone: engine, database, vehicle, the
// simulated interface, the vehicle, its loss and its return.
TEST_F(ConnectionTest, ConnectsLosesAndReconnectsTheVehicle) {
  EmptyScriptSets scripts;
  api_->GetContext().SetScriptSetFactory(&scripts);
  ASSERT_EQ(api_->Initialize("EN"), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(api_->OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);

  YArrayString years, makes, models, types;
  // The choice narrows step by step: year and make leave one model, the model leaves one type, and
  // the four together give the key that SelectVehicle needs.
  ASSERT_EQ(api_->GetVehicleLists("2010", "Toyota", "", "", years, makes, models, types), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(models.GetCount(), 1u);
  api_->GetVehicleLists("2010", "Toyota", models.GetAt(0), "", years, makes, models, types);
  ASSERT_EQ(types.GetCount(), 1u);
  YString key;
  ASSERT_EQ(api_->GetObdiiKey("2010", "Toyota", models.GetAt(0), types.GetAt(0), key), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(api_->SelectVehicle("2010", "Toyota", models.GetAt(0), types.GetAt(0), key, 0), OBDII_STATUS_SUCCESS);
  YArrayString ids, names;
  ASSERT_EQ(api_->GetDiagnosticSystemList(ids, names), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(ToVector(ids), std::vector<std::string>{"OBDII_GENERIC"});

  // The dummy interface counts as connected but has no vehicle or protocol behind it. Sending
  // therefore fails, while the engine step succeeds because there is no vehicle to lose.
  EXPECT_EQ(api_->OpenConnection("DUMMY", "", "", ""), OBDII_STATUS_SUCCESS);
  EXPECT_TRUE(api_->IsConnected());
  EXPECT_EQ(api_->GetConnectedProtocol(), OBDII_PROTOCOL_NONE);
  EXPECT_EQ(api_->SendJ1979Message(0x01, 0x00), OBDII_STATUS_COMMUNICATION_ERROR);
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(api_->CloseConnection(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(Reports(), (ReportList{kSimulatedOnly, kClosed}));

  Reports().clear();
  ASSERT_EQ(ConnectToSimulator(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(Reports(), ReportList{kConnected});
  EXPECT_TRUE(Printed("Successfully applied message filters for diagnostic system 'OBDII_GENERIC'."));
  // The open itself sends one ping to prove that the vehicle answers. The counts below build on
  // this 1.
  EXPECT_EQ(PingsSent(), 1u);
  EXPECT_EQ(api_->GetConnectedProtocol(), OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  EXPECT_STREQ(api_->GetConnectedPortName(), "");

  // The vehicle is pinged only after five seconds of silence.
  clock_.Advance(4999);
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(PingsSent(), 1u);
  clock_.Advance(1);
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(PingsSent(), 2u);
  YString vin;
  EXPECT_EQ(api_->GetVin(vin), OBDII_STATUS_SUCCESS);
  EXPECT_STREQ(vin, "1VXDR3SMN0R000001");

  Reports().clear();
  // Without an argument the fault has no use limit, so requests stay unanswered until the faults
  // are cleared.
  Silence();
  clock_.Advance(5000);
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_ERROR);
  // The clock has not moved since the step before, yet this one tries and reports again: a lost
  // vehicle does not wait for the next five seconds. The connection stays open meanwhile.
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_ERROR);
  EXPECT_TRUE(api_->IsConnected());
  EXPECT_EQ(Reports(), (ReportList{kReconnectingWithInterface, kReconnectingWithInterface}));
  EXPECT_TRUE(Printed("VEHICLE CONNECTION HAS BEEN LOST! RECONNECTING..."));

  // The vehicle answers again: the next attempt's own ping succeeds.
  Reports().clear();
  vehicle_->Faults().Clear();
  // One request more goes unanswered. The step's own ping uses that up and leads to the
  // reconnecting report; the ping of the reconnect attempt in the same step is answered. The step
  // still returns an error, and only the next one returns success, without a further report.
  Silence(1);
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_ERROR);
  EXPECT_EQ(Reports(), (ReportList{kReconnectingWithInterface, kReconnected}));
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(Reports().size(), 2u);

  EXPECT_EQ(api_->CloseConnection(), OBDII_STATUS_SUCCESS);
  EXPECT_FALSE(api_->IsConnected());
  EXPECT_EQ(Reports().back(), kClosed);
}

// A vehicle that comes back between two steps is reported back by the step
// whose ping it answers, so the host leaves its reconnect state.
TEST_F(ConnectionTest, AVehicleBackAtTheNextPingIsReportedReconnected) {
  SelectGenericVehicle();
  ASSERT_EQ(ConnectToSimulator(), OBDII_STATUS_SUCCESS);
  Silence();
  clock_.Advance(5000);
  // This step loses the vehicle and puts the host in its reconnect state, which the next step has
  // to end.
  api_->ObdiiWorker();
  vehicle_->Faults().Clear();
  Reports().clear();
  // The faults are gone before the step begins, so its first ping is answered. No reconnect
  // attempt is made, and the list holds no reconnecting report.
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(Reports(), ReportList{kReconnected});
  clock_.Advance(5000);
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
  // The second answered ping adds nothing: the return is reported once, not with each ping.
  EXPECT_EQ(Reports(), ReportList{kReconnected});
}

TEST_F(ConnectionTest, TheHostCancelsTheReconnect) {
  SelectGenericVehicle();
  ASSERT_EQ(ConnectToSimulator(), OBDII_STATUS_SUCCESS);
  Reports().clear();
  // The stub returns this answer only for reports that set the reconnecting bit; others still get
  // 1. SetUp puts it back to 1 for the next test.
  ReconnectAnswer() = 0;
  Silence();
  clock_.Advance(5000);
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_ERROR);
  EXPECT_FALSE(api_->IsConnected());
  // The order matters to a host: the reconnect state ends first, then the closed report clears the
  // three bits.
  EXPECT_EQ(Reports(), (ReportList{kReconnectingWithInterface, kGivenUp, kClosed}));
  EXPECT_TRUE(Printed("User has cancelled reconnect. Closing connection."));
  // With the connection closed there is nothing to keep, so the step succeeds although the vehicle
  // is still silent.
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
}

TEST_F(ConnectionTest, AVehicleThatDoesNotAnswerThePingFailsTheOpen) {
  SelectGenericVehicle();
  // The fault must be in place before the open, whose own ping then gets no answer.
  Silence();
  Reports().clear();
  EXPECT_EQ(ConnectToSimulator(), OBDII_STATUS_NO_RESPONSE);
  EXPECT_FALSE(api_->IsConnected());
  EXPECT_EQ(api_->GetContext().GetActiveDiagnosticSystem(), nullptr);
  // The interface had been opened, so the failure is reported, as one report with both bits clear
  // and no closed report after it.
  EXPECT_EQ(Reports(), ReportList{kConnectFailed});
}

// Failures before an interface exists report nothing.
TEST_F(ConnectionTest, RefusedOpensReportNothing) {
  // The rows show the order of the checks. An unknown system is refused although the type and port
  // are good. With AUTO the type must be a registered driver, so ELM is as invalid as NOPE. With a
  // named port, NOPE gets as far as opening the port and fails there, while ELM is known but
  // refused as not supported.
  struct Case {
    const char* type;
    const char* port;
    const char* system;
    ObdiiStatus status;
  } cases[] = {
      {"J2534", "AUTO", "NO_SUCH_SYSTEM", OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM},
      {"NOPE", "auto", "OBDII_GENERIC", OBDII_STATUS_INVALID_INTERFACE_TYPE},
      {"NOPE", "ttyUSB0", "OBDII_GENERIC", OBDII_STATUS_DATA_PORT_OPEN_FAILED},
      {"ELM", "AUTO", "OBDII_GENERIC", OBDII_STATUS_INVALID_INTERFACE_TYPE},
      {"ELM", "ttyUSB0", "OBDII_GENERIC", OBDII_STATUS_INTERFACE_NOT_SUPPORTED},
  };
  // The missing vehicle is reported ahead of the other checks, so it has to be tested before the
  // selection below.
  EXPECT_EQ(ConnectToSimulator(), OBDII_STATUS_NO_VEHICLE_SELECTED);
  SelectGenericVehicle();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.port);
    EXPECT_EQ(api_->OpenConnection(c.type, "", c.port, c.system), c.status);
    EXPECT_FALSE(api_->IsConnected());
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ConnectionTest, TheNoPortRoadIgnoresTheCaseOfAuto) {
  SelectGenericVehicle();
  // If the case mattered, this name would be treated as a real port to open, like ttyUSB0 in the
  // cases above.
  EXPECT_EQ(ConnectToSimulator("auto"), OBDII_STATUS_SUCCESS);
  EXPECT_TRUE(api_->IsConnected());
}

TEST_F(ConnectionTest, ClosingWhileNotConnectedReportsClosed) {
  // Closing is harmless without a connection and still sends the report, so a host can use it to
  // reset its state.
  EXPECT_EQ(api_->CloseConnection(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(Reports(), ReportList{kClosed});
}

// A second open closes the first connection instead of losing its driver.
TEST_F(ConnectionTest, OpeningAgainClosesTheOpenConnectionFirst) {
  SelectGenericVehicle();
  ASSERT_EQ(ConnectToSimulator(), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(api_->OpenConnection("DUMMY", "", "", ""), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(Reports(), (ReportList{kConnected, kClosed, kSimulatedOnly}));
  // The dummy connection was opened without a system name, and the system of the first connection
  // must not stay active.
  EXPECT_EQ(api_->GetContext().GetActiveDiagnosticSystem(), nullptr);
}

// A filter the interface refuses ends the open with nothing left open.
TEST_F(ConnectionTest, ARefusedFilterFailsTheOpen) {
  // Element 8 of a system row holds the filter script that is applied when the connection opens.
  std::vector<Value> system = SystemRow("FILTERED", "Filtered", "0");
  system[8] = "PASS($7E0, $7E8)";  // no pass filters on ISO 15765
  const std::string path =
      Write({MasterList("1", "1"), VehicleList({{"2001", "Make", "Model", "Type", "KEY", "", "", "FILTERED"}}),
             SystemList({system})});
  ASSERT_EQ(api_->OpenDatabase(path.c_str(), OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(api_->SelectVehicle("2001", "Make", "Model", "Type", "KEY", 0), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(api_->OpenConnection("J2534", "", "AUTO", "FILTERED"), OBDII_STATUS_INVALID_PROTOCOL);
  EXPECT_FALSE(api_->IsConnected());
  // Unlike the refused opens above, this failure comes after the interface was opened, so the host
  // gets a report.
  EXPECT_EQ(Reports(), ReportList{kConnectFailed});
}

TEST_F(ConnectionTest, SelectingAnotherVehicleKeepsOrClosesTheConnection) {
  SelectGenericVehicle();
  ASSERT_EQ(ConnectToSimulator(), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(api_->SelectVehicle("2010", "Toyota", "All Models", "Generic OBD-II", "GENERIC_2010_TOYOTA", 0),
            OBDII_STATUS_SUCCESS);
  EXPECT_TRUE(api_->IsConnected());
  ASSERT_NE(api_->GetContext().GetActiveDiagnosticSystem(), nullptr);
  // Both vehicles have a system of this name, so the connection can stay. The active system must
  // be the object of the newly selected vehicle, not the one that belonged to the old selection.
  EXPECT_EQ(api_->GetContext().GetActiveDiagnosticSystem(),
            api_->GetContext().GetSelectedVehicle().FindDiagnosticSystem("OBDII_GENERIC"));

  const std::string path =
      Write({MasterList("1", "1"), VehicleList({{"2001", "Make", "Model", "Type", "OTHER", "", "", "OTHER_SYSTEM"}}),
             SystemList({SystemRow("OTHER_SYSTEM", "Other", "0")})});
  ASSERT_EQ(api_->OpenDatabase(path.c_str(), OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
  Reports().clear();
  // This vehicle has only OTHER_SYSTEM and not the system the connection was opened with, so the
  // selection succeeds but closes the connection.
  ASSERT_EQ(api_->SelectVehicle("2001", "Make", "Model", "Type", "OTHER", 0), OBDII_STATUS_SUCCESS);
  EXPECT_FALSE(api_->IsConnected());
  EXPECT_EQ(Reports(), ReportList{kClosed});
  EXPECT_TRUE(Printed("Warning: You have changed the vehicle selection to an incompatible vehicle."));
  EXPECT_TRUE(Printed("Warning: You will have to reconnect to the vehicle now."));
}

TEST_F(ConnectionTest, RawMessagesNeedAHeaderAndOneDataByte) {
  // The header length depends on the bus: 4 bytes on CAN, 3 on J1850. Four bytes are thus a bare
  // header on CAN and too short, while on J1850 they are a header with one data byte. A count of 0
  // in the last field means that nothing may be sent.
  struct Case {
    SimBus bus;
    std::vector<uint8_t> bytes;
    ObdiiStatus status;
    uint32_t dataBytesSent;
  } cases[] = {
      {SimBus::Can11Bit500, {0x00, 0x00, 0x07, 0xDF}, OBDII_STATUS_MESSAGE_TOO_SHORT, 0},
      {SimBus::Can11Bit500, {0x00, 0x00, 0x07, 0xDF, 0x09}, OBDII_STATUS_SUCCESS, 1},
      {SimBus::Can11Bit500, {0x00, 0x00, 0x07, 0xDF, 0x01, 0x00}, OBDII_STATUS_SUCCESS, 2},
      {SimBus::J1850Vpw, {0x68, 0x6A, 0xF1}, OBDII_STATUS_MESSAGE_TOO_SHORT, 0},
      {SimBus::J1850Vpw, {0x68, 0x6A, 0xF1, 0x09}, OBDII_STATUS_SUCCESS, 1},
  };
  SelectGenericVehicle();
  // Uses the valid five-byte message, so the missing connection is the only reason for the
  // refusal.
  EXPECT_EQ(api_->SendObdiiMessage(5, cases[1].bytes.data()), OBDII_STATUS_INTERFACE_NOT_CONNECTED);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    // The driver takes the vehicle that is current when the connection opens, so the bus has to be
    // changed before the open. The close at the end of the loop ends the use of the old vehicle
    // before it is replaced.
    UseVehicle(c.bus, 2);
    ASSERT_EQ(ConnectToSimulator(), OBDII_STATUS_SUCCESS);
    // Drops the ping sent by the open, so that Sent() holds nothing but the message under test.
    Link()->ClearSent();
    EXPECT_EQ(api_->SendObdiiMessage(uint32_t(c.bytes.size()), c.bytes.data()), c.status);
    ASSERT_EQ(Link()->Sent().size(), c.dataBytesSent ? 1u : 0u);
    if (c.dataBytesSent) {
      EXPECT_EQ(Link()->Sent()[0].GetDataByteCount(), c.dataBytesSent);
    }
    api_->CloseConnection();
  }
}

TEST_F(ConnectionTest, AJ1979RequestGoesOutWithItsHeader) {
  SelectGenericVehicle();
  ASSERT_EQ(ConnectToSimulator(), OBDII_STATUS_SUCCESS);
  Link()->ClearSent();
  EXPECT_EQ(api_->SendJ1979Message(0x09, 0x02), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(Link()->Sent().size(), 1u);
  const ObdiiMessage& sent = Link()->Sent()[0];
  EXPECT_EQ(sent.GetHeaderByteCount(), 4u);
  // The identifier sits in the last two of the four header bytes: 0x07 << 8 | 0xDF gives 0x7DF.
  EXPECT_EQ(sent.GetHeaderByte(2) << 8 | sent.GetHeaderByte(3), 0x7DF);
  EXPECT_EQ(sent.GetDataByte(0), 0x09);
}

// T16 detection, whose service comes later, answers "Not implemented." and
// sends nothing.
TEST_F(ConnectionTest, OperationsNotYetAvailableSaySo) {
  SelectGenericVehicle();
  ASSERT_EQ(ConnectToSimulator(), OBDII_STATUS_SUCCESS);
  Link()->ClearSent();
  EXPECT_EQ(api_->DetectT16("ttyUSB0", 34), OBDII_STATUS_NOT_IMPLEMENTED);
  EXPECT_TRUE(Link()->Sent().empty());
  EXPECT_TRUE(Printed("ObdiiInternalAPI::DetectT16() is not available"));
  EXPECT_EQ(api_->PluginUnload("/x.so"), OBDII_STATUS_PLUGIN_NOT_LOADED);
}

// Every system with a session starts it when the connection opens, and the
// engine step keeps it alive at its interval.
TEST_F(ConnectionTest, TheEngineStepKeepsSessionsAlive) {
  std::vector<Value> engine = SystemRow("ENGINE", "Engine", "1");
  // Element 5 is the address that requests to this system go to; sentOf below filters on the same
  // 0x7E0.
  engine[5] = "$7E0";
  // The session entry gives the request that starts the session (10 92), the keep-alive service
  // ($3E) and its interval in milliseconds.
  engine[18] = "(10_92, $3E, 2000)";
  const std::string path =
      Write({MasterList("1", "1"), VehicleList({{"2001", "Make", "Model", "Type", "KEY", "", "", "SYS,ENGINE"}}),
             SystemList({SystemRow("SYS", "System", "0"), engine})});
  ASSERT_EQ(api_->OpenDatabase(path.c_str(), OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(api_->SelectVehicle("2001", "Make", "Model", "Type", "KEY", 0), OBDII_STATUS_SUCCESS);
  // Opens with SYS, yet the session of ENGINE is expected to start as well.
  ASSERT_EQ(api_->OpenConnection("J2534", "", "AUTO", "SYS"), OBDII_STATUS_SUCCESS);
  auto sentOf = [this](uint8_t service) {
    size_t count = 0;
    for (const ObdiiMessage& m : Link()->Sent()) {
      // The inner parentheses are needed because == binds tighter than |. Without them the low
      // byte alone would be compared with 0x7E0.
      count += m.GetDataByte(0) == service && (m.GetHeaderByte(2) << 8 | m.GetHeaderByte(3)) == 0x7E0;
    }
    return count;
  };
  EXPECT_EQ(sentOf(0x10), 1u);
  EXPECT_TRUE(api_->GetContext().GetSelectedVehicle().FindDiagnosticSystem("ENGINE")->IsSessionActive());

  // The interval counts from the start of the step that sent the last one.
  const int64_t sentAt = clock_.Now();
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(sentOf(0x3E), 1u);
  Link()->ClearSent();
  // Subtracts any time the step itself used, so the clock lands exactly on sentAt + 1999, one
  // millisecond before the next keep-alive is due.
  clock_.Advance(sentAt + 1999 - clock_.Now());
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(sentOf(0x3E), 0u);
  clock_.Advance(1);
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(sentOf(0x3E), 1u);

  // A keep-alive the ECU refuses fails the step, and is tried again at the next.
  SimFault refuse;
  refuse.kind = SimFaultKind::NegativeResponse;
  refuse.service = 0x3E;
  refuse.code = 0x11;
  // Only the first keep-alive is refused, so the retry gets through.
  refuse.uses = 1;
  vehicle_->Faults().Add(refuse);
  clock_.Advance(2000);
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_ERROR);
  // The clock stands still between the two steps, so a failed keep-alive does not start a new
  // interval.
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
  // Counted since ClearSent: the one sent at 2000 ms, the refused one and its retry.
  EXPECT_EQ(sentOf(0x3E), 3u);
  EXPECT_TRUE(Printed("WARNING: Failed to send session keep-alive for diagnostic system \"Engine\"!"));
}
