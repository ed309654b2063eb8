// The UDP port against a loopback peer: datagrams out to the target,
// datagrams in piece by piece, and nothing from anyone else.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Loopback.h"
#include "engine/ports/ObdiiDataPortFactory.h"
#include "engine/ports/ObdiiDataPortUdp.h"
#include "tests/engine/TraceCapture.h"

namespace {

// A loopback socket plays the remote device, and the port under test is opened on that socket's
// URL. SetUp makes the port write first, because the peer can only answer once its receive has
// filled portAddress. The tests then queue datagrams to that address and check what comes back
// through ReadPiece, which waits, or ReadByte, which is tried once. Since peer is declared before
// port, the port is destroyed while its peer still exists.
class ObdiiDataPortUdpTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    port.reset(ObdiiOpenDataPort(peer.Url("udp").c_str()));
    ASSERT_NE(nullptr, port);
    // The peer learns the port's address from its first datagram.
    ASSERT_TRUE(port->WriteBuffer("ATZ\r", 4));
    // Taking this datagram off the peer's socket also keeps it out of the tests: the next
    // ReceiveFrom sees only what the test itself wrote.
    EXPECT_EQ("41545A0D", BytesToHex(peer.ReceiveFrom(portAddress)));
  }

  // Reads size bytes at most, waiting for a datagram to arrive.
  Bytes ReadPiece(uint32_t size) {
    // Callers must keep size within these 64 bytes, since it goes to the port unchecked.
    uint8_t buffer[64];
    uint32_t count = 0;
    // If no read succeeds in time, the empty result shows up as a mismatch in the caller's hex
    // comparison.
    if (!Eventually([&] { return port->ReadBuffer(buffer, size, count); })) return Bytes();
    return Bytes(buffer, buffer + count);
  }

  LoopbackSocket peer{SOCK_DGRAM};
  std::unique_ptr<ObdiiDataPort> port;
  sockaddr_in portAddress = {};
};

TEST_F(ObdiiDataPortUdpTest, NamesItsTarget) {
  EXPECT_EQ(OBDII_DATA_PORT_UDP, port->GetPortType());
  EXPECT_EQ(std::string("UDP"), port->GetPortName().c_str());
  EXPECT_EQ(peer.Url("udp"), port->GetPortIdentifier().c_str());
  EXPECT_TRUE(Printed("Successfully created UDP socket for target address 127.0.0.1:" + std::to_string(peer.Port())));
  // Each write is one datagram.
  ASSERT_TRUE(port->WriteByte(0x0D));
  EXPECT_EQ("0D", BytesToHex(peer.ReceiveFrom(portAddress)));
  uint8_t byte;
  // The peer has sent nothing yet, so a read must fail and not hand back the port's own output.
  EXPECT_FALSE(port->ReadByte(byte));
}

TEST_F(ObdiiDataPortUdpTest, ADatagramIsReadInPiecesBeforeTheNext) {
  ASSERT_TRUE(peer.SendTo(Counting(1, 10), portAddress));
  ASSERT_TRUE(peer.SendTo(HexToBytes("3E"), portAddress));
  EXPECT_EQ("01020304", BytesToHex(ReadPiece(4)));
  EXPECT_EQ("05060708", BytesToHex(ReadPiece(4)));
  // Ten bytes in pieces of four leave two. The read stops at the datagram's end and does not fill
  // up with the 3E that is already waiting behind it.
  EXPECT_EQ("090A", BytesToHex(ReadPiece(4)));
  uint8_t byte = 0;
  EXPECT_TRUE(port->ReadByte(byte));
  EXPECT_EQ(0x3E, byte);
  EXPECT_FALSE(port->ReadByte(byte));
  EXPECT_TRUE(Printed("UDP: Received a 10 byte UDP packet from 127.0.0.1:" + std::to_string(peer.Port())));
}

TEST_F(ObdiiDataPortUdpTest, DatagramsFromAStrangerAreNeverRead) {
  LoopbackSocket stranger(SOCK_DGRAM);
  // The stranger sends first, so a port that took datagrams from anyone would return DEAD to the
  // read below, not 3E.
  ASSERT_TRUE(stranger.SendTo(HexToBytes("DEAD"), portAddress));
  ASSERT_TRUE(peer.SendTo(HexToBytes("3E"), portAddress));
  EXPECT_EQ("3E", BytesToHex(ReadPiece(4)));
  uint8_t byte;
  EXPECT_FALSE(port->ReadByte(byte));
}

TEST_F(ObdiiDataPortUdpTest, PurgeDropsWaitingDatagrams) {
  ASSERT_TRUE(peer.SendTo(Counting(1, 10), portAddress));
  // Reading one byte of ten leaves nine already begun. With the next datagram still unread, Purge
  // has to drop both kinds of leftover.
  EXPECT_EQ("01", BytesToHex(ReadPiece(1)));
  ASSERT_TRUE(peer.SendTo(Counting(1, 3), portAddress));
  EXPECT_TRUE(port->Purge());
  uint8_t byte;
  EXPECT_FALSE(port->ReadByte(byte));
}

TEST(ObdiiDataPortUdpOpenTest, AnAddressThatNamesNoPeerIsRefused) {
  // The port number is the same in all three, so the host part alone decides: empty, the wildcard
  // address, and a bare word.
  for (const char* name : {"udp://:35000", "udp://0.0.0.0:35000", "udp://host:35000"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(nullptr, ObdiiOpenDataPort(name));
  }
}

}  // namespace
