// The waits of the serial and the TCP port, against a pseudo-terminal and a
// loopback peer: a read waits for bytes up to its time-out, takes what has
// arrived in one call, and the other end's hang-up marks the port lost at
// once; a lost TCP port reopens on its endpoint.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Loopback.h"
#include "PseudoTerminal.h"
#include "engine/ports/ObdiiDataPortTcp.h"
#include "engine/ports/ObdiiDataPortUdp.h"
#include "tests/engine/TraceCapture.h"

namespace {

// A read's time-out that only what the test sends can end first (a day):
// a wait that the hang-up fails to end never ends, and the test program's
// time-out fails it, however slow the machine.
constexpr uint32_t kLongWaitMs = 24 * 3600 * 1000;

// The far end of a serial line: a pseudo-terminal whose slave the port opens.
struct SerialRoad {
  SerialRoad() : port(new PseudoTerminalPort(line)) {
    if (port->Open("ttyUSB0")) port->SetCommParameters(115200, 8, OBDII_PARITY_NONE, 0, false);
  }
  bool Send(const std::string& text) { return line.Write(Bytes(text.begin(), text.end())); }
  void HangUp() { line.HangUp(); }
  static const char* Name() { return "ttyUSB0"; }

  PseudoTerminal line;
  std::unique_ptr<ObdiiDataPortRs232Posix> port;
};

// The far end of a TCP connection: a loopback listener and its accepted peer.
struct TcpRoad {
  TcpRoad() {
    listen(listener.Fd(), 4);
    port.reset(ObdiiOpenTcpDataPort(ObdiiParseTcpAddress(listener.Url("tcp").c_str()), 5000));
    Accept();
  }
  void Accept() { peer.reset(new LoopbackSocket(accept(listener.Fd(), nullptr, nullptr), true)); }
  bool Send(const std::string& text) { return peer->Send(Bytes(text.begin(), text.end())); }
  void HangUp() { peer->Close(); }
  static const char* Name() { return "TCP"; }

  LoopbackSocket listener{SOCK_STREAM};
  std::unique_ptr<LoopbackSocket> peer;
  std::unique_ptr<ObdiiDataPortTcp> port;
};

template <class Road>
class ObdiiDataPortWaitTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    ASSERT_NE(nullptr, road.port);
  }
  Road road;
};

using Roads = ::testing::Types<SerialRoad, TcpRoad>;
TYPED_TEST_SUITE(ObdiiDataPortWaitTest, Roads);

TYPED_TEST(ObdiiDataPortWaitTest, AReadWaitsForBytesThatComeLater) {
  auto& road = this->road;
  std::thread later([&road] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    road.Send("41 0C\r");
  });
  uint8_t buffer[64];
  uint32_t count = 0;
  const bool read = road.port->ReadWithin(buffer, sizeof buffer, count, kLongWaitMs);
  later.join();
  ASSERT_TRUE(read);
  EXPECT_EQ('4', buffer[0]);
}

TYPED_TEST(ObdiiDataPortWaitTest, WhatHasArrivedIsReadInOneCallAndHandedOutByteByByte) {
  auto& road = this->road;
  const std::string answer = "7E8 04 41 0C 1A F8 \r\r>";
  ASSERT_TRUE(road.Send(answer));
  std::string got;
  uint8_t byte = 0;
  while (got.size() < answer.size() && road.port->TracedReadByteWithin(byte, kLongWaitMs)) got += char(byte);
  EXPECT_EQ(answer, got);
  // Buffer dumps, never one trace (one read) per byte.
  EXPECT_TRUE(this->Printed(std::string(TypeParam::Name()) + ": RECV: BUF:"));
  EXPECT_FALSE(this->Printed(std::string(TypeParam::Name()) + ": RECV: 0x"));
  // A flush drops what was read ahead.
  ASSERT_TRUE(road.Send("AB"));
  ASSERT_TRUE(road.port->TracedReadByteWithin(byte, kLongWaitMs));
  EXPECT_EQ('A', byte);
  road.port->Flush();
  EXPECT_FALSE(road.port->TracedReadByteWithin(byte, 0));
}

TYPED_TEST(ObdiiDataPortWaitTest, TheOtherEndHangingUpEndsTheWaitAtOnceAsPortLost) {
  auto& road = this->road;
  EXPECT_FALSE(road.port->IsLost());
  road.HangUp();
  uint8_t buffer[16];
  uint32_t count = 0;
  EXPECT_FALSE(road.port->ReadWithin(buffer, sizeof buffer, count, kLongWaitMs));
  EXPECT_TRUE(road.port->IsLost());
  EXPECT_TRUE(this->Printed(std::string(TypeParam::Name()) + ": data port lost: the other end has closed."));
  // Every later read fails at once.
  uint8_t byte = 0;
  EXPECT_FALSE(road.port->TracedReadByteWithin(byte, kLongWaitMs));
}

// A read or a flush that found nothing must not change what the next read
// sees: a waiting read still gets later bytes, and a hang-up still ends it at
// once.
TYPED_TEST(ObdiiDataPortWaitTest, AfterFindingNothingTheNextWaitStillEnds) {
  for (const bool flush : {false, true}) {
    SCOPED_TRACE(flush ? "after a flush" : "after a read");
    TypeParam road;
    ASSERT_NE(nullptr, road.port);
    uint8_t buffer[64];
    uint32_t count = 0;
    for (const bool hangUp : {false, true}) {
      SCOPED_TRACE(hangUp ? "hang-up" : "bytes");
      if (flush) {
        road.port->Flush();
      } else {
        EXPECT_FALSE(road.port->ReadWithin(buffer, sizeof buffer, count, 0));
        EXPECT_EQ(0u, count);
      }
      std::thread later([&road, hangUp] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (hangUp) {
          road.HangUp();
        } else {
          road.Send(">");
        }
      });
      const bool read = road.port->ReadWithin(buffer, sizeof buffer, count, kLongWaitMs);
      later.join();
      EXPECT_EQ(!hangUp, read);
      EXPECT_EQ(hangUp, road.port->IsLost());
      if (read) {
        EXPECT_EQ('>', buffer[0]);
      }
    }
  }
}

TEST(ObdiiDataPortTcpReopenTest, ALostConnectionReopensOnTheSameEndpoint) {
  TcpRoad road;
  ASSERT_NE(nullptr, road.port);
  road.HangUp();
  uint8_t byte = 0;
  EXPECT_FALSE(road.port->TracedReadByteWithin(byte, kLongWaitMs));
  ASSERT_TRUE(road.port->IsLost());

  ASSERT_TRUE(road.port->Reopen());
  road.Accept();
  EXPECT_FALSE(road.port->IsLost());
  EXPECT_EQ(road.listener.Url("tcp"), road.port->GetPortIdentifier().c_str());
  ASSERT_TRUE(road.Send(">"));
  ASSERT_TRUE(road.port->TracedReadByteWithin(byte, kLongWaitMs));
  EXPECT_EQ('>', byte);
}

TEST(ObdiiDataPortUdpWaitTest, AReadWaitsForTheNextDatagram) {
  LoopbackSocket peer{SOCK_DGRAM};
  std::unique_ptr<ObdiiDataPortUdp> port(ObdiiOpenUdpDataPort(ObdiiParseUdpAddress(peer.Url("udp").c_str())));
  ASSERT_NE(nullptr, port);
  ASSERT_TRUE(port->WriteBuffer("ATI\r", 4));
  sockaddr_in from = {};
  ASSERT_EQ(4u, peer.ReceiveFrom(from).size());
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    peer.SendTo(HexToBytes("45 4C 4D"), from);
  });
  uint8_t buffer[8];
  uint32_t count = 0;
  const bool read = port->ReadWithin(buffer, sizeof buffer, count, kLongWaitMs);
  later.join();
  ASSERT_TRUE(read);
  EXPECT_EQ(3u, count);
}

}  // namespace
