#pragma once
// Which values the large ticks of a dial, analog meter or bar label, and
// which values all its ticks stand at: one scale for the three, so that the
// gauges and the settings dialog's preview of them read alike.
#include <vector>

#include "dashboard-model/GaugeGeometry.h"

// The range divided into the large count as set, when that gives round
// labels (a step of 1, 2 or 5 times a power of ten after the multiplier)
// that the tick-label format shows apart. Otherwise the round step no finer
// than those divisions whose labels the format shows apart, labelling its
// multiples within the range: 0-120 ×10 in ten divisions reads 0 2 4 … 12,
// not 0 1 2 4 5 … ("%.0f" of 1.2, 2.4, 3.6 …), and 0-1 in "%.0f" reads 0 1,
// not 0 0 0 0 0 0 1 1 1 1 1.
struct GaugeScale {
  bool divided = true;  // the large count's equal divisions
  int divisions = 0;    // divided: the large count
  double first = 0.0;   // round steps: the first labelled value, and the step
  double step = 0.0;
  int labels = 0;
};
GaugeScale GetGaugeScale(const GaugeInfo& info);
// How many large ticks the scale labels.
int GaugeScaleLabelCount(const GaugeScale& scale);
// The value large tick i labels, divided by the multiplier; a value that
// only the steps' rounding keeps from 0 is 0 (never "-0").
double GaugeScaleLabel(const GaugeInfo& info, const GaugeScale& scale, int i);

// Every how many large ticks a label stands so that labels are at least
// `least` large ticks apart and the labelled values stay round: the
// smallest such count that times the label step is 1, 2 or 5 times a power
// of ten (steps of 2 label every 5th tick, 0 10 20 …, never every 2nd,
// 0 4 8 …). A step that is not round itself gives the smallest count not
// below `least`.
int GaugeScaleLabelEvery(const GaugeInfo& info, const GaugeScale& scale, double least);

// A round scale's ticks as values: every one a whole number of the finest
// gaps from the first label, across the whole range, so that the ends carry
// the ticks that fit.
struct GaugeScaleMark {
  GaugeTicksIndex kind = kTicksLarge;
  double value = 0.0;
  int label = -1;
};
std::vector<GaugeScaleMark> GaugeRoundMarks(const GaugeInfo& info, const GaugeScale& scale);

// The scale's ticks in drawing order. Divided: large(i) places large tick i
// and between(a, b, k, n) the k-th of n − 1 ticks between a and b (see
// GaugeTickScheme). Round steps: place(value, at) places a value, false when
// it places nothing.
template <typename Large, typename Between, typename Place>
std::vector<GaugeTick> GaugeScaleTicks(const GaugeInfo& info, const GaugeScale& scale, Large large,
                                       Between between, Place place) {
  if (scale.divided) return GaugeTickScheme(GaugeTickCounts(info), large, between);
  std::vector<GaugeTick> ticks;
  for (const GaugeScaleMark& mark : GaugeRoundMarks(info, scale)) {
    double at = 0.0;
    if (place(mark.value, at)) ticks.push_back({mark.kind, at, mark.label});
  }
  return ticks;
}
