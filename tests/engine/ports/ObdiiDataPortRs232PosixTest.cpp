// The serial port on a pseudo-terminal: line settings, binary bytes both
// ways, the idle read, exclusive use, byte traces and the device-name rule.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <chrono>
#include <string>

#include "PseudoTerminal.h"
#include "tests/engine/TraceCapture.h"

namespace {

// A serial port is run against a pseudo-terminal whose two ends both belong to the test: line acts
// as the far end and port is the code under test. Bytes written to one are read from the other,
// and the settings the port made are read back through line. SetUp opens the port under the name
// ttyUSB0, so a test starts with an open port and sets rate and parity itself where they matter.
// Tests of refused names and closed ports build further ports, because the fixture's own is
// already in use.
class ObdiiDataPortRs232PosixTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    // The line has to be open before the port, which opens onto it. A fatal failure here also
    // keeps the test body from running on a dead port.
    ASSERT_TRUE(line.IsOpen());
    ASSERT_TRUE(port.Open("ttyUSB0"));
  }

  // Reads what the port has, up to count bytes, within a bound only a hang reaches.
  Bytes ReadFromPort(size_t count) {
    Bytes bytes;
    // A failed read only uses up an attempt. With reads that wait at most 50 ms, 500 attempts end
    // after about 25 seconds, and the caller then gets fewer bytes than it asked for.
    for (int attempt = 0; attempt < 500 && bytes.size() < count; ++attempt) {
      uint8_t chunk[512];
      uint32_t n = 0;
      // The request never exceeds what is still missing, so bytes beyond count stay in the port
      // for the next read. With 256 wanted and 200 read, it asks for 56.
      if (port.ReadBuffer(chunk, uint32_t(std::min(count - bytes.size(), sizeof chunk)), n)) {
        bytes.insert(bytes.end(), chunk, chunk + n);
      }
    }
    return bytes;
  }

  // The order of these two members matters: port is built from line, and members are initialised
  // as declared and destroyed in reverse.
  PseudoTerminal line;
  PseudoTerminalPort port{line};
};

TEST_F(ObdiiDataPortRs232PosixTest, TheOtherEndSeesRateParityAndBytes) {
  struct Parity {
    ObdiiSerialParity parity;
    uint32_t flags;
  } parities[] = {
      {OBDII_PARITY_EVEN, PARENB},           {OBDII_PARITY_MARK, PARENB | PARODD | CMSPAR},
      {OBDII_PARITY_NONE, 0},                {OBDII_PARITY_ODD, PARENB | PARODD},
      {OBDII_PARITY_SPACE, PARENB | CMSPAR}, {7, 0},  // unknown values mean none
  };
  // 10400 and 150000 are outside the termios set; each rate follows one of
  // the other kind.
  for (uint32_t rate : {38400u, 10400u, 115200u, 150000u, 9600u}) {
    for (const Parity& p : parities) {
      SCOPED_TRACE(std::to_string(rate) + " parity " + std::to_string(p.parity));
      ASSERT_TRUE(port.SetCommParameters(rate, 8, p.parity, 0, false));
      const LineSettings settings = line.Settings();
      EXPECT_EQ(rate, settings.outputRate);
      EXPECT_EQ(rate, settings.inputRate);
      // A pseudo-terminal clears the enable bit itself; the parity check and
      // the kind of parity tell the five apart.
      EXPECT_EQ(p.flags & (PARODD | CMSPAR), settings.controlFlags & (PARODD | CMSPAR));
      // Even parity and no parity both give 0 in the check above, because PARENB is masked out.
      // INPCK separates them: set for even, clear for none and for the unknown value 7.
      EXPECT_EQ(p.flags != 0, (settings.inputFlags & INPCK) != 0);
      // With CSTOPB in the mask, equality with CS8 also demands that it is clear, which means one
      // stop bit beside the eight data bits.
      EXPECT_EQ(uint32_t(CS8), settings.controlFlags & (CSIZE | CSTOPB));
      EXPECT_EQ(0u, settings.controlFlags & CRTSCTS);
      // The parity value ends the message, so the unknown kind sends 41 54 0D 07. Bytes left over
      // from the previous parity would not match.
      const Bytes sent = Concat(HexToBytes("41540D"), {uint8_t(p.parity)});
      ASSERT_TRUE(port.WriteBuffer(sent.data(), uint32_t(sent.size())));
      EXPECT_EQ(BytesToHex(sent), BytesToHex(line.Read(sent.size())));
    }
  }
}

// A terminal in its usual mode would turn CR into LF, echo input and act on control bytes such as
// 0x03 or 0x13. All 256 values arriving unchanged in both directions shows that the port switched
// this processing off.
TEST_F(ObdiiDataPortRs232PosixTest, EveryByteValueCrossesUnchanged) {
  ASSERT_TRUE(port.SetCommParameters(38400, 8, OBDII_PARITY_NONE, 0, false));
  const Bytes all = Counting(0, 256);
  ASSERT_TRUE(line.Write(all));
  EXPECT_EQ(BytesToHex(all), BytesToHex(ReadFromPort(all.size())));
  ASSERT_TRUE(port.WriteBuffer(all.data(), uint32_t(all.size())));
  EXPECT_EQ(BytesToHex(all), BytesToHex(line.Read(all.size())));
  // Byte by byte too, CR and LF among them.
  ASSERT_TRUE(line.Write(HexToBytes("0D0A00FF")));
  Bytes single;
  for (int attempt = 0; attempt < 500 && single.size() < 4; ++attempt) {
    uint8_t byte;
    if (port.ReadByte(byte)) single.push_back(byte);
  }
  EXPECT_EQ("0D0A00FF", BytesToHex(single));
}

TEST_F(ObdiiDataPortRs232PosixTest, AnIdleReadEndsWithinTheBound) {
  ASSERT_TRUE(port.SetCommParameters(115200, 8, OBDII_PARITY_NONE, 0, false));
  uint8_t byte;
  uint8_t buffer[16];
  // The odd starting value shows that a failed read sets the count to 0 and does not merely leave
  // it alone.
  uint32_t count = 99;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(port.ReadByte(byte));
  EXPECT_FALSE(port.ReadBuffer(buffer, sizeof buffer, count));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(0u, count);
  // Each read waits at most 50 ms; the bound is generous for a loaded machine.
  EXPECT_LT(elapsed, std::chrono::milliseconds(1000));
}

TEST_F(ObdiiDataPortRs232PosixTest, PurgeDropsWhatWasReceived) {
  ASSERT_TRUE(port.SetCommParameters(9600, 8, OBDII_PARITY_NONE, 0, false));
  ASSERT_TRUE(line.Write(HexToBytes("3E3E3E")));
  uint8_t byte;
  // One read may run out of time before the bytes arrive, hence the second try. It runs only if
  // the first failed, so just one of the three bytes is taken and two remain for the flush to
  // drop.
  ASSERT_TRUE(port.ReadByte(byte) || port.ReadByte(byte));
  ASSERT_TRUE(port.Flush());
  EXPECT_FALSE(port.ReadByte(byte));
  EXPECT_TRUE(Printed("ttyUSB0: Flushing data port..."));
}

TEST_F(ObdiiDataPortRs232PosixTest, ThePortHoldsTheDeviceExclusively) {
  EXPECT_EQ("ttyUSB0", std::string(port.GetPortName().c_str()));
  EXPECT_EQ("ttyUSB0", std::string(port.GetPortIdentifier().c_str()));
  EXPECT_EQ(OBDII_DATA_PORT_RS232, port.GetPortType());
  // A second open through the same port is refused; the first stays usable.
  EXPECT_FALSE(port.Open("ttyUSB0"));
  EXPECT_TRUE(Printed("Port handle not NULL. Must be already open. Returning FALSE..."));
  // Others are kept out (root passes the lock, but sees it set).
  const int other = open(line.SlavePath().c_str(), O_RDWR | O_NOCTTY);
  if (other < 0) {
    EXPECT_EQ(EBUSY, errno);
  } else {
    int exclusive = 0;
    EXPECT_EQ(0, ioctl(other, TIOCGEXCL, &exclusive));
    EXPECT_EQ(1, exclusive);
    close(other);
  }
  ASSERT_TRUE(port.WriteByte(0x55));
  EXPECT_EQ("55", BytesToHex(line.Read(1)));
  // Closed, the port opens again.
  EXPECT_TRUE(port.Close());
  EXPECT_FALSE(port.WriteByte(0x55));
  // This open succeeds only if Close both released the device and reset the handle; a handle left
  // behind would meet the "already open" refusal tested above.
  EXPECT_TRUE(port.Open("ttyUSB0"));
}

TEST_F(ObdiiDataPortRs232PosixTest, BytesAreTracedAtLevelNineOnly) {
  ASSERT_TRUE(port.SetCommParameters(38400, 8, OBDII_PARITY_NONE, 0, false));
  ObdiiSetDebugLevel(8);
  Lines().clear();
  ASSERT_TRUE(port.TracedWriteByte('A'));
  ASSERT_TRUE(line.Write(HexToBytes("42")));
  Bytes quiet = ReadFromPort(1);
  EXPECT_TRUE(Lines().empty());

  ObdiiSetDebugLevel(9);
  ASSERT_TRUE(port.TracedWriteByte('A'));
  ASSERT_TRUE(port.TracedWriteBuffer("AT\r", 3));
  ASSERT_TRUE(line.Write(HexToBytes("0D")));
  uint8_t byte = 0;
  // Failed attempts print nothing, so the number of tries does not disturb the count of three
  // lines expected below.
  for (int attempt = 0; attempt < 500 && !port.TracedReadByte(byte); ++attempt) {
  }
  EXPECT_EQ(0x0D, byte);
  ASSERT_EQ(3u, Lines().size());
  EXPECT_EQ("ttyUSB0: SENT: 0x41 [A]\n", Lines()[0].text);
  EXPECT_EQ("ttyUSB0: SENT: BUF: 0x41 0x54 0x0D [AT.] 3 bytes total\n\n", Lines()[1].text);
  EXPECT_EQ("ttyUSB0: RECV: 0x0D\n", Lines()[2].text);
  EXPECT_EQ(uint32_t(OBDII_DEBUG_PORT_BYTES), Lines()[0].level);
}

TEST_F(ObdiiDataPortRs232PosixTest, OnlyPlainSerialDeviceNamesOpen) {
  // A name must match from start to end: a known prefix, then digits and nothing more. "ttyS"
  // lacks the digits, "ttyS1a" goes on after them, and "ttyUSB0/../../sda" shows why checking only
  // the beginning would not do.
  struct Case {
    const char* name;
    const char* error;
  } cases[] = {
      {"COM3", "\"COM3\" is a Windows port name"},
      {"com12", "\"com12\" is a Windows port name"},
      {"tty/../sda", "\"tty/../sda\" is not a serial device name"},
      {"ttyUSB0/../../sda", "is not a serial device name"},
      {"tty0", "\"tty0\" is not a serial device name"},
      {"tty", "is not a serial device name"},
      {"console", "is not a serial device name"},
      {"ttyS", "is not a serial device name"},
      {"ttyS1a", "is not a serial device name"},
      {"ttyUSB-1", "is not a serial device name"},
      {"/dev/ttyS0", "is not a serial device name"},
      {"ttyprintk", "is not a serial device name"},
      {"", "Port identifier is empty!"},
  };
  // The fixture's port is already open and would refuse for that reason, before the name mattered.
  PseudoTerminalPort other(line);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines().clear();
    EXPECT_FALSE(other.Open(c.name));
    EXPECT_TRUE(Printed(c.error));
  }
  for (const char* name : {"ttyS0", "ttyUSB12", "ttyACM3", "rfcomm0"}) EXPECT_TRUE(ObdiiIsSerialDeviceName(name));
}

TEST_F(ObdiiDataPortRs232PosixTest, AClosedPortRefusesEveryOperation) {
  ObdiiDataPortRs232Posix closed;
  uint8_t byte;
  uint32_t count = 0;
  EXPECT_FALSE(closed.ReadByte(byte));
  EXPECT_FALSE(closed.ReadBuffer(&byte, 1, count));
  EXPECT_FALSE(closed.WriteByte(1));
  EXPECT_FALSE(closed.WriteBuffer(&byte, 1));
  EXPECT_FALSE(closed.Purge());
  EXPECT_FALSE(closed.SetCommParameters(9600, 8, OBDII_PARITY_NONE, 0, false));
  // This one uses the open port, so it is the rate of 0 that is refused, not the closed state.
  EXPECT_FALSE(port.SetCommParameters(0, 8, OBDII_PARITY_NONE, 0, false));
  // A device that is not there, or not a terminal: no port.
  EXPECT_EQ(nullptr, ObdiiOpenRs232DataPort("ttyUSB987"));
  // /dev/null can be opened but is no terminal, so the failure comes at the exclusive lock. It
  // would also accept any write, so the failing WriteByte below shows that the port did not keep
  // the descriptor.
  PseudoTerminalPort notATerminal(std::string("/dev/null"));
  EXPECT_FALSE(notATerminal.Open("ttyS0"));
  EXPECT_TRUE(Printed("TIOCEXCL failed."));
  EXPECT_FALSE(notATerminal.WriteByte(1));
}

}  // namespace
