#pragma once
// One simulated ECU at the service level: it takes the data bytes of a
// request and produces the data bytes of its answers (SAE J1979 services
// $01-$0A, the session services $10 and $3E, and the manufacturer services
// its profile lists as canned answers). Framing and timing belong
// to the vehicle (SimVehicle).
#include <cstdint>
#include <vector>

#include "simulator/SimDiagnosticState.h"
#include "simulator/SimEcuProfile.h"
#include "simulator/SimInfoTypes.h"
#include "simulator/SimOnBoardTests.h"
#include "simulator/SimPidSet.h"
#include "simulator/SimTypes.h"

class SimEcu {
 public:
  SimEcu(const SimEcuProfile& profile, SimBus bus, const SimDriveCycle& cycle);
  SimEcu(const SimEcu&) = delete;
  SimEcu& operator=(const SimEcu&) = delete;

  // The answers to one request, in order; empty when the ECU stays silent.
  // Unsupported requests get a negative response when they were addressed
  // to this ECU alone and silence when they were functional (broadcast).
  std::vector<std::vector<uint8_t>> Handle(const std::vector<uint8_t>& request, bool functional, int64_t runMs);

  const SimEcuProfile& Profile() const { return profile_; }
  SimDiagnosticState& Diagnostics() { return diagnostics_; }
  const SimPidSet& Mode01Pids() const { return mode01_; }
  // The Mode $02 PIDs answered now (they change when a clear erases the freeze frame).
  SimPidSet Mode02Pids() const;

 private:
  typedef bool (SimEcu::*Service)(const std::vector<uint8_t>& request, int64_t runMs,
                                  std::vector<std::vector<uint8_t>>& answers);
  static Service FindService(uint8_t service);

  bool CurrentData(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool FreezeFrame(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool StoredCodes(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool ClearCodes(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool O2Tests(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool TestResults(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool PendingCodes(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool Control(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool VehicleInfo(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool PermanentCodes(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool Session(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);
  bool TesterPresent(const std::vector<uint8_t>& request, int64_t runMs, std::vector<std::vector<uint8_t>>& answers);

  // PID requests: several PIDs (with a frame number each for Mode $02) on
  // CAN, one elsewhere. One answer holding every supported PID.
  bool PidData(const std::vector<uint8_t>& request, const SimPidSet& pids, const SimPidInputs& in, bool withFrame,
               std::vector<std::vector<uint8_t>>& answers) const;
  void CodeAnswers(uint8_t service, const std::vector<uint16_t>& codes,
                   std::vector<std::vector<uint8_t>>& answers) const;

  SimEcuProfile profile_;
  SimBus bus_;
  SimDiagnosticState diagnostics_;
  SimPidSet mode01_;
  SimOnBoardTests tests_;
  SimInfoTypes infoTypes_;
};
