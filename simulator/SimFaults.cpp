/*
 * Matches requests against faults in the order they were added and returns a pointer into the
 * vector, valid until Add or Clear.
 */
#include "simulator/SimFaults.h"

const SimFault* SimFaults::Take(int ecu, const std::vector<uint8_t>& request) {
  for (SimFault& f : faults_) {
    if (f.uses == 0) continue;
    if (f.ecu >= 0 && f.ecu != ecu) continue;
    if (f.service >= 0 && (request.empty() || request[0] != f.service)) continue;
    if (f.pid >= 0 && (request.size() < 2 || request[1] != f.pid)) continue;
    if (f.uses > 0) --f.uses;
    return &f;
  }
  return nullptr;
}
