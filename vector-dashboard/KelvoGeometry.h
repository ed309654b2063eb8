#pragma once
// Plane geometry in dashboard units, shared by every object type. The
// rotation keeps its shortened degree constant: stored dashboards were laid
// out with it.
#include "nivragfex/YGGeometry.h"

double KelvoDistance(const YGPoint& a, const YGPoint& b);

// a + p % of the way to b: 0 gives a, 100 gives b.
YGPoint KelvoInterpolatePoint(const YGPoint& a, const YGPoint& b, double percent);

// The point turned about the centre; a positive angle turns clockwise on
// screen (y grows downward).
YGPoint KelvoRotatePoint(double angleDegrees, const YGPoint& point, const YGPoint& centre);

// The end point b moved by `distance` along the normal of the segment a→b:
// to the right of the direction as seen on screen when `leftSide` is false,
// to the left when it is true. For a = b the result is `distance` from b.
YGPoint KelvoOffsetPoint(const YGPoint& a, const YGPoint& b, double distance, bool leftSide);
