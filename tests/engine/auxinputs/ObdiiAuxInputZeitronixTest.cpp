// The Zeitronix reader against frames from a simulated module: whole,
// split over reads, behind stray bytes, damaged; and the scaling of its PIDs.
#include <gtest/gtest.h>

#include <cmath>

#include "AuxInputTest.h"
#include "engine/auxinputs/ObdiiAuxInputZeitronix.h"
#include "engine/auxinputs/ObdiiPidAuxInputZeitronix.h"

namespace {

// Tests feed the reader in two ways: through the simulated line, where bytes arrive with time at
// 9600 baud, or straight into Decode, where the exact split of the bytes matters.
class ZeitronixTest : public AuxInputTest {
 protected:
  void SetUp() override {
    AuxInputTest::SetUp();
    ztx_ = Connect<ObdiiAuxInputZeitronix>(OBDII_AUX_INPUT_ZEITRONIX, 9600);
    ASSERT_NE(nullptr, ztx_);
  }
  // Runs the reader until the line has delivered everything sent so far.
  void ReadAll() {
    // The 20 rounds cover at least 400 ms, enough for about 380 bytes at 9600 baud. A test that
    // sends more needs more rounds.
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(OBDII_STATUS_SUCCESS, ztx_->Worker());
      clock_.Advance(20);
    }
  }
  // The tests use MAP as a label that tells which frame was decoded last.
  static SimZeitronixReading Reading(uint16_t map, uint16_t rpm) {
    SimZeitronixReading reading;
    reading.map = map;
    reading.rpm = rpm;
    return reading;
  }
  ObdiiAuxInputZeitronix* ztx_ = nullptr;
};

// The two bytes of each 16-bit value differ, so a swapped byte order shows, and values from 128 up
// show a wrong sign extension. An empty buffer afterwards means the frame was used up to its last
// byte.
TEST_F(ZeitronixTest, FrameGivesEveryField) {
  SimZeitronixReading reading;
  reading.afr = 131;
  reading.egt = 0x0312;
  reading.rpm = 0xABCD;
  reading.map = 0x8064;
  reading.tps = 99;
  reading.user1 = 255;
  Transmit(SimZeitronixFrame(reading));
  ReadAll();
  EXPECT_EQ(131, ztx_->GetAfrRaw());
  EXPECT_EQ(0x0312, ztx_->GetEgtRaw());
  EXPECT_EQ(0xABCD, ztx_->GetRpmRaw());
  EXPECT_EQ(0x8064, ztx_->GetMapRaw());
  EXPECT_EQ(99, ztx_->GetTpsRaw());
  EXPECT_EQ(255, ztx_->GetUser1Raw());
  EXPECT_NE(0, ztx_->GetFrameTime());
  EXPECT_EQ(0u, ztx_->GetBufferedByteCount());
}

// Nine of the 14 bytes are not enough, so nothing is decoded and the frame time stays 0. The
// remaining five complete the frame without the first nine being sent again.
TEST_F(ZeitronixTest, AFrameSplitOverReadsWaitsInTheBuffer) {
  const SimBytes frame = SimZeitronixFrame(Reading(55, 1));
  ztx_->Decode(frame.data(), 9);
  EXPECT_EQ(9u, ztx_->GetBufferedByteCount());
  EXPECT_EQ(0, ztx_->GetFrameTime());
  ztx_->Decode(frame.data() + 9, frame.size() - 9);
  EXPECT_EQ(55, ztx_->GetMapRaw());
  EXPECT_EQ(0u, ztx_->GetBufferedByteCount());
}

struct ResyncCase {
  const char* name;
  SimBytes before;   // in front of a frame with MAP 10
  uint16_t mapRaw;   // what the reader holds after both and a frame with MAP 20
};

class ZeitronixResyncTest : public ZeitronixTest, public ::testing::WithParamInterface<ResyncCase> {};

// Holding back the last 14 bytes splits the check in two. After the first frame, MAP 10 means it
// survived the bytes in front of it and 0 means it was lost. The second frame must then be found
// in either case, even behind the leftovers of a lost one.
TEST_P(ZeitronixResyncTest, DropsBytesUntilAFrameStarts) {
  const ResyncCase& c = GetParam();
  const SimBytes bytes = SimJoin({c.before, SimZeitronixFrame(Reading(10, 1)), SimZeitronixFrame(Reading(20, 1))});
  // Only the first frame: which MAP the reader holds shows whether it was lost.
  ztx_->Decode(bytes.data(), bytes.size() - 14);
  EXPECT_EQ(c.mapRaw, ztx_->GetMapRaw());
  ztx_->Decode(bytes.data() + bytes.size() - 14, 14);
  EXPECT_EQ(20, ztx_->GetMapRaw());
}

// A failed start is dropped together with the byte that broke it. In StrayZeroOne the stray 0x00
// 0x01 look like a start, the frame's own 0x00 fails as third byte, and the frame loses its
// beginning. In BrokenHeaderBeforeAFrame the failing third byte is the stray 0x03, so the frame
// behind it stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZeitronixResyncTest,
    ::testing::Values(ResyncCase{"StrayBytes", {0x55, 0x01, 0x02}, 10},
                      // The stray 0x00 and the frame's own 0x00 go together.
                      ResyncCase{"StrayZeroLosesTheFrame", {0x00}, 0},
                      ResyncCase{"StrayZeroOne", {0x00, 0x01}, 0},
                      ResyncCase{"BrokenHeaderBeforeAFrame", {0x00, 0x01, 0x03}, 10}),
    [](const ::testing::TestParamInfo<ResyncCase>& info) { return info.param.name; });

// The damage hits the third byte of the first frame. The reader has to search through that frame's
// remaining bytes before it meets the next start.
TEST_F(ZeitronixTest, ADamagedHeaderLosesThatFrameOnly) {
  Transmit(SimJoin({SimCorrupt(SimZeitronixFrame(Reading(10, 1)), 2, 0xFF), SimZeitronixFrame(Reading(30, 1))}));
  ReadAll();
  EXPECT_EQ(30, ztx_->GetMapRaw());
}

TEST_F(ZeitronixTest, ReadsOneBlockPerWorkerCall) {
  // 20 frames at once: a call takes 128 bytes at most.
  SimBytes bytes;
  for (int i = 0; i < 20; ++i) bytes = SimJoin({bytes, SimZeitronixFrame(Reading(uint16_t(i), 1))});
  // The 280 bytes need about 292 ms on the line. Sending them one second in the past makes all of
  // them available at once, so the block size is the only limit.
  module_->Transmit(bytes, clock_.Now() - 1000);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, ztx_->Worker());
  // 128 bytes hold nine whole frames, MAP 0 to 8, and the first two bytes of the tenth, which stay
  // buffered for the next call.
  EXPECT_EQ(8, ztx_->GetMapRaw());
  EXPECT_EQ(128u - 9 * 14, ztx_->GetBufferedByteCount());
  EXPECT_TRUE(Printed("Read 128 bytes of data from the Zeitronix device."));
}

// One raw reading and what the PID of the given sensor must show for it in both unit systems.
struct ScaleCase {
  uint32_t sensorId;
  SimZeitronixReading reading;
  double english;
  double metric;
};

// These helpers set one raw field each and leave the others at the simulator's defaults, which
// keeps the table of cases to one line per value.
SimZeitronixReading WithAfr(uint8_t v) {
  SimZeitronixReading r;
  r.afr = v;
  return r;
}
SimZeitronixReading WithEgt(uint16_t v) {
  SimZeitronixReading r;
  r.egt = v;
  return r;
}
SimZeitronixReading WithMap(uint16_t v) {
  SimZeitronixReading r;
  r.map = v;
  return r;
}
SimZeitronixReading WithRpm(uint16_t v) {
  SimZeitronixReading r;
  r.rpm = v;
  return r;
}
SimZeitronixReading WithTps(uint8_t v) {
  SimZeitronixReading r;
  r.tps = v;
  return r;
}
SimZeitronixReading WithUser1(uint8_t v) {
  SimZeitronixReading r;
  r.user1 = v;
  return r;
}

class ZeitronixScaleTest : public ZeitronixTest, public ::testing::WithParamInterface<ScaleCase> {};

// The expected figures are rounded to three decimals, hence the tolerance of half a thousandth.
TEST_P(ZeitronixScaleTest, PidScalesTheRawValue) {
  const ScaleCase& c = GetParam();
  const SimBytes frame = SimZeitronixFrame(c.reading);
  ztx_->Decode(frame.data(), frame.size());
  ObdiiPidAuxInputZeitronix pid(&context_, c.sensorId);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.DefaultScaleValue());
  EXPECT_NEAR(c.english, pid.GetPidValue().englishValue, 5e-4);
  EXPECT_NEAR(c.metric, pid.GetPidValue().metricValue, 5e-4);
}

// The top bit of MAP turns pressure into vacuum: 0x0064 is 10.0 psi, 0x8064 is -4.912 psi. Sensors
// 11 to 20 are engine speed for 1 to 10 cylinders, dividing 1000000 / raw * 4.59 by half the
// cylinder count and cutting off the fraction: for raw 1147 that is 4001.74, so 8003, 2000 and
// 800. Raw 0 must give 0 instead of a division by zero, and id 7, no sensor, gives 0 too.
INSTANTIATE_TEST_SUITE_P(
    Sensors, ZeitronixScaleTest,
    ::testing::Values(ScaleCase{1, WithAfr(147), 14.7, 14.7}, ScaleCase{2, WithEgt(100), 212, 100},
                      ScaleCase{3, WithMap(0x8064), -4.912, -33.867}, ScaleCase{3, WithMap(0x0064), 10.0, 68.948},
                      ScaleCase{4, WithTps(42), 42, 42}, ScaleCase{5, WithUser1(255), 5.0, 5.0},
                      // (1000000 / 1147 × 4.59) / 2 = 2000.87...
                      ScaleCase{14, WithRpm(1147), 2000, 2000}, ScaleCase{11, WithRpm(1147), 8003, 8003},
                      ScaleCase{20, WithRpm(1147), 800, 800}, ScaleCase{14, WithRpm(0), 0, 0},
                      ScaleCase{7, WithAfr(147), 0, 0}));

}  // namespace
