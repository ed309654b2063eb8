#include "simulator/SimDriveCycle.h"

#include <algorithm>
#include <cmath>

namespace {

// Gear bands (upper speed) and the engine speed per km/h in that gear.
struct GearBand {
  double maxKmh;
  double rpmPerKmh;
};
const GearBand kGears[] = {
    {15, 130}, {30, 75}, {50, 50}, {70, 38}, {1000, 28},
};

const double kIdleRpm = 750;

// The scripted drives keep one gear: the example car with an overall ratio of
// 3.0 and 26 in tyres, rpm = mph * 336 * ratio / diameter.
const double kScriptRpmPerKmh = 336 * 3.0 / 26 / 1.609344;
// From 15 mph on the engine turns with the wheels, so that any two steady
// readings there give the ratio; below, the clutch slips and the engine
// eases from idle to the gear's speed at 15 mph.
const double kClutchEngagedKmh = 15 * 1.609344;
const int kScriptGear = 3;
const double kScriptRpmNoise = 0.005;
// From 3 m/s² on the driver has the throttle wide open.
const double kHardKmhPerSecond = 3 * 3.6;
const double kClosedLoopCoolantC = 60;

uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

SimDriveCycle::SimDriveCycle(uint64_t seed, double ambientC, const SimDriveSettings& drive)
    : seed_(seed), ambientC_(ambientC), drive_(drive.drive), script_(drive) {}

double SimDriveCycle::Noise(uint32_t channel, int64_t slot) const {
  uint64_t h = SplitMix(seed_ ^ SplitMix((uint64_t(channel) << 40) ^ uint64_t(slot)));
  return double(h >> 11) / double(1ull << 52) - 1.0;
}

void SimDriveCycle::SetEngineSpeed(SimSnapshot& v, int64_t slot) const {
  if (drive_ != SimDrive::Cycle) {
    v.gear = v.speedKmh > 0 ? kScriptGear : 0;
    const double geared = v.speedKmh * kScriptRpmPerKmh;
    const double engaged = std::min(v.speedKmh / kClutchEngagedKmh, 1.0);
    const double slipping = kIdleRpm + (kClutchEngagedKmh * kScriptRpmPerKmh - kIdleRpm) * engaged;
    v.rpm = (engaged < 1 ? slipping : geared) * (1 + kScriptRpmNoise * Noise(1, slot));
    return;
  }
  if (v.speedKmh < 1) {
    v.gear = 0;
    v.rpm = kIdleRpm + 15 * Noise(1, slot);
    return;
  }
  for (const GearBand& g : kGears) {
    ++v.gear;
    if (v.speedKmh <= g.maxKmh) {
      v.rpm = std::max(kIdleRpm, v.speedKmh * g.rpmPerKmh) + 20 * Noise(1, slot);
      return;
    }
  }
}

SimSnapshot SimDriveCycle::At(int64_t runMs) const {
  SimSnapshot v;
  runMs = std::max<int64_t>(runMs, 0);
  const double t = runMs / 1000.0;
  const int64_t slot = runMs / 100;  // noise changes ten times a second

  v.runSeconds = t;
  const SimMotion motion = script_.At(t);
  v.speedKmh = motion.speedKmh;
  v.distanceKm = motion.distanceKm;
  // The foot moves about a second ahead of the speed.
  const double accel = script_.At(t + 1).speedKmh - v.speedKmh;
  SetEngineSpeed(v, slot);

  const bool decelerating = accel < -0.5;
  const bool accelerating = accel > 0.5;
  v.throttlePercent = accelerating ? 38 : (v.speedKmh >= 1 && !decelerating ? 22 : 14.5);
  v.throttlePercent += accelerating ? 2 * Noise(2, slot) : 0.3 * Noise(2, slot);
  v.loadPercent = decelerating ? 8 : (accelerating ? 62 : (v.speedKmh >= 1 ? 35 : 21));
  v.loadPercent += 1.5 * Noise(3, slot);
  if (motion.accelKmhPerSecond >= kHardKmhPerSecond) {
    v.throttlePercent = 100;
    v.loadPercent = 100;
  }
  // Two litres of air per two revolutions at 1.2 g/l, scaled by load.
  v.mafGramsPerSecond = v.rpm / 120.0 * 2.0 * 1.2 * v.loadPercent / 100.0 * 1.25;
  v.mapKpa = 22 + 0.8 * v.loadPercent;

  v.ambientC = ambientC_;
  v.baroKpa = 101;
  v.coolantC = ambientC_ + (90 - ambientC_) * (1 - std::exp(-t / 300.0));
  v.intakeAirC = ambientC_ + 12 * (1 - std::exp(-t / 600.0)) - v.speedKmh / 30.0;
  v.transmissionTempC = ambientC_ + (80 - ambientC_) * (1 - std::exp(-t / 500.0));
  v.timingAdvanceDeg = decelerating ? 5 : 10 + v.speedKmh / 6.0 + Noise(4, slot);

  const bool closedLoop = v.coolantC >= kClosedLoopCoolantC;
  v.fuelSystemStatus = !closedLoop ? 0x01 : (decelerating ? 0x04 : 0x02);
  v.longTrimPercent = 2.3 + 0.5 * std::sin(t / 900.0);
  v.shortTrimPercent = closedLoop ? 3.0 * Noise(5, slot) : 0.0;
  // The upstream sensor swings rich and lean about once a second in closed
  // loop; the downstream sensor stays steady behind the catalyst.
  const bool rich = (runMs / 700) % 2 == 0;
  v.o2UpstreamVolts = closedLoop ? (rich ? 0.78 : 0.12) + 0.05 * Noise(6, slot) : 0.45;
  v.o2DownstreamVolts = 0.66 + 0.02 * Noise(7, slot);

  v.fuelLevelPercent = std::max(0.0, 62.0 - t * 0.002);
  v.moduleVolts = 14.1 + 0.08 * Noise(8, slot);
  return v;
}
