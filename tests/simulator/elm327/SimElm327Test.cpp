// The simulated adapter as a host sees it on its loopback TCP port: the
// text it answers to each command.
#include "simulator/elm327/SimElm327Tcp.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/ports/Loopback.h"

namespace {

class SimElm327Host : public ::testing::Test {
 protected:
  void Connect(SimElm327Tcp& sim) {
    const sockaddr_in address = LoopbackSocket::Address(sim.Port());
    ASSERT_EQ(0, connect(socket_.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address));
  }

  // Everything the adapter sends up to and including its prompt.
  std::string Ask(const std::string& command) {
    socket_.Send(Bytes(command.begin(), command.end()));
    std::string reply;
    while (reply.empty() || reply.back() != '>') {
      const Bytes byte = socket_.Read(1);
      if (byte.empty()) break;
      reply += char(byte[0]);
    }
    return reply;
  }

  LoopbackSocket socket_{SOCK_STREAM};
};

TEST_F(SimElm327Host, AnswersAtCommandsWithEchoHeadersAndSpaces) {
  // One ECU, so that no late answer of another one runs into the next request.
  SimVehicleConfig config;
  config.ecus.resize(1);
  SimVehicle vehicle(config);
  SimElm327Tcp sim(vehicle);
  ASSERT_TRUE(sim.IsOpen());
  Connect(sim);

  EXPECT_EQ("ATZ\r\rELM327 v1.4\r\r>", Ask("ATZ\r"));
  EXPECT_EQ("ATI\rELM327 v1.4\r\r>", Ask("ATI\r"));
  EXPECT_EQ("ATE0\rOK\r\r>", Ask("ATE0\r"));
  EXPECT_EQ("?\r\r>", Ask("ATXYZ\r"));
  EXPECT_EQ("A0\r\r>", Ask("ATDPN\r"));
  EXPECT_EQ("SEARCHING...\r41 00 BE 3F B8 13 \r\r>", Ask("0100\r"));
  EXPECT_EQ("A6\r\r>", Ask("ATDPN\r"));
  EXPECT_EQ("AUTO, ISO 15765-4 (CAN 11 bit ID, 500K baud)\r\r>", Ask("ATDP\r"));
  EXPECT_EQ("OK\r\r>", Ask("ATH1\r"));
  EXPECT_EQ("7E8 03 41 0D 00 \r\r>", Ask("010D1\r"));
  EXPECT_EQ("OK\r\r>", Ask("ATS0\r"));
  EXPECT_EQ("7E803410D00\r\r>", Ask("010D1\r"));
  EXPECT_EQ("NO DATA\r\r>", Ask("01FE\r"));
  sim.Adapter().SetIdentification("ELM327 v1.2");
  EXPECT_EQ("?\r\r>", Ask("010D1\r"));
  EXPECT_EQ("ELM327 v1.2\r\r>", Ask("ATI\r"));
}

TEST_F(SimElm327Host, FixedProtocolOnAnotherBusFails) {
  SimVehicle vehicle;
  SimElm327Tcp sim(vehicle);
  Connect(sim);
  Ask("ATE0\r");
  EXPECT_EQ("OK\r\r>", Ask("ATTP3\r"));
  EXPECT_EQ("BUS INIT: ...ERROR\r\r>", Ask("0100\r"));
  EXPECT_EQ("OK\r\r>", Ask("ATTP2\r"));
  EXPECT_EQ("UNABLE TO CONNECT\r\r>", Ask("0100\r"));
  EXPECT_EQ("OK\r\r>", Ask("ATSPA2\r"));
  EXPECT_EQ("SEARCHING...\r41 00 BE 3F B8 13 \r41 00 80 08 00 10 \r\r>", Ask("0100\r"));
}

TEST_F(SimElm327Host, KLineBusInitOnItsProtocol) {
  SimVehicleConfig config;
  config.bus = SimBus::Iso9141;
  SimVehicle vehicle(config);
  SimElm327Tcp sim(vehicle);
  Connect(sim);
  Ask("ATE0\r");
  Ask("ATH1\r");
  Ask("ATSP3\r");
  const std::string reply = Ask("010D\r");
  EXPECT_EQ(0u, reply.find("BUS INIT: ...OK\r48 6B 10 41 0D 00 ")) << reply;
}

}  // namespace

// The adapter serves the vehicle's scripted drive: a dyno vehicle whose
// engine started 25 s before the adapter holds its 64 km/h cruise, the engine
// at 1541.8 rpm in the pull's gear.
TEST_F(SimElm327Host, ServesTheScriptedDrive) {
  SimVehicleConfig config;
  config.ecus.resize(1);
  config.drive.drive = SimDrive::Dyno;
  config.engineStartMs = -25000;
  SimVehicle vehicle(config);
  SimElm327Tcp sim(vehicle);
  ASSERT_TRUE(sim.IsOpen());
  Connect(sim);
  Ask("ATE0\r");
  EXPECT_EQ("SEARCHING...\r41 0D 40 \r\r>", Ask("010D\r"));
  const std::string rpm = Ask("010C1\r");
  ASSERT_EQ(0u, rpm.find("41 0C ")) << rpm;
  const double value = std::stoul(rpm.substr(6, 2) + rpm.substr(9, 2), nullptr, 16) / 4.0;
  EXPECT_NEAR(1541.8, value, 1541.8 * 0.005 + 0.125);
}
