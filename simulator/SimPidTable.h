#pragma once
// Encoders of the SAE J1979 Mode $01 / $02 data PIDs the simulated ECUs know.
#include <cstdint>
#include <vector>

#include "simulator/SimDriveCycle.h"

// Everything a PID value is computed from: the physical state and the ECU's
// diagnostic state at the moment of the request (or of the freeze frame).
struct SimPidInputs {
  SimSnapshot state;
  uint8_t monitorStatus[4] = {0, 0, 0, 0};  // PID $01 A..D
  uint8_t obdStandard = 0;                  // PID $1C
  uint8_t o2SensorsPresent = 0;             // PID $13 or $1D
  uint16_t freezeFrameCode = 0;             // PID $02 (Mode $02 only)
  double distanceWithMilKm = 0;
  double distanceSinceClearKm = 0;
  double minutesWithMil = 0;
  double minutesSinceClear = 0;
  int warmUpsSinceClear = 0;
};

struct SimPidEncoder {
  uint8_t pid;
  uint8_t length;  // data bytes after the PID byte
  void (*encode)(const SimPidInputs& in, uint8_t* out);
};

// The encoder of a data PID, null when the simulator does not know it.
const SimPidEncoder* SimFindPidEncoder(uint8_t pid);
// Appends the PID byte and its data bytes; false for an unknown PID.
bool SimEncodePid(uint8_t pid, const SimPidInputs& in, std::vector<uint8_t>& out);
