/*
 * Finds 14-byte frames in the port's byte stream and keeps the raw readings of the latest one.
 * Worker hands each block to Decode, which appends it to buffer_, so a frame split between two
 * reads can be completed by the next.
 */
#include "engine/auxinputs/ObdiiAuxInputZeitronix.h"

#include "engine/ObdiiTrace.h"
#include "engine/auxinputs/ObdiiAuxInputPortSetup.h"

namespace {

const uint32_t kBlockSize = 128;
const size_t kFrameSize = 14;

// The low byte comes first: 0xE8 0x03 is 1000.
uint16_t LittleEndian(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

}  // namespace

ObdiiAuxInputZeitronix::ObdiiAuxInputZeitronix(ObdiiContext* context, ObdiiDataPort* port)
    : ObdiiAuxInput(context, port) {
  ObdiiAuxInputSetUpPort(port, 9600);
}

ObdiiStatus ObdiiAuxInputZeitronix::Worker() {
  std::vector<uint8_t> bytes;
  if (ReadBlock(kBlockSize, bytes) == 0) return OBDII_STATUS_SUCCESS;
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Read %u bytes of data from the Zeitronix device.", uint32_t(bytes.size()));
  Decode(bytes.data(), bytes.size());
  return OBDII_STATUS_SUCCESS;
}

void ObdiiAuxInputZeitronix::Decode(const uint8_t* bytes, size_t count) {
  buffer_.insert(buffer_.end(), bytes, bytes + count);
  size_t next = 0;
  // A pass uses at most the 14 bytes tested for here, so next cannot run past the end.
  while (buffer_.size() - next >= kFrameSize) {
    const uint8_t* frame = buffer_.data() + next;
    if (frame[0] != 0x00) {
      next += 1;
    } else if (frame[1] != 0x01) {
      next += 2;
    } else if (frame[2] != 0x02) {
      next += 3;
    } else {
      afr_ = frame[3];
      egt_ = LittleEndian(frame + 4);
      rpm_ = LittleEndian(frame + 6);
      map_ = LittleEndian(frame + 8);
      tps_ = frame[10];
      user1_ = frame[11];
      SetFrameTimeToNow();
      next += kFrameSize;
    }
  }
  // Fewer than 14 bytes remain and wait for the next block.
  buffer_.erase(buffer_.begin(), buffer_.begin() + next);
}
