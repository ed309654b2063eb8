#pragma once
// The simulated vehicle's road speed as a pure function of time: the default
// drive cycle, or one of the scripted drives that the dyno and drag strip
// tools are tried on. A script is a row of constant-acceleration pieces, so
// its speed and distance are exact at any moment.
#include <algorithm>
#include <vector>

enum class SimDrive {
  Cycle,    // idle, accelerate, cruise, slow down; repeated
  Dyno,     // a cruise for the final drive ratio, then a full-throttle pull
  DragRun,  // a standing start at `launchSeconds`, flat out to 140 mph
};

struct SimDriveSettings {
  SimDrive drive = SimDrive::Cycle;
  double launchSeconds = 15;  // DragRun: standstill until then
  double startSeconds = 0;    // the whole drive starts this much later
  double fromSeconds = 0;     // and at this second of itself, e.g. past the cycle's idle
};

// Where the vehicle is in its drive at one moment.
struct SimMotion {
  double speedKmh = 0;
  double distanceKm = 0;
  double accelKmhPerSecond = 0;
};

class SimDriveScript {
 public:
  explicit SimDriveScript(const SimDriveSettings& settings);

  // `seconds` since the engine started; before the start and after the end of
  // a script the vehicle stands still. A drive that begins at `fromSeconds`
  // counts its distance from there.
  SimMotion At(double seconds) const;
  // Moves the whole drive's start to `seconds` since the engine started, as
  // when a person says go before the drive's own start; a drive already
  // under way goes on as it was.
  void StartAt(double seconds) { settings_.startSeconds = std::min(settings_.startSeconds, seconds); }

  // Length of one repetition of the drive cycle.
  static constexpr double kCycleSeconds = 120.0;

 private:
  struct Piece {
    double startSeconds;
    double startKmh;
    double accelKmhPerSecond;
    double seconds;
    double startKm;
  };
  void Hold(double seconds);
  void Reach(double kmh, double kmhPerSecond);
  void Add(double accelKmhPerSecond, double seconds, double endKmh);
  SimMotion Within(double seconds) const;
  // The drive `seconds` after its own beginning, the cycle repeated.
  SimMotion Position(double seconds) const;

  SimDriveSettings settings_;
  std::vector<Piece> pieces_;
  double endSeconds_ = 0;  // where the pieces so far end
  double endKmh_ = 0;
  double endKm_ = 0;
  double cycleKm_ = 0;  // one repetition's distance; 0 for a script, which runs once
};
