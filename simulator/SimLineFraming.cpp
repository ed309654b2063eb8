/*
 * Computes the check bytes of J1850 and K-line messages, builds a message from header and data,
 * and takes a tester's request apart again. Building and parsing both go through SimLineCheck, so
 * the two directions agree on the algorithm for a bus.
 */
#include "simulator/SimLineFraming.h"

uint8_t SimJ1850Crc(const uint8_t* bytes, size_t count) {
  uint8_t crc = 0xFF;
  for (size_t i = 0; i < count; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80) ? uint8_t((crc << 1) ^ 0x1D) : uint8_t(crc << 1);
  }
  return uint8_t(~crc);
}

uint8_t SimIso9141Checksum(const uint8_t* bytes, size_t count) {
  uint8_t sum = 0;
  for (size_t i = 0; i < count; ++i) sum = uint8_t(sum + bytes[i]);
  return sum;
}

uint8_t SimLineCheck(SimBus bus, const uint8_t* bytes, size_t count) {
  return bus == SimBus::J1850Vpw ? SimJ1850Crc(bytes, count) : SimIso9141Checksum(bytes, count);
}

std::vector<uint8_t> SimLineFrame(SimBus bus, const uint8_t header[3], const std::vector<uint8_t>& data) {
  std::vector<uint8_t> frame;
  frame.reserve(data.size() + 4);
  frame.assign(header, header + 3);
  for (uint8_t b : data) frame.push_back(b);
  frame.push_back(SimLineCheck(bus, frame.data(), frame.size()));
  return frame;
}

bool SimParseLineRequest(SimBus bus, const std::vector<uint8_t>& frame, SimLineRequest& out) {
  // Header, at least one data byte, check byte.
  if (frame.size() < 5) return false;
  // The last byte is the check byte itself, so it stays out of the sum. The size test above must
  // come first, as it keeps these accesses and the iterators below in range.
  if (SimLineCheck(bus, frame.data(), frame.size() - 1) != frame.back()) return false;
  if (frame[2] != SIM_TESTER_ADDRESS) return false;
  if (frame[0] == SIM_HEADER_FUNCTIONAL_REQUEST && frame[1] == SIM_HEADER_FUNCTIONAL_TARGET) {
    out.functional = true;
  } else if (frame[0] == SIM_HEADER_PHYSICAL_REQUEST) {
    // Only this branch writes out.target; after a functional request it holds whatever the caller
    // had there.
    out.functional = false;
    out.target = frame[1];
  } else {
    return false;
  }
  out.data.assign(frame.begin() + 3, frame.end() - 1);
  return true;
}
