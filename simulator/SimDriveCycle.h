#pragma once
// The simulated vehicle's physical state as a pure function of time: a drive
// (the cycle that idles, accelerates, cruises and slows down again, or a
// scripted dyno pull or drag run), an engine that warms up, and seeded sensor
// noise. The same seed and time always give the
// same values, whatever was asked before.
#include <algorithm>
#include <cstdint>

#include "simulator/SimDriveScript.h"

struct SimSnapshot {
  double runSeconds = 0;        // since the engine started
  double rpm = 0;
  double speedKmh = 0;
  double distanceKm = 0;        // driven since the engine started
  double throttlePercent = 0;   // absolute throttle position
  double loadPercent = 0;       // calculated engine load
  double mafGramsPerSecond = 0;
  double mapKpa = 0;
  double coolantC = 0;
  double intakeAirC = 0;
  double ambientC = 0;
  double baroKpa = 0;
  double timingAdvanceDeg = 0;
  double shortTrimPercent = 0;  // bank 1
  double longTrimPercent = 0;   // bank 1
  double o2UpstreamVolts = 0;   // bank 1 sensor 1
  double o2DownstreamVolts = 0; // bank 1 sensor 2
  double fuelLevelPercent = 0;
  double moduleVolts = 0;
  double transmissionTempC = 0;
  int gear = 0;                 // 0 neutral / park
  uint8_t fuelSystemStatus = 0; // SAE J1979 PID $03 value
};

class SimDriveCycle {
 public:
  SimDriveCycle(uint64_t seed, double ambientC, const SimDriveSettings& drive = SimDriveSettings());

  SimSnapshot At(int64_t runMs) const;
  // Starts the drive `runMs` after the engine started instead of at its own
  // start second.
  void StartDriveAt(int64_t runMs) { script_.StartAt(std::max<int64_t>(runMs, 0) / 1000.0); }

  // Length of one repetition of the drive cycle.
  static constexpr double kCycleSeconds = SimDriveScript::kCycleSeconds;

 private:
  // Deterministic noise in [-1, 1] for one channel and one time slot.
  double Noise(uint32_t channel, int64_t slot) const;
  void SetEngineSpeed(SimSnapshot& v, int64_t slot) const;

  uint64_t seed_;
  double ambientC_;
  SimDrive drive_;
  SimDriveScript script_;
};
