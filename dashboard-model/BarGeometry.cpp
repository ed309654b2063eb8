#include "dashboard-model/BarGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// k of n equal integer steps from a toward b, truncating toward zero.
double PixelBetween(double a, double b, int k, int n) {
  return double(int64_t(a) + int64_t(k) * (int64_t(b) - int64_t(a)) / n);
}

// A label shorter along the bar than this many pixels is hard to read (its
// text fits about 12 points); the gap between the large ticks' ends and the
// labels' frames.
constexpr double kLegibleLabelPixels = 20;
constexpr double kLabelGapPixels = 4;

}  // namespace

bool GetBarFrame(const GaugeInfo& info, BarFrame& frame) {
  if (!GetPercentRectDouble(info.area, info.barArea, frame.bar)) return false;
  const DashboardRect& b = frame.bar;
  frame.vertical = info.barOrientation != 0;
  const bool forward = info.direction == 0;
  const int64_t length = frame.vertical ? b.height : b.width;
  const int64_t margin = length * info.margin / 100;
  frame.thickness = frame.vertical ? b.width : b.height;
  const int64_t low = (frame.vertical ? b.y : b.x) + margin;
  const int64_t high = (frame.vertical ? b.y : b.x) + length - margin - 1;
  // A forward vertical bar grows upward, a forward horizontal one to the right.
  const bool fromLow = frame.vertical ? !forward : forward;
  return GaugePixel(double(fromLow ? low : high), frame.start) && GaugePixel(double(fromLow ? high : low), frame.end);
}

bool BarPosition(const GaugeInfo& info, const BarFrame& frame, double value, int& position) {
  int offset = 0;
  if (!GaugePixel(GaugeFraction(info, value) * (frame.end - frame.start), offset)) return false;
  return GaugePixel(double(frame.start) + offset, position);
}

std::vector<GaugeTick> BarTicks(const GaugeInfo& info, const BarFrame& frame, const GaugeScale& scale) {
  const int n = scale.divisions;
  return GaugeScaleTicks(
      info, scale, [&](int i) { return PixelBetween(frame.start, frame.end, i, n); }, PixelBetween,
      [&](double value, double& at) {
        int position = 0;
        if (!BarPosition(info, frame, value, position)) return false;
        at = position;
        return true;
      });
}

bool GetBarTick(const BarFrame& frame, int position, int lengthPercent, BarTickLines& lines) {
  const DashboardRect& b = frame.bar;
  int k = 0;
  if (!GaugePixel(double(int64_t(frame.thickness) * lengthPercent / 100), k)) return false;
  if (frame.vertical)
    lines = {{{b.x, position}, {b.x - k, position}},
             {{b.x + b.width - 1, position}, {b.x + b.width + k - 1, position}}};
  else
    lines = {{{position, b.y}, {position, b.y - k}},
             {{position, b.y + b.height - 1}, {position, b.y + b.height + k - 1}}};
  return true;
}

BarLabelSides GetBarLabelSides(uint32_t labelPosition, int i) {
  const bool even = i % 2 == 0;
  switch (labelPosition) {
    case 0:
      return {true, false};
    case 1:
      return {false, true};
    case 2:
      return {true, true};
    case 3:
      return {even, !even};
    default:
      return {!even, even};
  }
}

BarLabels GetBarLabels(const GaugeInfo& info, const BarFrame& frame, const GaugeScale& scale) {
  BarLabels labels;
  // Left of a standing bar toward its right, right of it toward its left;
  // above a lying bar toward its foot, below it toward its top.
  if (frame.vertical) {
    labels.horizontal[0] = kJustifyRight;
    labels.horizontal[1] = kJustifyLeft;
  } else {
    labels.vertical[0] = kJustifyBottom;
    labels.vertical[1] = kJustifyTop;
  }
  const DashboardRectDouble& area = info.textAreas[kGaugeTextTickLabels].area;
  labels.width = area.width;
  labels.height = area.height;
  const double range = info.rangeMaximum - info.rangeMinimum;
  const double length = std::fabs(double(frame.end) - frame.start);
  const double step = scale.divided ? length / scale.divisions : length * scale.step / range;
  const int along = frame.vertical ? info.area.height : info.area.width;
  double& frameAlong = frame.vertical ? labels.height : labels.width;
  const double framePixels = frameAlong * along / 100;
  if (!(step > 0) || !std::isfinite(step) || !(framePixels > 0) || !std::isfinite(framePixels)) return labels;
  // A frame smaller than a legible label grows to one: in a short box the
  // labels keep a readable size and fewer of them are labelled.
  labels.every = GaugeScaleLabelEvery(info, scale, kLegibleLabelPixels / step);
  frameAlong = std::min(std::max(framePixels, kLegibleLabelPixels), labels.every * step) * 100 / along;
  return labels;
}

bool GetBarLabelPlace(const GaugeInfo& info, const BarFrame& frame, const BarLabels& labels, int position,
                      bool secondSide, double& x, double& y) {
  const DashboardRect& a = info.area;
  const DashboardRect& b = frame.bar;
  const int64_t offset = info.tickLabelOffset;
  // Across the bar: from its edge toward the area's edge on that side.
  const int64_t areaLow = frame.vertical ? a.x : a.y;
  const int64_t areaLength = frame.vertical ? a.width : a.height;
  const int64_t near = frame.vertical ? b.x : b.y;
  const int64_t far = near + (frame.vertical ? b.width : b.height) - 1;
  const double across = double(secondSide ? far + (areaLow + areaLength - far - 1) * offset / 100
                                          : near - (near - areaLow) * offset / 100);
  const double tick = double(int64_t(frame.thickness) * info.ticks[kTicksLarge].length / 100);
  const double halfFrame = (frame.vertical ? labels.width : labels.height) * areaLength / 200;
  const double reach = std::max(tick, 0.0) + kLabelGapPixels + halfFrame;
  const double placed = secondSide ? std::min(across, far + reach) : std::max(across, near - reach);
  const double cx = frame.vertical ? placed : double(position);
  const double cy = frame.vertical ? double(position) : placed;
  x = (cx - a.x) * 100 / a.width - labels.width / 2;
  y = (cy - a.y) * 100 / a.height - labels.height / 2;
  return std::isfinite(x) && std::isfinite(y);
}

bool GetBarFill(const GaugeInfo& info, const BarFrame& frame, double current, std::array<PixelPoint, 4>& points) {
  int g = 0, s = 0;
  const double start = std::isfinite(info.barStartPosition) ? info.barStartPosition : info.rangeMinimum;
  if (!BarPosition(info, frame, ClampGaugeValue(info, current), g) || !BarPosition(info, frame, start, s))
    return false;
  const DashboardRect& b = frame.bar;
  // The sides inside the outline, summed in double: a damaged outline width
  // would overflow an int.
  const double h = std::max(double(info.outlineWidth / 2), 1.0);
  const double low = (frame.vertical ? b.x : b.y) + h;
  const double high = (frame.vertical ? double(b.x) + b.width : double(b.y) + b.height) - h - 1;
  int l = 0, r = 0;
  if (!GaugePixel(low, l) || !GaugePixel(high, r)) return false;
  if (frame.vertical) {
    points = {{{l, g}, {l, s}, {r, s}, {r, g}}};
  } else {
    points = {{{g, l}, {s, l}, {s, r}, {g, r}}};
  }
  return true;
}

bool GetBarMarker(const GaugeInfo& info, const BarFrame& frame, const GaugeNeedle& needle, double value,
                  BarMarker& marker) {
  int q = 0;
  if (!BarPosition(info, frame, ClampGaugeValue(info, value), q)) return false;
  const DashboardRect& b = frame.bar;
  const int t = frame.thickness;
  // Along the bar the marker takes the needle width's share of the
  // thickness, but of no more than a third of the bar's length: in a bar
  // thicker than it is long the marker would otherwise hide the fill.
  const double along = std::min(double(t), (frame.vertical ? b.height : b.width) / 3.0);
  marker.diamond = needle.needleType == 0;
  if (!marker.diamond) {
    marker.points[0] = frame.vertical ? PixelPoint{b.x, q} : PixelPoint{q, b.y};
    marker.points[1] = frame.vertical ? PixelPoint{b.x + b.width - 1, q} : PixelPoint{q, b.y + b.height - 1};
    return GaugePixel(along * needle.width * 0.01, marker.lineWidth);
  }
  int before = 0, after = 0;
  if (!GaugePixel(q - along * needle.width * 0.005, before) || !GaugePixel(q + along * needle.width * 0.005, after))
    return false;
  if (frame.vertical) {
    marker.points = {{{b.x, q}, {b.x + t / 2, before}, {b.x + b.width - 1, q}, {b.x + t / 2, after}}};
  } else {
    marker.points = {{{q, b.y}, {before, b.y + t / 2}, {q, b.y + b.height - 1}, {after, b.y + t / 2}}};
  }
  return true;
}
