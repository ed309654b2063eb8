#pragma once
// Faults the simulated vehicle produces on demand, for tests of how the
// program copes with vehicles that answer late, wrongly or not at all.
#include <cstddef>
#include <cstdint>
#include <vector>

enum class SimFaultKind {
  NegativeResponse,      // answer $7F, service, `code` instead
  ResponsePending,       // `repeat` times $7F service $78, `intervalMs` apart, then the answer
  NoAnswer,              // stay silent
  Truncate,              // keep only the first `length` bytes of each answer
  LoseConsecutiveFrame,  // CAN: consecutive frame number `frame` (1 = first) never arrives
  BadCheckByte,          // J1850 / K-line: the CRC or checksum is wrong
};

struct SimFault {
  SimFaultKind kind = SimFaultKind::NoAnswer;
  int ecu = -1;      // index in the vehicle's ECU list; -1 for every ECU
  int service = -1;  // request byte 0; -1 for any
  int pid = -1;      // request byte 1; -1 for any
  uint8_t code = 0;
  int repeat = 1;
  int intervalMs = 100;
  size_t length = 0;
  int frame = 1;
  int uses = -1;     // requests it still affects; -1 for every one
};

class SimFaults {
 public:
  void Add(const SimFault& fault) { faults_.push_back(fault); }
  void Clear() { faults_.clear(); }
  // The first fault that applies to this ECU and request, used up by one
  // (its count drops); null when none applies.
  const SimFault* Take(int ecu, const std::vector<uint8_t>& request);

 private:
  std::vector<SimFault> faults_;
};
