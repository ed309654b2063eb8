#pragma once
// Basic types of the simulated vehicle: the bus it sits on and one frame on it.
// The simulator core knows nothing of the engine's classes; front ends (the
// engine's test interface, pass-thru and adapter fakes) translate at their edge.
#include <cstddef>
#include <cstdint>
#include <vector>

enum class SimBus {
  Can11Bit500,  // ISO 15765-4, 11-bit identifiers, 500 kbit/s
  J1850Vpw,     // SAE J1850 VPW
  Iso9141,      // ISO 9141-2 K-line
};

// One frame on the bus. On CAN `id` is the identifier and `bytes` the (padded)
// frame data; on J1850 and K-line `id` is 0 and `bytes` hold the whole message:
// three header bytes, the data bytes and the CRC or checksum.
struct SimFrame {
  uint32_t id = 0;
  std::vector<uint8_t> bytes;
  int64_t timeMs = 0;  // when the frame is on the bus
};

// SAE J1979 / ISO 14229 negative response codes the ECUs use.
enum : uint8_t {
  SIM_NRC_SERVICE_NOT_SUPPORTED = 0x11,
  SIM_NRC_SUBFUNCTION_NOT_SUPPORTED = 0x12,
  SIM_NRC_CONDITIONS_NOT_CORRECT = 0x22,
  SIM_NRC_REQUEST_OUT_OF_RANGE = 0x31,
  SIM_NRC_RESPONSE_PENDING = 0x78,
};

inline bool SimIsCan(SimBus bus) { return bus == SimBus::Can11Bit500; }
