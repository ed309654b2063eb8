/*
 * Stores a channel's filters under ids counted up from 1 and decides from them whether a message
 * is let through and which flow control filter belongs to an identifier. Flow control filters
 * share the map with pass and block filters, so each scan looks at the type first. ForResponse and
 * ForRequest return pointers into the map, which stay valid only until that filter is removed or
 * the map is cleared.
 */
#include "simulator/passthru/SimPassThruFilters.h"

#include <cstring>

#include "simulator/passthru/SimPassThruStatus.h"

namespace {

const size_t kCanIdBytes = 4;

// A message shorter than the mask never matches, and an empty mask matches everything. Cleared
// mask bits are ignored: mask FF F0 with pattern 07 E8 accepts 07 E0 to 07 EF. The pattern must be
// at least as long as the mask.
bool Matches(const std::vector<uint8_t>& mask, const std::vector<uint8_t>& pattern, const uint8_t* data,
             size_t size) {
  if (size < mask.size()) return false;
  for (size_t i = 0; i < mask.size(); ++i) {
    if ((data[i] & mask[i]) != (pattern[i] & mask[i])) return false;
  }
  return true;
}

}  // namespace

long SimPassThruFilters::Add(const SimPassThruFilter& filter, unsigned long& id) {
  if (filters_.size() >= kMaxFilters) return SimPassThruFail(ERR_EXCEEDED_LIMIT, "No room for another filter");
  if (filter.type == FLOW_CONTROL_FILTER) {
    // Neither identifier may belong to another flow control filter.
    for (const auto& entry : filters_) {
      const SimPassThruFilter& f = entry.second;
      if (f.type != FLOW_CONTROL_FILTER) continue;
      // Both vectors must already hold four bytes here, since memcmp does not look at their sizes.
      if (std::memcmp(f.pattern.data(), filter.pattern.data(), kCanIdBytes) == 0 ||
          std::memcmp(f.flowControl.data(), filter.flowControl.data(), kCanIdBytes) == 0) {
        return SimPassThruFail(ERR_NOT_UNIQUE);
      }
    }
  }
  id = nextId_++;
  filters_[id] = filter;
  return STATUS_NOERROR;
}

long SimPassThruFilters::Remove(unsigned long id) {
  if (filters_.erase(id) == 0) return SimPassThruFail(ERR_INVALID_FILTER_ID);
  return STATUS_NOERROR;
}

bool SimPassThruFilters::Passes(const uint8_t* data, size_t size) const {
  bool passed = false;
  for (const auto& entry : filters_) {
    const SimPassThruFilter& f = entry.second;
    if (f.type == FLOW_CONTROL_FILTER || !Matches(f.mask, f.pattern, data, size)) continue;
    // A matching block filter overrules any pass filter, whichever was added first, so the scan
    // can stop.
    if (f.type == BLOCK_FILTER) return false;
    passed = true;
  }
  return passed;
}

const SimPassThruFilter* SimPassThruFilters::ForResponse(const uint8_t* id) const {
  for (const auto& entry : filters_) {
    const SimPassThruFilter& f = entry.second;
    if (f.type == FLOW_CONTROL_FILTER && Matches(f.mask, f.pattern, id, kCanIdBytes)) return &f;
  }
  return nullptr;
}

const SimPassThruFilter* SimPassThruFilters::ForRequest(const uint8_t* id) const {
  for (const auto& entry : filters_) {
    const SimPassThruFilter& f = entry.second;
    if (f.type == FLOW_CONTROL_FILTER && std::memcmp(f.flowControl.data(), id, kCanIdBytes) == 0) return &f;
  }
  return nullptr;
}
