// The TCP port against a loopback listener: address texts, connecting,
// bytes both ways, the connect time-out and refused connections.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Loopback.h"
#include "engine/ports/ObdiiDataPortFactory.h"
#include "engine/ports/ObdiiDataPortTcp.h"
#include "foundation/YTime.h"
#include "tests/engine/TraceCapture.h"

namespace {

class ObdiiDataPortTcpTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    ASSERT_EQ(0, listen(listener.Fd(), 4));
  }

  std::unique_ptr<ObdiiDataPortTcp> Open(uint32_t timeoutMs = 5000) {
    return std::unique_ptr<ObdiiDataPortTcp>(
        ObdiiOpenTcpDataPort(ObdiiParseTcpAddress(listener.Url("tcp").c_str()), timeoutMs));
  }

  LoopbackSocket listener{SOCK_STREAM};
};

// A port above 65535 makes the address invalid and reads as 0, while a missing one is also 0 but
// stays valid. The identifier is rebuilt from the parsed parts, so the "x" after 35000 disappears,
// whereas brackets are remembered and put back.
TEST(ObdiiNetworkAddressTest, PortNamesParseIntoHostPortAndBrackets) {
  struct Case {
    const char* name;
    const char* host;
    unsigned port;
    bool bracketed;
    bool valid;
    const char* identifier;
  } cases[] = {
      {"tcp://192.0.2.5:35000", "192.0.2.5", 35000, false, true, "tcp://192.0.2.5:35000"},
      {"tcp://[198.51.100.1]:23", "198.51.100.1", 23, true, true, "tcp://[198.51.100.1]:23"},
      {"tcp://192.0.2.5", "", 0, false, true, "tcp://:0"},  // no colon: no host, port 0
      {"tcp://192.0.2.5:35000x", "192.0.2.5", 35000, false, true, "tcp://192.0.2.5:35000"},
      {"tcp://192.0.2.5:", "192.0.2.5", 0, false, true, "tcp://192.0.2.5:0"},
      {"tcp://192.0.2.5:70000", "192.0.2.5", 0, false, false, "tcp://192.0.2.5:0"},
      {"tcp://192.0.2.5:99999999999999999999", "192.0.2.5", 0, false, false, "tcp://192.0.2.5:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ObdiiNetworkAddress address = ObdiiParseTcpAddress(c.name);
    EXPECT_EQ(std::string(c.host), address.socketAddress.GetHost().c_str());
    EXPECT_EQ(c.port, address.socketAddress.GetPort());
    EXPECT_EQ(c.bracketed, address.bracketed);
    EXPECT_EQ(c.valid, address.socketAddress.IsValid());
    EXPECT_EQ(std::string(c.identifier), ObdiiNetworkIdentifier("tcp", address).c_str());
  }
  const ObdiiNetworkAddress udp = ObdiiParseUdpAddress("udp://[203.0.113.7]:35000");
  EXPECT_EQ(std::string("udp://[203.0.113.7]:35000"), ObdiiNetworkIdentifier("udp", udp).c_str());
}

TEST_F(ObdiiDataPortTcpTest, ConnectsAndCarriesBytesBothWays) {
  std::unique_ptr<ObdiiDataPort> port(ObdiiOpenDataPort(listener.Url("tcp").c_str()));
  ASSERT_NE(nullptr, port);
  // The connection is already waiting in the queue, so accept returns at once. The second argument
  // selects the constructor that takes over an existing descriptor.
  LoopbackSocket peer(accept(listener.Fd(), nullptr, nullptr), true);
  ASSERT_GE(peer.Fd(), 0);
  EXPECT_EQ(OBDII_DATA_PORT_TCP, port->GetPortType());
  EXPECT_EQ(std::string("TCP"), port->GetPortName().c_str());
  EXPECT_EQ(listener.Url("tcp"), port->GetPortIdentifier().c_str());
  EXPECT_TRUE(Printed("Opening TCP socket connection 127.0.0.1:" + std::to_string(listener.Port()) + "..."));
  EXPECT_TRUE(Printed("Socket successfully connected to 127.0.0.1:"));
  EXPECT_TRUE(Printed("Socket local address is 127.0.0.1:"));
  auto& tcp = static_cast<ObdiiDataPortTcp&>(*port);
  EXPECT_TRUE(tcp.IsConnectFinished());
  EXPECT_TRUE(tcp.PollConnect());
  EXPECT_TRUE(tcp.IsConnected());

  // Nothing there: false at once.
  uint8_t byte;
  EXPECT_FALSE(port->ReadByte(byte));

  ASSERT_TRUE(port->WriteBuffer("ATZ\r", 4));
  ASSERT_TRUE(port->WriteByte(0xFF));
  EXPECT_EQ("41545A0DFF", BytesToHex(peer.Read(5)));

  ASSERT_TRUE(peer.Send(HexToBytes("00 3E 0D 80")));
  Bytes received;
  // Reads here do not wait, so the bytes are collected by repeated tries. If the bound is reached,
  // the comparison below fails on the missing bytes.
  Eventually([&] {
    if (port->ReadByte(byte)) received.push_back(byte);
    return received.size() == 4;
  });
  EXPECT_EQ("003E0D80", BytesToHex(received));

  // Purge drops what has arrived: the bytes of one send arrive together.
  ASSERT_TRUE(peer.Send(HexToBytes("01 02 03")));
  ASSERT_TRUE(Eventually([&] { return port->ReadByte(byte); }));
  EXPECT_EQ(0x01, byte);
  EXPECT_TRUE(port->Purge());
  EXPECT_FALSE(port->ReadByte(byte));

  // The peer closes: a buffer read still succeeds, with no bytes.
  peer.Close();
  uint8_t buffer[8];
  uint32_t count = 99;
  // Success alone does not mean data: after the peer has closed, a caller has to look at the
  // count, which is set to 0.
  EXPECT_TRUE(Eventually([&] { return port->ReadBuffer(buffer, sizeof buffer, count); }));
  EXPECT_EQ(0u, count);
}

TEST_F(ObdiiDataPortTcpTest, ARefusedConnectionFails) {
  // The URL is taken first because it asks the open socket for its port number; after Close that
  // would be 0.
  const std::string url = listener.Url("tcp");
  listener.Close();
  EXPECT_EQ(nullptr, ObdiiOpenDataPort(url.c_str()));
  EXPECT_TRUE(Printed("Socket connection failed while connecting to 127.0.0.1:"));
}

TEST_F(ObdiiDataPortTcpTest, AnAddressThatNamesNoPeerIsRefused) {
  // Each name fails for its own reason: an empty host, the unspecified address, a host name where
  // a numeric address is needed, and a port out of range.
  for (const char* name : {"tcp://:35000", "tcp://0.0.0.0:35000", "tcp://localhost:35000", "tcp://127.0.0.1:70000"}) {
    SCOPED_TRACE(name);
    Lines().clear();
    EXPECT_EQ(nullptr, ObdiiOpenDataPort(name));
    EXPECT_TRUE(Printed("Error initiating socket connection to"));
  }
}

// A listener whose queue is full leaves the next connect pending for good.
class ObdiiDataPortTcpTimeoutTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    ASSERT_EQ(0, listen(listener.Fd(), 0));
    const sockaddr_in address = LoopbackSocket::Address(listener.Port());
    // With a backlog of 0 this one connection, never accepted, fills the queue. The filler is a
    // member so that it keeps its place until the test ends.
    ASSERT_EQ(0, connect(filler.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address));
  }

  LoopbackSocket listener{SOCK_STREAM};
  LoopbackSocket filler{SOCK_STREAM};
};

TEST_F(ObdiiDataPortTcpTimeoutTest, AConnectThatNeverCompletesTimesOut) {
  std::unique_ptr<ObdiiDataPortTcp> port(
      ObdiiOpenTcpDataPort(ObdiiParseTcpAddress(listener.Url("tcp").c_str()), 200));
  EXPECT_EQ(nullptr, port);
  EXPECT_TRUE(Printed("Socket connection timed out while connecting to 127.0.0.1:" +
                      std::to_string(listener.Port()) + "."));
}

TEST_F(ObdiiDataPortTcpTimeoutTest, TheFactoryWaitsTenSeconds) {
  // The clock has to exist before the open, so that the wait is measured on it from 1000 onwards.
  YVirtualClock clock(1000);
  EXPECT_EQ(nullptr, ObdiiOpenDataPort(listener.Url("tcp").c_str()));
  EXPECT_TRUE(Printed("Socket connection timed out"));
  // The time-out comes only after the full ten seconds have passed, and less than 100 ms later.
  EXPECT_GT(clock.Now() - 1000, 10000);
  EXPECT_LT(clock.Now() - 1000, 10100);
}

}  // namespace
