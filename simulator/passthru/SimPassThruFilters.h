#pragma once
// A channel's message filters: pass and block filters on the leading bytes of
// a message, and the ISO 15765 flow control filters that pair an ECU's
// response identifier with the identifier the device sends flow control on.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "j2534/J2534.h"

struct SimPassThruFilter {
  unsigned long type = PASS_FILTER;
  std::vector<uint8_t> mask;
  std::vector<uint8_t> pattern;
  std::vector<uint8_t> flowControl;  // flow control filters: the identifier to send on
  unsigned long flowControlTxFlags = 0;
};

class SimPassThruFilters {
 public:
  // J2534 asks for at least ten filters of each channel.
  static const size_t kMaxFilters = 10;

  // Adds a filter whose sizes the channel has checked; a J2534 status.
  long Add(const SimPassThruFilter& filter, unsigned long& id);
  long Remove(unsigned long id);
  void Clear() { filters_.clear(); }

  // A message is received when a pass filter matches it and no block filter does.
  bool Passes(const uint8_t* data, size_t size) const;
  // The flow control filter whose pattern matches a 4-byte CAN identifier; null for none.
  const SimPassThruFilter* ForResponse(const uint8_t* id) const;
  // The flow control filter that sends on a 4-byte CAN identifier; null for none.
  const SimPassThruFilter* ForRequest(const uint8_t* id) const;

 private:
  std::map<unsigned long, SimPassThruFilter> filters_;
  unsigned long nextId_ = 1;
};
