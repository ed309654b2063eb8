/*
 * Checks how a diagnostic message stores its bytes and protocols, how a response is matched to its
 * request, and how bit fields are cut out of the data. Most tests build messages with
 * MessageWith() or a request constructor, change them through the setters and read the result
 * back. Writes outside the fixed header and data sizes must leave the message as it was, and reads
 * outside them give 0. Where a protocol is missing, mismatched or only partly supported, the
 * captured trace lines are part of the expected result. The last test covers the list, which must
 * hold copies that do not share state with the caller's messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiMessageList.h"
#include "tests/support/ByteText.h"

namespace {

// Builds a message with data and an active protocol but no header or message type. The default
// protocol puts request and response on the same one, which matching needs. An empty vector passes
// a count of 0 with a pointer that may be null.
ObdiiMessage MessageWith(const Bytes& data, ObdiiProtocol protocol = 0x41010014) {
  ObdiiMessage message;
  message.SetDataBytes(static_cast<uint32_t>(data.size()), data.data());
  message.SetProtocol(protocol);
  return message;
}

class ObdiiMessageTest : public TraceCapture {};

TEST_F(ObdiiMessageTest, RequestKindsSetTypeAddressAndData) {
  ObdiiFunctionalMessage functional;
  EXPECT_EQ(1u, functional.GetMessageType());
  ObdiiPhysicalMessage physical(0x7E0);
  EXPECT_EQ(2u, physical.GetMessageType());
  EXPECT_EQ(0x7E0u, physical.GetEcuAddress());
  ObdiiJ1979Message empty;
  EXPECT_EQ(1u, empty.GetMessageType());
  EXPECT_EQ(0u, empty.GetDataByteCount());
  ObdiiJ1979Message request(0x01, 0x0D);
  EXPECT_EQ((Bytes{0x01, 0x0D}), DataOf(request));
}

// Five bytes are refused as a whole, not cut to four, and adding to a full header changes nothing.
// Setting position 2 of an empty header raises the count to position + 1 = 3.
TEST_F(ObdiiMessageTest, HeaderBytesStayWithinFour) {
  ObdiiMessage message;
  const uint8_t five[] = {1, 2, 3, 4, 5};
  EXPECT_FALSE(message.SetHeaderBytes(5, five));
  EXPECT_EQ(0u, message.GetHeaderByteCount());
  EXPECT_TRUE(message.SetHeaderBytes(4, five));
  message.AddHeaderByte(9);
  EXPECT_EQ(4u, message.GetHeaderByteCount());
  EXPECT_EQ(0, message.GetHeaderByte(4));
  message.ClearHeaderBytes();
  message.SetHeaderByte(2, 0x33);
  EXPECT_EQ(3u, message.GetHeaderByteCount());
  EXPECT_EQ(0x33, message.GetHeaderByte(2));
  message.SetHeaderByte(4, 0x44);
  EXPECT_EQ(3u, message.GetHeaderByteCount());
  message.SetHeaderByte(0, 0x11);
  EXPECT_EQ(3u, message.GetHeaderByteCount()) << "setting a lower position keeps the count";
}

// The same rules as for the header with a limit of 256: position 255 is the last one that can be
// set, and doing so on empty data makes the count 256.
TEST_F(ObdiiMessageTest, DataBytesStayWithin256) {
  ObdiiMessage message;
  Bytes big(257, 0xAB);
  EXPECT_FALSE(message.SetDataBytes(257, big.data()));
  EXPECT_EQ(0u, message.GetDataByteCount());
  EXPECT_TRUE(message.SetDataBytes(256, big.data()));
  message.AddDataByte(1);
  EXPECT_EQ(256u, message.GetDataByteCount());
  EXPECT_EQ(0, message.GetDataByte(256));
  EXPECT_EQ(0, message.GetDataByte(0xFFFFFFFFu));
  message.ClearDataBytes();
  message.SetDataByte(255, 7);
  EXPECT_EQ(256u, message.GetDataByteCount());
  message.SetDataByte(256, 7);
  EXPECT_EQ(256u, message.GetDataByteCount());
}

TEST_F(ObdiiMessageTest, ClearResetsEveryField) {
  ObdiiMessage message = MessageWith({0x41, 0x0C});
  message.SetMessageType(2);
  message.SetEcuAddress(0x7E8);
  message.SetTimeStamp(1234);
  message.SetMixedMode(true);
  message.SetValidProtocols(1);
  message.SetHeaderBytes(2, DataOf(message).data());
  message.Clear();
  EXPECT_EQ(0u, message.GetMessageType());
  EXPECT_EQ(0u, message.GetEcuAddress());
  EXPECT_EQ(0, message.GetTimeStamp());
  EXPECT_FALSE(message.IsMixedMode());
  EXPECT_EQ(0u, message.GetValidProtocols().GetCount());
  EXPECT_EQ(0u, message.GetProtocol());
  EXPECT_EQ(0u, message.GetHeaderByteCount());
  EXPECT_EQ(0u, message.GetDataByteCount());
  // Writing position 1 raises the count to 2 and brings position 0 back into range. It held $41
  // before Clear(), so resetting the count alone would let the old byte show again.
  message.SetDataByte(1, 5);
  EXPECT_EQ(0, message.GetDataByte(0)) << "cleared data reads as zero";
}

// The request is copied into a plain ObdiiMessage, so whatever must survive has to live in the
// base class. The protocol array needs a copy of its own, or adding to one message would change
// the other.
TEST_F(ObdiiMessageTest, CopiesAreIndependent) {
  ObdiiJ1979Message original(0x09, 0x02);
  original.SetValidProtocols(0x41010014);
  ObdiiMessage copy = original;
  copy.SetDataByte(1, 0x04);
  copy.AddValidProtocol(0x22030012);
  EXPECT_EQ(0x02, original.GetDataByte(1));
  EXPECT_EQ(1u, original.GetValidProtocols().GetCount());
  EXPECT_EQ(2u, copy.GetValidProtocols().GetCount());
}

// Value 1 names a set that expands to 11 protocols. Adding it again adds nothing, 0x22000020 is
// outside it and makes 12, and SetValidProtocols() replaces the whole list instead of extending
// it.
TEST_F(ObdiiMessageTest, ValidProtocolsExpandSetsWithoutRepeats) {
  ObdiiMessage message;
  message.SetValidProtocols(1);
  message.AddValidProtocol(1);
  EXPECT_EQ(11u, message.GetValidProtocols().GetCount());
  message.AddValidProtocol(0x22000020);
  YArrayUint32 copy;
  message.GetValidProtocols(copy);
  EXPECT_EQ(12u, copy.GetCount());
  message.SetValidProtocols(0x41010014);
  EXPECT_EQ(1u, message.GetValidProtocols().GetCount());
  EXPECT_EQ(0x41010014u, *message.GetValidProtocols().GetAt(0));
}

// Reading either value before it is set raises one alert per getter, in call order. Once both are
// set, the same reads stay silent.
TEST_F(ObdiiMessageTest, ForgottenProtocolsRaiseAlerts) {
  ObdiiMessage message;
  message.GetValidProtocols();
  message.GetProtocol();
  ASSERT_EQ(2u, Lines().size());
  EXPECT_EQ("ALERT: Somebody forgot to call SetValidProtocols() for this message!",
            Lines()[0].text);
  EXPECT_EQ("ALERT: Somebody forgot to call SetProtocol() for this message!", Lines()[1].text);
  Lines().clear();
  message.SetValidProtocols(0x41010014);
  message.SetProtocol(0x41010014);
  message.GetValidProtocols();
  message.GetProtocol();
  EXPECT_TRUE(Lines().empty());
}

struct MatchCase {
  const char* name;
  Bytes request;
  Bytes response;
  bool isResponse;
};

// A response must carry the request's mode byte plus $40, so $22 is answered by $62. How much more
// must agree depends on the mode: a PID for mode 1, two further bytes for modes 5 and $22, nothing
// for mode 3. Mode $2A is shifted, as response byte 1 is compared with request byte 2.
TEST_F(ObdiiMessageTest, ResponseMatchingPerMode) {
  // The short cases use $00 on purpose. A missing byte reads as 0, so {0x41} would seem to answer
  // {0x01, 0x00}, and {0x40} an empty request, if the byte counts were not checked as well.
  const MatchCase cases[] = {
      {"mode 1 same PID", {0x01, 0x0C}, {0x41, 0x0C, 0x1A, 0xF8}, true},
      {"mode 1 other PID", {0x01, 0x0D}, {0x41, 0x0C, 0x1A}, false},
      {"mode 2 same PID", {0x02, 0x0C, 0x00}, {0x42, 0x0C, 0x00, 0x1A}, true},
      {"mode 6", {0x06, 0x01}, {0x46, 0x02}, false},
      {"mode 9", {0x09, 0x02}, {0x49, 0x02, 0x01}, true},
      {"mode $10", {0x10, 0x03}, {0x50, 0x03}, true},
      {"mode $3B", {0x3B, 0x90}, {0x7B, 0x91}, false},
      {"mode $3C", {0x3C, 0x01}, {0x7C, 0x01}, true},
      {"mode 3 any data", {0x03}, {0x43, 0x01, 0x33}, true},
      {"mode 4", {0x04}, {0x44}, true},
      {"mode 7", {0x07}, {0x47, 0x00}, true},
      {"mode $13", {0x13}, {0x53}, true},
      {"mode $14", {0x14, 0xFF, 0x00}, {0x54}, true},
      {"mode $18", {0x18, 0x00}, {0x58, 0x02}, true},
      {"mode $19", {0x19, 0x02}, {0x59, 0x02}, true},
      {"mode $23", {0x23}, {0x63}, true},
      {"mode $3E", {0x3E}, {0x7E}, true},
      {"mode 5 same bytes", {0x05, 0x01, 0x11}, {0x45, 0x01, 0x11, 0x80}, true},
      {"mode 5 other sensor", {0x05, 0x01, 0x11}, {0x45, 0x01, 0x12, 0x80}, false},
      {"mode $22 same id", {0x22, 0x11, 0x5C}, {0x62, 0x11, 0x5C, 0x30}, true},
      {"mode $22 other id", {0x22, 0x11, 0x5C}, {0x62, 0x12, 0x5C, 0x30}, false},
      {"mode $2A data id", {0x2A, 0x01, 0xF2}, {0x6A, 0xF2, 0x10}, true},
      {"mode $2A other id", {0x2A, 0x01, 0xF2}, {0x6A, 0x01, 0x10}, false},
      {"mode byte not +$40", {0x03}, {0x03}, false},
      {"negative response", {0x01, 0x00}, {0x7F, 0x01, 0x12}, false},
      {"response without the PID byte", {0x01, 0x00}, {0x41}, false},
      {"mode $22 response cut short", {0x22, 0x11, 0x00}, {0x62, 0x11}, false},
      {"request without the PID byte", {0x01}, {0x41, 0x00}, false},
      {"empty response", {0x04}, {}, false},
      {"empty request", {}, {0x40}, false},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.isResponse, MessageWith(c.response).IsResponseToRequest(MessageWith(c.request)));
  }
}

// IsResponseToRequest() gives false for a negative response, so callers have to ask for it
// separately. Only a $7F in the first byte counts.
TEST_F(ObdiiMessageTest, NegativeResponseIsItsOwnTest) {
  EXPECT_TRUE(MessageWith({0x7F, 0x01, 0x12}).IsNegativeResponse());
  EXPECT_FALSE(MessageWith({0x41, 0x7F}).IsNegativeResponse());
  EXPECT_FALSE(MessageWith({}).IsNegativeResponse());
}

// The comparison uses the physical protocol, not the full id: 0x43003B14 matches 0x41010014, while
// 0x41010015 does not, although mode and PID agree.
TEST_F(ObdiiMessageTest, ResponsesOnAnotherProtocolTypeDoNotMatch) {
  ObdiiMessage request = MessageWith({0x01, 0x0C}, 0x41010014);
  ObdiiMessage response = MessageWith({0x41, 0x0C}, 0x41010015);
  EXPECT_FALSE(response.IsResponseToRequest(request));
  ASSERT_EQ(2u, Lines().size());
  EXPECT_EQ(5u, Lines()[0].level);
  EXPECT_EQ("ObdiiMessage::IsResponseToRequest() Active protocols do not match!", Lines()[0].text);
  EXPECT_EQ("Active Protocol = 0x41010015 Active Protocol (Request) = 0x41010014!",
            Lines()[1].text);
  response.SetProtocol(0x43003B14);
  EXPECT_TRUE(response.IsResponseToRequest(request)) << "same physical protocol";
}

// Second bytes $01 and $05 differ, yet the pair matches, because for mode $21 only $21 + $40 = $61
// is compared.
TEST_F(ObdiiMessageTest, UnknownModesMatchOnTheModeByteWithAnAlert) {
  EXPECT_TRUE(MessageWith({0x61, 0x01}).IsResponseToRequest(MessageWith({0x21, 0x05})));
  ASSERT_EQ(2u, Lines().size());
  EXPECT_EQ(0u, Lines()[0].level);
  EXPECT_EQ("ALERT: ObdiiMessage::IsResponseToRequest() only validates the mode byte for Mode $21!",
            Lines()[0].text);
  EXPECT_EQ(
      "ALERT: You might want ObdiiMessage::IsResponseToRequest() to check the Pid byte or "
      "other bytes for this mode too!",
      Lines()[1].text);
}

struct RawCase {
  const char* name;
  Bytes data;
  uint32_t startByte;
  uint32_t startBit;
  uint32_t bitLength;
  Bytes value;  // least significant byte first
  int32_t resultBitLength;
};

// A field starts at startBit of startByte, with 7 as the highest bit, and runs down through bit 0
// into bit 7 of the next byte. Twelve bits from bit 3 of 12 34 56 take the nibble 2 and then 34,
// giving $234, returned as 34 02. A field that does not fit yields an empty value, not a shortened
// one.
TEST_F(ObdiiMessageTest, RawValueCutsBitFields) {
  const RawCase cases[] = {
      {"engine speed", {0x41, 0x0C, 0x1A, 0xF8}, 2, 7, 16, {0xF8, 0x1A}, 16},
      {"one byte", {0x41, 0x0D, 0x37}, 2, 7, 8, {0x37}, 8},
      {"single bit 7", {0x41, 0x01, 0x83}, 2, 7, 1, {0x01}, 1},
      {"single bit 0", {0x41, 0x01, 0x83}, 2, 0, 1, {0x01}, 1},
      {"low nibble", {0x41, 0x01, 0x83}, 2, 3, 4, {0x03}, 4},
      {"bits 6..0", {0x41, 0x01, 0x83}, 2, 6, 7, {0x03}, 7},
      {"across bytes", {0xAB, 0xCD}, 0, 3, 8, {0xBC}, 8},
      {"twelve bits", {0x12, 0x34, 0x56}, 0, 3, 12, {0x34, 0x02}, 12},
      {"whole 8 bytes", {1, 2, 3, 4, 5, 6, 7, 8}, 0, 7, 64, {8, 7, 6, 5, 4, 3, 2, 1}, 64},
      {"field ends at the last byte", {0x41, 0x0C, 0x1A, 0xF8}, 3, 7, 8, {0xF8}, 8},
      {"field past the data", {0x41, 0x0C, 0x1A}, 2, 7, 16, {}, 0},
      {"start past the data", {0x41}, 5, 7, 8, {}, 0},
      {"start byte near overflow", {0x41}, 0xFFFFFFFFu, 7, 8, {}, 0},
      {"start bit beyond the byte", {0x41, 0x0C}, 0, 8, 8, {}, 0},
      {"wider than 64 bits", Bytes(16, 0xFF), 0, 7, 65, {}, 0},
      {"zero width", {0x41}, 0, 7, 0, {}, 0},
  };
  for (const RawCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObdiiRawValue raw = MessageWith(c.data).GetRawValue(c.startByte, c.startBit, c.bitLength, 0);
    EXPECT_EQ(c.resultBitLength, raw.GetBitLength());
    EXPECT_EQ(OBDII_BYTE_ORDER_LSB_FIRST, raw.GetByteOrder());
    // Stops the test on a wrong size, so the loop below does not read bytes that are not there.
    ASSERT_EQ(c.value.size(), raw.GetByteCount());
    for (uint32_t i = 0; i < c.value.size(); ++i) {
      EXPECT_EQ(c.value[i], raw.GetByte(i)) << "byte " << i;
    }
  }
}

// The raw time is the message time minus the base, in 32 bits. A base 1 later than the message
// gives 0 instead of wrapping to a huge number. With base 0 the difference is too large and only
// its low 32 bits remain: 1700000005000 becomes 3487923080.
TEST_F(ObdiiMessageTest, RawValueTimeIsRelativeToTheTimeBase) {
  ObdiiMessage message = MessageWith({0x41, 0x0D, 0x20});
  message.SetTimeStamp(1700000005000);
  EXPECT_EQ(5000u, message.GetRawValue(2, 7, 8, 1700000000000).GetTimeStamp());
  EXPECT_EQ(0u, message.GetRawValue(2, 7, 8, 1700000005001).GetTimeStamp());
  EXPECT_EQ(static_cast<uint32_t>(1700000005000), message.GetRawValue(2, 7, 8, 0).GetTimeStamp());
}

TEST_F(ObdiiMessageTest, ListKeepsIndependentCopies) {
  ObdiiMessageList list;
  ObdiiJ1979Message first(0x01, 0x0C);
  list.Add(first);
  list.Add(ObdiiJ1979Message(0x01, 0x0D));
  list.Add(ObdiiJ1979Message(0x01, 0x0E));
  first.SetDataByte(1, 0xFF);
  ASSERT_EQ(3u, list.GetCount());
  EXPECT_EQ(0x0C, list.GetAt(0).GetDataByte(1));
  ObdiiMessage copy = list.GetAt(1);
  copy.SetDataByte(1, 0xEE);
  EXPECT_EQ(0x0D, list.GetAt(1).GetDataByte(1));
  EXPECT_EQ(1u, list.GetAt(1).GetMessageType());

  list.RemoveAt(1);
  // Only two messages are left, so index 7 is out of range and the call must change nothing. The
  // earlier removal moved the $0E message down to index 1.
  list.RemoveAt(7);
  ASSERT_EQ(2u, list.GetCount());
  EXPECT_EQ(0x0E, list.GetAt(1).GetDataByte(1));
  EXPECT_EQ(0u, list.GetAt(2).GetDataByteCount()) << "an index past the end gives an empty message";
  list.RemoveAll();
  EXPECT_EQ(0u, list.GetCount());
}

}  // namespace
