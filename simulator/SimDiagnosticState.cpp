/*
 * Answers what one simulated ECU reports about its faults at a given run time. Nothing ticks in
 * the background: counters and monitor states are worked out on each request from the drive cycle,
 * the profile and the moment of the last clear. Before a clear, fixed totals from earlier drives
 * are added; after it, counting starts at the clear. The profile and the cycle are held by
 * reference and must outlive the object.
 */
#include "simulator/SimDiagnosticState.h"

namespace {

// The freeze frame was taken while cruising, warm, on an earlier drive.
const int64_t kFreezeFrameRunMs = 650000;
// Counters of the drives before this one, as the vehicle arrives.
const double kEarlierDistanceKm = 1520;
const double kEarlierMinutes = 3000;
const double kEarlierMilDistanceKm = 85;
const double kEarlierMilMinutes = 240;
const int kEarlierWarmUps = 40;
const double kWarmCoolantC = 70;

}  // namespace

SimDiagnosticState::SimDiagnosticState(const SimEcuProfile& profile, const SimDriveCycle& cycle)
    : profile_(profile),
      cycle_(cycle),
      stored_(profile.storedCodes),
      pending_(profile.pendingCodes),
      permanent_(profile.permanentCodes) {
  // Decided once, here: codes added later through StoredCodes() bring no freeze frame.
  hasFreezeFrame_ = !profile.freezeFramePids.empty() && !stored_.empty();
  if (hasFreezeFrame_) freezeFrame_ = cycle.At(kFreezeFrameRunMs);
}

int64_t SimDiagnosticState::MonitorCompletionMs(int bit) {
  // Catalyst, heated catalyst, evaporative system, secondary air, A/C,
  // oxygen sensor, oxygen sensor heater, EGR.
  static const int64_t kMs[8] = {180000, 200000, 600000, 120000, 120000, 60000, 30000, 240000};
  // The mask keeps the index within the table; bit 8 would read entry 0.
  return kMs[bit & 7];
}

void SimDiagnosticState::Clear(int64_t runMs) {
  stored_.clear();
  pending_.clear();
  hasFreezeFrame_ = false;
  cleared_ = true;
  clearRunMs_ = runMs;
}

void SimDiagnosticState::FillDiagnostics(int64_t runMs, SimPidInputs& in) const {
  uint8_t incomplete = 0;
  if (cleared_) {
    for (int bit = 0; bit < 8; ++bit) {
      // With 90 s gone since the clear, bits 5 and 6 (60 s and 30 s) are done and incomplete is
      // 0x9F.
      if (runMs - clearRunMs_ < MonitorCompletionMs(bit)) incomplete |= uint8_t(1 << bit);
    }
  }
  // The top bit is the lamp, the low seven the code count: three stored codes give 0x83.
  in.monitorStatus[0] = uint8_t((MilOn() ? 0x80 : 0) | (stored_.size() & 0x7F));
  in.monitorStatus[1] = profile_.continuousMonitors & 0x07;  // continuous monitors are always complete
  in.monitorStatus[2] = profile_.nonContinuousMonitors;
  in.monitorStatus[3] = incomplete & profile_.nonContinuousMonitors;
  in.obdStandard = profile_.obdStandard;
  in.o2SensorsPresent = profile_.o2SensorsPresent;

  const double km = cycle_.At(runMs).distanceKm;
  const double minutes = runMs / 60000.0;
  if (cleared_) {
    in.distanceSinceClearKm = km - cycle_.At(clearRunMs_).distanceKm;
    in.minutesSinceClear = (runMs - clearRunMs_) / 60000.0;
    bool warmAtClear = cycle_.At(clearRunMs_).coolantC >= kWarmCoolantC;
    // At most one warm-up counts. From 20 °C ambient the coolant passes 70 °C after about 376 s,
    // so a clear at 300 s gives 1 from then on, and a clear at 400 s gives 0.
    in.warmUpsSinceClear = !warmAtClear && cycle_.At(runMs).coolantC >= kWarmCoolantC ? 1 : 0;
  } else {
    in.distanceSinceClearKm = kEarlierDistanceKm + km;
    in.minutesSinceClear = kEarlierMinutes + minutes;
    in.warmUpsSinceClear = kEarlierWarmUps;
  }
  if (MilOn()) {
    in.distanceWithMilKm = cleared_ ? in.distanceSinceClearKm : kEarlierMilDistanceKm + km;
    in.minutesWithMil = cleared_ ? in.minutesSinceClear : kEarlierMilMinutes + minutes;
  }
}

SimPidInputs SimDiagnosticState::CurrentInputs(int64_t runMs) const {
  SimPidInputs in;
  in.state = cycle_.At(runMs);
  FillDiagnostics(runMs, in);
  return in;
}

SimPidInputs SimDiagnosticState::FreezeFrameInputs() const {
  SimPidInputs in;
  in.state = freezeFrame_;
  in.freezeFrameCode = stored_.empty() ? 0 : stored_.front();
  FillDiagnostics(kFreezeFrameRunMs, in);
  return in;
}
