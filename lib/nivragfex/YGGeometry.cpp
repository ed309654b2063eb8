/*
 * Compares points, sizes and rectangles one component at a time through a shared tolerance, so
 * equality is not transitive and cannot back a hash key.
 */
#include "nivragfex/YGGeometry.h"

#include "foundation/YNumberText.h"

namespace {

bool Near(double a, double b) { return YDoubleNearlyEqual(a, b, 2); }

}  // namespace

bool operator==(const YGPoint& a, const YGPoint& b) { return Near(a.x, b.x) && Near(a.y, b.y); }

bool operator==(const YGSize& a, const YGSize& b) {
  return Near(a.width, b.width) && Near(a.height, b.height);
}

bool operator==(const YGRect& a, const YGRect& b) {
  return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.width, b.width) && Near(a.height, b.height);
}
