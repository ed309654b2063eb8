#pragma once
// What one simulated ECU is: its addresses on each bus, what it supports and
// the data it reports. Tests change a profile before they build the vehicle.
#include <cstdint>
#include <string>
#include <vector>

// A fixed answer of a manufacturer service: the ECU answers a request equal
// to `request` with `answers` (data bytes each, service byte included; none:
// silence).
struct SimCannedAnswer {
  std::vector<uint8_t> request;
  std::vector<std::vector<uint8_t>> answers;
};

struct SimEcuProfile {
  std::string acronym;  // InfoType $0A, e.g. "ECM"
  std::string name;     // InfoType $0A, e.g. "EngineControl"
  uint32_t canRequestId = 0;   // physical request identifier, e.g. $7E0
  uint32_t canResponseId = 0;  // response identifier, e.g. $7E8
  uint8_t address = 0;         // J1850 / K-line source address, e.g. $10
  int responseDelayMs = 0;     // from the request to the first answer

  std::vector<uint8_t> pids;             // Mode $01 data PIDs
  std::vector<uint8_t> freezeFramePids;  // Mode $02 PIDs; empty: no freeze frames
  uint8_t obdStandard = 1;               // PID $1C
  // PID $13 (two banks of four), or PID $1D (four banks of two) when the
  // profile lists $1D; non-zero enables Modes $05/$06 O2 tests.
  uint8_t o2SensorsPresent = 0;
  uint8_t continuousMonitors = 0;        // PID $01 B bits 0-2
  uint8_t nonContinuousMonitors = 0;     // PID $01 C

  std::vector<uint16_t> storedCodes;
  std::vector<uint16_t> pendingCodes;
  std::vector<uint16_t> permanentCodes;

  std::string vin;                  // empty: this ECU reports no VIN
  std::vector<std::string> calids;  // each up to 16 characters
  std::vector<uint32_t> cvns;

  // Manufacturer services; looked up before the SAE services, so an entry
  // may also replace an SAE answer.
  std::vector<SimCannedAnswer> cannedAnswers;
};

SimEcuProfile SimEngineEcuProfile();
SimEcuProfile SimTransmissionEcuProfile();
