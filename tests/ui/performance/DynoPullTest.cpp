// The pull computation against hand-computed figures: one pair of samples,
// a steady 10 mph/s pull, the kept samples, the sample rate and smoothing
// window, ties, metric units, whole-km/h readings and a flood of samples.
#include "ui/performance/DynoPull.h"

#include "nivragfex/YGChartSeriesStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

PidValue Speed(double mph, uint32_t ms) {
  PidValue value;
  value.uniqueId = "SAE.VSS";
  value.valueType = PID_VALUE_TYPE_NUMBER;
  value.englishValue = mph;
  value.metricValue = mph * kMphToKmh;
  value.timeStamp = ms;
  return value;
}

ObdPidValueArray Samples(const std::vector<std::pair<double, uint32_t>>& mphAtMs) {
  ObdPidValueArray samples;
  for (const auto& [mph, ms] : mphAtMs) samples.Add(Speed(mph, ms));
  return samples;
}

// 20 to 100 mph in 5 mph steps every 0.5 s: 10 mph/s throughout.
ObdPidValueArray SteadyPull() {
  ObdPidValueArray samples;
  for (int i = 0; i <= 16; ++i) samples.Add(Speed(20 + 5 * i, 1000 + 500 * uint32_t(i)));
  return samples;
}

TEST(DynoPullTest, OnePairGivesTheHandComputedPoint) {
  DynoPull pull;
  pull.CalculateResults(Samples({{30, 1000}, {40, 2000}}), 3.0, 26.0, 3000.0, 1.0);
  ASSERT_EQ(pull.GetDataPoints().size(), 1u);
  const DynoDataPoint& point = pull.GetDataPoints()[0];
  EXPECT_NEAR(point.PowerHP, 127.64, 0.005);
  EXPECT_NEAR(point.EngineRPM, 1356.92, 0.005);
  EXPECT_NEAR(point.TorqueFtLbs, 494.03, 0.005);
  EXPECT_EQ(point.SampleTime, 1500u);
  EXPECT_DOUBLE_EQ(point.SpeedMPH, 35.0);
  EXPECT_NEAR(point.SpeedKMH, 56.327, 0.001);
  EXPECT_NEAR(pull.GetMaxPower(), 127.64, 0.005);
  EXPECT_NEAR(pull.GetMaxTorqueRpm(), 1356.92, 0.005);
  pull.SetMetric(true);
  EXPECT_NEAR(pull.GetMaxPower(), 95.18, 0.005);
  EXPECT_NEAR(pull.GetMaxTorque(), 669.82, 0.005);
  // The points stay in hp and lb·ft; only what is handed out converts.
  EXPECT_NEAR(pull.GetPower(pull.GetDataPoints(), 0, false), 127.64, 0.005);
  pull.SetMetric(false);
  EXPECT_NEAR(pull.GetMaxPower(), 127.64, 0.005);
}

TEST(DynoPullTest, SteadyPullHasConstantTorqueAndLinearPower) {
  DynoPull pull;
  pull.CalculateResults(SteadyPull(), 3.0, 26.0, 3000.0, 1.0);
  const DynoDataPointArray& points = pull.GetDataPoints();
  ASSERT_EQ(points.size(), 16u);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].TorqueFtLbs, 494.03, 0.005) << i;
    EXPECT_NEAR(points[i].SpeedMPH, 22.5 + 5.0 * double(i), 1e-9);
  }
  // Samples 0.5 s apart give 2 a second, raised to 3: a 3-point window,
  // which leaves the straight middle alone and pulls the ends inward.
  for (size_t i = 1; i + 1 < points.size(); ++i)
    EXPECT_NEAR(points[i].PowerHP, 82.05 + 3.6468 * (points[i].SpeedMPH - 22.5), 0.01) << i;
  EXPECT_NEAR(pull.GetMaxPower(), 349.49, 0.01);
  EXPECT_NEAR(pull.GetMaxPowerRpm(), 3780.0, 1e-6);
  EXPECT_NEAR(pull.GetMaxTorque(), 494.03, 0.005);
  EXPECT_NEAR(pull.GetMinRpm(), 872.31, 0.01);
  EXPECT_NEAR(pull.GetMaxRpm(), 3780.0, 1e-6);
  pull.SetMetric(true);
  EXPECT_NEAR(pull.GetMaxPower(), 260.61, 0.01);
}

TEST(DynoPullTest, KeepsOnlyRisingSpeeds) {
  DynoPull pull;
  pull.CalculateResults(Samples({{30, 1000}, {40, 2000}, {40, 3000}, {50, 4000}, {45, 5000}}), 3.0, 26.0, 3000.0,
                        1.0);
  ASSERT_EQ(pull.GetDataPoints().size(), 2u);
  EXPECT_DOUBLE_EQ(pull.GetDataPoints()[0].SpeedMPH, 35.0);
  EXPECT_DOUBLE_EQ(pull.GetDataPoints()[1].SpeedMPH, 45.0);
}

TEST(DynoPullTest, SampleRateOfKeptSamples) {
  struct Case {
    std::vector<uint32_t> times;
    uint32_t rate;
  };
  const Case cases[] = {
      {{0, 100, 200, 300}, 10},   // 100 ms apart
      {{0, 1000, 2000}, 3},       // 1 a second, raised to 3
      {{5, 5, 5, 5}, 1000},       // no measurable interval: 1 ms
      {{0, 1, 1, 2, 2, 3}, 1000}, // under 1 ms on average
      {{9000, 100}, 1000},        // out of order
      {{7}, 3},
      {{}, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(DynoPull::SampleRate(c.times), c.rate);
}

// The window spans 2·(N/2)+1 points: a spike in the middle spreads over
// exactly that many.
TEST(DynoPullTest, WindowWidthFollowsTheSampleRate) {
  struct Case {
    uint32_t stepMs;
    size_t spread;
  };
  for (const Case& c : {Case{100, 11}, Case{1000, 3}}) {
    ObdPidValueArray samples;
    double mph = 20;
    for (uint32_t i = 0; i < 41; ++i) {
      // Constant speed steps except one larger step in the middle.
      mph += i == 21 ? 3.0 : 0.1;
      samples.Add(Speed(mph, 1000 + c.stepMs * i));
    }
    DynoPull pull;
    pull.CalculateResults(samples, 3.0, 26.0, 3000.0, 1.0);
    const DynoDataPointArray& points = pull.GetDataPoints();
    ASSERT_EQ(points.size(), 40u);
    DynoPull unsmoothed;
    unsmoothed.CalculateResults(samples, 3.0, 26.0, 3000.0, 0.0);
    size_t changed = 0;
    for (size_t i = 0; i < points.size(); ++i)
      if (std::fabs(points[i].TorqueFtLbs / unsmoothed.GetDataPoints()[i].TorqueFtLbs - 1) > 0.01) ++changed;
    EXPECT_EQ(changed, c.spread) << c.stepMs;
  }
}

TEST(DynoPullTest, TiesKeepTheEarliestPoint) {
  // 10 mph/s at 40 mph and 5 mph/s at 80 mph give exactly the same power
  // (the factors differ by powers of two); the slow climb between is lower.
  DynoPull pull;
  pull.CalculateResults(Samples({{35, 1000}, {45, 2000}, {77.5, 12000}, {82.5, 13000}}), 3.0, 26.0, 3000.0, 0.0);
  const DynoDataPointArray& points = pull.GetDataPoints();
  ASSERT_EQ(points.size(), 3u);
  ASSERT_EQ(points[0].PowerHP, points[2].PowerHP);
  EXPECT_EQ(pull.GetMaxPowerRpm(), points[0].EngineRPM);
}

TEST(DynoPullTest, TooFewRisingSamplesClearThePreviousResult) {
  DynoPull pull;
  pull.CalculateResults(SteadyPull(), 3.0, 26.0, 3000.0, 1.0);
  ASSERT_FALSE(pull.GetDataPoints().empty());
  for (const ObdPidValueArray& samples :
       {Samples({{30, 1000}}), Samples({{40, 1000}, {40, 2000}, {35, 3000}}), Samples({{30, 1000}, {40, 1000}}),
        ObdPidValueArray()}) {
    DynoPull again = pull;
    again.CalculateResults(samples, 3.0, 26.0, 3000.0, 1.0);
    EXPECT_TRUE(again.GetDataPoints().empty());
    EXPECT_EQ(again.GetMaxPower(), 0.0);
    EXPECT_EQ(again.GetMaxRpm(), 0.0);
    EXPECT_EQ(again.GetMinRpm(), 0.0);
  }
}

TEST(DynoPullTest, NonFinitePointsAreSkipped) {
  ObdPidValueArray samples = Samples({{30, 1000}, {40, 2000}, {50, 3000}});
  samples.GetAt(2).englishValue = NAN;
  DynoPull pull;
  pull.CalculateResults(samples, 3.0, 26.0, 3000.0, 1.0);
  ASSERT_EQ(pull.GetDataPoints().size(), 1u);
  EXPECT_NEAR(pull.GetMaxPower(), 127.64, 0.005);
  // A tire diameter of 0 makes every engine speed infinite: no points.
  pull.CalculateResults(Samples({{30, 1000}, {40, 2000}}), 3.0, 0.0, 3000.0, 1.0);
  EXPECT_TRUE(pull.GetDataPoints().empty());
}

// Whole km/h read many times a second while the car gains 10 mph each
// second: most readings repeat, and the spans between changes vary. Each
// reading's rounding is worth some 4 % of a one-second window at its ends;
// the fitted acceleration keeps the torque within 3 % of the true
// 494.03 lb·ft wherever the window lies inside the pull, with steady and
// with irregular sampling (at the ends the end points stand in for the
// missing neighbours).
TEST(DynoPullTest, WholeKmhReadingsStillGiveTheTrueTorque) {
  const std::vector<std::vector<uint32_t>> spanCycles = {
      {50}, {100}, {50, 50, 50, 120}, {50, 56, 52, 54, 56, 51, 53, 50, 150}};
  for (const std::vector<uint32_t>& spans : spanCycles) {
    ObdPidValueArray samples;
    uint32_t ms = 1000;
    for (size_t i = 0;; ++i) {
      const double trueMph = 20.0 + 10.0 * (ms - 1000) * 0.001;
      if (trueMph > 100) break;
      PidValue value;
      value.uniqueId = "SAE.VSS";
      value.metricValue = std::floor(trueMph * kMphToKmh);
      value.englishValue = value.metricValue / kMphToKmh;
      value.timeStamp = ms;
      samples.Add(value);
      ms += spans[i % spans.size()];
    }
    DynoPull pull;
    pull.CalculateResults(samples, 3.0, 26.0, 3000.0, 1.0);
    const DynoDataPointArray& points = pull.GetDataPoints();
    ASSERT_GT(points.size(), 70u);
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i].SpeedMPH < 25 || points[i].SpeedMPH > 95) continue;
      EXPECT_NEAR(points[i].TorqueFtLbs, 494.03, 494.03 * 0.03)
          << "spans from " << spans.front() << " ms, point " << i << " at " << points[i].SpeedMPH << " mph";
    }
  }
}

// A worker at full speed: many samples share a millisecond.
TEST(DynoPullTest, FloodOfSamplesComputesWithoutFault) {
  ObdPidValueArray samples;
  for (uint32_t i = 0; i < 300000; ++i) {
    PidValue value = Speed(20.0 + i * 0.0002, 1000 + i / 50);
    samples.Add(value);
  }
  DynoPull pull;
  pull.CalculateResults(samples, 3.0, 26.0, 3000.0, 1.0);
  EXPECT_FALSE(pull.GetDataPoints().empty());
  for (const DynoDataPoint& point : pull.GetDataPoints()) {
    ASSERT_TRUE(std::isfinite(point.PowerHP));
    ASSERT_TRUE(std::isfinite(point.TorqueFtLbs));
  }
  // Huge and negative smooth factors neither hang nor fail.
  pull.CalculateResults(SteadyPull(), 3.0, 26.0, 3000.0, 1e12);
  EXPECT_NEAR(pull.GetMaxTorque(), 494.03, 0.01);
  pull.CalculateResults(SteadyPull(), 3.0, 26.0, 3000.0, -5.0);
  EXPECT_NEAR(pull.GetMaxPower(), 82.05 + 3.6468 * 75, 0.01);
}

TEST(DynoPullTest, CursorWalksRangeAndNamesTheValue) {
  DynoPull pull;
  pull.CalculateResults(SteadyPull(), 3.0, 26.0, 3000.0, 1.0);
  std::unique_ptr<YGChartDataCursor> cursor(pull.CreateCursor(1000, 2000, 0));
  YGChartSeriesStyle hp, tq, other;
  hp.SetName("HP");
  tq.SetName("TQ");
  other.SetName("hp");
  std::vector<double> xs;
  double x = 0;
  for (bool more = cursor->First(x); more; more = cursor->Next(x)) xs.push_back(x);
  ASSERT_FALSE(xs.empty());
  EXPECT_GE(xs.front(), 1000.0);
  EXPECT_LE(xs.back(), 2000.0);
  ASSERT_TRUE(cursor->First(x));
  double y = -1;
  EXPECT_TRUE(cursor->GetValue(y, x, &tq, 0));
  EXPECT_NEAR(y, 494.03, 0.005);
  y = -1;
  EXPECT_FALSE(cursor->GetValue(y, x, &other, 0));
  EXPECT_EQ(y, -1);
  pull.SetMetric(true);
  EXPECT_TRUE(cursor->GetValue(y, x, &tq, 0));
  EXPECT_NEAR(y, 669.82, 0.005);
  std::unique_ptr<YGChartDataCursor> beyond(pull.CreateCursor(5000, 6000, 0));
  EXPECT_FALSE(beyond->First(x));
  EXPECT_FALSE(beyond->Next(x));
  (void)hp;
}

}  // namespace
