#pragma once
// ISO 15765 frames and the joiner that turns single frames, and first frames
// with their consecutive frames, into messages.
#include <cstdint>
#include <memory>
#include <vector>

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
  // (sequence number in the low nibble) for a consecutive frame.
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

  // Hands every message the frame completes to the receiver, stamped with
  // its protocol and the time; returns how many.
  uint32_t ProcessCanFrame(const OBDII_CAN_FRAME& frame, ObdiiMessageReceiver& receiver);
  // Forgets the frames of incomplete messages.
  void Clear();
  uint32_t GetStoredFrameCount() const { return static_cast<uint32_t>(frames_.size()); }

 private:
  bool JoinMessage(const YArrayUint8& header, ObdiiMessageReceiver& receiver);
  void RemoveFrames(const YArrayUint8& header);

  // Frames of multi-frame messages not yet complete, in arrival order.
  std::vector<std::unique_ptr<OBDII_CAN_FRAME>> frames_;
};
