/*
 * Answers the two modules' ioctls with readings from the configuration alone. The range tests tell
 * which handler an ioctl id belongs to, and each handler subtracts the same first id to get a
 * zero-based channel index. A channel the configuration lacks is refused before the pointers are
 * checked.
 */
#include "simulator/passthru/SimPassThruModules.h"

#include <algorithm>
#include <cstdint>

#include "j2534/J2534.h"
#include "simulator/passthru/SimPassThruStatus.h"

namespace {

const unsigned long kKiltraxFirstIoctl = 0x10010;
const unsigned long kKiltraxChannels = 6;
const unsigned long kUlvozFirstIoctl = 0x10000;
const unsigned long kUlvozChannels = 4;

}  // namespace

bool SimPassThruIsKiltraxIoctl(unsigned long ioctlId) {
  return ioctlId >= kKiltraxFirstIoctl && ioctlId < kKiltraxFirstIoctl + kKiltraxChannels;
}

bool SimPassThruIsUlvozIoctl(unsigned long ioctlId) {
  return ioctlId >= kUlvozFirstIoctl && ioctlId < kUlvozFirstIoctl + kUlvozChannels;
}

long SimPassThruKiltraxIoctl(const SimPassThruConfig& config, unsigned long ioctlId, void* input, void* output) {
  const size_t channel = ioctlId - kKiltraxFirstIoctl;
  // The subtraction is unsigned, so an id below the first one becomes a huge index and is refused
  // here too.
  if (channel >= config.kiltrax.size()) return SimPassThruFail(ERR_NOT_SUPPORTED, "No Kiltrax channel there");
  if (!input || !output) return SimPassThruFail(ERR_NULL_PARAMETER);
  uint32_t& count = *static_cast<uint32_t*>(input);
  uint32_t* readings = static_cast<uint32_t*>(output);
  // The room is copied first because count, a reference to the caller's input, is overwritten
  // below. A negative kiltraxCount fills all the room; a configured 2 with room for 4 writes two
  // readings and reports 2.
  const uint32_t room = count;
  const uint32_t reported = config.kiltraxCount < 0 ? room : static_cast<uint32_t>(config.kiltraxCount);
  std::fill(readings, readings + std::min(room, reported), config.kiltrax[channel]);
  count = reported;
  return STATUS_NOERROR;
}

long SimPassThruUlvozIoctl(const SimPassThruConfig& config, unsigned long ioctlId, void* output) {
  const size_t channel = ioctlId - kUlvozFirstIoctl;
  if (channel >= config.ulvoz.size()) return SimPassThruFail(ERR_NOT_SUPPORTED, "No Ulvoz channel there");
  if (!output) return SimPassThruFail(ERR_NULL_PARAMETER);
  *static_cast<uint32_t*>(output) = config.ulvoz[channel];
  return STATUS_NOERROR;
}
