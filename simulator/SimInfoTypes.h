#pragma once
// Mode $09 vehicle information of one ECU: VIN, calibration ids, calibration
// verification numbers and the ECU name, in the CAN form (one answer holding
// every item) or the older form (one answer per four bytes, numbered).
#include <cstdint>
#include <vector>

#include "simulator/SimEcuProfile.h"
#include "simulator/SimPidSet.h"

class SimInfoTypes {
 public:
  SimInfoTypes(const SimEcuProfile& profile, bool can);

  // Appends the answers to [$09, InfoType]; false when the InfoType is not supported.
  bool Answer(uint8_t infoType, std::vector<std::vector<uint8_t>>& answers) const;
  const SimPidSet& Supported() const { return supported_; }

 private:
  // The bytes of one InfoType's items, back to back, and the item count.
  bool Items(uint8_t infoType, std::vector<uint8_t>& bytes, int& count) const;

  const SimEcuProfile& profile_;
  bool can_;
  SimPidSet supported_;
};
