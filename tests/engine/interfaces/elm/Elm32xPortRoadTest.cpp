// The driver on the simulated ELM327 when the road misbehaves: the adapter
// hangs up its serial line or drops its TCP connection, answers AT commands
// late over the network, or keeps its echo on; and against hostile peers on
// loopback TCP that flood answer lines or send frames shorter than they say.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiOptions.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/ports/ObdiiDataPortTcp.h"
#include "simulator/SimVehicle.h"
#include "simulator/elm327/SimElm327Pty.h"
#include "simulator/elm327/SimElm327Tcp.h"
#include "tests/engine/TraceCapture.h"
#include "tests/engine/interfaces/elm/Elm32xTestSupport.h"
#include "tests/engine/interfaces/elm/HostileElmPeer.h"

namespace {

// A wait that has not ended by this time hangs: the driver's own waits in
// these tests are 500 ms to a few seconds.
constexpr auto kHang = std::chrono::seconds(5);

bool AskRpm(ObdiiInterface& driver) {
  ObdiiJ1979Message request(0x01, 0x0C);
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  driver.SetExpectedResponseCount(1);
  ObdiiMessage answer;
  return driver.SendMessage(request, true) && driver.ReceiveResponse(request, answer, 20000) &&
         answer.GetDataByteCount() >= 2 && answer.GetDataByte(1) == 0x0C;
}

// The driver given the adapter's TCP port by name, as the program opens it.
std::unique_ptr<ObdiiInterfaceElm32x> NamedTcpDriver(const SimElm327Tcp& sim) {
  ObdiiDataPort* port = ObdiiOpenTcpDataPort(ObdiiParseTcpAddress(sim.Endpoint().c_str()), 1000);
  return std::unique_ptr<ObdiiInterfaceElm32x>(port ? new ObdiiInterfaceElm32x("ELM327", port) : nullptr);
}

int64_t Ms(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// Counts the messages the driver passes on.
class CountingElm32x : public ObdiiInterfaceElm32x {
 public:
  using ObdiiInterfaceElm32x::ObdiiInterfaceElm32x;
  void OnMessageReceived(const ObdiiMessage& message) override {
    ++passed;
    ObdiiInterfaceElm32x::OnMessageReceived(message);
  }
  uint64_t passed = 0;
};

// The driver connected to a hostile peer on 11-bit CAN.
std::unique_ptr<CountingElm32x> HostileDriver(const HostileElmPeer& peer, ObdiiContext& context) {
  ObdiiDataPort* port = ObdiiOpenTcpDataPort(ObdiiParseTcpAddress(peer.Endpoint().c_str()), 1000);
  if (!port) return nullptr;
  std::unique_ptr<CountingElm32x> driver(new CountingElm32x("ELM327", port));
  driver->SetContext(&context);
  if (driver->OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500) != OBDII_STATUS_SUCCESS) return nullptr;
  return driver;
}

class Elm32xPortRoad : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    ObdiiSetDebugLevel(OBDII_DEBUG_INTERNALS);
    special_.PointAtLoopback();
  }

  SimVehicle vehicle_;
  Elm32xSpecialPortsOnLoopback special_;
};

TEST_F(Elm32xPortRoad, ASerialHangUpEndsEveryWaitAtOnce) {
  SimElm327Pty sim(vehicle_);
  PtyElm32x driver(sim.SlavePath());
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500));
  ASSERT_TRUE(AskRpm(driver));

  sim.HangUp();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(AskRpm(driver));
  EXPECT_EQ(OBDII_STATUS_INTERFACE_COMM_FAILURE, driver.PingInterface());
  EXPECT_LT(std::chrono::steady_clock::now() - start, kHang);
  EXPECT_TRUE(driver.GetDataPort()->IsLost());
  EXPECT_TRUE(Printed("ttyS0: data port lost: the other end has closed."));
}

TEST_F(Elm32xPortRoad, ADroppedTcpConnectionIsReopenedOnTheNamedEndpoint) {
  SimElm327Tcp sim(vehicle_);
  std::unique_ptr<ObdiiInterfaceElm32x> driver = NamedTcpDriver(sim);
  ASSERT_NE(nullptr, driver);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  ASSERT_TRUE(AskRpm(*driver));

  sim.DropConnection();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(AskRpm(*driver));
  EXPECT_LT(std::chrono::steady_clock::now() - start, kHang);
  EXPECT_TRUE(driver->GetDataPort()->IsLost());

  // The reconnect closes the dead socket and connects to the same endpoint
  // again; it never searches for another port.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver->ReEstablishVehicleCommunications());
  EXPECT_EQ(2, sim.Connections());
  EXPECT_EQ(sim.Endpoint(), driver->GetDataPort()->GetPortIdentifier().c_str());
  EXPECT_FALSE(Printed("Searching for ELM327 interface..."));
  EXPECT_TRUE(AskRpm(*driver));
}

TEST_F(Elm32xPortRoad, ATcpReconnectReopensTheEndpointEvenWhenTheAdapterWasAway) {
  std::unique_ptr<SimElm327Tcp> sim(new SimElm327Tcp(vehicle_));
  std::unique_ptr<ObdiiInterfaceElm32x> driver = NamedTcpDriver(*sim);
  ASSERT_NE(nullptr, driver);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  const std::string endpoint = sim->Endpoint();
  // The adapter is switched off: every reconnect fails, more than the
  // driver's limit of failures, and the named port stays the driver's.
  sim.reset();
  for (int attempt = 0; attempt < 6; ++attempt) {
    EXPECT_NE(OBDII_STATUS_SUCCESS, driver->ReEstablishVehicleCommunications());
  }
  ASSERT_NE(nullptr, driver->GetDataPort());
  EXPECT_EQ(endpoint, driver->GetDataPort()->GetPortIdentifier().c_str());
  EXPECT_FALSE(Printed("Searching for ELM327 interface..."));
}

TEST_F(Elm32xPortRoad, ANetworkAdapterAnsweringAtCommandsLateStillConnects) {
  SimElm327Config config;
  config.commandDelayMs = 560;  // past the serial wait of 500 ms
  SimElm327Tcp sim(vehicle_, config);
  std::unique_ptr<ObdiiInterfaceElm32x> driver = NamedTcpDriver(sim);
  ASSERT_NE(nullptr, driver);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, driver->OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500));
  EXPECT_EQ(ELM32X_IC_ELM327, driver->GetIcType());
}

TEST_F(Elm32xPortRoad, ANetworkAdapterWhoseEchoStaysOnIsIdentified) {
  SimElm327Config config;
  config.echoStuck = true;
  SimElm327Tcp sim(vehicle_, config);
  std::unique_ptr<ObdiiInterfaceElm32x> driver = NamedTcpDriver(sim);
  ASSERT_NE(nullptr, driver);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(ELM32X_IC_ELM327, driver->GetIcType());
  EXPECT_EQ(1, driver->GetVersionMajor());
  EXPECT_EQ(4, driver->GetVersionMinor());
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver->GetProtocol());
  EXPECT_TRUE(AskRpm(*driver));
}

// A peer answering a request with its answer line again and again, never
// with the prompt: each request's wait keeps at most what one response can
// bring and ends within its time-out and the grace; the send before it waits
// for the prompt once (the discard of what came before and the request
// itself share the wait), within the response time-out and the grace, and
// flushes once. Once the peer answers as a chip does, its answers come
// through again. The response time-out is long beside the machine's slack,
// so that a second wait would show.
TEST_F(Elm32xPortRoad, AFloodingPeerIsHeldToOneResponsePerWaitAndItsTime) {
  constexpr int64_t kResponseTimeoutMs = 1000;
  constexpr int64_t kWaitMs = 150;
  constexpr int64_t kPurgeMs = 50;
  // What the machine may add to a bound: scheduling, the connection.
  constexpr int64_t kSlackMs = 500;
  constexpr int64_t kGraceMs = ObdiiInterfaceElm32x::kLineGraceMs;
  // Only the errors are kept: a trace of every flooded line would hold more
  // than the driver does.
  ObdiiSetDebugLevel(OBDII_DEBUG_ERROR);
  HostileElmPeer peer("7E8 03 41 0D 32 \r", "7E8 03 41 0D 33 \r");
  ASSERT_TRUE(peer.IsOpen());
  ObdiiContext context;
  context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, kResponseTimeoutMs);
  std::unique_ptr<CountingElm32x> driver = HostileDriver(peer, context);
  ASSERT_NE(nullptr, driver);

  ObdiiJ1979Message request(0x01, 0x0D);
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    driver->passed = 0;
    const auto start = std::chrono::steady_clock::now();
    driver->SetExpectedResponseCount(1);
    ASSERT_TRUE(driver->SendMessage(request, true));
    const auto sent = std::chrono::steady_clock::now();
    ObdiiMessage answer;
    EXPECT_TRUE(driver->ReceiveResponse(request, answer, kWaitMs));
    const auto end = std::chrono::steady_clock::now();
    EXPECT_LE(driver->passed, ObdiiInterfaceElm32x::kMaxResponseLines);
    EXPECT_LT(Ms(sent - start), kResponseTimeoutMs + kGraceMs + kPurgeMs + kSlackMs);
    EXPECT_LT(Ms(end - sent), kWaitMs + kGraceMs + kSlackMs);
  }
  EXPECT_TRUE(Printed("Elm32xReceiveMessage(): the response is past its bound: dropping the rest"));

  peer.StopFlooding();
  bool answered = false;
  for (int i = 0; i < 5 && !answered; ++i) {
    ObdiiMessage answer;
    driver->SetExpectedResponseCount(1);
    answered = driver->SendMessage(request, true) && driver->ReceiveResponse(request, answer, 1000) &&
               answer.GetDataByteCount() == 3 && answer.GetDataByte(2) == 0x33;
  }
  EXPECT_TRUE(answered);
}

// A single frame whose length byte names more bytes than the line carries
// has lost some of them: it is no answer.
TEST_F(Elm32xPortRoad, AFrameShorterThanItsLengthIsNoAnswer) {
  HostileElmPeer peer("", "7E8 07 41 0D 32 \r");
  ASSERT_TRUE(peer.IsOpen());
  peer.StopFlooding();
  ObdiiContext context;
  std::unique_ptr<CountingElm32x> driver = HostileDriver(peer, context);
  ASSERT_NE(nullptr, driver);
  ObdiiJ1979Message request(0x01, 0x0D);
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  ASSERT_TRUE(driver->SendMessage(request, true));
  ObdiiMessage answer;
  EXPECT_FALSE(driver->ReceiveResponse(request, answer, 500));
  EXPECT_EQ(0u, driver->passed);
  EXPECT_FALSE(driver->IsPromptPending());
}

}  // namespace
