/*
 * Builds a drive once, in the constructor, as a chain of constant-acceleration pieces, then
 * answers queries from that list. Hold and Reach append through Add, which carries the end time,
 * speed and distance of one piece into the next. At turns engine time into script time, Position
 * folds repeated cycles, and Within evaluates the piece that covers the moment.
 */
#include "simulator/SimDriveScript.h"

#include <algorithm>
#include <cmath>

namespace {

const double kKmhPerMph = 1.609344;
const double kKmhPerSecondPerMps2 = 3.6;  // 1 m/s² in km/h per second

// The scripted pulls: a constant 10 mph/s, the force of 1367.56 lbf on a
// 3000 lb car.
const double kPullKmhPerSecond = 10 * kKmhPerMph;
const double kLiftKmhPerSecond = 1.5 * kKmhPerSecondPerMps2;

}  // namespace

SimDriveScript::SimDriveScript(const SimDriveSettings& settings) : settings_(settings) {
  switch (settings.drive) {
    case SimDrive::Cycle:
      Hold(20);
      Reach(90, 4.5);
      Hold(40);
      Reach(0, 4.5);
      Hold(20);
      // Position wraps at kCycleSeconds, so the pieces must add up to it: 20 + 90/4.5 + 40 +
      // 90/4.5 + 20 = 120 s, covering 0.25 + 1 + 0.25 = 1.5 km.
      cycleKm_ = Within(kCycleSeconds).distanceKm;
      break;
    case SimDrive::Dyno:
      Hold(10);
      Reach(64, 2 * kKmhPerSecondPerMps2);
      Hold(15);  // steady speed in the pull's gear: the final drive ratio is measured here
      Reach(0, 3 * kKmhPerSecondPerMps2);
      Hold(10);
      Reach(100 * kKmhPerMph, kPullKmhPerSecond);
      Reach(0, kLiftKmhPerSecond);
      break;
    case SimDrive::DragRun:
      Hold(settings.launchSeconds);
      Reach(140 * kKmhPerMph, kPullKmhPerSecond);
      Reach(0, kLiftKmhPerSecond);
      break;
  }
}

void SimDriveScript::Add(double accelKmhPerSecond, double seconds, double endKmh) {
  pieces_.push_back({endSeconds_, endKmh_, accelKmhPerSecond, seconds, endKm_});
  // Mean speed times time is exact under constant acceleration; 3600 turns seconds into hours.
  endKm_ += (endKmh_ + endKmh) / 2 * seconds / 3600.0;
  endSeconds_ += seconds;
  // The next piece starts from the target itself, so a cruise holds it exactly.
  endKmh_ = endKmh;
}

void SimDriveScript::Hold(double seconds) { Add(0, std::max(seconds, 0.0), endKmh_); }

void SimDriveScript::Reach(double kmh, double kmhPerSecond) {
  const double change = kmh - endKmh_;
  Add(change < 0 ? -kmhPerSecond : kmhPerSecond, std::fabs(change) / kmhPerSecond, kmh);
}

SimMotion SimDriveScript::Within(double seconds) const {
  SimMotion m;
  m.distanceKm = endKm_;
  if (seconds <= 0) {
    m.distanceKm = 0;
    return m;
  }
  for (const Piece& p : pieces_) {
    // The end moment of a piece belongs to the next one; past the last piece the result is
    // standstill at endKm_.
    if (seconds >= p.startSeconds + p.seconds) continue;
    const double dt = seconds - p.startSeconds;
    m.speedKmh = p.startKmh + p.accelKmhPerSecond * dt;
    m.accelKmhPerSecond = p.accelKmhPerSecond;
    m.distanceKm = p.startKm + (p.startKmh + m.speedKmh) / 2 * dt / 3600.0;
    return m;
  }
  return m;
}

SimMotion SimDriveScript::Position(double seconds) const {
  if (cycleKm_ <= 0) return Within(seconds);
  const double cycles = std::max(0.0, std::floor(seconds / kCycleSeconds));
  // At 250 s, two full cycles add 3 km and Within sees 10 s.
  SimMotion m = Within(seconds - cycles * kCycleSeconds);
  m.distanceKm += cycles * cycleKm_;
  return m;
}

SimMotion SimDriveScript::At(double seconds) const {
  const double t = seconds - settings_.startSeconds;
  // Before the start, t is negative and gives standstill at 0 km; adding fromSeconds here could
  // put the vehicle in motion too early.
  if (t < 0 || settings_.fromSeconds <= 0) return Position(t);
  SimMotion m = Position(t + settings_.fromSeconds);
  m.distanceKm -= Position(settings_.fromSeconds).distanceKm;
  return m;
}
