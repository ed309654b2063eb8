// The traced operations of the port base: what each direction prints, that
// nothing is printed below level 9 or for a failed operation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/ObdiiDataPort.h"
#include "tests/engine/TraceCapture.h"
#include "tests/support/ByteText.h"

namespace {

// A port that hands out scripted bytes and keeps what is written, or fails.
class ScriptedPort : public ObdiiDataPort {
 public:
  ObdiiDataPortType GetPortType() const override { return OBDII_DATA_PORT_RS232; }
  YString GetPortName() const override { return "ttyS3"; }
  YString GetPortIdentifier() const override { return "ttyS3"; }
  // Bytes leave from the front, in the order they were scripted. On failure the caller's byte is
  // left as it was.
  bool ReadByte(uint8_t& byte) override {
    if (failing || incoming.empty()) return false;
    byte = incoming.front();
    incoming.erase(incoming.begin());
    return true;
  }
  bool WriteByte(uint8_t byte) override {
    if (!failing) written.push_back(byte);
    return !failing;
  }
  // Unlike ReadByte, this succeeds with a count of 0 when nothing is scripted. When failing, the
  // count of 0 also means that nothing is taken from incoming.
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override {
    count = failing ? 0 : std::min<uint32_t>(size, uint32_t(incoming.size()));
    memcpy(buffer, incoming.data(), count);
    incoming.erase(incoming.begin(), incoming.begin() + count);
    return !failing;
  }
  // Appending keeps single bytes and buffers in one sequence, so a test can check the order of all
  // writes together.
  bool WriteBuffer(const void* buffer, uint32_t size) override {
    if (failing) return false;
    written = Concat(written, Bytes(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size));
    return true;
  }
  bool Purge() override {
    incoming.clear();
    return true;
  }

  bool failing = false;
  Bytes incoming;
  Bytes written;
};

class ObdiiDataPortTraceTest : public TraceCapture {
 protected:
  // Keeping only the texts lets a test compare the whole output at once, which catches extra lines
  // as well as wrong ones.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const CapturedLine& line : Lines()) texts.push_back(line.text);
    return texts;
  }

  ScriptedPort port;
};

TEST_F(ObdiiDataPortTraceTest, BytesAndBuffersPrintInBothDirections) {
  ObdiiSetDebugLevel(9);
  // Six bytes feed three reads: 3E and 80 go to the single reads, and the remaining four to the
  // buffer read, which has room for eight.
  port.incoming = HexToBytes("3E 80 7E 41 0D 1F");
  uint8_t byte;
  ASSERT_TRUE(port.TracedWriteByte(0x41));
  ASSERT_TRUE(port.TracedWriteByte(0x0D));
  ASSERT_TRUE(port.TracedWriteBuffer("AT\r", 3));
  ASSERT_TRUE(port.TracedReadByte(byte));
  ASSERT_TRUE(port.TracedReadByte(byte));
  uint8_t buffer[8];
  uint32_t count = 0;
  ASSERT_TRUE(port.TracedReadBuffer(buffer, sizeof buffer, count));
  EXPECT_EQ("410D41540D", BytesToHex(port.written));
  // A single byte shows its character only if it is printable, so 0x0D and 0x80 have no brackets.
  // A buffer keeps one place for each byte and puts a dot for the others: 7E 41 0D 1F becomes
  // [~A..].
  const std::vector<std::string> expected = {
      "ttyS3: SENT: 0x41 [A]\n",
      "ttyS3: SENT: 0x0D\n",
      "ttyS3: SENT: BUF: 0x41 0x54 0x0D [AT.] 3 bytes total\n\n",
      "ttyS3: RECV: 0x3E [>]\n",
      "ttyS3: RECV: 0x80\n",
      "ttyS3: RECV: BUF: 0x7E 0x41 0x0D 0x1F [~A..] 4 bytes total\n\n",
  };
  EXPECT_EQ(expected, Texts());
  for (const CapturedLine& line : Lines()) EXPECT_EQ(uint32_t(OBDII_DEBUG_PORT_BYTES), line.level);
}

TEST_F(ObdiiDataPortTraceTest, NothingPrintsBelowLevelNineOrForAFailure) {
  uint8_t byte;
  uint8_t buffer[4];
  uint32_t count = 0;
  ObdiiSetDebugLevel(8);
  port.incoming = HexToBytes("41 42");
  EXPECT_TRUE(port.TracedWriteByte(0x41));
  EXPECT_TRUE(port.TracedWriteBuffer("AT", 2));
  EXPECT_TRUE(port.TracedReadByte(byte));
  EXPECT_TRUE(port.TracedReadBuffer(buffer, sizeof buffer, count));
  EXPECT_TRUE(Lines().empty());

  ObdiiSetDebugLevel(9);
  port.failing = true;
  // A byte is available and the level is 9, so the silence below can come only from the failure.
  port.incoming = HexToBytes("41");
  EXPECT_FALSE(port.TracedWriteByte(0x41));
  EXPECT_FALSE(port.TracedWriteBuffer("AT", 2));
  EXPECT_FALSE(port.TracedReadByte(byte));
  EXPECT_FALSE(port.TracedReadBuffer(buffer, sizeof buffer, count));
  EXPECT_TRUE(Lines().empty());
}

// Flush comes from the port base: it prints its line and then calls the Purge of the derived port,
// which empties incoming here.
TEST_F(ObdiiDataPortTraceTest, FlushAnnouncesItselfAndPurges) {
  ObdiiSetDebugLevel(9);
  port.incoming = HexToBytes("41");
  EXPECT_TRUE(port.Flush());
  EXPECT_TRUE(port.incoming.empty());
  EXPECT_EQ(std::vector<std::string>{"ttyS3: Flushing data port...\n"}, Texts());
}

}  // namespace
