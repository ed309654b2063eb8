/*
 * Turns frame numbers, values and stored percentages into places on a graph and keeps no state of
 * its own. Horizontally, the zoom factor gives a span in frames, the span gives a number of
 * points, and that number gives the first frame of a window around the current one. Vertically, an
 * axis's current range starts as the configured one and is then widened inside the caller's
 * AxisInfo. Stored counts and zoom factors are limited at use rather than changed in the record.
 */
#include "dashboard-model/GraphRules.h"

#include <algorithm>
#include <cmath>

namespace {

// The bound moved outward (sign +1 up, -1 down) by whole steps until it
// takes v in, in one step rather than a step at a time: a far value would
// otherwise take billions of passes, or never end once a step no longer
// changes a large bound.
double Widen(double bound, double v, double step, int sign) {
  // A step of 0 would divide by zero below, so the bound goes straight to v. Otherwise a bound of
  // 100 with v 123 and step 10 moves ceil(2.3) = 3 steps, to 130.
  if (step == 0.0 || !std::isfinite(step)) return v;
  const double widened = bound + sign * std::ceil(std::fabs(v - bound) / step) * step;
  // Rounding at large magnitudes may leave the bound just short of v.
  if (!std::isfinite(widened) || (sign > 0 ? widened < v : widened > v)) return v;
  return widened;
}

// A place that ToPixel refuses becomes 0, so GridLinePlaces still returns one entry per counted
// line.
int Truncate(double value) {
  int pixel = 0;
  return ToPixel(value, pixel) ? pixel : 0;
}

}  // namespace

int32_t UsableCount(int32_t count) { return std::clamp(count, 0, kMaxGraphCount); }

double UsableZoomFactor(double zoomFactor) {
  return std::isfinite(zoomFactor) && zoomFactor > 0 ? zoomFactor : kSmallestZoomFactor;
}

double GraphVisibleSpan(double zoomFactor) { return UsableZoomFactor(zoomFactor) * 100; }

uint32_t GraphPointCount(double span, uint32_t frameCount) {
  // Clamped while still a double: a huge span has no integer.
  const double points = std::trunc(span) + 1;
  // Both ends of the span carry a point, so 100 frames need 101. The cast is reached only below
  // frameCount and therefore fits 32 bits.
  return points >= double(frameCount) ? frameCount : uint32_t(points);
}

uint32_t FirstVisibleFrame(uint32_t n, uint32_t currentFrame, uint32_t frameCount) {
  // Also catches a log without frames, so that frameCount - 1 below cannot wrap around.
  if (n >= frameCount) return 0;
  const uint32_t current = std::min(currentFrame, frameCount - 1);
  const uint32_t before = current > 0 ? current - 1 : 0;
  const uint32_t after = frameCount - current - 1;
  // With n 101 of 1000 frames, half is 50: current frame 500 starts the window at 450, frame 30 at
  // 0 and frame 980 at 899.
  const uint32_t half = n / 2;
  if (half > before) return 0;
  if (half > after) return frameCount - n;
  return current - half;
}

int32_t CurrentPointIndex(uint32_t n, uint32_t currentFrame, uint32_t frameCount) {
  const uint32_t first = FirstVisibleFrame(n, currentFrame, frameCount);
  // The first test must come before the unsigned subtraction, which would wrap for a frame ahead
  // of the window.
  if (currentFrame < first || currentFrame - first >= n) return -1;
  return int32_t(currentFrame - first);
}

// Divides by the span, not by the number of points, so a span of 7.5 puts its eighth and last
// point at 93.3 percent.
double PointPercent(uint32_t i, double span) { return double(i) / span * 100; }

double FrameAxisValueAt(double t, double span, uint32_t currentFrame, uint32_t frameCount) {
  const double whole = std::trunc(span);
  // Compared as doubles so that a huge span never reaches the conversion to uint32_t. With span
  // 100 and frame 500 of 1000, first is 450 and t 50 shows 500.
  const double first = whole > double(frameCount) ? 0.0 : FirstVisibleFrame(uint32_t(whole), currentFrame, frameCount);
  return std::trunc(span * t * 0.01) + first;
}

bool EnsureCurrentRange(AxisInfo& axis) {
  // A range widened by AutoAdjustRange survives as long as it still encloses the configured one: 0
  // to 120 stays for a configured 0 to 100, but is dropped once that becomes 0 to 150.
  if (axis.currentRangeValid && axis.currentMinimum <= axis.rangeMinimum && axis.currentMaximum >= axis.rangeMaximum)
    return false;
  axis.currentMinimum = axis.rangeMinimum;
  axis.currentMaximum = axis.rangeMaximum;
  axis.currentRangeValid = true;
  return true;
}

double VerticalAxisValueAt(double t, AxisInfo& axis, bool& changed) {
  changed = EnsureCurrentRange(axis);
  return axis.currentMinimum + (axis.currentMaximum - axis.currentMinimum) * t * 0.01;
}

// Widens whatever current bounds it finds and does not make them valid itself, so
// EnsureCurrentRange has to run first.
bool AutoAdjustRange(AxisInfo& axis, double v) {
  if (!axis.autoAdjustRange || !std::isfinite(v)) return false;
  // The sign and fraction of the increment are dropped: -10 steps by 10, and 0.5 becomes 0, which
  // widens exactly to v.
  const double step = std::fabs(std::trunc(axis.autoAdjustIncrement));
  bool moved = false;
  if (v < axis.currentMinimum) {
    axis.currentMinimum = Widen(axis.currentMinimum, v, step, -1);
    moved = true;
  }
  if (v > axis.currentMaximum) {
    axis.currentMaximum = Widen(axis.currentMaximum, v, step, +1);
    moved = true;
  }
  return moved;
}

bool ValueOffset(double v, double minimum, double maximum, int extent, int& offset) {
  // Equal ends would divide by zero. A v outside the range is not clamped: its offset may be
  // negative or exceed extent.
  if (minimum == maximum) return false;
  return ToPixel((v - minimum) / (maximum - minimum) * 100 * 0.01 * extent, offset);
}

AxisLayout LayOutAxis(const AxisInfo& axis, const DashboardRect& area, const DashboardRect& graphAreaPercent) {
  DashboardRect percent = graphAreaPercent;
  // Along its length the axis follows the graph area, so ticks line up with the plot; only the
  // place and size across come from the axis itself.
  if (axis.IsVertical()) {
    percent.x = axis.position;
    percent.width = axis.size;
  } else {
    percent.y = axis.position;
    percent.height = axis.size;
  }
  AxisLayout layout;
  const DashboardRect& b = layout.band = GetPercentRect(area, percent);
  if (axis.IsVertical()) {
    layout.start = b.y;
    layout.length = b.height;
    layout.thickness = b.width;
    layout.base = axis.order == 0 ? b.x : b.x + b.width - 1;
  } else {
    layout.start = b.x;
    layout.length = b.width;
    layout.thickness = b.height;
    layout.base = axis.order == 0 ? b.y : b.y + b.height - 1;
  }
  layout.end = layout.start + layout.length - 1;
  // Multiplied in 64 bits so that a large stored percentage cannot overflow. A thickness of 40 at
  // 25 percent gives 10 pixels, always measured from the base line into the band.
  const int tick = int(int64_t(axis.largeTickLength) * layout.thickness / 100);
  layout.tickEnd = axis.order == 0 ? layout.base + tick : layout.base - tick;
  return layout;
}

double TickPercent(int i, int count) { return count < 2 ? 0.0 : double(i) / (count - 1) * 100; }

int TickPosition(const AxisLayout& layout, double t) { return Truncate(layout.length * t * 0.01 + layout.start); }

TickLabelPlace PlaceTickLabel(const AxisInfo& axis, int i, double width, double height) {
  const int32_t count = UsableCount(axis.largeTickCount);
  const double t = TickPercent(i, count);
  const double along = axis.direction == 0 ? t : 100 - t;
  // The distance counts from the edge opposite the base line: for order 0, a distance of 25
  // centres the label at 75 percent.
  const double across = axis.order == 0 ? 100 - axis.tickLabelDistance : axis.tickLabelDistance;
  const bool first = axis.keepLabelsInside && i == 0;
  // A single tick counts as first, not last, so it never gets both treatments.
  const bool last = axis.keepLabelsInside && i != 0 && i == count - 1;
  const bool forward = axis.direction == 0;
  // Along the axis: the near and far justifications and the label's extent.
  const bool vertical = axis.IsVertical();
  const int32_t nearSide = vertical ? kJustifyTop : kJustifyLeft;
  const int32_t farSide = vertical ? kJustifyBottom : kJustifyRight;
  const double extent = vertical ? height : width;
  double place = along;
  int32_t justification = kJustifyCentre;
  if (first || last) {
    // The end label leans inward: toward growing values at the start.
    const bool leansFar = first ? !forward : forward;
    justification = leansFar ? farSide : nearSide;
    // The place is the label area's near edge, so a label ending at 100 with extent 20 starts at
    // 80.
    if (leansFar) place -= extent;
  } else {
    place -= extent / 2;
  }
  TickLabelPlace label;
  label.justification = justification;
  if (vertical) {
    label.x = across - width / 2;
    label.y = place;
  } else {
    label.x = place;
    label.y = across - height / 2;
  }
  return label;
}

std::vector<int> GridLinePlaces(const GridLineInfo& grid, const DashboardRect& graph) {
  std::vector<int> places;
  const int32_t count = UsableCount(grid.count);
  for (int i = 0; i < count; ++i) {
    // Dividing by count + 1 keeps lines off the graph's edges: 4 lines fall at 20, 40, 60 and 80
    // percent.
    const double p = double(i + 1) * 100 / (count + 1);
    places.push_back(grid.orientation != 0 ? Truncate(p * graph.width * 0.01 + graph.x)
                                           : Truncate(p * graph.height * 0.01 + graph.y));
  }
  return places;
}

std::vector<PixelPoint> MarkerPoints(int32_t type, int size, int x, int y) {
  const int h = size / 2;
  switch (type) {
    case kMarkerSquare:
      // Adding the full size keeps an odd square at its size: 5 spans x - 2 to x + 3, while the
      // other shapes reach h to both sides.
      return {{x - h, y - h}, {x - h + size, y - h + size}};
    case kMarkerDiamond:
      return {{x, y - h}, {x - h, y}, {x, y + h}, {x + h, y}};
    case kMarkerTriangle:
      return {{x, y - h}, {x - h, y + h}, {x + h, y + h}};
    case kMarkerCircle:
      return {{x - h, y - h}, {x + h, y + h}};
    case kMarkerHorizontalDash:
      return {{x - h, y}, {x + h, y}};
    case kMarkerVerticalDash:
      return {{x, y - h}, {x, y + h}};
    default:
      return {};
  }
}
