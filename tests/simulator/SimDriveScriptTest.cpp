// The scripted drives as pure functions of time, stepped by the millisecond:
// what a drag strip and a dyno measure on them, and the bytes the engine ECU
// answers with.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "simulator/SimDriveCycle.h"
#include "simulator/SimPidTable.h"

namespace {

const double kKmhPerMph = 1.609344;
const double kFeetPerKm = 1000 / 0.3048;

SimDriveSettings Drive(SimDrive drive, double launch = 15, double start = 0) {
  SimDriveSettings s;
  s.drive = drive;
  s.launchSeconds = launch;
  s.startSeconds = start;
  return s;
}

uint8_t Byte(uint8_t pid, const SimSnapshot& state, size_t index = 0) {
  SimPidInputs in;
  in.state = state;
  std::vector<uint8_t> out;
  EXPECT_TRUE(SimEncodePid(pid, in, out));
  return out.at(1 + index);
}

double EncodedRpm(const SimSnapshot& state) { return (Byte(0x0C, state) * 256 + Byte(0x0C, state, 1)) / 4.0; }

}  // namespace

TEST(SimDriveScript, DragRunCoversTheStripAsAConstantTenMphPerSecond) {
  const SimDriveScript script(Drive(SimDrive::DragRun));
  const struct {
    double feet;
    double seconds;  // after the launch
    double mph;      // at that moment; < 0: not checked
  } marks[] = {{60, 2.860, -1}, {660, 9.487, 94.87}, {1320, 13.416, 134.16}};
  size_t next = 0;
  double feet = 0;
  double previousKmh = 0;
  double sixtyMph = -1;
  for (int ms = 1; ms <= 40000 && next < sizeof marks / sizeof marks[0]; ++ms) {
    const double kmh = script.At(ms / 1000.0).speedKmh;
    if (ms < 15000) ASSERT_EQ(0, kmh) << ms;
    feet += (previousKmh + kmh) / 2 * 0.001 / 3600 * kFeetPerKm;
    previousKmh = kmh;
    if (sixtyMph < 0 && kmh / kKmhPerMph >= 60 - 1e-9) sixtyMph = ms / 1000.0 - 15;
    if (feet >= marks[next].feet) {
      SCOPED_TRACE(marks[next].feet);
      EXPECT_NEAR(marks[next].seconds, ms / 1000.0 - 15, 0.002);
      // Two milliseconds are 0.02 mph.
      if (marks[next].mph > 0) {
        EXPECT_NEAR(marks[next].mph, kmh / kKmhPerMph, 0.02);
      }
      ++next;
    }
  }
  EXPECT_EQ(sizeof marks / sizeof marks[0], next);
  EXPECT_NEAR(6.000, sixtyMph, 0.001);
  // The exact distance agrees with the integral.
  EXPECT_NEAR(1320, script.At(15 + 13.416).distanceKm * kFeetPerKm, 0.5);
}

TEST(SimDriveScript, ScriptsRiseAndFallAtTheirRates) {
  const double pull = 10 * kKmhPerMph;
  const struct {
    SimDriveSettings drive;
    double fromSeconds;  // the first moment of the case's piece
    double toSeconds;
    double kmhPerSecond;
    double peakKmh;  // the speed the piece ends at
  } cases[] = {
      {Drive(SimDrive::DragRun), 15, 15 + 140 / 10.0, pull, 140 * kKmhPerMph},
      {Drive(SimDrive::DragRun, 0, 4), 4, 4 + 14, pull, 140 * kKmhPerMph},
      {Drive(SimDrive::DragRun, 3), 3 + 14, 3 + 14 + 140 * kKmhPerMph / 5.4, -1.5 * 3.6, 0},
      {Drive(SimDrive::Dyno), 10, 10 + 64 / 7.2, 2 * 3.6, 64},
      {Drive(SimDrive::Dyno), 10 + 64 / 7.2 + 15, 10 + 64 / 7.2 + 15 + 64 / 10.8, -3 * 3.6, 0},
      {Drive(SimDrive::Dyno), 10 + 64 / 7.2 + 15 + 64 / 10.8 + 10, 10 + 64 / 7.2 + 15 + 64 / 10.8 + 20, pull,
       100 * kKmhPerMph},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromSeconds);
    const SimDriveScript script(c.drive);
    const double fromKmh = script.At(c.fromSeconds).speedKmh;
    for (int ms = 1; c.fromSeconds + ms / 1000.0 < c.toSeconds - 0.001; ++ms) {
      const double t = c.fromSeconds + ms / 1000.0;
      ASSERT_NEAR(c.kmhPerSecond, (script.At(t).speedKmh - script.At(t - 0.001).speedKmh) * 1000,
                  std::fabs(c.kmhPerSecond) * 0.001)
          << t;
    }
    EXPECT_NEAR(c.peakKmh, script.At(c.toSeconds).speedKmh, 1e-6);
    EXPECT_NEAR(c.kmhPerSecond * (c.toSeconds - c.fromSeconds), c.peakKmh - fromKmh, 1e-6);
  }
}

TEST(SimDriveScript, DynoCruisesAtSixtyFourForTheFinalDriveRatio) {
  const SimDriveCycle dyno(1, 20, Drive(SimDrive::Dyno));
  const int from = 18889 + 1;
  const int to = 33889 - 1;
  double lastRpm = 0;
  for (int ms = from; ms <= to; ++ms) {
    const SimSnapshot v = dyno.At(ms);
    ASSERT_EQ(64, v.speedKmh) << ms;
    const double rpm = EncodedRpm(v);
    ASSERT_NEAR(1541.8, rpm, 1541.8 * 0.005 + 0.125) << ms;  // the byte's quarter rpm on top
    // The dyno tab's ratio from two readings, the road speed being the byte
    // in mph.
    if (lastRpm > 0) {
      const double ratio = 26 * (lastRpm + rpm) / 2 / (Byte(0x0D, v) / kKmhPerMph * 336);
      ASSERT_NEAR(3.000, ratio, 0.02) << ms;
    }
    lastRpm = rpm;
  }
}

// The dyno tab takes two equal speed readings of 15 mph or more, with engine
// speeds within 5 %, as a cruise: wherever the scripted drives give such a
// pair (accelerating, cruising, slowing down), it shows the car's gearing,
// within the byte's rounding of the speed.
TEST(SimDriveScript, EverySteadyPairFromFifteenMphShowsTheGearing) {
  for (SimDrive drive : {SimDrive::Dyno, SimDrive::DragRun}) {
    SCOPED_TRACE(int(drive));
    const SimDriveCycle car(3, 20, Drive(drive));
    int pairs = 0;
    double lastRpm = 0;
    int lastSpeed = -1;
    // Engine speed then road speed, one reading each 50 ms.
    for (int ms = 0; ms <= 90000; ms += 100) {
      const double rpm = EncodedRpm(car.At(ms));
      const int speed = Byte(0x0D, car.At(ms + 50));
      const double mph = speed / kKmhPerMph;
      if (speed == lastSpeed && mph >= 15 && std::fabs(rpm - lastRpm) < 0.05 * (rpm + lastRpm) / 2) {
        ++pairs;
        ASSERT_NEAR(3.0, 26 * (rpm + lastRpm) / 2 / (mph * 336), 3.0 * 0.03) << ms << " ms, " << speed << " km/h";
      }
      lastRpm = rpm;
      lastSpeed = speed;
    }
    EXPECT_GT(pairs, 0);
  }
}

// Below 15 mph the clutch slips: the engine leaves idle without a jump and
// meets the gear's speed at 15 mph.
TEST(SimDriveScript, TheClutchSlipsOnlyBelowFifteenMph) {
  const SimDriveCycle car(3, 20, Drive(SimDrive::DragRun));
  const double gearAt15 = 15 * 336 * 3.0 / 26;
  double lastRpm = 750;
  for (int ms = 15000; ms <= 17000; ms += 10) {
    const SimSnapshot v = car.At(ms);
    ASSERT_NEAR(lastRpm, v.rpm, 15 + lastRpm * 0.011) << ms;
    if (v.speedKmh / kKmhPerMph < 15) {
      ASSERT_GE(v.rpm, gearAt15 * 0.995) << ms;
      ASSERT_LE(v.rpm, 750 * 1.005) << ms;
    }
    lastRpm = v.rpm;
  }
}

TEST(SimDriveScript, EngineFollowsTheOneGearAndOpensTheThrottleInThePull) {
  const SimDriveCycle dyno(1, 20, Drive(SimDrive::Dyno));
  const SimSnapshot standing = dyno.At(5000);
  EXPECT_NEAR(750, standing.rpm, 750 * 0.005);
  EXPECT_EQ(0, standing.gear);
  EXPECT_LT(standing.throttlePercent, 20);
  const SimSnapshot pulling = dyno.At(55000);  // the pull runs from 49.8 s to 59.8 s
  EXPECT_GT(pulling.speedKmh, 80);
  EXPECT_EQ(100, pulling.throttlePercent);
  EXPECT_EQ(100, pulling.loadPercent);
  EXPECT_EQ(255, Byte(0x11, pulling));
  const SimSnapshot cruising = dyno.At(25000);
  EXPECT_LT(cruising.throttlePercent, 30);
  EXPECT_LT(cruising.loadPercent, 50);
  EXPECT_EQ(cruising.gear, pulling.gear);
}

TEST(SimDriveScript, SpeedByteIsTheRoundedSpeedAndTheSameSeedGivesTheSameBytes) {
  for (SimDrive drive : {SimDrive::Dyno, SimDrive::DragRun, SimDrive::Cycle}) {
    SCOPED_TRACE(int(drive));
    const SimDriveCycle a(9, 20, Drive(drive)), b(9, 20, Drive(drive)), other(10, 20, Drive(drive));
    bool differs = false;
    for (int ms = 0; ms <= 120000; ++ms) {
      const SimSnapshot v = a.At(ms), w = b.At(ms);
      ASSERT_EQ(uint8_t(std::min(255.0, std::round(v.speedKmh))), Byte(0x0D, v)) << ms;
      ASSERT_EQ(Byte(0x0D, v), Byte(0x0D, w)) << ms;
      ASSERT_EQ(EncodedRpm(v), EncodedRpm(w)) << ms;
      differs = differs || EncodedRpm(v) != EncodedRpm(other.At(ms));
    }
    EXPECT_TRUE(differs);
  }
}

TEST(SimDriveScript, StartShiftsTheWholeDrive) {
  for (SimDrive drive : {SimDrive::Cycle, SimDrive::Dyno, SimDrive::DragRun}) {
    SCOPED_TRACE(int(drive));
    const SimDriveScript now(Drive(drive)), later(Drive(drive, 15, 7));
    for (int ms = 0; ms < 7000; ms += 10) ASSERT_EQ(0, later.At(ms / 1000.0).speedKmh) << ms;
    for (int ms = 0; ms < 200000; ms += 10) {
      ASSERT_NEAR(now.At(ms / 1000.0).speedKmh, later.At(ms / 1000.0 + 7).speedKmh, 1e-9) << ms;
      ASSERT_NEAR(now.At(ms / 1000.0).distanceKm, later.At(ms / 1000.0 + 7).distanceKm, 1e-9) << ms;
    }
  }
}

// "from=22" begins the cycle two seconds into its first pull-away: the drive
// is the same one 22 s on, its distance counted from there, after any start.
TEST(SimDriveScript, FromBeginsTheDriveAtItsSecond) {
  for (double start : {0.0, 7.0}) {
    SCOPED_TRACE(start);
    SimDriveSettings skipped = Drive(SimDrive::Cycle, 15, start);
    skipped.fromSeconds = 22;
    const SimDriveScript whole(Drive(SimDrive::Cycle)), from(skipped);
    const double skippedKm = whole.At(22).distanceKm;
    for (int ms = 0; ms < int(start * 1000); ms += 10) ASSERT_EQ(0, from.At(ms / 1000.0).speedKmh) << ms;
    for (int ms = 0; ms < 300000; ms += 10) {
      const double t = ms / 1000.0;
      ASSERT_NEAR(whole.At(t + 22).speedKmh, from.At(t + start).speedKmh, 1e-9) << ms;
      ASSERT_NEAR(whole.At(t + 22).distanceKm - skippedKm, from.At(t + start).distanceKm, 1e-9) << ms;
    }
  }
  // At once above idle: 9 km/h and climbing, where the whole cycle still idles.
  SimDriveSettings skipped;
  skipped.fromSeconds = 22;
  const SimDriveCycle vehicle(1, 20, skipped), idle(1, 20);
  EXPECT_NEAR(9, vehicle.At(0).speedKmh, 1e-9);
  EXPECT_GT(vehicle.At(1000).speedKmh, vehicle.At(0).speedKmh);
  EXPECT_GT(vehicle.At(2000).rpm, 1000);
  EXPECT_LT(idle.At(2000).rpm, 800);
}
