/*
 * Splits raw CAN frames into header, PCI byte and data, and joins segmented frames into whole
 * messages for a receiver. DecodeCanFrame fills a frame; ProcessCanFrame passes a single frame on
 * at once, while a first frame opens a partial message that consecutive frames from the same
 * header complete. Partial messages live in a list ordered by their last accepted frame, with a
 * map from header key to list position; both must change together. The processing methods return
 * the number of messages passed on, 0 or 1.
 */
#include "engine/ObdiiCanFrameHelper.h"

#include <iterator>

#include "engine/ObdiiMessage.h"
#include "engine/ObdiiMessageReceiver.h"
#include "engine/ObdiiTrace.h"
#include "foundation/YString.h"
#include "foundation/YTime.h"

namespace {

const uint8_t kPciKindMask = 0xF0;
// Only a first frame with this exact PCI byte (a length below 256) is joined.
const uint8_t kJoinableFirstFrame = 0x10;
// Sequence bytes run from 0x21 to 0x2F, then 0x20, then 0x21 again.
const uint8_t kFirstSequence = 0x21;
const uint8_t kLastSequence = 0x2F;
const uint8_t kWrappedSequence = 0x20;

YString ByteList(const YArrayUint8& bytes) {
  YString text;
  for (uint32_t i = 0; i < bytes.GetCount(); ++i) {
    text += YString::FromFormat("$%02X ", *bytes.GetAt(i));
  }
  return text;
}

void DumpFrame(const OBDII_CAN_FRAME& frame) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "\tDumping OBDII_CAN_FRAME:\n");
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "\t\tHeader Bytes: %s\n",
                  ByteList(frame.headerBytes).c_str());
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "\t\tPCI Byte: $%02X\n", frame.pciByte);
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "\t\tLength Byte: $%02X\n", frame.length);
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "\t\tData Bytes: %s\n", ByteList(frame.dataBytes).c_str());
}

// A message with the frame's header and no data yet.
ObdiiMessage NewMessage(const OBDII_CAN_FRAME& frame) {
  ObdiiMessage message;
  for (uint32_t i = 0; i < frame.headerBytes.GetCount(); ++i) {
    message.AddHeaderByte(*frame.headerBytes.GetAt(i));
  }
  return message;
}

// The header bytes and their count as one key.
uint64_t HeaderKey(const YArrayUint8& header) {
  // Starting from the count keeps headers of different lengths apart, for up to seven bytes. The
  // header 00 00 07 E8 gives 0x4000007E8.
  uint64_t key = header.GetCount();
  for (uint32_t i = 0; i < header.GetCount(); ++i) {
    key = key << 8 | *header.GetAt(i);
  }
  return key;
}

// Passes a complete message, stamped as received now on the receiver's
// connection; a message without data is nothing to pass.
uint32_t Pass(ObdiiMessage& message, ObdiiMessageReceiver& receiver) {
  if (message.GetDataByteCount() == 0) {
    return 0;
  }
  message.SetProtocol(receiver.GetProtocol());
  message.SetTimeStamp(YTimeGetLocalMs());
  receiver.OnMessageReceived(message);
  return 1;
}

// Appends the frame's payload until the message holds total bytes.
void AppendData(const OBDII_CAN_FRAME& frame, uint32_t total, ObdiiMessage& message) {
  // The limit cuts off padding: a total of 3 takes three bytes from a frame that carries seven. A
  // frame with fewer bytes just leaves the message shorter.
  for (uint32_t i = 0; i < frame.dataBytes.GetCount() && message.GetDataByteCount() < total; ++i) {
    message.AddDataByte(*frame.dataBytes.GetAt(i));
  }
}

}  // namespace

OBDII_CAN_FRAME::OBDII_CAN_FRAME() : pciByte(0), length(0) {}

OBDII_CAN_FRAME::OBDII_CAN_FRAME(const OBDII_CAN_FRAME& other)
    : pciByte(other.pciByte), length(other.length) {
  headerBytes = other.headerBytes;
  dataBytes = other.dataBytes;
}

OBDII_CAN_FRAME& OBDII_CAN_FRAME::operator=(const OBDII_CAN_FRAME& other) {
  if (this != &other) {
    pciByte = other.pciByte;
    length = other.length;
    headerBytes = other.headerBytes;
    dataBytes = other.dataBytes;
  }
  return *this;
}

ObdiiCanFrameHelper::ObdiiCanFrameHelper() = default;

ObdiiCanFrameHelper::~ObdiiCanFrameHelper() = default;

bool ObdiiCanFrameHelper::DecodeCanFrame(const uint8_t* bytes, uint32_t count,
                                         uint32_t identifierByteCount, OBDII_CAN_FRAME& frame) {
  // At least one byte must follow the identifier. Both refusals come before frame is touched, so a
  // false result leaves it unchanged.
  if ((identifierByteCount != 2 && identifierByteCount != 4) || count < identifierByteCount + 1) {
    return false;
  }
  uint8_t pci = bytes[identifierByteCount];
  uint32_t payload = identifierByteCount + 1;
  uint8_t pciByte = 0;
  uint16_t length = 0;
  // A single frame holds its length in this byte, so 0x03 gives length 3 while pciByte stays 0.
  if (pci <= 0x0F) {
    length = pci;
  } else if ((pci & kPciKindMask) == OBDII_CAN_PCI_FIRST_FRAME) {
    if (count < payload + 1) {
      return false;  // the length byte is missing
    }
    pciByte = pci;
    // The length has 12 bits, the upper four from the PCI byte: 0x10 0x14 is 20 bytes, 0x12 0x14
    // is 532.
    length = static_cast<uint16_t>((pci & 0x0F) * 256 + bytes[payload]);
    ++payload;
  } else {
    pciByte = pci;  // a consecutive frame, or no data frame at all
  }
  frame.headerBytes.Clear();
  // Two-byte identifiers are padded in front, so the header has four bytes either way: 07 E8
  // becomes 00 00 07 E8.
  for (uint32_t i = identifierByteCount; i < 4; ++i) {
    frame.headerBytes.Add(0);
  }
  for (uint32_t i = 0; i < identifierByteCount; ++i) {
    frame.headerBytes.Add(bytes[i]);
  }
  frame.pciByte = pciByte;
  frame.length = length;
  frame.dataBytes.Clear();
  for (uint32_t i = payload; i < count; ++i) {
    frame.dataBytes.Add(bytes[i]);
  }
  return true;
}

uint32_t ObdiiCanFrameHelper::ProcessCanFrame(const OBDII_CAN_FRAME& frame,
                                              ObdiiMessageReceiver& receiver) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "ObdiiCanFrameHelper::ProcessCanFrame()\n");
  if (ObdiiGetDebugLevel() > 6) {
    DumpFrame(frame);
  }
  if (frame.headerBytes.GetCount() > ObdiiMessage::kMaxHeaderBytes) {
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "\tFrame refused: %u header bytes.\n",
                    frame.headerBytes.GetCount());
    return 0;
  }
  // Timeouts use the monotonic clock, so setting the system time neither expires nor prolongs a
  // partial message. Expired ones go before the frame is handled, or a late consecutive frame
  // could still join one.
  const int64_t now = YTimeGetMonotonicMs();
  DropExpired(now);
  const uint64_t header = HeaderKey(frame.headerBytes);

  if (frame.pciByte == OBDII_CAN_PCI_SINGLE_FRAME) {
    // The stated length never takes more than the frame carries.
    ObdiiMessage message = NewMessage(frame);
    AppendData(frame, frame.length, message);
    return Pass(message, receiver);
  }
  switch (frame.pciByte & kPciKindMask) {
    case OBDII_CAN_PCI_FIRST_FRAME:
      return StartMessage(frame, header, receiver, now);
    case OBDII_CAN_PCI_CONSECUTIVE_FRAME:
      return ContinueMessage(frame, header, receiver, now);
  }
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "\tNo data frame: ignored.\n");
  return 0;
}

uint32_t ObdiiCanFrameHelper::StartMessage(const OBDII_CAN_FRAME& frame, uint64_t header,
                                           ObdiiMessageReceiver& receiver, int64_t nowMs) {
  // A first frame replaces the message in progress from the same sender.
  Drop(header);
  if (frame.pciByte != kJoinableFirstFrame) {
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "\tFirst frame of %u bytes: too long, ignored.\n",
                    frame.length);
    return 0;
  }
  ObdiiMessage message = NewMessage(frame);
  AppendData(frame, frame.length, message);
  // A message that fits in its first frame is complete already and never enters the list.
  if (message.GetDataByteCount() >= frame.length) {
    return Pass(message, receiver);
  }
  // The front is the message that has waited longest since its last accepted frame, so it makes
  // room for the new one.
  if (partials_.size() >= kMaxPartialMessages) {
    Drop(partials_.front().header);
  }
  partials_.push_back(PartialMessage{header, message, frame.length, kFirstSequence, nowMs});
  // List iterators stay valid while other elements are added, moved or erased, so the map can hold
  // them.
  byHeader_[header] = std::prev(partials_.end());
  return 0;
}

uint32_t ObdiiCanFrameHelper::ContinueMessage(const OBDII_CAN_FRAME& frame, uint64_t header,
                                              ObdiiMessageReceiver& receiver, int64_t nowMs) {
  auto found = byHeader_.find(header);
  if (found == byHeader_.end()) {
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "\tConsecutive frame of no message: ignored.\n");
    return 0;
  }
  PartialList::iterator partial = found->second;
  // A frame out of sequence is skipped; the expected one may still come.
  if (frame.pciByte != partial->nextSequence) {
    return 0;
  }
  AppendData(frame, partial->total, partial->message);
  if (partial->message.GetDataByteCount() >= partial->total) {
    // Copied out first because Drop destroys the partial message. Dropping before passing means
    // the receiver is called with the bookkeeping already settled.
    ObdiiMessage message = partial->message;
    Drop(header);
    return Pass(message, receiver);
  }
  // For a 20-byte message whose first frame brought 6 bytes, 0x21 adds 7 to make 13 and 0x22 adds
  // the last 7.
  partial->nextSequence = partial->nextSequence == kLastSequence ? kWrappedSequence : partial->nextSequence + 1;
  partial->lastFrameMs = nowMs;
  // Moving the message to the end keeps the list ordered by lastFrameMs, which DropExpired and the
  // choice of which message to evict rely on. The splice leaves the iterator in byHeader_ valid.
  partials_.splice(partials_.end(), partials_, partial);
  return 0;
}

void ObdiiCanFrameHelper::DropExpired(int64_t nowMs) {
  // Looking at the front is enough, since the messages behind it had their last frame no earlier.
  // One exactly at the timeout is still kept.
  while (!partials_.empty() && nowMs - partials_.front().lastFrameMs > kConsecutiveFrameTimeoutMs) {
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "\tPartial message timed out: dropped.\n");
    Drop(partials_.front().header);
  }
}

// The key is taken by value because callers pass the header of the very element erased here. An
// unknown key does nothing.
void ObdiiCanFrameHelper::Drop(uint64_t header) {
  auto found = byHeader_.find(header);
  if (found != byHeader_.end()) {
    partials_.erase(found->second);
    byHeader_.erase(found);
  }
}

void ObdiiCanFrameHelper::Clear() {
  partials_.clear();
  byHeader_.clear();
}
