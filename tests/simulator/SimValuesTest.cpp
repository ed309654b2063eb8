// Values move with time, stay plausible and depend only on seed and time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SimTestBench.h"
#include "tests/support/ByteText.h"

// Samples two simulated hours in steps of 3.7 s, 1946 snapshots in all. The ASSERT macros end the
// test at the first value out of range.
TEST(SimValues, DriveCycleStaysWithinPlausibleRanges) {
  SimDriveCycle cycle(7, 20);
  double lastKm = 0;
  for (int64_t ms = 0; ms <= 2 * 3600 * 1000; ms += 3700) {
    SimSnapshot v = cycle.At(ms);
    ASSERT_GE(v.rpm, 600);
    ASSERT_LE(v.rpm, 4000);
    ASSERT_GE(v.speedKmh, 0);
    ASSERT_LE(v.speedKmh, 120);
    // The lower limit is the 20 given to the constructor; the 1e-9 absorbs rounding at the cold
    // start.
    ASSERT_GE(v.coolantC, 20 - 1e-9);
    ASSERT_LE(v.coolantC, 90);
    ASSERT_GT(v.mafGramsPerSecond, 0);
    ASSERT_GE(v.throttlePercent, 10);
    ASSERT_LE(std::fabs(v.shortTrimPercent), 3);
    // Equal distances are allowed because the car covers no ground while it stands.
    ASSERT_GE(v.distanceKm, lastKm);
    lastKm = v.distanceKm;
  }
  // One cycle covers the integral of its speed profile: 0.25 + 1.0 + 0.25 km.
  EXPECT_NEAR(1.5, cycle.At(int64_t(SimDriveCycle::kCycleSeconds * 1000)).distanceKm, 1e-9);
}

TEST(SimValues, ValuesMoveWithTime) {
  SimDriveCycle cycle(1, 20);
  SimSnapshot idle = cycle.At(10000);
  SimSnapshot cruise = cycle.At(60000);
  EXPECT_EQ(0, idle.speedKmh);
  EXPECT_NEAR(90, cruise.speedKmh, 1e-9);
  EXPECT_GT(cruise.rpm, idle.rpm + 1000);
  EXPECT_GT(cruise.mafGramsPerSecond, idle.mafGramsPerSecond);
  // Ten minutes of running must warm the coolant by more than 50 degrees.
  EXPECT_GT(cycle.At(600000).coolantC, cycle.At(0).coolantC + 50);
  // Open loop while cold, closed loop once warm.
  EXPECT_EQ(0x01, cycle.At(0).fuelSystemStatus);
  EXPECT_EQ(0x02, cycle.At(1800000 + 60000).fuelSystemStatus);
  // The upstream O2 sensor switches once warm.
  EXPECT_NE(cycle.At(1800000).o2UpstreamVolts > 0.45, cycle.At(1800700).o2UpstreamVolts > 0.45);
}

TEST(SimValues, SameSeedSameValuesWhateverWasAskedBefore) {
  SimDriveCycle a(42, 20), b(42, 20), other(43, 20);
  b.At(999999);  // asking something else first changes nothing
  SimSnapshot x = a.At(123456), y = b.At(123456), z = other.At(123456);
  EXPECT_EQ(x.rpm, y.rpm);
  EXPECT_EQ(x.shortTrimPercent, y.shortTrimPercent);
  EXPECT_NE(x.rpm, z.rpm);
}

// Two bytes carry quarter revolutions, high byte first: 0x1A 0xF8 is 6904, or 1726 rpm. The
// tolerance of 0.25 is one such step.
TEST(SimValues, RpmAnswerEncodesTheDriveCycle) {
  SimTestBench bench(SimBus::Can11Bit500);
  bench.now = 60000;
  auto answers = bench.From(0, bench.Ask({0x01, 0x0C}));
  ASSERT_EQ(1u, answers.size());
  const double rpm = (answers[0].data[2] * 256 + answers[0].data[3]) / 4.0;
  // The engine speed keeps changing, so the expected value is computed for 12 ms before the
  // answer's time stamp.
  EXPECT_NEAR(bench.vehicle.DriveCycle().At(answers[0].timeMs - 12).rpm, rpm, 0.25);
}

TEST(SimValues, VehicleInformationInBothForms) {
  // CAN: one answer per InfoType; elsewhere numbered answers of four bytes.
  SimTestBench can(SimBus::Can11Bit500);
  auto calids = can.From(0, can.Ask({0x09, 0x04}));
  ASSERT_EQ(1u, calids.size());
  // Three leading bytes, then two identifiers in fields of 16 bytes. The second field therefore
  // starts at byte 19, and its 12 characters end before byte 31.
  ASSERT_EQ(3u + 32u, calids[0].data.size());
  EXPECT_EQ(2, calids[0].data[2]);
  EXPECT_EQ("VXE-EMS-5521", std::string(calids[0].data.begin() + 19, calids[0].data.begin() + 31));
  auto cvns = can.From(1, can.Ask({0x09, 0x06}));
  ASSERT_EQ(1u, cvns.size());
  EXPECT_EQ(HexToBytes("4906010BADF00D"), cvns[0].data);
  auto name = can.From(0, can.Ask({0x09, 0x0A}));
  ASSERT_EQ(1u, name.size());
  EXPECT_EQ(23u, name[0].data.size());

  SimTestBench vpw(SimBus::J1850Vpw);
  auto count = vpw.From(0, vpw.Ask({0x09, 0x01}));
  ASSERT_EQ(1u, count.size());
  EXPECT_EQ(HexToBytes("490105"), count[0].data);
  auto vin = vpw.From(0, vpw.Ask({0x09, 0x02}));
  // Five answers of four bytes hold 20 bytes for the 17 characters, so three zero bytes are left
  // over and the loop skips them.
  ASSERT_EQ(5u, vin.size());
  std::string text;
  for (size_t i = 0; i < vin.size(); ++i) {
    ASSERT_EQ(7u, vin[i].data.size());
    EXPECT_EQ(i + 1, vin[i].data[2]);
    for (size_t k = 3; k < 7; ++k) {
      if (vin[i].data[k]) text += char(vin[i].data[k]);
    }
  }
  EXPECT_EQ("1VXDR3SMN0R000001", text);
  EXPECT_EQ(8u, vpw.From(0, vpw.Ask({0x09, 0x04})).size());  // two CALIDs of four answers
}

// In the mode 05 answer the value 0xB4 (180) lies between its limits 0x96 (150) and 0xFF (255).
// The mode 06 answer has six records of nine bytes after the mode byte, each starting with the
// requested 0x01.
TEST(SimValues, OxygenSensorTestResults) {
  SimTestBench vpw(SimBus::J1850Vpw);
  auto mode05 = vpw.From(0, vpw.Ask({0x05, 0x08, 0x01}));
  ASSERT_EQ(1u, mode05.size());
  EXPECT_EQ(HexToBytes("450801B496FF"), mode05[0].data);
  EXPECT_TRUE(vpw.From(0, vpw.Ask({0x05, 0x08, 0x04})).empty());  // no such sensor

  SimTestBench can(SimBus::Can11Bit500);
  auto mode06 = can.From(0, can.Ask({0x06, 0x01}));
  ASSERT_EQ(1u, mode06.size());
  ASSERT_EQ(1u + 6 * 9, mode06[0].data.size());
  for (size_t r = 1; r < mode06[0].data.size(); r += 9) EXPECT_EQ(0x01, mode06[0].data[r]);
  // Skipping two hex digits drops the mode byte; the next 18 are the first nine-byte record.
  EXPECT_EQ("01010A0E680000FFFF", BytesToHex(mode06[0].data).substr(2, 18));
}
