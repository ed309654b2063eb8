#include "simulator/SimPidSet.h"

#include <algorithm>

SimPidSet::SimPidSet(std::vector<uint8_t> ids) : ids_(std::move(ids)) {
  ids_.erase(std::remove_if(ids_.begin(), ids_.end(), IsBitmapId), ids_.end());
  std::sort(ids_.begin(), ids_.end());
  ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
}

bool SimPidSet::HasIdAbove(uint8_t id) const { return !ids_.empty() && ids_.back() > id; }

bool SimPidSet::Answers(uint8_t id) const {
  // A bitmap is answered when ids lie beyond it: an ECU with no id of a
  // service does not take part in it, not even with an empty bitmap.
  if (IsBitmapId(id)) return HasIdAbove(id);
  return std::binary_search(ids_.begin(), ids_.end(), id);
}

uint32_t SimPidSet::Bitmap(uint8_t base) const {
  if (!IsBitmapId(base) || !Answers(base)) return 0;
  uint32_t bits = 0;
  for (int offset = 1; offset <= 0x20 && base + offset <= 0xFF; ++offset) {
    if (Answers(uint8_t(base + offset))) bits |= 1u << (32 - offset);
  }
  return bits;
}

void SimPidSet::AppendBitmap(uint8_t base, std::vector<uint8_t>& out) const {
  uint32_t bits = Bitmap(base);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(bits >> shift));
}
