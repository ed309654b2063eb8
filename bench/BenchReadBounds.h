#pragma once
// The diagnostic reads' bounds on the simulated vehicle: its ECUs answer
// after kEcuDelayMs, and each request costs that delay plus the bus's own
// time (K-line: the request and answer bytes at 10.4 kbit/s and the minimum
// gap P3 before each request).
#include <cstdint>
#include <string>

namespace bench_reads {

const int kEcuDelayMs = 12;

enum Bus { kCan11 = 0, kIso9141 = 1 };
const char* const kBusNames[] = {"can11", "iso9141"};

// The bus's own time per request beside the ECU's delay: CAN at 500 kbit/s
// (a request frame and an answer's frames, about 0.25 ms each); the K-line
// at 10.4 kbit/s (ten bits a byte) by ISO 9141-2: P3 min (55 ms) before the
// request, a request of six bytes P4 min (5 ms) apart and an answer of ten.
const double kKLineByteMs = 10.0 / 10.4;

inline double BusMsPerRequest(Bus bus) {
  if (bus == kCan11) return 0.5;
  return 55.0 + 6 * kKLineByteMs + 5 * 5.0 + 10 * kKLineByteMs;
}

// What requests sent on bus take at the least.
inline double RequestsBoundMs(Bus bus, uint64_t requests) {
  return static_cast<double>(requests) * (kEcuDelayMs + BusMsPerRequest(bus));
}

// The simulated vehicle's settings for a connection on bus.
inline std::string VehicleConfig(Bus bus) {
  return std::string("bus=") + kBusNames[bus] + "; delay=" + std::to_string(kEcuDelayMs);
}

}  // namespace bench_reads
