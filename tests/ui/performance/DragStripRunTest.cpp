// The drag-strip run without its window: the staging tick, the sample
// intake, the distance between samples, the marks of the time slip and the
// live status, driven by hand-made ticks and samples.
#include "ui/performance/DragStripRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Drives a DragStripRun by hand, with mode and time passed in as plain arguments, so no clock,
// window or logging worker takes part. Ticks move the stage up from minus the staging time through
// 0 and the ambers 1 to 3 to green at 4, and speed samples then set the run's zero, add distance
// and fill the time slip. Arm comes first, then ticks, then samples; a sample that shows motion
// during the ambers skips the stages that are left. Times are milliseconds going in and seconds on
// the slip.
constexpr uint32_t kRunning = kDragStripLoggingMode;
constexpr double kKmhPerMph = 1.609344;

// Both unit values come from the one mph figure, so English and metric marks of a run can be
// compared with each other. The id can be replaced to build a sample of a PID that the run must
// ignore.
PidValue Speed(uint32_t stamp, double mph, const char* id = "SAE.VSS") {
  PidValue value;
  value.uniqueId = id;
  value.valueType = PID_VALUE_TYPE_NUMBER;
  value.englishValue = mph;
  value.metricValue = mph * kKmhPerMph;
  value.timeStamp = stamp;
  return value;
}

// A run armed with staging time 0 and ticked to green: ambers at 1000, 1500
// and 2000 ms, green at 2500.
DragStripRun GreenRun() {
  // Staging time 0 starts at stage 0, so the first tick already lights an amber and the fourth is
  // green. Tests built on this run count reaction from the third amber at 2000 and elapsed time
  // from 2500.
  DragStripRun run;
  run.Arm(0, 1700000000);
  for (uint32_t now : {1000u, 1500u, 2000u, 2500u}) EXPECT_TRUE(run.Tick(kRunning, now));
  EXPECT_EQ(run.GetStage(), 4);
  return run;
}

TEST(DragStripRunTest, ConstantLaunchRecordsTheFirstSampleAtOrPastEachMark) {
  // 10 mph per second from the run's zero, a sample every 50 ms.
  DragStripRun run = GreenRun();
  int finishes = 0;
  std::vector<std::string> order;
  // A reference into the run, not a copy: the fields fill in while the loop feeds samples, which
  // is how the order of the marks can be watched.
  const TimeSlipData& slip = run.GetTimeSlip();
  // The samples go on to 20 s, well past the quarter mile at 13.45 s, so a run that reported its
  // finish again on later samples would be caught by the count.
  for (int k = 0; k <= 400; ++k) {
    const DragStripSampleResult result = run.TakeSample(Speed(2500 + 50 * uint32_t(k), k * 0.5), kRunning);
    ASSERT_TRUE(result.accepted);
    finishes += result.finished;
    // 400 m is 1312.3 ft and the quarter mile 1320 ft, so they fall on neighbouring samples at
    // 13.40 and 13.45 s. The size checks on the list record each mark once and in sequence.
    if (result.marked && slip.four_hundred_meter_time > 0 && order.empty()) order.push_back("400 m");
    if (result.marked && slip.quarter_mile_time > 0 && order.size() == 1) order.push_back("1/4 mile");
  }
  EXPECT_EQ(finishes, 1) << "the quarter mile finishes the run once";
  EXPECT_EQ(order, (std::vector<std::string>{"400 m", "1/4 mile"}));
  const struct {
    const char* mark;
    double value;
    double expected;
  } cases[] = {
      {"reaction from the third amber", slip.reaction_time, 0.550},
      {"60 ft (2.8604 s)", slip.sixty_foot_time, 2.900},
      {"330 ft", slip.three_thirty_foot_time, 6.750},
      {"1/8 mile (9.4868 s)", slip.eighth_mile_time, 9.500},
      {"1/8 mile speed", slip.eighth_mile_speed, 95.00},
      {"1000 ft", slip.thousand_foot_time, 11.700},
      {"1/4 mile (13.4164 s)", slip.quarter_mile_time, 13.450},
      {"1/4 mile speed", slip.quarter_mile_speed, 134.50},
      {"0-60 mph", slip.zero_to_sixty_time, 6.000},
      {"20 m", slip.twenty_meter_time, 3.000},
      {"100 m", slip.one_hundred_meter_time, 6.700},
      {"0-100 km/h", slip.zero_to_one_hundred_time, 6.250},
      {"200 m", slip.two_hundred_meter_time, 9.500},
      {"200 m speed", slip.two_hundred_meter_speed, 152.89},
      {"300 m", slip.three_hundred_meter_time, 11.600},
      {"400 m", slip.four_hundred_meter_time, 13.400},
      {"400 m speed", slip.four_hundred_meter_speed, 215.65},
  };
  // Marks are not interpolated. 10 mph per second is 14.667 ft/s², so 60 ft takes sqrt(120 /
  // 14.667) = 2.8604 s and the slip shows the next sample, 2.900. The tolerance of 0.006 is far
  // below the 0.05 s and 0.5 mph between samples, so a mark taken one sample early or late fails.
  for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 0.006) << c.mark;
}

TEST(DragStripRunTest, DistanceIsConstantAccelerationBetweenTwoSamples) {
  DragStripRun run = GreenRun();
  run.TakeSample(Speed(2500, 0), kRunning);
  run.TakeSample(Speed(3000, 60), kRunning);
  // The mean of 0 and 60 mph is 30 mph, or 44 ft/s, and half a second of that is 22 ft. The next
  // step runs at a full 88 ft/s for half a second.
  EXPECT_DOUBLE_EQ(run.GetDistanceInFeet(), 22) << "0 to 60 mph in 0.5 s";
  run.TakeSample(Speed(3500, 60), kRunning);
  EXPECT_DOUBLE_EQ(run.GetDistanceInFeet(), 66) << "60 mph for 0.5 s adds 44 ft";
  // A repeated stamp leaves no time between the samples, so the new speed of 70 mph must not
  // change the distance.
  run.TakeSample(Speed(3500, 70), kRunning);
  EXPECT_DOUBLE_EQ(run.GetDistanceInFeet(), 66) << "equal stamps add nothing";
  EXPECT_DOUBLE_EQ(run.CalcFeetTravelledBetweenDataPoints(), 0);
}

TEST(DragStripRunTest, StagingLightsAmbersHalfASecondApartAfterTheCountdown) {
  const struct {
    int staging;
    // The first amber is stage 1, one tick past stage 0. A staging time of 10 therefore needs ten
    // ticks to climb from -10 to 0 and an eleventh to light the amber.
    int ticksToFirstAmber;
  } cases[] = {{0, 1}, {10, 11}, {60, 61}};
  for (const auto& c : cases) {
    DragStripRun run;
    run.Arm(c.staging, 1);
    EXPECT_EQ(run.GetStage(), -c.staging);
    // The tick is refused by its mode, and the stage must stay put, or the countdown would start
    // before any sample could arrive.
    EXPECT_FALSE(run.Tick(0, 1)) << "no tick counts before the worker logs the run";
    EXPECT_EQ(run.GetStage(), -c.staging);
    uint32_t now = 1000;
    for (int tick = 1; tick < c.ticksToFirstAmber; ++tick, now += 500) {
      run.Tick(kRunning, now);
      EXPECT_EQ(run.GetStage(), -c.staging + tick) << c.staging;
    }
    // The loop above has advanced the clock past its last tick, so this is the time the next tick
    // will carry. The third amber comes two ticks later and green three.
    const uint32_t firstAmber = now;
    for (int stage = 1; stage <= 4; ++stage, now += 500) {
      run.Tick(kRunning, now);
      EXPECT_EQ(run.GetStage(), stage) << c.staging;
    }
    EXPECT_EQ(run.GetThirdAmberTime(), firstAmber + 1000);
    EXPECT_EQ(run.GetRunStartTime(), firstAmber + 1500) << "green 1.5 s after the first amber";
    // Ticks may go on after green; they must neither raise the stage past 4 nor turn the light
    // red.
    run.Tick(kRunning, now);
    EXPECT_EQ(run.GetStage(), 4) << "green stays";
    EXPECT_FALSE(run.GetRedLight());
  }
}

TEST(DragStripRunTest, MotionBeforeGreenIsAJumpStart) {
  const struct {
    int stage;
    uint32_t moveAt;
    // The reaction counts from the third amber. With that amber lit at 2000, motion at 2300 gives
    // 0.3 s; with it still unlit, the motion itself sets the amber's time and the reaction is 0.
    double reaction;
  } cases[] = {{1, 1200, 0.0}, {2, 1700, 0.0}, {3, 2300, 0.3}};
  for (const auto& c : cases) {
    DragStripRun run;
    run.Arm(0, 1);
    uint32_t now = 1000;
    for (int stage = 1; stage <= c.stage; ++stage, now += 500) run.Tick(kRunning, now);
    ASSERT_EQ(run.GetStage(), c.stage);
    // A sample at rest comes first, so the second one is a change from standing to moving and not
    // merely the first reading of a run.
    run.TakeSample(Speed(c.moveAt - 100, 0), kRunning);
    const DragStripSampleResult result = run.TakeSample(Speed(c.moveAt, 3), kRunning);
    EXPECT_TRUE(result.marked);
    EXPECT_EQ(run.GetStage(), 4) << c.stage;
    EXPECT_TRUE(run.GetRedLight()) << c.stage;
    EXPECT_EQ(run.GetRunStartTime(), c.moveAt) << "skipped stages happen at the motion";
    if (c.stage < 3) EXPECT_EQ(run.GetThirdAmberTime(), c.moveAt);
    EXPECT_NEAR(run.GetTimeSlip().reaction_time, c.reaction, 1e-9) << c.stage;
    // Green follows the third amber by 0.5 s, so a reaction below 0.5 is what a red light means on
    // the slip.
    EXPECT_LT(run.GetTimeSlip().reaction_time, 0.5);
  }
}

TEST(DragStripRunTest, MotionDuringTheCountdownIsNoJumpStart) {
  // Stage 0 still belongs to the countdown: the jump start rule begins with the first amber. The
  // sample is accepted, yet it sets no mark and no start time.
  for (int staging : {0, 2}) {
    DragStripRun run;
    run.Arm(staging, 1);
    const DragStripSampleResult result = run.TakeSample(Speed(300, 5), kRunning);
    EXPECT_TRUE(result.accepted);
    EXPECT_FALSE(result.marked);
    EXPECT_EQ(run.GetStage(), -staging);
    EXPECT_FALSE(run.GetRedLight());
    EXPECT_EQ(run.GetRunStartTime(), 0u);
  }
}

TEST(DragStripRunTest, StationarySamplesAfterGreenMoveTheZero) {
  DragStripRun run = GreenRun();
  run.TakeSample(Speed(3000, 0), kRunning);
  run.TakeSample(Speed(4500, 0), kRunning);
  // The zero follows the latest sample at rest, from green at 2500 to 3000 and then 4500, so the
  // wait at the line does not count as elapsed time.
  EXPECT_EQ(run.GetRunStartTime(), 4500u);
  run.TakeSample(Speed(4550, 0.5), kRunning);
  run.TakeSample(Speed(4600, 0), kRunning);
  // The stop at 4600 comes after motion at 4550. Moving the zero again here would cut off time
  // already run.
  EXPECT_EQ(run.GetRunStartTime(), 4500u) << "once moved, the zero stays";
  // The reaction keeps its own base, the third amber at 2000: 4550 - 2000 = 2.55 s.
  EXPECT_NEAR(run.GetTimeSlip().reaction_time, 2.55, 1e-9) << "the wait counts in the reaction";
}

TEST(DragStripRunTest, IgnoredSamplesChangeNothing) {
  const struct {
    const char* why;
    PidValue sample;
    uint32_t mode;
  } cases[] = {
      {"another PID", Speed(2600, 5, "SAE.RPM"), kRunning},
      {"time stamp 0", Speed(0, 5), kRunning},
      {"not logging a run", Speed(2600, 5), 0},
      {"recording", Speed(2600, 5), 1},
      {"speed not a number", Speed(2600, std::nan("")), kRunning},
      {"infinite speed", Speed(2600, std::numeric_limits<double>::infinity()), kRunning},
  };
  for (const auto& c : cases) {
    DragStripRun run = GreenRun();
    // The sample at rest gives the run a starting point. Had the next one been taken at 2600 with
    // 5 mph, it would have added distance and set a reaction of 0.6 s, so the two zeros below do
    // prove that it was ignored.
    run.TakeSample(Speed(2500, 0), kRunning);
    EXPECT_FALSE(run.TakeSample(c.sample, c.mode).accepted) << c.why;
    EXPECT_EQ(run.GetDistanceInFeet(), 0) << c.why;
    EXPECT_EQ(run.GetTimeSlip().reaction_time, 0) << c.why;
  }
  DragStripRun run = GreenRun();
  EXPECT_TRUE(run.TakeSample(Speed(2600, 5, "sae.vss"), kRunning).accepted) << "the id ignores case";
}

TEST(DragStripRunTest, StoppedBeforeSixtyFeetLeavesZeros) {
  DragStripRun run = GreenRun();
  run.TakeSample(Speed(2500, 0), kRunning);
  run.TakeSample(Speed(3000, 5), kRunning);
  // Mode 0 must drop this sample. Counted, it would add 3 s at a mean of 42.5 mph, about 187 ft,
  // and so pass the 60 ft mark and 60 mph.
  run.TakeSample(Speed(6000, 80), 0);  // after the stop
  const TimeSlipData& slip = run.GetTimeSlip();
  EXPECT_NEAR(slip.reaction_time, 1.0, 1e-9);
  // Walking the field table by member pointer also covers fields that are added to the table
  // later.
  for (const TimeSlipField& field : kTimeSlipFields)
    if (std::string(field.key) != "reaction_time") EXPECT_EQ(slip.*field.value, 0) << field.key;
}

TEST(DragStripRunTest, SampleStampedBeforeTheThirdAmberGivesANegativeReaction) {
  // Read at 1900 ms, just before the third amber row at 2000, delivered after
  // green: the difference of the unsigned stamps is taken signed.
  DragStripRun run = GreenRun();
  run.TakeSample(Speed(1900, 2), kRunning);
  // 1900 - 2000 wraps to 4294967196 as an unsigned number; read as signed it is -100 ms, which is
  // -0.1 s.
  EXPECT_NEAR(run.GetTimeSlip().reaction_time, -0.1, 1e-9);
  // And a run's zero after now shows no negative elapsed time.
  EXPECT_EQ(run.StatusTexts(2400, false).time, "0.000 sec");
}

TEST(DragStripRunTest, StatusTextsInBothUnits) {
  DragStripRun moving = GreenRun();
  moving.TakeSample(Speed(2500, 0), kRunning);
  moving.TakeSample(Speed(3000, 60), kRunning);
  moving.TakeSample(Speed(3500, 60), kRunning);
  moving.TakeSample(Speed(4000, 60), kRunning);  // 110 ft
  // Never armed, this run has no zero, so the status must stay at 0.000 sec although the time
  // passed in is 3734.
  const DragStripRun unarmed;
  const struct {
    const char* what;
    // The table refers to the runs above instead of copying them, so they have to outlive it.
    const DragStripRun& run;
    bool metric;
    DragStripStatusTexts expected;
  } cases[] = {
      {"no zero, English", unarmed, false, {"0.000 sec", "0.000 mph", "0.000 miles"}},
      {"no zero, metric", unarmed, true, {"0.000 sec", "0.0 kmh", "0.0 meters"}},
      {"running, English", moving, false, {"1.234 sec", "60.000 mph", "0.021 miles"}},
      {"running, metric", moving, true, {"1.234 sec", "96.6 kmh", "33.5 meters"}},
  };
  for (const auto& c : cases) {
    // 3734 - 2500 gives 1.234 s. The distance is 22 + 44 + 44 = 110 ft, which is 0.0208 miles or
    // 33.53 m, and 60 mph is 96.56 km/h before rounding.
    const DragStripStatusTexts texts = c.run.StatusTexts(3734, c.metric);
    EXPECT_EQ(texts.time, c.expected.time) << c.what;
    EXPECT_EQ(texts.speed, c.expected.speed) << c.what;
    EXPECT_EQ(texts.distance, c.expected.distance) << c.what;
  }
  // The translator receives the format string before the number is put in, so a translation has to
  // keep the placeholder.
  const DragStripStatusTexts translated =
      moving.StatusTexts(3734, false, [](const char* format) { return std::string("T ") + format; });
  EXPECT_EQ(translated.speed, "T 60.000 mph");
}

TEST(DragStripRunTest, ArmingClearsTheRunAndRedatesIt) {
  DragStripRun run = GreenRun();
  run.TakeSample(Speed(2500, 0), kRunning);
  run.TakeSample(Speed(3500, 50), kRunning);
  // The run is armed again while it holds distance, speed and a reaction, so a value left over
  // from before would show in one of the checks below.
  run.Arm(5, 1800000000);
  EXPECT_EQ(run.GetStage(), -5);
  EXPECT_FALSE(run.GetRedLight());
  EXPECT_EQ(run.GetTimeSlip().time_slip_time, 1800000000u);
  EXPECT_EQ(run.GetTimeSlip().reaction_time, 0);
  EXPECT_EQ(run.GetDistanceInFeet(), 0);
  EXPECT_EQ(run.GetRunStartTime(), 0u);
  EXPECT_EQ(run.StatusTexts(9999, false).speed, "0.000 mph");
}

}  // namespace
