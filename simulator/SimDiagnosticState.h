#pragma once
// One ECU's diagnostic memory: stored, pending and permanent trouble codes,
// the freeze frame, the readiness monitors and the counters that a clear
// (Mode $04) resets.
#include <cstdint>
#include <vector>

#include "simulator/SimDriveCycle.h"
#include "simulator/SimEcuProfile.h"
#include "simulator/SimPidTable.h"

class SimDiagnosticState {
 public:
  SimDiagnosticState(const SimEcuProfile& profile, const SimDriveCycle& cycle);

  std::vector<uint16_t>& StoredCodes() { return stored_; }
  std::vector<uint16_t>& PendingCodes() { return pending_; }
  std::vector<uint16_t>& PermanentCodes() { return permanent_; }
  bool MilOn() const { return !stored_.empty(); }
  bool HasFreezeFrame() const { return hasFreezeFrame_; }

  // Mode $04: stored and pending codes and the freeze frame are erased, the
  // non-continuous monitors start again, the since-clear counters restart.
  // Permanent codes stay: only a passing monitor may erase them.
  void Clear(int64_t runMs);

  // The inputs of Mode $01 PIDs at `runMs` after the engine started.
  SimPidInputs CurrentInputs(int64_t runMs) const;
  // The inputs of Mode $02 PIDs; only meaningful while HasFreezeFrame().
  SimPidInputs FreezeFrameInputs() const;

  // Time after a clear until each non-continuous monitor completes (PID $01 D bit).
  static int64_t MonitorCompletionMs(int bit);

 private:
  void FillDiagnostics(int64_t runMs, SimPidInputs& in) const;

  const SimEcuProfile& profile_;
  const SimDriveCycle& cycle_;
  std::vector<uint16_t> stored_;
  std::vector<uint16_t> pending_;
  std::vector<uint16_t> permanent_;
  bool hasFreezeFrame_ = false;
  SimSnapshot freezeFrame_;
  bool cleared_ = false;
  int64_t clearRunMs_ = 0;
};
