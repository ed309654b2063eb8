/*
 * Turns the settings of a gauge scale into finished tick positions, without drawing anything.
 * KelvoLayOutTicks walks the positions and derives a fraction from 0 to 1 for each kept one; the
 * label value, the label rotation and the place on the arc or line all follow from it. Skipping
 * happens after the spacing is fixed, so the other ticks do not move.
 */
#include "vector-dashboard/KelvoTickLayout.h"

#include <algorithm>
#include <cmath>

#include "vector-dashboard/KelvoGeometry.h"

namespace {

// Stored scales were laid out with this shortened constant.
const double kDegreesToRadians = 0.0174532925;
// The first straight tick sits this fraction along the line, so that the
// direction from the start point is defined.
const double kFirstStraightFraction = 0.001;

// One bit per position, so that each look-up is constant time however long
// the list.
std::vector<bool> SkipBitmap(const YArrayUint32& skip, uint32_t count) {
  std::vector<bool> bitmap(count, false);
  for (uint32_t i = 0; i < skip.GetCount(); ++i) {
    const uint32_t index = *skip.GetAt(i);
    // Positions past the end are ignored, and a repeated one just sets its bit again.
    if (index < count) bitmap[index] = true;
  }
  return bitmap;
}

void PlaceCircular(const KelvoTickScale& scale, double f, KelvoTick& tick) {
  // With the default scale, f = 0.5 gives 0.5 * 270 + 135 = 270 degrees, the top of the circle
  // because y grows downward: from is (40, 20), to is (40, 24) and label is (40, 26).
  const double a = (f * scale.sweep + scale.angle) * kDegreesToRadians;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double r = scale.circularLength * 0.01;
  const double p = scale.circularLabelPosition * 0.01;
  const bool outside = scale.circularDirection == kKelvoTicksOutside;
  const double tickEnd = outside ? 1.0 + r : 1.0 - r;
  const double labelAt = outside ? 1.0 + p : 1.0 - p;
  const YGPoint& o = scale.centre;
  const double rx = scale.horizontalRadius;
  const double ry = scale.verticalRadius;
  tick.from = YGPoint(o.x + c * rx, o.y + s * ry);
  tick.to = YGPoint(o.x + c * tickEnd * rx, o.y + s * tickEnd * ry);
  tick.label = YGPoint(o.x + labelAt * rx * c, o.y + labelAt * ry * s);
}

void PlaceStraight(const KelvoTickScale& scale, double f, KelvoTick& tick) {
  // On the default line the first tick thus starts at x = 20.06 instead of 20.
  if (f == 0.0) f = kFirstStraightFraction;
  const YGPoint& a = scale.start;
  tick.from = YGPoint(a.x + f * (scale.end.x - a.x), a.y + f * (scale.end.y - a.y));
  const bool firstSide = scale.straightDirection == kKelvoTicksFirstSide;
  tick.to = KelvoOffsetPoint(a, tick.from, scale.straightLength, firstSide);
  tick.label = KelvoOffsetPoint(a, tick.from, scale.straightLabelPosition, firstSide);
}

}  // namespace

std::vector<KelvoTick> KelvoLayOutTicks(const KelvoTickScale& scale) {
  std::vector<KelvoTick> ticks;
  if (scale.count <= 0) return ticks;
  const uint32_t count = uint32_t(std::min(scale.count, kKelvoMaxTickCount));
  const std::vector<bool> skipped = SkipBitmap(scale.skip, count);
  const bool straight = scale.type == kKelvoTicksStraight;
  ticks.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    if (skipped[i]) continue;
    // A single tick sits at the start, which also avoids 0 / 0. With 21 ticks the step is 0.05, so
    // labels from 0 to 100 are 5 apart.
    const double f = count == 1 ? 0.0 : double(i) / double(count - 1);
    KelvoTick tick{};
    tick.index = i;
    tick.value = scale.labelStart + f * (scale.labelEnd - scale.labelStart);
    tick.rotation = scale.labelStartRotation + f * (scale.labelEndRotation - scale.labelStartRotation);
    if (straight) {
      PlaceStraight(scale, f, tick);
    } else {
      PlaceCircular(scale, f, tick);
    }
    ticks.push_back(tick);
  }
  return ticks;
}
