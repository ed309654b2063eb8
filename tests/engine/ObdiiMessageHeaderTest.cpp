// Request headers, and the type and ECU address read back from response
// headers, for every protocol of the protocol table.
#include <gtest/gtest.h>

#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiMessage.h"
#include "tests/support/ByteText.h"

namespace {

// Expected request headers by physical protocol, for a request to ECU $7E0
// with two data bytes. An empty header means no header can be built.
struct HeaderExpectation {
  uint8_t physical;
  Bytes functional;
  Bytes physicalRequest;
  // Decides the types other than 1 and 2, tried here as 0 and 3: true gives them the physical
  // header, false means the build is refused.
  bool otherTypesArePhysical;
};

// Address $7E0 shrinks to its low byte $E0 except on $14, which carries it whole. Two first bytes
// include the data count of 2: $13 gives $C0 + 2 = $C2, and $20 puts 2 + 3 = 5 in the high nibble,
// giving $54. A request with another number of data bytes would not match these rows.
const HeaderExpectation kHeaderExpectations[] = {
    {0x10, {0x68, 0x6A, 0xF1}, {0x6C, 0xE0, 0xF1}, true},
    {0x11, {0x61, 0x6A, 0xF1}, {0x64, 0xE0, 0xF1}, true},
    {0x12, {0x68, 0x6A, 0xF1}, {0x6C, 0xE0, 0xF1}, true},
    {0x13, {0xC2, 0x33, 0xF1}, {0xC2, 0xE0, 0xF1}, true},
    {0x14, {0x00, 0x00, 0x07, 0xDF}, {0x00, 0x00, 0x07, 0xE0}, true},
    {0x15, {0x18, 0xDB, 0x33, 0xF1}, {0x18, 0xDA, 0xE0, 0xF1}, true},
    {0x20, {}, {0x54, 0xE0, 0xF1}, false},
    {0x21, {}, {}, false},
};

// An unlisted protocol records a non-fatal failure and falls back to the first row, so the
// reference stays valid and the caller's loop goes on.
const HeaderExpectation& ExpectationFor(uint8_t physical) {
  for (const HeaderExpectation& e : kHeaderExpectations) {
    if (e.physical == physical) {
      return e;
    }
  }
  ADD_FAILURE() << "no expectation for physical protocol " << int(physical);
  return kHeaderExpectations[0];
}

class ObdiiMessageHeaderTest : public TraceCapture {};

// Set entries are skipped, so only single protocols need a row of expectations. Type, address and
// data are in place before the header is built, because its bytes are derived from them.
TEST_F(ObdiiMessageHeaderTest, RequestHeadersForEveryProtocolAndMessageType) {
  size_t count = 0;
  const ObdiiProtocolEntry* table = ObdiiGetProtocolTable(&count);
  for (size_t row = 0; row < count; ++row) {
    if (table[row].isSet) {
      continue;
    }
    const HeaderExpectation& e = ExpectationFor(ObdiiGetPhysicalProtocol(table[row].id));
    for (uint32_t type : {0u, 1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << table[row].name << " type " << type);
      // On $20, for example, type 2 expects 54 E0 F1, while type 1 and the unflagged types 0 and 3
      // expect no header.
      Bytes expected = type == 1                                ? e.functional
                       : (type == 2 || e.otherTypesArePhysical) ? e.physicalRequest
                                                                : Bytes{};
      ObdiiJ1979Message message(0x01, 0x0C);
      message.SetMessageType(type);
      message.SetEcuAddress(0x7E0);
      // Plants a stale header, so a refused build must also empty it. The temporary Bytes lives
      // until the end of this statement, long enough for the call.
      message.SetHeaderBytes(2, Bytes{0xAA, 0xBB}.data());
      EXPECT_EQ(!expected.empty(), message.GenerateRequestMessageHeaderBytes(table[row].id));
      EXPECT_EQ(expected, HeaderOf(message)) << "the old header never survives";
    }
  }
}

// Both calls are refused, but only the first leaves a trace line. The lines are cleared in
// between, or the first message would spoil the check for silence.
TEST_F(ObdiiMessageHeaderTest, UnsupportedProtocolsAreTraced) {
  ObdiiFunctionalMessage message;
  EXPECT_FALSE(message.GenerateRequestMessageHeaderBytes(0x21000321));
  EXPECT_TRUE(Printed("Unsupported protocol type in GenerateRequestMessageHeaderBytes()\n"));
  EXPECT_EQ(3u, Lines().back().level);
  Lines().clear();
  EXPECT_FALSE(message.GenerateRequestMessageHeaderBytes(0x22000020));
  EXPECT_TRUE(Lines().empty()) << "a Ford functional request is refused quietly";
}

struct LengthCase {
  uint32_t protocol;
  uint32_t type;
  uint32_t dataCount;
  uint8_t firstByte;
};

// On $13 the first byte is $C0 plus the data count, kept to eight bits: 64 gives $100, stored as
// $00. On $20 the high nibble holds the count plus 3 above a low nibble of 4: 12 gives $F4, and 13
// gives 16, which wraps to $04.
TEST_F(ObdiiMessageHeaderTest, LengthBytesCountTheData) {
  const LengthCase cases[] = {
      {0x22050013, 1, 0, 0xC0},   {0x22050013, 2, 7, 0xC7},
      {0x22050013, 1, 63, 0xFF},  {0x22050013, 1, 64, 0x00},  // modulo 256
      {0x22050013, 2, 256, 0xC0}, {0x22000020, 2, 0, 0x34},
      {0x22000020, 2, 12, 0xF4},  {0x22000020, 2, 13, 0x04},  // modulo 16
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << c.protocol << " count " << std::dec << c.dataCount);
    ObdiiMessage message;
    message.SetMessageType(c.type);
    for (uint32_t i = 0; i < c.dataCount; ++i) {
      message.AddDataByte(0);
    }
    ASSERT_TRUE(message.GenerateRequestMessageHeaderBytes(c.protocol));
    EXPECT_EQ(c.firstByte, message.GetHeaderByte(0));
  }
}

struct TypeCase {
  uint32_t protocol;
  Bytes header;
  uint32_t type;
};

// The protocol decides which byte value marks a functional header, so 48 6A 10 is type 1 under
// 0x22030012 but type 2 under 0x22050013. In these cases a header without that mark yields 2
// rather than 0.
TEST_F(ObdiiMessageHeaderTest, MessageTypeFromHeaderBytes) {
  const TypeCase cases[] = {
      {0x41010014, {0x00, 0x00, 0x07, 0xDF}, 1},
      {0x41000014, {0x00, 0x00, 0x07, 0xE0}, 2},
      {0x43003B14, {0x00, 0x00, 0x07, 0xDF}, 1},  // any 11-bit CAN protocol
      {0x41010015, {0x18, 0xDB, 0x33, 0xF1}, 1},
      {0x41010015, {0x18, 0xDA, 0x10, 0xF1}, 2},
      {0x22030013, {0xC2, 0x33, 0xF1}, 1},
      {0x22000013, {0xC2, 0x10, 0xF1}, 2},  // KWP without OBD-II start-up
      {0x10010010, {0x68, 0x6A, 0xF1}, 1},
      {0x11010011, {0x64, 0x10, 0xF1}, 2},
      {0x22030012, {0x48, 0x6A, 0x10}, 1},
      {0x22050013, {0x48, 0x6A, 0x10}, 2},  // KWP looks at $33, not $6A
      {0x41010014, {0x07, 0xDF}, 2},        // too short to be functional
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.protocol);
    ObdiiMessage message;
    message.SetHeaderBytes(static_cast<uint32_t>(c.header.size()), c.header.data());
    message.SetMessageTypeFromHeaderBytes(c.protocol);
    EXPECT_EQ(c.type, message.GetMessageType());
  }
}

// The type starts at 2 and the header is one that 0x10010010 reads as type 1, so the expected 0
// shows that the method resets the type for these protocols.
TEST_F(ObdiiMessageHeaderTest, MessageTypeOfRawProtocolsIsUnknown) {
  for (uint32_t protocol : {0x10000010u, 0x22000012u, 0x22000020u, 0x21000321u}) {
    Lines().clear();
    ObdiiMessage message;
    message.SetMessageType(2);
    message.SetHeaderBytes(3, Bytes{0x68, 0x6A, 0xF1}.data());
    message.SetMessageTypeFromHeaderBytes(protocol);
    EXPECT_EQ(0u, message.GetMessageType());
    ASSERT_EQ(1u, Lines().size());
    EXPECT_EQ(0u, Lines()[0].level);
    EXPECT_EQ(0u, Lines()[0].text.find("ALERT: ObdiiMessage::SetMessageTypeFromHeaderBytes() "
                                       "unimplemented for protocol type 0x"));
  }
}

struct EcuCase {
  uint32_t protocol;
  Bytes header;
  uint32_t ecu;
};

// The address is the third byte of a three-byte header and the fourth on 29-bit CAN, while 11-bit
// CAN joins four bytes, most significant first. That is why a short 07 E8 lands in the upper half
// of the value.
TEST_F(ObdiiMessageHeaderTest, EcuAddressFromHeaderBytes) {
  const EcuCase cases[] = {
      {0x10010010, {0x48, 0x6B, 0x10}, 0x10},
      {0x11010011, {0x41, 0x6B, 0x1A}, 0x1A},
      {0x22030012, {0x48, 0x6B, 0x11}, 0x11},
      {0x22050013, {0x83, 0xF1, 0x12}, 0x12},
      {0x22000020, {0x54, 0xF1, 0x13}, 0x13},
      {0x41010014, {0x00, 0x00, 0x07, 0xE8}, 0x7E8},
      {0x41010014, {0x12, 0x34, 0x56, 0x78}, 0x12345678},
      {0x41010015, {0x18, 0xDA, 0xF1, 0x10}, 0x10},
      {0x41010014, {0x07, 0xE8}, 0x07E80000},  // missing bytes read as 0
  };
  for (const EcuCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.protocol);
    ObdiiMessage message;
    message.SetHeaderBytes(static_cast<uint32_t>(c.header.size()), c.header.data());
    message.SetEcuAddressFromHeaderBytes(c.protocol);
    EXPECT_EQ(c.ecu, message.GetEcuAddress());
  }
  ObdiiMessage message;
  // The non-zero preset shows that an unimplemented protocol resets the address to 0 instead of
  // keeping the old one.
  message.SetEcuAddress(0x55);
  message.SetEcuAddressFromHeaderBytes(0x21000321);
  EXPECT_EQ(0u, message.GetEcuAddress());
  EXPECT_TRUE(
      Printed("ALERT: ObdiiMessage::SetEcuAddressFromHeaderBytes() unimplemented for "
              "protocol type 0x21000321!"));
}

}  // namespace
