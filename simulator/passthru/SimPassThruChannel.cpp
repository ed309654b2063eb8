/*
 * Simulates one channel of a J2534 pass-thru device, turning application messages into frames on a
 * wire object and wire frames back into messages to be read. Outgoing traffic enters through
 * Write, which checks it and branches by protocol; long ISO 15765 messages wait in a queue whose
 * front entry alone is in transfer. Incoming traffic enters through OnFrame, is filtered, checked
 * or reassembled, and ends in a bounded receive queue that Read empties. There is no clock here:
 * the caller passes the time in, asks NextDueMs when something is due and calls SendDue then.
 * CheckConnect must accept the connect arguments before a channel is constructed.
 */
#include "simulator/passthru/SimPassThruChannel.h"

#include <algorithm>
#include <cstring>

#include "simulator/SimLineFraming.h"
#include "simulator/passthru/SimPassThruStatus.h"

namespace {

const size_t kCanIdBytes = 4;
const size_t kCanFrameBytes = 8;
// One of the eight CAN bytes holds the length, which leaves seven for data.
const size_t kSingleFrameMax = 7;
// Room for a 4-byte CAN identifier plus 8 data bytes.
const size_t kMaxFilterBytes = 12;
const size_t kMaxLineBytes = 255;
const size_t kMaxJ1850Bytes = 12;
const uint32_t kMax11BitId = 0x7FF;
const uint32_t kMax29BitId = 0x1FFFFFFF;
// Functional OBD-II requests go to every ECU and need no flow control partner.
const uint32_t kFunctional11BitId = 0x7DF;
const uint32_t kFunctional29BitId = 0x18DB33F1;
// Periodic messages that fell further behind than this restart from now
// instead of being sent all at once.
const int64_t kMaxPeriodicCatchUpMs = 1000;
const unsigned long kMinPeriodicMs = 5;
const unsigned long kMaxPeriodicMs = 65535;
// A first frame spends two of its eight bytes on frame type and length, a consecutive frame only
// one, hence 6 here and 7 below.
const size_t kFirstFrameData = 6;
const size_t kConsecutiveData = 7;
// The length field of a first frame holds 12 bits.
const size_t kMaxIsoTpPayload = 0xFFF;
const uint8_t kFlowStatusContinue = 0;
const uint8_t kFlowStatusWait = 1;
const uint8_t kFlowContinue = 0x30 | kFlowStatusContinue;
// BS_TX and STMIN_TX at this value leave block size and separation time to the receiver.
const unsigned long kUseReceiverValue = 0xFFFF;

struct Protocol {
  unsigned long id;
  SimPassThruLink link;
  unsigned long flags;  // the connect flags it accepts
};
// CheckConnect refuses a flag that is not listed for its protocol, so the 0 for J1850VPW means it
// connects without flags only.
const Protocol kProtocols[] = {
    {CAN, SimPassThruLink::Can, CAN_29BIT_ID | CAN_ID_BOTH},
    {ISO15765, SimPassThruLink::Iso15765, CAN_29BIT_ID | CAN_ID_BOTH},
    {J1850VPW, SimPassThruLink::J1850Vpw, 0},
    {ISO9141, SimPassThruLink::KLine, ISO9141_NO_CHECKSUM | ISO9141_K_LINE_ONLY},
    {ISO14230, SimPassThruLink::KLine, ISO9141_NO_CHECKSUM | ISO9141_K_LINE_ONLY},
};

// Returns null for a protocol that is not in the table. CheckConnect turns that into an error,
// while the constructor dereferences the result directly.
const Protocol* FindProtocol(unsigned long id) {
  for (const Protocol& p : kProtocols) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// Reads the identifier most significant byte first, so 00 00 07 E0 gives 0x7E0. The caller must
// have made sure that four bytes exist. IdBytes is the inverse.
uint32_t ReadId(const uint8_t* bytes) {
  return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

std::vector<uint8_t> IdBytes(uint32_t id) {
  return {uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id)};
}

// ISO 15765-2 separation time byte to milliseconds (the sub-millisecond values count as 0).
int64_t SeparationMs(uint8_t separationTime) {
  // For example 0x14 gives 20 ms, 0xF3 gives 0 and 0x80 gives 127 ms.
  if (separationTime <= 0x7F) return separationTime;
  if (separationTime >= 0xF1 && separationTime <= 0xF9) return 0;
  return 0x7F;  // reserved values mean the longest time
}

bool IsLine(SimPassThruLink link) { return link == SimPassThruLink::J1850Vpw || link == SimPassThruLink::KLine; }

}  // namespace

long SimPassThruChannel::CheckConnect(unsigned long protocolId, unsigned long flags, unsigned long baudRate) {
  const Protocol* p = FindProtocol(protocolId);
  if (!p) return SimPassThruFail(ERR_INVALID_PROTOCOL_ID, "Protocol not offered by the simulated vehicle");
  if (flags & ~p->flags) return SimPassThruFail(ERR_INVALID_FLAGS);
  if (!SimPassThruParameters::IsBaudRate(p->link, baudRate)) return SimPassThruFail(ERR_INVALID_BAUDRATE);
  return STATUS_NOERROR;
}

// Needs a protocolId that CheckConnect accepted, because the table lookup is not tested for null
// here. Members are initialized in declaration order, so link_ has to be declared before
// parameters_, which is built from it.
SimPassThruChannel::SimPassThruChannel(unsigned long protocolId, unsigned long flags, unsigned long baudRate,
                                       SimPassThruWire& wire)
    : protocolId_(protocolId),
      flags_(flags),
      link_(FindProtocol(protocolId)->link),
      wire_(wire),
      parameters_(link_, baudRate) {}

long SimPassThruChannel::CheckMessage(const PASSTHRU_MSG& msg) const {
  // An ISO15765 channel also takes raw CAN messages, but only while CAN_MIXED_FORMAT is switched
  // on.
  const bool rawOnIsoTp = link_ == SimPassThruLink::Iso15765 && msg.ProtocolID == CAN &&
                          parameters_.Value(CAN_MIXED_FORMAT) != CAN_MIXED_FORMAT_OFF;
  if (msg.ProtocolID != protocolId_ && !rawOnIsoTp) return SimPassThruFail(ERR_MSG_PROTOCOL_ID);
  // The write paths copy DataSize bytes out of Data, so this limit must hold before any of them
  // runs.
  if (msg.DataSize > PASSTHRU_MSG_DATA_SIZE) return SimPassThruFail(ERR_INVALID_MSG, "Message larger than its buffer");
  return STATUS_NOERROR;
}

long SimPassThruChannel::Write(const PASSTHRU_MSG& msg, int64_t nowMs) {
  if (long status = CheckMessage(msg)) return status;
  // The message's protocol is tested before the channel's link, so that a raw CAN message on an
  // ISO15765 channel goes out as a plain frame and is not segmented.
  if (msg.ProtocolID == CAN) return WriteCan(msg, nowMs);
  if (link_ == SimPassThruLink::Iso15765) return WriteIso15765(msg, nowMs);
  return WriteLine(msg, nowMs);
}

long SimPassThruChannel::WriteCan(const PASSTHRU_MSG& msg, int64_t nowMs) {
  if (msg.DataSize < kCanIdBytes || msg.DataSize > kCanIdBytes + kCanFrameBytes) {
    return SimPassThruFail(ERR_INVALID_MSG, "A CAN message holds a 4-byte identifier and 0-8 data bytes");
  }
  const bool extended = (msg.TxFlags & CAN_29BIT_ID) != 0;
  // Without CAN_ID_BOTH the channel carries one identifier size: if it was connected without
  // CAN_29BIT_ID, a message with that flag is refused.
  if (!(flags_ & CAN_ID_BOTH) && extended != ((flags_ & CAN_29BIT_ID) != 0)) {
    return SimPassThruFail(ERR_INVALID_MSG, "Identifier size does not match the channel");
  }
  if (ReadId(msg.Data) > (extended ? kMax29BitId : kMax11BitId)) {
    return SimPassThruFail(ERR_INVALID_MSG, "CAN identifier too large");
  }
  SendCan(msg.Data, extended, std::vector<uint8_t>(msg.Data + kCanIdBytes, msg.Data + msg.DataSize), false, nowMs);
  Loopback(msg, nowMs);
  return STATUS_NOERROR;
}

// Up to 7 data bytes go out at once as a single frame; more are queued for a segmented transfer.
// With the identifier counted, DataSize 11 is still a single frame and 12 is not. For a queued
// message, STATUS_NOERROR means accepted, not sent: the TX_INDICATION follows after the last
// frame, and not at all if the transfer is abandoned.
long SimPassThruChannel::WriteIso15765(const PASSTHRU_MSG& msg, int64_t nowMs) {
  if (msg.DataSize <= kCanIdBytes) return SimPassThruFail(ERR_INVALID_MSG, "An ISO 15765 message needs data bytes");
  const size_t length = msg.DataSize - kCanIdBytes;
  if (length > kMaxIsoTpPayload) return SimPassThruFail(ERR_INVALID_MSG, "ISO 15765 carries at most 4095 data bytes");
  const bool extended = (msg.TxFlags & CAN_29BIT_ID) != 0;
  const SimPassThruFilter* filter = filters_.ForRequest(msg.Data);
  if (length <= kSingleFrameMax) {
    const bool functional = ReadId(msg.Data) == (extended ? kFunctional29BitId : kFunctional11BitId);
    if (!functional && !filter) return SimPassThruFail(ERR_NO_FLOW_CONTROL);
    // The first byte has frame type 0 in its upper half and the length in its lower half, so the
    // payload 01 0C is sent as 02 01 0C.
    std::vector<uint8_t> bytes = {uint8_t(length)};
    bytes.insert(bytes.end(), msg.Data + kCanIdBytes, msg.Data + msg.DataSize);
    SendCan(msg.Data, extended, std::move(bytes), (msg.TxFlags & ISO15765_FRAME_PAD) != 0, nowMs);
    TransmitDone(msg, nowMs);
    return STATUS_NOERROR;
  }
  // A long message needs its receiver's flow control, so a filter must name where it comes from.
  if (!filter) return SimPassThruFail(ERR_NO_FLOW_CONTROL);
  if (sending_.size() >= kMaxSending) return SimPassThruFail(ERR_BUFFER_FULL);
  Sending sending;
  sending.msg = msg;
  // Keeps a copy of the identifier the flow control must come from, so the transfer does not
  // depend on the filter object staying alive. StartFilter only accepts flow control filters with
  // a 4-byte pattern.
  sending.responseId.assign(filter->pattern.begin(), filter->pattern.begin() + kCanIdBytes);
  sending_.push_back(std::move(sending));
  // Starts only if nothing else is in transfer. Otherwise FinishSending starts this message when
  // its turn comes.
  if (sending_.size() == 1) StartSending(nowMs);
  return STATUS_NOERROR;
}

void SimPassThruChannel::SendCan(const uint8_t* id, bool extended, std::vector<uint8_t> bytes, bool pad,
                                 int64_t atMs) {
  SimPassThruFrame frame;
  frame.id = ReadId(id);
  frame.extended = extended;
  frame.bytes = std::move(bytes);
  // Padding fills the frame with zeros up to 8 bytes; the 3-byte flow control frame, for instance,
  // gains five.
  if (pad) frame.bytes.resize(kCanFrameBytes, 0);
  frame.timeMs = atMs;
  wire_.Send(*this, frame);
}

// Delivers the indication, which holds just the identifier, before the optional echo of the full
// message.
void SimPassThruChannel::TransmitDone(const PASSTHRU_MSG& msg, int64_t atMs) {
  // The application learns from an indication that its message went out.
  const unsigned long status29 = (msg.TxFlags & CAN_29BIT_ID) ? (unsigned long)CAN_29BIT_ID : 0ul;
  Deliver(ISO15765, TX_MSG_TYPE | TX_INDICATION | status29, std::vector<uint8_t>(msg.Data, msg.Data + kCanIdBytes),
          atMs);
  Loopback(msg, atMs);
}

// Sends the first frame of the front message, which must exist and have more than 7 data bytes.
// The upper 4 bits of the length share a byte with frame type 1: 300 bytes (0x12C) give 0x11 0x2C,
// followed by the first 6 data bytes.
void SimPassThruChannel::StartSending(int64_t nowMs) {
  Sending& s = sending_.front();
  const size_t length = s.msg.DataSize - kCanIdBytes;
  std::vector<uint8_t> first = {uint8_t(0x10 | (length >> 8)), uint8_t(length)};
  first.insert(first.end(), s.msg.Data + kCanIdBytes, s.msg.Data + kCanIdBytes + kFirstFrameData);
  SendCan(s.msg.Data, (s.msg.TxFlags & CAN_29BIT_ID) != 0, std::move(first), false, nowMs);
  s.offset = kFirstFrameData;
  s.waiting = true;
  // dueMs has two meanings: while waiting is set it is the deadline for flow control, otherwise it
  // is the time of the next consecutive frame. NextDueMs and SendDue rely on this.
  s.dueMs = nowMs + kFlowControlTimeoutMs;
}

// Handles the receiver's answer to the front message. The caller has already checked that this
// message is waiting and that the identifier matches.
void SimPassThruChannel::OnFlowControl(const std::vector<uint8_t>& bytes, int64_t nowMs) {
  Sending& s = sending_.front();
  // An answer too short to hold status, block size and separation time is ignored, and the
  // deadline keeps running.
  if (bytes.size() < 3) return;
  switch (bytes[0] & 0x0F) {
    case kFlowStatusContinue: {
      // BS_TX and STMIN_TX, when set, stand in for the receiver's values.
      const unsigned long blockSize = parameters_.Value(BS_TX);
      const unsigned long separation = parameters_.Value(STMIN_TX);
      // A block size of 0 means that the rest of the message follows without another flow control.
      s.blockLeft = blockSize != kUseReceiverValue ? blockSize : bytes[1];
      s.separationMs = SeparationMs(separation != kUseReceiverValue ? uint8_t(separation) : bytes[2]);
      s.waiting = false;
      s.dueMs = nowMs;
      // The first consecutive frame goes out right away because dueMs was just set to now. The
      // call may finish and remove the front message, so s must not be used after it.
      SendConsecutive(nowMs);
      return;
    }
    case kFlowStatusWait:
      // The receiver asked for more time, so the deadline starts again from now.
      s.dueMs = nowMs + kFlowControlTimeoutMs;
      return;
    default:
      FinishSending(false, nowMs);  // overflow, or a status that ends the transfer
      return;
  }
}

// Sends each consecutive frame that is due by nowMs. Frames are stamped with their due time rather
// than nowMs, so a late call still keeps the separation between them. A 20-byte message has 6
// bytes in its first frame and needs two more frames of 7.
void SimPassThruChannel::SendConsecutive(int64_t nowMs) {
  while (!sending_.empty() && !sending_.front().waiting && sending_.front().dueMs <= nowMs) {
    // Taken anew on each pass, since FinishSending may have replaced the front entry. A message it
    // starts is waiting for flow control, which ends the loop.
    Sending& s = sending_.front();
    const int64_t at = s.dueMs;
    const size_t length = s.msg.DataSize - kCanIdBytes;
    const size_t n = std::min(kConsecutiveData, length - s.offset);
    const uint8_t* data = s.msg.Data + kCanIdBytes + s.offset;
    std::vector<uint8_t> bytes = {uint8_t(0x20 | s.sequence)};
    bytes.insert(bytes.end(), data, data + n);
    SendCan(s.msg.Data, (s.msg.TxFlags & CAN_29BIT_ID) != 0, std::move(bytes),
            (s.msg.TxFlags & ISO15765_FRAME_PAD) != 0, at);
    s.offset += n;
    // The sequence number has 4 bits, so 15 is followed by 0.
    s.sequence = uint8_t((s.sequence + 1) & 0x0F);
    // Completion is tested before the block count, so a message that ends exactly on a block
    // boundary does not wait for one more flow control.
    if (s.offset >= length) {
      FinishSending(true, at);
    } else if (s.blockLeft != 0 && --s.blockLeft == 0) {
      s.waiting = true;
      s.dueMs = at + kFlowControlTimeoutMs;
    } else {
      s.dueMs = at + s.separationMs;
    }
  }
}

void SimPassThruChannel::FinishSending(bool sent, int64_t atMs) {
  // TransmitDone reads the front message, so it must run before the pop. An abandoned transfer
  // gets neither indication nor echo, but the next message starts either way.
  if (sent) TransmitDone(sending_.front().msg, atMs);
  sending_.pop_front();
  if (!sending_.empty()) StartSending(atMs);
}

long SimPassThruChannel::WriteLine(const PASSTHRU_MSG& msg, int64_t nowMs) {
  const size_t max = link_ == SimPassThruLink::J1850Vpw ? kMaxJ1850Bytes : kMaxLineBytes;
  // The limit counts the application's bytes only; the check byte added below comes on top, so a
  // full J1850 message of 12 bytes becomes 13 on the wire.
  if (msg.DataSize == 0 || msg.DataSize > max) return SimPassThruFail(ERR_INVALID_MSG, "Message size out of range");
  SimPassThruFrame frame;
  frame.bytes.assign(msg.Data, msg.Data + msg.DataSize);
  // J1850 always carries the device's CRC; the K-line checksum is the
  // application's own when it connected with ISO9141_NO_CHECKSUM.
  if (link_ == SimPassThruLink::J1850Vpw) {
    frame.bytes.push_back(SimJ1850Crc(frame.bytes.data(), frame.bytes.size()));
  } else if (!(flags_ & ISO9141_NO_CHECKSUM)) {
    frame.bytes.push_back(SimIso9141Checksum(frame.bytes.data(), frame.bytes.size()));
  }
  frame.timeMs = nowMs;
  wire_.Send(*this, frame);
  // The echo shows the message as the application wrote it, without the check byte added here.
  Loopback(msg, nowMs);
  return STATUS_NOERROR;
}

// Does nothing unless the LOOPBACK parameter is set. The echo keeps the message's own protocol, so
// a raw frame written on an ISO15765 channel comes back as CAN, and TX_MSG_TYPE tells it apart
// from received traffic.
void SimPassThruChannel::Loopback(const PASSTHRU_MSG& msg, int64_t timeMs) {
  if (parameters_.Value(LOOPBACK) == 0) return;
  Deliver(msg.ProtocolID, TX_MSG_TYPE | (msg.TxFlags & CAN_29BIT_ID),
          std::vector<uint8_t>(msg.Data, msg.Data + msg.DataSize), timeMs);
}

void SimPassThruChannel::OnFrame(const SimPassThruFrame& frame) {
  if (IsLine(link_)) {
    OnLineFrame(frame);
  } else if (link_ == SimPassThruLink::Iso15765) {
    OnIsoTpFrame(frame);
  } else {
    OnCanFrame(frame);
  }
}

// Also used for raw frames on an ISO15765 channel in mixed format. Filters see the same layout
// that is delivered: four identifier bytes, then the data.
void SimPassThruChannel::OnCanFrame(const SimPassThruFrame& frame) {
  if (!(flags_ & CAN_ID_BOTH) && frame.extended != ((flags_ & CAN_29BIT_ID) != 0)) return;
  std::vector<uint8_t> data = IdBytes(frame.id);
  data.insert(data.end(), frame.bytes.begin(), frame.bytes.end());
  if (!filters_.Passes(data.data(), data.size())) return;
  Deliver(CAN, frame.extended ? (unsigned long)CAN_29BIT_ID : 0ul, std::move(data), frame.timeMs);
}

void SimPassThruChannel::OnIsoTpFrame(const SimPassThruFrame& frame) {
  const unsigned long mixed = parameters_.Value(CAN_MIXED_FORMAT);
  const std::vector<uint8_t> id = IdBytes(frame.id);
  const SimPassThruFilter* filter = filters_.ForResponse(id.data());
  // In mixed format a frame is also offered raw if no flow control filter claims it, or in every
  // case with CAN_MIXED_FORMAT_ALL_FRAMES. With the latter, a claimed frame can be delivered raw
  // and as part of an ISO 15765 message.
  if (mixed != CAN_MIXED_FORMAT_OFF && (!filter || mixed == CAN_MIXED_FORMAT_ALL_FRAMES)) OnCanFrame(frame);
  if (!filter || frame.bytes.empty()) return;
  const unsigned long status29 = frame.extended ? (unsigned long)CAN_29BIT_ID : 0ul;
  const uint8_t pci = frame.bytes[0];
  // The upper half of the first byte is the frame type: 0 single, 1 first, 2 consecutive, 3 flow
  // control.
  switch (pci >> 4) {
    case 0: {
      const size_t n = pci & 0x0F;
      // A length of zero, or one that reaches past the received bytes, drops the frame. Bytes
      // beyond the length are padding and are not copied.
      if (n == 0 || n + 1 > frame.bytes.size()) return;
      std::vector<uint8_t> data = id;
      data.insert(data.end(), frame.bytes.begin() + 1, frame.bytes.begin() + 1 + n);
      Deliver(ISO15765, status29, std::move(data), frame.timeMs);
      return;
    }
    case 1: {
      if (frame.bytes.size() != kCanFrameBytes) return;
      const size_t expected = size_t(pci & 0x0F) << 8 | frame.bytes[1];
      // The 12-bit length always fits a message buffer.
      if (expected <= kSingleFrameMax) return;
      // Messages are joined per sender identifier, so several ECUs can answer at the same time
      // without mixing their data.
      Joining& j = joining_[frame.id];
      // A new first frame discards whatever was left unfinished from the same sender.
      j = Joining();
      j.data = id;
      j.data.insert(j.data.end(), frame.bytes.begin() + 2, frame.bytes.end());
      j.expected = expected;
      j.flowControlId = filter->flowControl;
      // Tells the application that a long message has begun; it holds only the identifier, and the
      // data follows when the message is complete.
      Deliver(ISO15765, START_OF_MESSAGE | status29, id, frame.timeMs);
      SendFlowControl(j.flowControlId, frame.extended, frame.timeMs);
      return;
    }
    case 2: {
      auto it = joining_.find(frame.id);
      if (it == joining_.end()) return;
      Joining& j = it->second;
      if ((pci & 0x0F) != j.sequence) {
        joining_.erase(it);  // a frame went missing: the message is lost
        return;
      }
      j.sequence = uint8_t((j.sequence + 1) & 0x0F);
      j.data.insert(j.data.end(), frame.bytes.begin() + 1, frame.bytes.end());
      // Both sides count the 4 identifier bytes. With 10 bytes expected, the first frame brings 6
      // and the next may bring 7 with padding; the resize cuts the 17 stored bytes back to 14.
      if (j.data.size() >= kCanIdBytes + j.expected) {
        j.data.resize(kCanIdBytes + j.expected);
        Deliver(ISO15765, status29, std::move(j.data), frame.timeMs);
        joining_.erase(it);
        return;
      }
      const unsigned long blockSize = parameters_.Value(ISO15765_BS);
      // After each full block the sender stops until it gets a new flow control. With ISO15765_BS
      // at 0, the one sent after the first frame covers the whole message.
      if (blockSize != 0 && ++j.inBlock == blockSize) {
        j.inBlock = 0;
        SendFlowControl(j.flowControlId, frame.extended, frame.timeMs);
      }
      return;
    }
    case 3:
      // Flow control counts only while the front message waits for it and only from the expected
      // identifier; otherwise it is ignored.
      if (!sending_.empty() && sending_.front().waiting && sending_.front().responseId == id) {
        OnFlowControl(frame.bytes, frame.timeMs);
      }
      return;
    default:
      return;
  }
}

void SimPassThruChannel::SendFlowControl(const std::vector<uint8_t>& id, bool extended, int64_t atMs) {
  // Flow control goes out in the identifier format the sender used.
  SendCan(id.data(), extended,
          {kFlowContinue, uint8_t(parameters_.Value(ISO15765_BS)), uint8_t(parameters_.Value(ISO15765_STMIN))}, true,
          atMs);
}

void SimPassThruChannel::OnLineFrame(const SimPassThruFrame& frame) {
  std::vector<uint8_t> data = frame.bytes;
  // The shortest usable frame is one data byte and its check byte.
  if (data.size() < 2) return;
  // With ISO9141_NO_CHECKSUM the application handles the checksum itself, so the byte is neither
  // tested nor removed.
  const bool keepCheck = link_ == SimPassThruLink::KLine && (flags_ & ISO9141_NO_CHECKSUM);
  if (!keepCheck) {
    const uint8_t check = link_ == SimPassThruLink::J1850Vpw ? SimJ1850Crc(data.data(), data.size() - 1)
                                                               : SimIso9141Checksum(data.data(), data.size() - 1);
    if (check != data.back()) return;  // a damaged message never reaches the application
    data.pop_back();
  }
  if (!filters_.Passes(data.data(), data.size())) return;
  Deliver(protocolId_, 0, std::move(data), frame.timeMs);
}

void SimPassThruChannel::Deliver(unsigned long protocolId, unsigned long rxStatus, std::vector<uint8_t> data,
                                 int64_t timeMs) {
  // When the queue is full the newest message is dropped and the older ones stay. The flag remains
  // set until TakeOverflow or ClearReceived resets it.
  if (received_.size() >= kMaxReceived) {
    overflow_ = true;
    return;
  }
  received_.push_back(Received{protocolId, rxStatus, std::move(data), timeMs});
}

// Moves out up to max messages, oldest first, and returns how many were written; entries of out
// beyond that are untouched. The timestamp wraps after about 71.6 minutes: 4,294,968 ms is stamped
// as 704.
size_t SimPassThruChannel::Read(PASSTHRU_MSG* out, size_t max) {
  size_t n = 0;
  for (; n < max && !received_.empty(); ++n) {
    const Received& r = received_.front();
    PASSTHRU_MSG& m = out[n];
    std::memset(&m, 0, sizeof m);
    m.ProtocolID = r.protocolId;
    m.RxStatus = r.rxStatus;
    // Microseconds on a 32-bit counter, as devices stamp them.
    m.Timestamp = static_cast<unsigned long>(r.timeMs * 1000) & 0xFFFFFFFFul;
    m.DataSize = r.data.size();
    m.ExtraDataIndex = r.data.size();
    std::memcpy(m.Data, r.data.data(), r.data.size());
    received_.pop_front();
  }
  return n;
}

// Reports an overflow once, since reading the flag also resets it.
bool SimPassThruChannel::TakeOverflow() {
  const bool overflow = overflow_;
  overflow_ = false;
  return overflow;
}

void SimPassThruChannel::ClearReceived() {
  received_.clear();
  // Half-received messages go too; their remaining consecutive frames find no entry and are
  // ignored. Messages being sent are not affected.
  joining_.clear();
  overflow_ = false;
}

// Checks the arguments in an order that matters: null pointers are ruled out before any message is
// read, and sizes before any bytes are copied. For pass and block filters flowControl is not
// looked at.
long SimPassThruChannel::StartFilter(unsigned long type, const PASSTHRU_MSG* mask, const PASSTHRU_MSG* pattern,
                                     const PASSTHRU_MSG* flowControl, unsigned long& id) {
  if (type != PASS_FILTER && type != BLOCK_FILTER && type != FLOW_CONTROL_FILTER) {
    return SimPassThruFail(ERR_FAILED, "Unknown filter type");
  }
  if (!mask || !pattern || (type == FLOW_CONTROL_FILTER && !flowControl)) return SimPassThruFail(ERR_NULL_PARAMETER);
  if (type == FLOW_CONTROL_FILTER && link_ != SimPassThruLink::Iso15765) {
    return SimPassThruFail(ERR_FAILED, "Flow control filters need an ISO15765 channel");
  }
  for (const PASSTHRU_MSG* m : {mask, pattern, type == FLOW_CONTROL_FILTER ? flowControl : nullptr}) {
    if (m && m->ProtocolID != protocolId_) return SimPassThruFail(ERR_MSG_PROTOCOL_ID);
  }
  if (mask->DataSize != pattern->DataSize || mask->DataSize == 0 || mask->DataSize > kMaxFilterBytes) {
    return SimPassThruFail(ERR_INVALID_MSG, "Mask and pattern need the same size of 1-12 bytes");
  }
  SimPassThruFilter f;
  f.type = type;
  f.mask.assign(mask->Data, mask->Data + mask->DataSize);
  f.pattern.assign(pattern->Data, pattern->Data + pattern->DataSize);
  if (type == FLOW_CONTROL_FILTER) {
    // Request and response identifiers are handled as exactly four bytes elsewhere, for instance
    // when a queued message copies its expected sender from the pattern.
    if (mask->DataSize != kCanIdBytes || flowControl->DataSize != kCanIdBytes) {
      return SimPassThruFail(ERR_INVALID_MSG, "Flow control filters hold 4-byte CAN identifiers");
    }
    f.flowControl.assign(flowControl->Data, flowControl->Data + kCanIdBytes);
    f.flowControlTxFlags = flowControl->TxFlags;
  }
  return filters_.Add(f, id);
}

long SimPassThruChannel::StartPeriodic(const PASSTHRU_MSG& msg, unsigned long intervalMs, int64_t nowMs,
                                       unsigned long& id) {
  if (intervalMs < kMinPeriodicMs || intervalMs > kMaxPeriodicMs) return SimPassThruFail(ERR_INVALID_TIME_INTERVAL);
  if (periodic_.size() >= kMaxPeriodic) {
    return SimPassThruFail(ERR_EXCEEDED_LIMIT, "No room for another periodic message");
  }
  if (long status = CheckMessage(msg)) return status;
  id = nextPeriodicId_++;
  // The first sending is due at once, but it is left to the next SendDue. Identifiers come from a
  // running counter, so stopping a message does not free its number for the next one.
  periodic_[id] = Periodic{msg, intervalMs, nowMs};
  return STATUS_NOERROR;
}

long SimPassThruChannel::StopPeriodic(unsigned long id) {
  if (periodic_.erase(id) == 0) return SimPassThruFail(ERR_INVALID_MSG_ID);
  return STATUS_NOERROR;
}

// Returns the earliest time at which SendDue has work, or -1 if there is none. A flow control
// deadline counts as well, so that a transfer without an answer gets dropped on time.
int64_t SimPassThruChannel::NextDueMs() const {
  int64_t next = sending_.empty() ? -1 : sending_.front().dueMs;
  for (const auto& entry : periodic_) {
    if (next < 0 || entry.second.nextMs < next) next = entry.second.nextMs;
  }
  return next;
}

void SimPassThruChannel::SendDue(int64_t nowMs) {
  SendDuePeriodic(nowMs);
  while (!sending_.empty() && sending_.front().dueMs <= nowMs) {
    if (sending_.front().waiting) {
      // The drop is dated at the deadline, not at nowMs, so the next message's first frame and its
      // own deadline follow from there. After a long gap, one call can therefore drop several
      // messages in turn.
      FinishSending(false, sending_.front().dueMs);  // no flow control came: the message is dropped
    } else {
      SendConsecutive(nowMs);
    }
  }
}

// Sends each periodic message at most once per call. With an interval of 100 and a due time of
// 1000, a call at 1250 sends it stamped 1000 and leaves it due at 1100 for a later call. A call at
// 2500 is more than 1000 ms late, so it is stamped 2500 and next due at 2600.
void SimPassThruChannel::SendDuePeriodic(int64_t nowMs) {
  for (auto& entry : periodic_) {
    Periodic& p = entry.second;
    if (p.nextMs > nowMs) continue;
    if (nowMs - p.nextMs > kMaxPeriodicCatchUpMs) p.nextMs = nowMs;
    // A message that became invalid (a filter was stopped) is skipped, as a device does.
    Write(p.msg, p.nextMs);
    p.nextMs += p.intervalMs;
  }
}
