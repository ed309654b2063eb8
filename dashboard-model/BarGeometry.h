#pragma once
// Where the bar gauge puts its bar, scale, ticks, labels, fill and markers,
// as pure functions of the gauge record in pixels (integer arithmetic
// where the scale is split). Places beyond kMaxGaugePixel are not drawn.
#include <array>
#include <vector>

#include "dashboard-model/GaugeScale.h"

// The bar rectangle B, which way it runs and the scale's ends on its long axis.
struct BarFrame {
  DashboardRect bar;
  bool vertical = true;
  int thickness = 0;
  int start = 0, end = 0;
};
// False when the bar area places nothing.
bool GetBarFrame(const GaugeInfo& info, BarFrame& frame);
// start + trunc(f(v)·(end − start)) of the value as it is; false beyond
// kMaxGaugePixel.
bool BarPosition(const GaugeInfo& info, const BarFrame& frame, double value, int& position);
// The large, medium and small ticks at pixel positions.
std::vector<GaugeTick> BarTicks(const GaugeInfo& info, const BarFrame& frame, const GaugeScale& scale);

// The two lines of one tick, both outward from the bar's long sides.
struct BarTickLines {
  PixelPoint first[2];
  PixelPoint second[2];
};
// False when a length from damaged settings reaches beyond kMaxGaugePixel.
bool GetBarTick(const BarFrame& frame, int position, int lengthPercent, BarTickLines& lines);

// Whether large tick i is labelled on the first (left or top) and on the
// second (right or bottom) side.
struct BarLabelSides {
  bool first = false;
  bool second = false;
};
BarLabelSides GetBarLabelSides(uint32_t labelPosition, int i);
// Which large ticks are labelled, the size of a label's frame and where its
// text stands in it. A frame is at least as long along the bar as a legible
// label; where the labels' steps are shorter than that, only every
// `every`-th is labelled (GaugeScaleLabelEvery, so the labelled values stay
// round); each frame is no longer along the bar than
// that step, so neighbours never overlap. Sizes in percent of the area, as
// the tick-label area's. The text stands at the frame's side toward the bar,
// beside the tick's end however wide the frame, and centred on the tick
// along the bar.
struct BarLabels {
  int every = 1;
  double width = 0.0, height = 0.0;
  // The text areas' justifications on the first and the second side.
  int32_t horizontal[2] = {kJustifyCentre, kJustifyCentre};
  int32_t vertical[2] = {kJustifyCentre, kJustifyCentre};
};
BarLabels GetBarLabels(const GaugeInfo& info, const BarFrame& frame, const GaugeScale& scale);
// The percent place of a label frame centred beside the tick at position:
// the tick label offset's share of the way from the bar to the area's edge,
// but no farther out than a small gap beyond the large ticks' ends, so that
// in a wide box the labels stay beside their ticks.
bool GetBarLabelPlace(const GaugeInfo& info, const BarFrame& frame, const BarLabels& labels, int position,
                      bool secondSide, double& x, double& y);

// The fill between the start value's and the current value's positions,
// inside the outline.
bool GetBarFill(const GaugeInfo& info, const BarFrame& frame, double current, std::array<PixelPoint, 4>& points);

// A marker at the clamped value: a diamond (needle type 0) or a line across
// the bar of the given pen width.
struct BarMarker {
  bool diamond = true;
  std::array<PixelPoint, 4> points;  // the line uses the first two
  int lineWidth = 0;
};
bool GetBarMarker(const GaugeInfo& info, const BarFrame& frame, const GaugeNeedle& needle, double value,
                  BarMarker& marker);
