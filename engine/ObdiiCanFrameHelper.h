#pragma once
// ISO 15765 frames and the joiner that turns single frames, and first frames
// with their consecutive frames, into messages.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "engine/ObdiiMessage.h"
#include "foundation/YArrayNumeric.h"

class ObdiiMessageReceiver;

// PCI kinds (high nibble of the PCI byte).
enum : uint8_t {
  OBDII_CAN_PCI_SINGLE_FRAME = 0x00,
  OBDII_CAN_PCI_FIRST_FRAME = 0x10,
  OBDII_CAN_PCI_CONSECUTIVE_FRAME = 0x20,
};

// One frame as a driver parsed it.
struct OBDII_CAN_FRAME {
  // Four bytes: $00 $00 and the identifier for 11-bit identifiers, the four
  // identifier bytes for 29-bit ones.
  YArrayUint8 headerBytes;
  // 0 for a single frame, $10 to $1F for a first frame, $20 to $2F
  // (sequence number in the low nibble) for a consecutive frame; any other
  // value ($30 to $FF: flow control or invalid) is no data frame.
  uint8_t pciByte;
  // The message length a single or first frame states; 0 otherwise.
  uint16_t length;
  // The payload after the PCI and length bytes.
  YArrayUint8 dataBytes;

  OBDII_CAN_FRAME();
  OBDII_CAN_FRAME(const OBDII_CAN_FRAME& other);
  OBDII_CAN_FRAME& operator=(const OBDII_CAN_FRAME& other);
};

class ObdiiCanFrameHelper {
 public:
  // How long a partial message waits for its next consecutive frame (the
  // N_Cr time-out of ISO 15765-2); then it is dropped.
  static constexpr int64_t kConsecutiveFrameTimeoutMs = 1000;
  // Partial messages held at once: one for every ECU address of 29-bit
  // addressing. A new one beyond that pushes out the one that waited longest.
  static constexpr size_t kMaxPartialMessages = 256;

  ObdiiCanFrameHelper();
  ~ObdiiCanFrameHelper();
  ObdiiCanFrameHelper(const ObdiiCanFrameHelper&) = delete;
  ObdiiCanFrameHelper& operator=(const ObdiiCanFrameHelper&) = delete;

  // Parses one received frame: the identifier (2 or 4 bytes), the PCI byte,
  // a first frame's length byte, then the payload. False, with the frame
  // unchanged, for a frame too short for its kind or another identifier
  // size.
  static bool DecodeCanFrame(const uint8_t* bytes, uint32_t count, uint32_t identifierByteCount,
                             OBDII_CAN_FRAME& frame);

  // Hands the message the frame completes, if any, to the receiver, stamped
  // with its protocol and the time; returns how many (0 or 1). Frames that
  // carry no message data (flow control, unknown PCI kinds, empty messages,
  // consecutive frames of no message in progress) pass and keep nothing.
  uint32_t ProcessCanFrame(const OBDII_CAN_FRAME& frame, ObdiiMessageReceiver& receiver);
  // Forgets the partial messages.
  void Clear();
  uint32_t GetPartialMessageCount() const { return static_cast<uint32_t>(partials_.size()); }

 private:
  // A multi-frame message whose consecutive frames are still coming.
  struct PartialMessage {
    uint64_t header;
    ObdiiMessage message;
    uint32_t total;
    uint8_t nextSequence;
    int64_t lastFrameMs;
  };
  typedef std::list<PartialMessage> PartialList;

  uint32_t StartMessage(const OBDII_CAN_FRAME& frame, uint64_t header, ObdiiMessageReceiver& receiver,
                        int64_t nowMs);
  uint32_t ContinueMessage(const OBDII_CAN_FRAME& frame, uint64_t header, ObdiiMessageReceiver& receiver,
                           int64_t nowMs);
  void DropExpired(int64_t nowMs);
  void Drop(uint64_t header);

  // Least recently advanced first, so that time-outs and the cap take from
  // the front; indexed by header for a constant cost per frame.
  PartialList partials_;
  std::unordered_map<uint64_t, PartialList::iterator> byHeader_;
};
