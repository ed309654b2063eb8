// The labels of the large ticks of the dial, the analog meter and the bar,
// which share one scale: each large tick carries its own value, as the
// tick-label format writes it, and no two neighbours read alike.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dashboard-model/BarGeometry.h"
#include "dashboard-model/GaugeScale.h"
#include "foundation/YFormatValue.h"

namespace {

// A large tick's label as drawn, and the value that stands at its place.
struct Labelled {
  std::string text;
  double value = 0.0;
};

// The large ticks of a gauge of the type on (0, 0, 400, 400), and the
// largest distance in value between two neighbouring places on its scale.
std::vector<Labelled> LargeTicks(const GaugeInfo& info, double& resolution) {
  const GaugeScale scale = GetGaugeScale(info);
  const double min = info.rangeMinimum, range = info.rangeMaximum - info.rangeMinimum;
  std::vector<GaugeTick> ticks;
  double start = 0.0, length = 0.0;
  if (info.gaugeType == kGaugeDial) {
    ticks = DialTicks(info, scale);
    start = info.arcStart + info.margin;
    length = info.arcSweep - 2.0 * info.margin;
  } else if (info.gaugeType == kGaugeAnalogMeter) {
    MeterFrame frame;
    EXPECT_TRUE(GetMeterFrame(info, frame));
    ticks = MeterTicks(info, frame, scale);
    start = frame.start;
    length = frame.sweep;
  } else {
    BarFrame frame;
    EXPECT_TRUE(GetBarFrame(info, frame));
    ticks = BarTicks(info, frame, scale);
    start = frame.start;
    length = frame.end - frame.start;
  }
  // Bar places are whole pixels; angles are exact.
  resolution = info.gaugeType == kGaugeBar ? std::fabs(range / length) : range * 1e-9;
  std::vector<Labelled> labelled;
  for (const GaugeTick& t : ticks)
    if (t.kind == kTicksLarge)
      labelled.push_back({YFormatValue(info.textAreas[kGaugeTextTickLabels].format.c_str(),
                                       GaugeScaleLabel(info, scale, t.label)),
                          min + (t.at - start) / length * range});
  return labelled;
}

TEST(GaugeScaleTest, EveryLargeTickCarriesItsOwnValue) {
  struct Case {
    double min, max;
    uint32_t multiplier;
    const char* format;
    std::vector<std::string> labels;
    int count = 10;
  };
  const Case cases[] = {
      // Steps of 12 read 1.2, 2.4 … in "%.0f": "0 1 2 4 5 6 7 8 10 11 12".
      {0, 120, 10, "%.0f", {"0", "2", "4", "6", "8", "10", "12"}},
      {0, 100, 10, "%.0f", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {0, 8000, 1000, "%.0f", {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
      // Tenths that "%.0f" writes 0 0 0 0 0 0 1 1 1 1 1.
      {0, 1, 1, "%.0f", {"0", "1"}},
      {0, 1, 1, "%.1f", {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
      {-40, 215, 1, "%.0f", {"0", "50", "100", "150", "200"}},
      {-100, 100, 10, "%.0f", {"-10", "-8", "-6", "-4", "-2", "0", "2", "4", "6", "8", "10"}},
      // The middle tick's (1.8·9/18 − 0.9) is −1.1e−16 in doubles: "-0.0".
      {-0.9, 0.9, 1, "%.1f", {"-0.9", "-0.8", "-0.7", "-0.6", "-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0.0",
                              "0.1",  "0.2",  "0.3",  "0.4",  "0.5",  "0.6",  "0.7",  "0.8",  "0.9"},
       18},
      // A step that does not divide the range: its end is not labelled.
      {0, 130, 10, "%.0f", {"0", "2", "4", "6", "8", "10", "12"}},
      {0, 7000, 1000, "%.0f", {"0", "1", "2", "3", "4", "5", "6", "7"}},
  };
  for (const uint32_t type : {kGaugeDial, kGaugeAnalogMeter, kGaugeBar}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", " << c.min << " to " << c.max << " x"
                                      << c.multiplier << " in " << c.format);
      GaugeInfo info;
      info.area = {0, 0, 400, 400};
      info.gaugeType = type;
      info.rangeMinimum = c.min;
      info.rangeMaximum = c.max;
      info.multiplier = c.multiplier;
      info.ticks[kTicksLarge].count = c.count;
      info.textAreas[kGaugeTextTickLabels].format = c.format;
      double resolution = 0.0;
      const std::vector<Labelled> ticks = LargeTicks(info, resolution);
      std::vector<std::string> texts;
      for (const Labelled& t : ticks) {
        texts.push_back(t.text);
        EXPECT_NEAR(std::stod(t.text) * c.multiplier, t.value, resolution)
            << "label " << t.text << " stands at " << t.value;
      }
      EXPECT_EQ(texts, c.labels);
    }
  }
}

// The ticks between the labels follow the round steps: with one medium
// tick a step, halfway between each two labels, and past the last label
// at the range's end where one falls there.
TEST(GaugeScaleTest, MediumTicksHalveTheRoundSteps) {
  GaugeInfo info;
  info.rangeMaximum = 130;
  const GaugeScale scale = GetGaugeScale(info);
  ASSERT_FALSE(scale.divided);
  EXPECT_EQ(scale.step, 20);
  EXPECT_EQ(GaugeScaleLabelCount(scale), 7);
  std::vector<double> medium;
  for (const GaugeScaleMark& mark : GaugeRoundMarks(info, scale))
    if (mark.kind == kTicksMedium) medium.push_back(mark.value);
  EXPECT_EQ(medium, (std::vector<double>{10, 30, 50, 70, 90, 110, 130}));
}

}  // namespace
