#include "engine/ObdiiCanFrameHelper.h"

#include <algorithm>

#include "engine/ObdiiMessage.h"
#include "engine/ObdiiMessageReceiver.h"
#include "engine/ObdiiTrace.h"
#include "foundation/YString.h"
#include "foundation/YTime.h"

namespace {

const uint8_t kPciKindMask = 0xF0;
// Only a first frame with this exact PCI byte (a length below 256) is joined.
const uint8_t kJoinableFirstFrame = 0x10;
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

// A message with the frame's header, stamped as received now on the
// receiver's connection.
ObdiiMessage NewMessage(const OBDII_CAN_FRAME& frame, ObdiiMessageReceiver& receiver) {
  ObdiiMessage message;
  for (uint32_t i = 0; i < frame.headerBytes.GetCount(); ++i) {
    message.AddHeaderByte(*frame.headerBytes.GetAt(i));
  }
  message.SetProtocol(receiver.GetProtocol());
  message.SetTimeStamp(YTimeGetLocalMs());
  return message;
}

// Appends the frame's payload until the message holds total bytes.
void AppendData(const OBDII_CAN_FRAME& frame, uint32_t total, ObdiiMessage& message) {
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
  if ((identifierByteCount != 2 && identifierByteCount != 4) || count < identifierByteCount + 1) {
    return false;
  }
  uint8_t pci = bytes[identifierByteCount];
  uint32_t payload = identifierByteCount + 1;
  uint8_t pciByte = 0;
  uint16_t length = 0;
  if (pci <= 0x0F) {
    length = pci;
  } else if ((pci & kPciKindMask) == OBDII_CAN_PCI_FIRST_FRAME) {
    if (count < payload + 1) {
      return false;  // the length byte is missing
    }
    pciByte = pci;
    length = static_cast<uint16_t>((pci & 0x0F) * 256 + bytes[payload]);
    ++payload;
  } else if ((pci & kPciKindMask) == OBDII_CAN_PCI_CONSECUTIVE_FRAME) {
    pciByte = pci;
  }
  frame.headerBytes.Clear();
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

  if (frame.pciByte == OBDII_CAN_PCI_SINGLE_FRAME) {
    // The stated length never takes more than the frame carries.
    ObdiiMessage message = NewMessage(frame, receiver);
    AppendData(frame, frame.length, message);
    receiver.OnMessageReceived(message);
    return 1;
  }

  if ((frame.pciByte & kPciKindMask) == OBDII_CAN_PCI_FIRST_FRAME) {
    RemoveFrames(frame.headerBytes);
  }
  frames_.push_back(std::make_unique<OBDII_CAN_FRAME>(frame));

  // Try each header once, in order of first appearance. A join removes only
  // its own header's frames, all at or after index i.
  uint32_t passed = 0;
  size_t i = 0;
  while (i < frames_.size()) {
    const YArrayUint8& candidate = frames_[i]->headerBytes;
    bool seenBefore =
        std::any_of(frames_.begin(), frames_.begin() + i,
                    [&candidate](const auto& stored) { return stored->headerBytes == candidate; });
    if (seenBefore) {
      ++i;
      continue;
    }
    YArrayUint8 header;
    header = candidate;
    if (JoinMessage(header, receiver)) {
      ++passed;
    } else {
      ++i;
    }
  }
  return passed;
}

bool ObdiiCanFrameHelper::JoinMessage(const YArrayUint8& header, ObdiiMessageReceiver& receiver) {
  auto first = std::find_if(frames_.begin(), frames_.end(), [&header](const auto& stored) {
    return stored->headerBytes == header && stored->pciByte == kJoinableFirstFrame;
  });
  if (first == frames_.end()) {
    return false;
  }
  uint32_t total = (*first)->length;
  ObdiiMessage message = NewMessage(**first, receiver);
  AppendData(**first, total, message);
  uint8_t sequence = kFirstSequence;
  auto previous = first;
  while (message.GetDataByteCount() < total) {
    auto next = std::find_if(previous + 1, frames_.end(), [&header, sequence](const auto& stored) {
      return stored->headerBytes == header && stored->pciByte == sequence;
    });
    if (next == frames_.end()) {
      return false;  // a consecutive frame is missing: keep the frames
    }
    AppendData(**next, total, message);
    previous = next;
    sequence = sequence == kLastSequence ? kWrappedSequence : sequence + 1;
  }
  RemoveFrames(header);
  receiver.OnMessageReceived(message);
  return true;
}

void ObdiiCanFrameHelper::RemoveFrames(const YArrayUint8& header) {
  frames_.erase(
      std::remove_if(frames_.begin(), frames_.end(),
                     [&header](const auto& stored) { return stored->headerBytes == header; }),
      frames_.end());
}

void ObdiiCanFrameHelper::Clear() { frames_.clear(); }
