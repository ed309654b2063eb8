// The message side of the driver: the probe request and its reply, the
// message filters with the mixed-mode workaround, sending and receiving.
#include <cstring>
#include <vector>

#include "engine/ObdiiTrace.h"
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"
#include "foundation/YTime.h"

namespace {

const uint32_t kLevel = OBDII_DEBUG_INTERNALS;
// A read that returns exactly this many messages is taken as a sign that more may be waiting.
// RealReceivePendingObdiiMessages uses it both as the buffer size and for that test.
const unsigned long kReceiveBatch = 10;

// One ready-made request for mode 01, PID 00. The size counts header and data together and must
// not exceed the 12 bytes of data. The is29Bit field matters only for CAN and ISO15765, which have
// a row for each identifier length.
struct ProbeRequest {
  unsigned long protocolId;
  bool is29Bit;
  unsigned long size;
  unsigned char data[12];
};

// The first three bytes, or four for CAN, are the header. Raw CAN rows carry a whole frame, so 02
// 01 00 starts with the length byte and is padded to eight data bytes. ISO15765 rows hold only 01
// 00, since the device adds the length byte itself. No row includes a checksum.
const ProbeRequest kProbeRequests[] = {
    {J1850VPW, false, 5, {0x68, 0x6A, 0xF1, 0x01, 0x00}},
    {ISO9141, false, 5, {0x68, 0x6A, 0xF1, 0x01, 0x00}},
    {J1850PWM, false, 5, {0x61, 0x6A, 0xF1, 0x01, 0x00}},
    {ISO14230, false, 5, {0xC2, 0x33, 0xF1, 0x01, 0x00}},
    {CAN, false, 12, {0x00, 0x00, 0x07, 0xDF, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {CAN, true, 12, {0x18, 0xDB, 0x33, 0xF1, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {ISO15765, false, 6, {0x00, 0x00, 0x07, 0xDF, 0x01, 0x00}},
    {ISO15765, true, 6, {0x18, 0xDB, 0x33, 0xF1, 0x01, 0x00}},
};

bool IsIso15765ProtocolId(unsigned long protocolId) {
  return protocolId == ISO15765 || protocolId == ISO15765_PS || protocolId == SW_ISO15765_PS;
}

// CAN messages start with a four-byte identifier, while the other protocols use three header
// bytes. PassOnReceived splits header from data at this point, so a new CAN-type protocol must be
// added here too.
uint32_t HeaderLength(unsigned long protocolId) {
  return protocolId == CAN || protocolId == ISO15765 || protocolId == CAN_PS || protocolId == ISO15765_PS ||
                 protocolId == SW_CAN_PS || protocolId == SW_ISO15765_PS
             ? 4
             : 3;
}

// The raw CAN ProtocolID that arrives on a channel in mixed format; 0 when none.
unsigned long RawCanProtocolOf(unsigned long channelProtocolId) {
  switch (channelProtocolId) {
    case ISO15765:
      return CAN;
    case ISO15765_PS:
      return CAN_PS;
    case SW_ISO15765_PS:
      return SW_CAN_PS;
  }
  return 0;
}

// J2534 expects a CAN identifier as four bytes, highest first, whatever its length: 0x7E8 becomes
// 00 00 07 E8. DataSize is overwritten, so bytes added to the message earlier are replaced.
void SetBigEndian(PASSTHRU_MSG& message, uint32_t value) {
  message.Data[0] = static_cast<unsigned char>(value >> 24);
  message.Data[1] = static_cast<unsigned char>(value >> 16);
  message.Data[2] = static_cast<unsigned char>(value >> 8);
  message.Data[3] = static_cast<unsigned char>(value);
  message.DataSize = 4;
}

// DataSize starts at zero and counts the bytes as they are stored. An empty list gives a message
// with no data, ready for SetBigEndian. The list must fit in Data, as no bound is checked.
PASSTHRU_MSG FilterMessage(unsigned long protocolId, unsigned long txFlags, std::initializer_list<unsigned char> bytes) {
  PASSTHRU_MSG message = {};
  message.ProtocolID = protocolId;
  message.TxFlags = txFlags;
  for (unsigned char byte : bytes) message.Data[message.DataSize++] = byte;
  return message;
}

}  // namespace

// The identifier length comes from the flags the channel was connected with, so requests and
// filters agree with the channel. ISO 15765 also asks the device to pad short frames to the full
// eight bytes. Protocols outside the CAN family use no flags.
unsigned long ObdiiInterfaceJ2534::TxFlagsFor(unsigned long protocolId) const {
  const unsigned long idBit = connectFlags_ & CAN_29BIT_ID;
  if (protocolId == CAN || protocolId == CAN_PS || protocolId == SW_CAN_PS) return idBit;
  if (IsIso15765ProtocolId(protocolId)) return idBit | ISO15765_FRAME_PAD;
  return 0;
}

bool ObdiiInterfaceJ2534::IsIso15765Channel() const { return IsIso15765ProtocolId(j2534Protocol_); }

// Fills message with the probe for the given protocol, or returns false and leaves it untouched
// when the table has no row. Pin-switched protocols have none. IsValidMode01Pid00MsgReply is the
// matching check for the answer.
bool ObdiiInterfaceJ2534::GetMode01Pid00Msg(PASSTHRU_MSG& message, unsigned long protocolId) {
  const bool is29Bit = (connectFlags_ & CAN_29BIT_ID) != 0;
  for (const ProbeRequest& request : kProbeRequests) {
    if (request.protocolId != protocolId) continue;
    // For CAN two rows share the protocol id, so the identifier length decides. With 29-bit
    // identifiers the row starting 18 DB 33 F1 is taken, otherwise the one with 07 DF.
    if ((protocolId == CAN || protocolId == ISO15765) && request.is29Bit != is29Bit) continue;
    message = PASSTHRU_MSG();
    message.ProtocolID = protocolId;
    message.TxFlags = TxFlagsFor(protocolId);
    message.DataSize = request.size;
    memcpy(message.Data, request.data, request.size);
    return true;
  }
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "GetMode01Pid00Msg() is unimplemented for this protocol!");
  return false;
}

// A positive reply repeats the mode with 0x40 added, so 01 00 is answered by 41 00. What varies is
// where these two bytes stand and which header byte is checked. The size test comes first, so
// bytes beyond the received length are never judged.
bool ObdiiInterfaceJ2534::IsValidMode01Pid00MsgReply(const PASSTHRU_MSG& message, unsigned long protocolId) {
  const unsigned char* d = message.Data;
  bool valid;
  switch (protocolId) {
    case J1850VPW:
    case J1850PWM:
    case ISO9141:
      // The second header byte must be 6B, the functional response address that answers 6A, and
      // the data starts after three header bytes.
      valid = message.DataSize >= 5 && d[1] == 0x6B && d[3] == 0x41 && d[4] == 0x00;
      break;
    case ISO14230:
      // ISO 14230 places the target address second, so a reply to the tester has F1 there.
      valid = message.DataSize >= 5 && d[1] == 0xF1 && d[3] == 0x41 && d[4] == 0x00;
      break;
    case CAN:
      // Four identifier bytes are followed by the frame's length byte at index 4, so the mode is
      // found at index 5. In the ISO15765 case below the device has removed that length byte, and
      // everything moves down by one.
      valid = message.DataSize >= 7 && d[5] == 0x41 && d[6] == 0x00;
      break;
    case ISO15765:
      valid = message.DataSize >= 6 && d[4] == 0x41 && d[5] == 0x00;
      break;
    default:
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "IsValidMode01Pid00MsgReply() is unimplemented for this protocol!");
      return false;
  }
  ObdiiDebugPrint(kLevel, valid ? "Found valid Mode $01 Pid $00 message reply!" : "Invalid Mode $01 Pid $00 message reply!");
  return valid;
}

// A flow control filter ties the identifier an ECU answers with to the one on which the device
// sends its flow control frames. The mask of all ones admits exactly one identifier, so every ECU
// needs its own filter.
bool ObdiiInterfaceJ2534::StartFlowControlFilter(unsigned long protocolId, uint32_t pattern, uint32_t flowControl) {
  PASSTHRU_MSG mask = FilterMessage(protocolId, TxFlagsFor(protocolId), {0xFF, 0xFF, 0xFF, 0xFF});
  PASSTHRU_MSG patternMsg = FilterMessage(protocolId, TxFlagsFor(protocolId), {});
  PASSTHRU_MSG flowMsg = FilterMessage(protocolId, TxFlagsFor(protocolId), {});
  SetBigEndian(patternMsg, pattern);
  SetBigEndian(flowMsg, flowControl);
  unsigned long filterId = 0;
  return StartJ2534MsgFilter(FLOW_CONTROL_FILTER, &mask, &patternMsg, &flowMsg, filterId, false);
}

// Installs the standard filters for a protocol and reports whether that worked. It runs again
// after SetPassFilterMixedMode has cleared the channel, so it must be able to rebuild them from
// the connection flags and the ECU table alone.
bool ObdiiInterfaceJ2534::ApplyJ2534MessageFilters(unsigned long protocolId) {
  ObdiiDebugPrint(kLevel, "ApplyJ2534MessageFilters() ProtocolID = %lu", protocolId);
  const unsigned long txFlags = TxFlagsFor(protocolId);
  const bool is29Bit = (connectFlags_ & CAN_29BIT_ID) != 0;
  unsigned long filterId = 0;
  bool applied = false;
  // A message passes when its bytes, combined with the mask, equal the pattern; a zero mask byte
  // accepts anything. Mask and pattern must therefore have the same length.
  auto pass = [&](std::initializer_list<unsigned char> mask, std::initializer_list<unsigned char> pattern) {
    PASSTHRU_MSG maskMsg = FilterMessage(protocolId, txFlags, mask);
    PASSTHRU_MSG patternMsg = FilterMessage(protocolId, txFlags, pattern);
    return StartJ2534MsgFilter(PASS_FILTER, &maskMsg, &patternMsg, nullptr, filterId, false);
  };
  switch (protocolId) {
    case J1850VPW:
    case J1850PWM:
    case ISO9141:
      // Pass filters add up, so a message needs to match only one. Mask FE with pattern 6A admits
      // 6A and 6B as the second byte, covering functional requests and replies. The other two
      // admit messages with F1 as target or as source.
      applied = pass({0x00, 0xFE, 0x00}, {0x00, 0x6A, 0x00}) && pass({0x00, 0xFF, 0x00}, {0x00, 0xF1, 0x00}) &&
                pass({0x00, 0x00, 0xFF}, {0x00, 0x00, 0xF1});
      break;
    case ISO14230:
      // The first filter looks only at the top bit of the format byte, which is set when address
      // bytes follow in the header: C2 passes and 02 does not.
      applied = pass({0x80}, {0x80}) && pass({0x00, 0xFF, 0x00}, {0x00, 0xF1, 0x00}) &&
                pass({0x00, 0x00, 0xFF}, {0x00, 0x00, 0xF1});
      break;
    case ISO15765:
      if (apiVersion_ == OBDII_J2534_API_0202) {
        // With 11-bit identifiers, mask and pattern 7C0 admit 7C0 to 7FF, which includes the usual
        // replies from 7E8 to 7EF. With 29 bits, mask FFFE admits identifiers starting 18DA or
        // 18DB.
        PASSTHRU_MSG maskMsg = is29Bit ? FilterMessage(protocolId, 0, {0xFF, 0xFE, 0x00, 0x00})
                                       : FilterMessage(protocolId, 0, {0x00, 0x00, 0x07, 0xC0});
        PASSTHRU_MSG patternMsg = is29Bit ? FilterMessage(protocolId, 0, {0x18, 0xDA, 0x00, 0x00})
                                          : FilterMessage(protocolId, 0, {0x00, 0x00, 0x07, 0xC0});
        applied = StartJ2534MsgFilter(PASS_FILTER, &maskMsg, &patternMsg, nullptr, filterId, false);
      }
      // One filter is installed for each ECU in the table, stopping at the first failure.
      for (uint32_t i = 0; i < canEcuTable_.GetCount(); ++i) {
        const uint32_t ecu = *canEcuTable_.GetAt(i);
        // For 29 bits only the ECU's low byte is used: 0x10 gives pattern 18DAF110 and flow
        // control 18DA10F1. For 11 bits the request identifier lies 8 below the response, so 7E8
        // is paired with 7E0.
        applied = is29Bit ? StartFlowControlFilter(protocolId, 0x18DAF100 | (ecu & 0xFF), 0x18DA00F1 | (ecu & 0xFF) << 8)
                          : StartFlowControlFilter(protocolId, ecu, ecu - 8);
        if (!applied) break;
      }
      break;
    default:
      // This test depends on the pin-switched protocol ids being numbered consecutively between
      // these two constants. Such a channel counts as successful although no filter has been
      // installed.
      if (protocolId >= J1850VPW_PS && protocolId <= GM_UART_PS) {
        ObdiiDebugPrint(kLevel,
                        "ApplyJ2534MessageFilters() doesn't have any pre-defined filters for pin-switched protocols! "
                        "Hopefully the diagnostic system has filters set.");
        applied = true;
      } else {
        ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ApplyJ2534MessageFilters() is unimplemented for this protocol!");
      }
  }
  ObdiiDebugPrint(kLevel, applied ? "Successfully applied SAE-J2534 message filters!"
                                  : "Failed to apply SAE-J2534 message filters!");
  return applied;
}

ObdiiStatus ObdiiInterfaceJ2534::SetFlowControlFilter(uint32_t response, uint32_t flowControl) {
  if (!IsIso15765Channel()) return OBDII_STATUS_INVALID_PROTOCOL;
  uint32_t index = 0;
  // Asking again for a known pair succeeds without a second filter. The same response with a
  // different flow control identifier is refused, because a response can have only one partner.
  if (flowFilterResponses_.Find(response, &index)) {
    return *flowFilterRequests_.GetAt(index) == flowControl ? OBDII_STATUS_SUCCESS
                                                            : OBDII_STATUS_INVALID_MESSAGE_FILTER;
  }
  // The 29-bit identifiers are rebuilt from the low bytes of both arguments. Response 18DAF110 and
  // flow control 18DA10F1 yield 10 and F1, which produce the same two identifiers again. For 11
  // bits the values are used as they are.
  const bool started = (connectFlags_ & CAN_29BIT_ID)
                           ? StartFlowControlFilter(j2534Protocol_, 0x18DA0000 | (flowControl & 0xFF) << 8 | (response & 0xFF),
                                                    0x18DA0000 | (response & 0xFF) << 8 | (flowControl & 0xFF))
                           : StartFlowControlFilter(j2534Protocol_, response, flowControl);
  return started ? OBDII_STATUS_SUCCESS : OBDII_STATUS_INVALID_MESSAGE_FILTER;
}

// Lets raw CAN frames through on an ISO 15765 channel. Mixed format is switched on at the first
// need, and the caller's own filter must come last, since the clearing step would remove it.
ObdiiStatus ObdiiInterfaceJ2534::SetPassFilterMixedMode(uint32_t pattern, uint32_t mask) {
  if (!IsIso15765Channel()) return OBDII_STATUS_INVALID_PROTOCOL;
  uint32_t index = 0;
  // A pattern already registered succeeds only with the same mask; a different mask is reported as
  // an invalid filter.
  if (mixedPassPatterns_.Find(pattern, &index)) {
    return *mixedPassMasks_.GetAt(index) == mask ? OBDII_STATUS_SUCCESS : OBDII_STATUS_INVALID_MESSAGE_FILTER;
  }
  if (canMixedFormat_ == 0) {
    if (!IoctlJ2534SetConfigCanMixedFormat(CAN_MIXED_FORMAT_ON)) return OBDII_STATUS_DIAGNOSTIC_PROTOCOL_NOT_SUPPORTED;
    // Some devices drop the channel's filters when mixed format is switched on: they are installed again.
    ObdiiDebugPrint(kLevel, "MIXED-MODE CAN ENABLED: APPLYING FILTER BUG WORKAROUND...");
    if (!IoctlJ2534ClearMsgFilters()) {
      ObdiiDebugPrint(kLevel, "FAILED TO APPLY MIXED-MODE CAN FILTER BUG WORKAROUND: Failed to clear message filters!");
      return OBDII_STATUS_DIAGNOSTIC_PROTOCOL_NOT_SUPPORTED;
    }
    if (!ApplyJ2534MessageFilters(j2534Protocol_)) {
      ObdiiDebugPrint(kLevel, "FAILED TO APPLY MIXED-MODE CAN FILTER BUG WORKAROUND: Failed to set message filters!");
      return OBDII_STATUS_DIAGNOSTIC_PROTOCOL_NOT_SUPPORTED;
    }
    ObdiiDebugPrint(kLevel, "MIXED-MODE CAN FILTER BUG WORKAROUND APPLIED SUCCESSFULLY!");
  }
  const unsigned long txFlags = (connectFlags_ & CAN_29BIT_ID) | ISO15765_FRAME_PAD;
  PASSTHRU_MSG maskMsg = FilterMessage(j2534Protocol_, txFlags, {});
  PASSTHRU_MSG patternMsg = FilterMessage(j2534Protocol_, txFlags, {});
  SetBigEndian(maskMsg, mask);
  SetBigEndian(patternMsg, pattern);
  unsigned long filterId = 0;
  return StartJ2534MsgFilter(PASS_FILTER, &maskMsg, &patternMsg, nullptr, filterId, true)
             ? OBDII_STATUS_SUCCESS
             : OBDII_STATUS_INVALID_MESSAGE_FILTER;
}

bool ObdiiInterfaceJ2534::RealSendObdiiMessage(const ObdiiMessage& message) {
  ObdiiDebugPrint(kLevel, "ObdiiInterfaceJ2534::RealSendObdiiMessage()");
  const bool raw = message.IsMixedMode();
  // Raw frames can be sent only once mixed format is on, because a plain ISO 15765 channel does
  // not accept the raw CAN protocol id.
  if (raw && canMixedFormat_ == 0) return false;
  // A message to a single ECU needs a flow control filter, without which the device could not
  // handle a multi-frame exchange. Functional messages address all ECUs and raw frames bypass ISO
  // 15765, so both are exempt.
  if (IsIso15765Channel() && !raw && message.GetMessageType() != OBDII_MESSAGE_FUNCTIONAL) {
    const YArrayUint32& known = (connectFlags_ & CAN_29BIT_ID) ? flowFilterResponses_ : flowFilterRequests_;
    if (!known.Find(message.GetEcuAddress())) return false;
  }
  PASSTHRU_MSG out = {};
  const unsigned long idBit = connectFlags_ & CAN_29BIT_ID;
  switch (j2534Protocol_) {
    case CAN:
      out.ProtocolID = CAN;
      out.TxFlags = idBit;
      break;
    case ISO15765:
      // The protocol id of the message, not the channel, tells the device whether to send a raw
      // frame or apply ISO 15765 segmentation.
      out.ProtocolID = raw ? CAN : ISO15765;
      out.TxFlags = idBit | ISO15765_FRAME_PAD;
      break;
    case ISO15765_PS:
      out.ProtocolID = raw ? CAN_PS : ISO15765_PS;
      out.TxFlags = idBit | ISO15765_FRAME_PAD;
      break;
    case SW_ISO15765_PS:
      out.ProtocolID = raw ? SW_CAN_PS : SW_ISO15765_PS;
      out.TxFlags = idBit | ISO15765_FRAME_PAD;
      break;
    default:
      out.ProtocolID = j2534Protocol_;
      out.TxFlags = 0;
  }
  const uint32_t headerCount = message.GetHeaderByteCount();
  const uint32_t dataCount = message.GetDataByteCount();
  // Header and data go out back to back, the layout that PassOnReceived takes apart again: 4
  // header bytes and 2 data bytes give a DataSize of 6.
  memcpy(out.Data, message.GetHeaderBytes(), headerCount);
  memcpy(out.Data + headerCount, message.GetDataBytes(), dataCount);
  out.DataSize = headerCount + dataCount;
  return WriteJ2534Msg(out, 0);
}

// What has arrived is read in batches without waiting; when nothing has, the
// library's own read blocks for the first message, within what is left of
// the time-out (a read that brings only indications waits again).
bool ObdiiInterfaceJ2534::RealReceivePendingObdiiMessages(uint32_t timeoutMs) {
  ObdiiDebugPrint(kLevel, "ObdiiInterfaceJ2534::RealReceivePendingObdiiMessages() Timeout = %u", timeoutMs);
  // The batch buffer is kept: the engine polls here between every other step.
  if (receiveBatch_.size() < kReceiveBatch) receiveBatch_.resize(kReceiveBatch);
  std::vector<PASSTHRU_MSG>& batch = receiveBatch_;
  YStopwatch watch;
  watch.Start();
  for (;;) {
    bool passedOn = false;
    bool more = true;
    while (more) {
      // The count goes in as the capacity and comes back as the number read, so it must be set
      // anew for every read. With 23 messages waiting, the reads return 10, 10 and 3, and the
      // short one ends the loop.
      unsigned long count = kReceiveBatch;
      const bool read = ReadMultipleJ2534Msgs(batch.data(), count, 0, false);
      if (read && PassOnReceived(batch.data(), count)) passedOn = true;
      more = read && count == kReceiveBatch;
    }
    if (passedOn) return true;
    // The time-out covers the whole call, not each wait: if 30 of 100 ms have passed, the next
    // read may block for at most 70.
    const uint32_t remaining = watch.GetRemainingMs(timeoutMs);
    if (remaining == 0) return false;
    unsigned long one = 1;
    if (ReadMultipleJ2534Msgs(batch.data(), one, remaining, false) && PassOnReceived(batch.data(), one)) return true;
  }
}

// Converts each usable message and hands it to OnMessageReceived in order of arrival. Unusable
// ones are skipped without stopping the batch. The result is true if at least one was handed on,
// which is what ends the caller's wait.
bool ObdiiInterfaceJ2534::PassOnReceived(const PASSTHRU_MSG* messages, unsigned long count) {
  const uint32_t headerLength = HeaderLength(j2534Protocol_);
  const unsigned long rawProtocol = RawCanProtocolOf(j2534Protocol_);
  bool passedOn = false;
  for (unsigned long i = 0; i < count; ++i) {
    const PASSTHRU_MSG& in = messages[i];
    // This check must come before the subtractions below, which are unsigned and would wrap to a
    // huge length. A message of exactly the header length is accepted with no data bytes.
    if (in.DataSize < headerLength) {
      ObdiiDebugPrint(kLevel, "Invalid OBD-II message received from J2534 interface!");
      continue;
    }
    // An ObdiiMessage holds at most 256 data bytes: a longer message is refused, never cut or copied past.
    if (in.DataSize > PASSTHRU_MSG_DATA_SIZE || in.DataSize - headerLength > ObdiiMessage::kMaxDataBytes) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Oversized OBD-II message (%lu bytes) received from J2534 interface, ignored!",
                      in.DataSize);
      continue;
    }
    ObdiiMessage message;
    message.SetHeaderBytes(headerLength, in.Data);
    message.SetDataBytes(static_cast<uint32_t>(in.DataSize - headerLength), in.Data + headerLength);
    // The device's stamp says when the vehicle answered; the read can be
    // much later on a busy machine.
    message.SetTimeStamp(deviceClock_.ToLocalMs(static_cast<uint32_t>(in.Timestamp), YTimeGetLocalMs()));
    message.SetProtocol(GetProtocol());
    // On a mixed channel the message's own protocol id separates the two kinds: CAN on an ISO15765
    // channel marks a raw frame, while ISO15765 marks a reassembled message.
    if (canMixedFormat_ != 0 && rawProtocol != 0 && in.ProtocolID == rawProtocol) {
      ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "Received raw CAN message (mixed-mode CAN)!");
      message.SetMixedMode(true);
    }
    OnMessageReceived(message);
    passedOn = true;
  }
  return passedOn;
}

void ObdiiInterfaceJ2534::DiscardPendingInput() {
  // A channel id of zero means that no channel is open, and then there is nothing to clear.
  if (channelId_ != 0) IoctlJ2534ClearRxBuffer();
}
