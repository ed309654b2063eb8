#pragma once
// The results of the on-board tests an ECU reports: oxygen-sensor monitoring
// (Mode $05, links other than CAN), on-board monitoring test results (Mode
// $06, in the CAN form with monitor ids and in the older form with test ids)
// and the on-board system controls of Mode $08.
#include <cstdint>
#include <vector>

#include "simulator/SimPidSet.h"

class SimOnBoardTests {
 public:
  // `o2SensorsPresent` is PID $13; without sensors the ECU runs no O2 tests.
  SimOnBoardTests(uint8_t o2SensorsPresent, bool can);

  // Each returns false when the request asks for something not supported;
  // otherwise it appends the one positive answer (service byte included).
  bool Mode05(const std::vector<uint8_t>& request, std::vector<uint8_t>& out) const;
  bool Mode06(const std::vector<uint8_t>& request, std::vector<uint8_t>& out) const;
  bool Mode08(const std::vector<uint8_t>& request, std::vector<uint8_t>& out) const;

 private:
  uint8_t o2SensorsPresent_;
  bool can_;
  SimPidSet mode05Tests_;
  SimPidSet mode06Ids_;  // monitor ids on CAN, test ids elsewhere
  SimPidSet mode08Tests_;
};
