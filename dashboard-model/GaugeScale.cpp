#include "dashboard-model/GaugeScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/YFormatValue.h"

namespace {

// Steps of label units that read as round: 1, 2 or 5 times a power of ten.
constexpr double kRoundMantissas[] = {1, 2, 5, 10};
constexpr double kRoundSlack = 1e-9;

double PowerOfTenBelow(double v) { return std::pow(10.0, std::floor(std::log10(v))); }

bool IsRoundStep(double step) {
  const double mantissa = step / PowerOfTenBelow(step);
  for (const double m : kRoundMantissas)
    if (std::fabs(mantissa - m) <= m * kRoundSlack) return true;
  return false;
}

// The smallest round step not below step.
double RoundStepAbove(double step) {
  const double power = PowerOfTenBelow(step);
  for (const double m : kRoundMantissas)
    if (m * power >= step * (1 - kRoundSlack)) return m * power;
  return 10 * power;
}

// The round step after a round step: 1 → 2 → 5 → 10.
double NextRoundStep(double step) { return RoundStepAbove(step * (1 + 10 * kRoundSlack)); }

// The value of a step's multiple, 0 where only rounding keeps it from 0.
double Snapped(double value, double step) { return std::fabs(value) < std::fabs(step) * kRoundSlack ? 0.0 : value; }

// Whether the tick-label format writes every label differently from the one
// before it.
bool LabelsReadApart(const GaugeInfo& info, const GaugeScale& scale) {
  const char* format = info.textAreas[kGaugeTextTickLabels].format.c_str();
  std::string before;
  for (int i = 0; i < GaugeScaleLabelCount(scale); ++i) {
    std::string text = YFormatValue(format, GaugeScaleLabel(info, scale, i));
    if (i > 0 && text == before) return false;
    before = std::move(text);
  }
  return true;
}

}  // namespace

GaugeScale GetGaugeScale(const GaugeInfo& info) {
  GaugeScale scale;
  scale.divisions = GaugeTickCounts(info)[kTicksLarge];
  const double min = info.rangeMinimum, max = info.rangeMaximum;
  const double multiplier = info.multiplier;
  const double labelStep = (max - min) / scale.divisions / multiplier;
  // A falling range, a zero multiplier or a damaged range keeps the divisions.
  if (scale.divisions == 0 || info.multiplier == 0 || !(max > min) || !std::isfinite(labelStep) ||
      !(labelStep > 0))
    return scale;
  if (IsRoundStep(labelStep) && LabelsReadApart(info, scale)) return scale;
  // Each round step is at least twice the one before: the labels thin out
  // until they read apart, or until one is left.
  GaugeScale round;
  round.divided = false;
  round.divisions = scale.divisions;
  for (double step = RoundStepAbove(labelStep);; step = NextRoundStep(step)) {
    const double rangeStep = step * multiplier;
    const double first = std::ceil(min / rangeStep - kRoundSlack) * rangeStep;
    const double labels = std::floor((max - first) / rangeStep + kRoundSlack) + 1;
    if (!std::isfinite(first) || !(labels >= 1) || labels > scale.divisions + 1) return scale;
    round.first = Snapped(first, rangeStep);
    round.step = rangeStep;
    round.labels = int(labels);
    if (round.labels == 1 || LabelsReadApart(info, round)) return round;
  }
}

int GaugeScaleLabelCount(const GaugeScale& scale) { return scale.divided ? scale.divisions + 1 : scale.labels; }

double GaugeScaleLabel(const GaugeInfo& info, const GaugeScale& scale, int i) {
  if (scale.divided) {
    const double step = (info.rangeMaximum - info.rangeMinimum) / scale.divisions;
    return Snapped(GaugeLabelValue(info, i, scale.divisions), step / info.multiplier);
  }
  return Snapped(scale.first + i * scale.step, scale.step) / info.multiplier;
}

int GaugeScaleLabelEvery(const GaugeInfo& info, const GaugeScale& scale, double least) {
  if (!(least <= kMaxGaugeTickCount)) return kMaxGaugeTickCount;
  least = std::max(least, 1.0);
  const double range = scale.divided ? (info.rangeMaximum - info.rangeMinimum) / scale.divisions : scale.step;
  const double labelStep = std::fabs(range / info.multiplier);
  if (std::isfinite(labelStep) && labelStep > 0 && IsRoundStep(labelStep)) {
    // A round multiple of a round step comes within five times the least.
    for (double step = RoundStepAbove(labelStep * least); step <= labelStep * least * 10; step = NextRoundStep(step)) {
      const double count = std::round(step / labelStep);
      if (std::fabs(step / labelStep - count) <= count * kRoundSlack) return int(count);
    }
  }
  return int(std::ceil(least - kRoundSlack));
}

std::vector<GaugeScaleMark> GaugeRoundMarks(const GaugeInfo& info, const GaugeScale& scale) {
  const std::array<int, kGaugeTicksCount> counts = GaugeTickCounts(info);
  const int medium = counts[kTicksMedium], small = medium > 0 ? counts[kTicksSmall] : 0;
  const int perStep = (medium + 1) * (small + 1);
  const double gap = scale.step / perStep;
  const double min = info.rangeMinimum, max = info.rangeMaximum;
  const int64_t low = int64_t(std::ceil((min - scale.first) / gap - kRoundSlack));
  const int64_t high = int64_t(std::floor((max - scale.first) / gap + kRoundSlack));
  std::vector<GaugeScaleMark> marks;
  for (int64_t k = low; k <= high; ++k) {
    const double value = scale.first + double(k) * gap;
    if (k % perStep == 0)
      marks.push_back({kTicksLarge, value, int(k / perStep)});
    else
      marks.push_back({k % (small + 1) == 0 ? kTicksMedium : kTicksSmall, value, -1});
  }
  return marks;
}
