// The vehicle side of the pass-thru driver: protocol mapping, connecting
// with the CAN ECU table and the probe, filters, sending and receiving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "J2534TestFixture.h"
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"

namespace {

// One protocol with the connect parameters expected for it. A protocolId of 0 goes with an
// unsupported protocol, and pins of 0 means that no pins are switched.
struct MappingCase {
  ObdiiProtocol protocol;
  bool supported;
  unsigned long protocolId;
  unsigned long flags;
  unsigned long baudRate;
  uint32_t pins;
};

// The lookups are independent of each other: the last row has no channel and id 0, yet still
// yields a baud rate and pins. The 29-bit row differs from the 11-bit ones in its flags, not in
// its protocol id.
const MappingCase kMappingCases[] = {
    {OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, true, ISO15765, 0, 500000, 0},
    {OBDII_PROTOCOL_OBDII_ISO15765_29BIT_250, true, ISO15765, CAN_29BIT_ID, 250000, 0},
    {OBDII_PROTOCOL_ISO15765_11BIT_125, true, ISO15765, 0, 125000, 0},
    {OBDII_PROTOCOL_OBDII_J1850VPW, true, J1850VPW, 0, 10416, 0},
    {OBDII_PROTOCOL_OBDII_J1850PWM, true, J1850PWM, 0, 41666, 0},
    {OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT, true, ISO9141, 0, 10400, 0},
    {OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT, true, ISO14230, 0, 10400, 0},
    {OBDII_PROTOCOL_FORD_ISO9141, true, ISO9141, 0, 10400, 0},
    {OBDII_PROTOCOL_FORD_MSCAN, true, ISO15765_PS, 0, 125000, 0x030B},
    {OBDII_PROTOCOL_FORD_UBP, false, 0, 0, 9600, 0x0300},
};

TEST(ObdiiInterfaceJ2534MappingTest, MapsProtocolIdsToChannels) {
  for (const MappingCase& c : kMappingCases) {
    SCOPED_TRACE(c.protocol);
    EXPECT_EQ(ObdiiInterfaceJ2534::IsJ2534SupportedProtocol(c.protocol), c.supported);
    EXPECT_EQ(ObdiiInterfaceJ2534::GetJ2534ProtocolId(c.protocol), c.protocolId);
    EXPECT_EQ(ObdiiInterfaceJ2534::GetJ2534ConnectFlags(c.protocol), c.flags);
    EXPECT_EQ(ObdiiInterfaceJ2534::GetJ2534BaudRate(c.protocol), c.baudRate);
    EXPECT_EQ(ObdiiInterfaceJ2534::GetJ2534ProtocolPins(c.protocol), c.pins);
  }
}

class ObdiiInterfaceJ2534ProtocolTest : public J2534Test {
 protected:
  void SetUp() override {
    J2534Test::SetUp();
    WriteDevice("sim.json", "Scripted", TEST_PASSTHRU_SCRIPTED);
  }

  // A fatal assertion in a helper ends only the helper; the calling test runs on with the failure
  // recorded.
  void Connect() { ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS); }

  // Works in two steps: the driver first moves what the device holds into its own queue, then the
  // queue is emptied with a zero timeout. Nothing is left behind, so a second call returns only
  // messages that arrived since.
  std::vector<ObdiiMessage> Receive() {
    std::vector<ObdiiMessage> messages;
    driver_.RealReceivePendingObdiiMessages(0);
    ObdiiMessage message;
    while (driver_.ReceiveMessage(message, 0)) messages.push_back(message);
    return messages;
  }
};

// Both ECUs of the scripted CAN bus must be found and each must get its own filter. The request
// identifier is the response identifier less 8, for example $7E8 - 8 = $7E0.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, ConnectsOnCanWithAFlowFilterPerEcu) {
  Connect();
  const YArrayUint32& ecus = driver_.GetCanEcuTable();
  ASSERT_EQ(ecus.GetCount(), 2u);
  EXPECT_EQ(*ecus.GetAt(0), 0x7E8u);
  EXPECT_EQ(*ecus.GetAt(1), 0x7E9u);
  ASSERT_EQ(driver_.GetFlowFilterResponses().GetCount(), 2u);
  EXPECT_EQ(*driver_.GetFlowFilterRequests().GetAt(0), 0x7E0u);
  EXPECT_EQ(*driver_.GetFlowFilterRequests().GetAt(1), 0x7E1u);
  const std::string log = CallLog();
  // The ECU table is built on a CAN channel that is closed again before the ISO 15765 channel opens.
  const size_t can = log.find("Connect 5 0 500000");
  // The channel number shows which channel is closed: 1 is the first one opened, the CAN channel.
  const size_t disconnect = log.find("Disconnect 1");
  const size_t iso = log.find("Connect 6 0 500000");
  ASSERT_NE(can, std::string::npos);
  EXPECT_LT(can, disconnect);
  EXPECT_LT(disconnect, iso);
  // The log prints bytes in decimal. 0 0 7 223 is the identifier $7DF in four bytes, and 1 0 is
  // mode $01 with PID $00, the probe that proves the vehicle answers.
  EXPECT_NE(log.find("Write 6 64 0 0 7 223 1 0"), std::string::npos);
  EXPECT_TRUE(Printed("Got Mode $01 Pid $00 message reply!"));
  EXPECT_TRUE(Printed("ISO15765 connection successful!"));
  // The Kiltrax settings go to the device.
  EXPECT_NE(log.find("Ioctl 2 65536=20"), std::string::npos);
}

// With 29-bit identifiers the ECU table and the filter lists hold one-byte addresses instead of
// whole identifiers: $10 for the ECU and $F1 for the tester.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, Connects29BitWithFiltersByEcuAddress) {
  ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(driver_.GetCanEcuTable().GetCount(), 1u);
  EXPECT_EQ(*driver_.GetCanEcuTable().GetAt(0), 0x10u);
  const std::string log = CallLog();
  EXPECT_NE(log.find("Connect 5 256 500000"), std::string::npos);
  // 24 218 241 16 is 18 DA F1 10, the identifier the ECU answers with: target $F1 comes before
  // source $10.
  EXPECT_NE(log.find("Filter 3 24 218 241 16"), std::string::npos);
  ASSERT_EQ(driver_.GetFlowFilterResponses().GetCount(), 1u);
  EXPECT_EQ(*driver_.GetFlowFilterResponses().GetAt(0), 0x10u);
  EXPECT_EQ(*driver_.GetFlowFilterRequests().GetAt(0), 0xF1u);
  // The pair that connecting has already set is accepted again, but a second request address for
  // the same response is refused.
  EXPECT_EQ(driver_.SetFlowControlFilter(0x10, 0xF1), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(driver_.SetFlowControlFilter(0x10, 0xF2), OBDII_STATUS_INVALID_MESSAGE_FILTER);
  // A physical request to the ECU goes out with the 29-bit flag and is answered.
  ObdiiPhysicalMessage request(0x10);
  // Here the two addresses are swapped against the filter, because the request travels from $F1 to
  // $10.
  request.SetHeaderBytes(4, std::vector<uint8_t>{0x18, 0xDA, 0x10, 0xF1}.data());
  request.SetDataBytes(2, std::vector<uint8_t>{0x01, 0x0D}.data());
  ASSERT_TRUE(driver_.RealSendObdiiMessage(request));
  // The flags 320 are 256 for the 29-bit identifier plus the 64 that is also seen on 11-bit
  // writes.
  EXPECT_NE(CallLog().find("Write 6 320 24 218 16 241 1 13"), std::string::npos);
  const std::vector<ObdiiMessage> received = Receive();
  ASSERT_EQ(received.size(), 1u);
  // The last header byte of the answer is its source address, so it names the ECU.
  EXPECT_EQ(received[0].GetHeaderByte(3), 0x10);
  EXPECT_EQ(received[0].GetDataByte(1), 0x0D);
}

// Uses the public send and receive calls rather than the Real ones, so the matching of a response
// to its request is covered too.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, RequestAndResponseTravelThroughTheChannel) {
  Connect();
  ObdiiJ1979Message request(0x01, 0x0C);
  request.SetValidProtocols(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  ASSERT_TRUE(driver_.SendMessage(request, true));
  ObdiiMessage response;
  ASSERT_TRUE(driver_.ReceiveResponse(request, response, 200));
  // An 11-bit identifier still fills four header bytes, 00 00 07 E8, which is why the low byte is
  // found at index 3.
  EXPECT_EQ(response.GetHeaderByteCount(), 4u);
  EXPECT_EQ(response.GetHeaderByte(3), 0xE8);
  ASSERT_EQ(response.GetDataByteCount(), 4u);
  // A positive response repeats the request's mode plus $40: $01 becomes $41. The PID follows,
  // then two value bytes.
  EXPECT_EQ(response.GetDataByte(0), 0x41);
  EXPECT_EQ(response.GetDataByte(1), 0x0C);
  EXPECT_EQ(response.GetProtocol(), OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
}

// Connecting has set a filter for $7E0 but none for $7E5, so otherwise equal messages end
// differently.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, PhysicalMessagesNeedAFlowControlFilter) {
  Connect();
  ObdiiPhysicalMessage known(0x7E0);
  known.SetHeaderBytes(4, std::vector<uint8_t>{0x00, 0x00, 0x07, 0xE0}.data());
  known.SetDataBytes(2, std::vector<uint8_t>{0x01, 0x00}.data());
  EXPECT_TRUE(driver_.RealSendObdiiMessage(known));
  ObdiiPhysicalMessage unknown(0x7E5);
  unknown.SetHeaderBytes(4, std::vector<uint8_t>{0x00, 0x00, 0x07, 0xE5}.data());
  unknown.SetDataBytes(2, std::vector<uint8_t>{0x01, 0x00}.data());
  // Comparing the whole log shows that the driver refuses the message itself, before any call
  // reaches the library.
  const std::string before = CallLog();
  EXPECT_FALSE(driver_.RealSendObdiiMessage(unknown));
  EXPECT_EQ(CallLog(), before);
}

// A filter is identified by its response identifier. Asking again for $7E8 with $7E0 succeeds
// without a device call, so the count stays at the two filters set while connecting; $7E8 with
// $7E1 contradicts the stored pair and is refused.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, FlowControlFiltersAreKeptOncePerResponse) {
  Connect();
  EXPECT_EQ(driver_.SetFlowControlFilter(0x7E8, 0x7E0), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(driver_.SetFlowControlFilter(0x7E8, 0x7E1), OBDII_STATUS_INVALID_MESSAGE_FILTER);
  EXPECT_EQ(CountOf(CallLog(), "Filter 3 "), 2);
  EXPECT_EQ(driver_.SetFlowControlFilter(0x7EA, 0x7E2), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(CountOf(CallLog(), "Filter 3 "), 3);
  // The device refuses a filter whose flow-control identifier is taken.
  EXPECT_EQ(driver_.SetFlowControlFilter(0x7EB, 0x7E2), OBDII_STATUS_INVALID_MESSAGE_FILTER);
}

// The first pass filter turns mixed format on, and that step clears the device's filters. The
// flow-control filters have to be set again then, or segmented answers would no longer get
// through. Later pass filters must not repeat the clearing.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, MixedModeReappliesTheFiltersOnce) {
  Connect();
  EXPECT_EQ(driver_.SetPassFilterMixedMode(0x000007E8, 0xFFFFFFFF), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(driver_.GetCanMixedFormat(), CAN_MIXED_FORMAT_ON);
  std::string log = CallLog();
  EXPECT_EQ(CountOf(log, "Ioctl 10"), 1);
  // Two were set while connecting and two more after the clear, which makes 4.
  EXPECT_EQ(CountOf(log, "Filter 3 "), 4);  // the ECU filters, applied again after the clear
  EXPECT_EQ(driver_.SetPassFilterMixedMode(0x000007E9, 0xFFFFFFFF), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(driver_.SetPassFilterMixedMode(0x000007E9, 0xFFFFFFFF), OBDII_STATUS_SUCCESS);
  // As with flow-control filters, a known identifier with a different mask is a conflict, not an
  // update.
  EXPECT_EQ(driver_.SetPassFilterMixedMode(0x000007E9, 0xFFFFFF00), OBDII_STATUS_INVALID_MESSAGE_FILTER);
  log = CallLog();
  EXPECT_EQ(CountOf(log, "Ioctl 10"), 1);
  // 7 233 is $7E9. The identifier was passed three times, but only the first call reached the
  // device.
  EXPECT_EQ(CountOf(log, "Filter 1 0 0 7 233"), 1);

  // A raw frame goes out as CAN and its answer comes back flagged raw.
  ObdiiMessage raw;
  raw.SetMixedMode(true);
  raw.SetHeaderBytes(4, std::vector<uint8_t>{0x00, 0x00, 0x07, 0xE0}.data());
  // A raw frame carries its own length byte: $02 announces two bytes, 01 0D, and zeros fill the
  // frame up to eight.
  raw.SetDataBytes(8, std::vector<uint8_t>{0x02, 0x01, 0x0D, 0, 0, 0, 0, 0}.data());
  ASSERT_TRUE(driver_.RealSendObdiiMessage(raw));
  const std::vector<ObdiiMessage> received = Receive();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(received[0].IsMixedMode());
  EXPECT_EQ(received[0].GetHeaderByteCount(), 4u);
  // The answer keeps its length byte at index 0 as well, so $41 stands at index 1 instead of index
  // 0.
  EXPECT_EQ(received[0].GetDataByte(1), 0x41);
}

// Connecting alone leaves mixed format off, so a message marked as raw has no way out and sending
// it must fail.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, RawFramesNeedMixedFormat) {
  Connect();
  ObdiiMessage raw;
  raw.SetMixedMode(true);
  raw.SetHeaderBytes(4, std::vector<uint8_t>{0x00, 0x00, 0x07, 0xE0}.data());
  EXPECT_FALSE(driver_.RealSendObdiiMessage(raw));
}

// Both filter calls depend on ISO 15765 and must refuse on a J1850 channel before touching the
// device.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, FiltersNeedAnIso15765Channel) {
  UseBus(1);
  ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_J1850VPW), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(driver_.SetFlowControlFilter(0x7E8, 0x7E0), OBDII_STATUS_INVALID_PROTOCOL);
  EXPECT_EQ(driver_.SetPassFilterMixedMode(0x7E8, 0xFFFFFFFF), OBDII_STATUS_INVALID_PROTOCOL);
  // The refused calls leave no trace here: the three pass filters are all that the J1850
  // connection itself needs.
  EXPECT_EQ(CountOf(CallLog(), "Filter 1 "), 3);
}

// Probes both ends of the accepted size. Four identifier bytes without data are the smallest valid
// message, and three bytes are too few to hold an identifier.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, ReceiveKeepsOnlyWhatFitsAMessage) {
  Connect();
  std::vector<unsigned char> oversized = {0x00, 0x00, 0x07, 0xE8};
  // One data byte above the maximum, while the next vector hits the maximum exactly.
  oversized.resize(4 + ObdiiMessage::kMaxDataBytes + 1, 0x55);
  std::vector<unsigned char> largest = {0x00, 0x00, 0x07, 0xE8};
  largest.resize(4 + ObdiiMessage::kMaxDataBytes, 0x66);
  QueueMessage(ISO15765, 0, {0x00, 0x07, 0xE8});
  QueueMessage(ISO15765, 0, oversized);
  QueueMessage(ISO15765, 0, {0x00, 0x00, 0x07, 0xE8});
  QueueMessage(ISO15765, 0, largest);
  const std::vector<ObdiiMessage> received = Receive();
  // The two bad messages are dropped one by one; the good ones queued after them still arrive, in
  // order.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].GetDataByteCount(), 0u);
  EXPECT_EQ(received[1].GetDataByteCount(), ObdiiMessage::kMaxDataBytes);
  // Checking the last byte shows that the data was copied to its very end.
  EXPECT_EQ(received[1].GetDataByte(ObdiiMessage::kMaxDataBytes - 1), 0x66);
  EXPECT_TRUE(Printed("Invalid OBD-II message received from J2534 interface!"));
  EXPECT_TRUE(Printed("Oversized OBD-II message (261 bytes) received from J2534 interface, ignored!"));
}

// The driver reads up to ten messages at a time. Nine come back as a short batch, which means the
// device is empty, so one read is enough. Ten fill the batch and may hide more, so a second read
// has to follow.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, AFullBatchIsFollowedByAnotherRead) {
  Connect();
  for (int queued : {9, 10}) {
    SCOPED_TRACE(queued);
    for (int i = 0; i < queued; ++i) QueueMessage(ISO15765, 0, {0x00, 0x00, 0x07, 0xE8, 0x41, 0x00});
    // The log keeps growing across the rounds, so only the difference counts.
    const int readsBefore = CountOf(CallLog(), "Read ");
    EXPECT_TRUE(driver_.RealReceivePendingObdiiMessages(0));
    EXPECT_EQ(CountOf(CallLog(), "Read ") - readsBefore, queued == 10 ? 2 : 1);
    // Empties the driver's queue so that the second round starts like the first.
    driver_.ClearReceivedMessages();
  }
}

// The echo of a sent message and the start-of-message notice are told apart from real data by
// their receive status.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, IndicationsAreFilteredOutOfABatch) {
  Connect();
  QueueMessage(ISO15765, TX_MSG_TYPE, {0x00, 0x00, 0x07, 0xDF, 0x01, 0x00});
  QueueMessage(ISO15765, 0, {0x00, 0x00, 0x07, 0xE8, 0x41, 0x00});
  QueueMessage(ISO15765, START_OF_MESSAGE, {0x00, 0x00, 0x07, 0xE8});
  PASSTHRU_MSG messages[3];
  // Goes in as the capacity of the array and comes back as the number of messages kept.
  unsigned long count = 3;
  ASSERT_TRUE(driver_.ReadMultipleJ2534Msgs(messages, count, 0, false));
  ASSERT_EQ(count, 1u);
  // The real message arrived second but is moved to index 0, so callers can walk the array without
  // gaps.
  EXPECT_EQ(messages[0].Data[3], 0xE8);
  EXPECT_EQ(messages[0].DataSize, 6u);
}

// On this bus the device answers J1850 VPW alone. Each of the two CAN attempts ends when no ECU
// answers, so no ISO 15765 channel is ever opened. The driver then reports the protocol it found,
// not the group it was asked for.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, ASilentCanBusFallsThroughToJ1850) {
  UseBus(1);
  ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_ALL_OBDII), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(driver_.GetProtocol(), OBDII_PROTOCOL_OBDII_J1850VPW);
  const std::string log = CallLog();
  EXPECT_EQ(CountOf(log, "Connect 5 "), 2);
  EXPECT_EQ(CountOf(log, "Connect 6 "), 0);
  EXPECT_EQ(CountOf(log, "Filter 1 0 106 0"), 1);
  EXPECT_TRUE(Printed("Failed to build CAN OBD-II ECU table for OBD-II protocol!"));
  EXPECT_TRUE(Printed("J1850VPW connection successful!"));
}

// Three kinds of refusal have their own status: a protocol that has no pass-thru channel, no
// protocol at all, and a protocol whose channel the device will not open.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, ProtocolsWithoutAChannelAreRefused) {
  EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_FORD_UBP), OBDII_STATUS_DIAGNOSTIC_PROTOCOL_NOT_SUPPORTED);
  EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_NONE), OBDII_STATUS_INVALID_PROTOCOL);
  // J1850 PWM opens no channel on this device: every id fails.
  EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_J1850PWM), OBDII_STATUS_PROTOCOL_DETECTION_ERROR);
  // A version of 0 shows that the library was released after the last failure.
  EXPECT_EQ(driver_.GetJ2534ApiVersion(), 0u);
}

// API 02.02 has no call to open or close a device and no baud rate argument when connecting, so
// the log must show neither.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, TheOldGenerationHasNoDeviceAndNoBaudRate) {
  // Without this the log would still be read from the other library, which the driver does not
  // call here.
  SteerLibrary(TEST_PASSTHRU_GENERATION0202);
  WriteDevice("sim.json", "Old", TEST_PASSTHRU_GENERATION0202, "02.02");
  ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(driver_.GetJ2534ApiVersion(), OBDII_J2534_API_0202);
  // For this generation a device id of 0 is normal and does not mean closed, as the successful
  // ping below confirms.
  EXPECT_EQ(driver_.GetDeviceId(), 0u);
  EXPECT_EQ(driver_.PingInterface(), OBDII_STATUS_SUCCESS);
  std::string log = CallLog();
  EXPECT_EQ(log.find("Open"), std::string::npos);
  EXPECT_NE(log.find("Connect 6 0 0"), std::string::npos);
  // Old devices get a pass filter for the OBD-II answers before the flow-control filters.
  const size_t pass = log.find("Filter 1 0 0 7 192");
  ASSERT_NE(pass, std::string::npos);
  // 7 232 is $7E8, the first flow-control filter.
  EXPECT_LT(pass, log.find("Filter 3 0 0 7 232"));
  driver_.CloseConnection();
  EXPECT_EQ(CallLog().find("Close"), std::string::npos);
  // Pin switching needs the newer generation.
  EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_FORD_MSCAN), OBDII_STATUS_PROTOCOL_DETECTION_ERROR);
  EXPECT_TRUE(Printed("This J2534 interface (v02.02) doesn't support J1962 pin-switching!"));
}

// A pin-switched bus gets one channel and nothing else: no CAN channel for an ECU table, no
// filters and no probe request.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, APinSwitchedBusConnectsWithoutTheObdiiSteps) {
  ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_FORD_MSCAN), OBDII_STATUS_SUCCESS);
  const std::string log = CallLog();
  EXPECT_NE(log.find("Connect 32773 0 125000"), std::string::npos);
  // 779 is 0x030B, the pins value from the mapping table, handed to the device as a setting after
  // connecting.
  EXPECT_NE(log.find("Ioctl 2 32769=779"), std::string::npos);
  EXPECT_EQ(CountOf(log, "Connect "), 1);
  EXPECT_EQ(CountOf(log, "Filter "), 0);
  EXPECT_EQ(CountOf(log, "Write "), 0);
  EXPECT_TRUE(Printed("ISO15765_PS connection successful!"));
}

// Runs the connection steps one at a time, and their order matters: the library, the device, the
// channel, then the initialisation on that channel.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, FastInitialisationDrainsTheEcuAnswer) {
  UseBus(1);
  ASSERT_TRUE(driver_.LoadJ2534Library(TEST_PASSTHRU_SCRIPTED));
  ASSERT_TRUE(driver_.OpenJ2534Device());
  ASSERT_TRUE(driver_.ConnectJ2534Device(ISO14230, 0, 10400, 0));
  EXPECT_TRUE(driver_.DoProtocolSpecificInit(ISO14230, OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT));
  EXPECT_NE(CallLog().find("Ioctl 5"), std::string::npos);
  // The channel stays open, so the second attempt differs from the first only in the failing
  // ioctl.
  FailIoctl(FAST_INIT);
  EXPECT_FALSE(driver_.DoProtocolSpecificInit(ISO14230, OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT));
  EXPECT_TRUE(Printed("Failed to do FAST_INIT!"));
}

// This device opens no J1850 PWM channel, so an ISO 9141 channel takes its place; the table step
// only needs a channel that is open.
TEST_F(ObdiiInterfaceJ2534ProtocolTest, AFailedLookupTableEntryDisconnectsTheChannel) {
  ASSERT_TRUE(driver_.LoadJ2534Library(TEST_PASSTHRU_SCRIPTED));
  ASSERT_TRUE(driver_.OpenJ2534Device());
  ASSERT_TRUE(driver_.ConnectJ2534Device(ISO9141, 0, 10400, 0));
  FailIoctl(ADD_TO_FUNCT_MSG_LOOKUP_TABLE);
  EXPECT_FALSE(driver_.DoJ1850PWMInit(ISO9141));
  // A channel id of 0 means that no channel is open: the failed step has cleaned up after itself.
  EXPECT_EQ(driver_.GetChannelId(), 0u);
}

}  // namespace
