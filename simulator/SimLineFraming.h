#pragma once
// Framing of the byte-oriented buses: SAE J1850 VPW (CRC-8) and ISO 9141-2
// (additive checksum). A message is three header bytes, the data bytes and
// the check byte.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "simulator/SimTypes.h"

// Header bytes of requests and answers.
enum : uint8_t {
  SIM_HEADER_FUNCTIONAL_REQUEST = 0x68,  // $68 $6A $F1
  SIM_HEADER_PHYSICAL_REQUEST = 0x6C,    // $6C target $F1
  SIM_HEADER_FUNCTIONAL_TARGET = 0x6A,
  SIM_HEADER_RESPONSE = 0x48,            // $48 $6B source
  SIM_HEADER_RESPONSE_TARGET = 0x6B,
  SIM_TESTER_ADDRESS = 0xF1,
};

// SAE J1850 CRC-8 (polynomial $1D, initial $FF, inverted).
uint8_t SimJ1850Crc(const uint8_t* bytes, size_t count);
// ISO 9141-2 checksum: the sum of the bytes modulo 256.
uint8_t SimIso9141Checksum(const uint8_t* bytes, size_t count);
// The check byte of `bus` over the bytes.
uint8_t SimLineCheck(SimBus bus, const uint8_t* bytes, size_t count);

// Header, data and check byte.
std::vector<uint8_t> SimLineFrame(SimBus bus, const uint8_t header[3], const std::vector<uint8_t>& data);

// A request from the tester, taken apart. False for a frame that is too
// short, fails its check byte or does not come from the tester.
struct SimLineRequest {
  bool functional = false;
  uint8_t target = 0;  // physical requests only
  std::vector<uint8_t> data;
};
bool SimParseLineRequest(SimBus bus, const std::vector<uint8_t>& frame, SimLineRequest& out);
