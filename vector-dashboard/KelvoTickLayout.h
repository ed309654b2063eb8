#pragma once
// Where the ticks and labels of a gauge scale go: evenly spaced positions
// along an ellipse arc (Circular) or a straight line (Straight), each with a
// tick segment, a label point and a label value and rotation that run evenly
// from their start to their end values.
#include <cstdint>
#include <vector>

#include "foundation/YArrayNumeric.h"
#include "nivragfex/YGGeometry.h"

enum KelvoTickType : int32_t { kKelvoTicksCircular = 1, kKelvoTicksStraight = 2 };
enum KelvoTickSide : int32_t {
  kKelvoTicksFirstSide = 1,
  kKelvoTicksSecondSide = 2,
  kKelvoTicksInside = 3,
  kKelvoTicksOutside = 4,
};

// The most ticks one scale lays out: a damaged file with a huge count draws
// this many instead of stalling the frame.
const int32_t kKelvoMaxTickCount = 10000;

// The settings of a scale, with their defaults: 21 ticks labelled 0 to 100
// on a circle of radius 20 about (40, 40), from 135° through 270°.
struct KelvoTickScale {
  // Any type but Straight lays out as Circular.
  int32_t type = kKelvoTicksCircular;
  // 0 or less: no ticks.
  int32_t count = 21;
  // Positions (from 0) left out; the others keep their places.
  YArrayUint32 skip;
  bool showLabels = true;
  double labelStart = 0.0;
  double labelEnd = 100.0;
  double labelStartRotation = 0.0;
  double labelEndRotation = 0.0;
  // Inside or Outside; anything else acts as Inside.
  int32_t circularDirection = kKelvoTicksInside;
  YGPoint centre{40.0, 40.0};
  double horizontalRadius = 20.0;
  double verticalRadius = 20.0;
  // Degrees, clockwise on screen from +x.
  double angle = 135.0;
  double sweep = 270.0;
  // Percent of the radius.
  double circularLength = 20.0;
  double circularLabelPosition = 30.0;
  // First Side or Second Side; anything else acts as Second Side.
  int32_t straightDirection = kKelvoTicksFirstSide;
  YGPoint start{20.0, 40.0};
  YGPoint end{80.0, 40.0};
  // Dashboard units.
  double straightLength = 5.0;
  double straightLabelPosition = 7.0;
};

struct KelvoTick {
  uint32_t index;
  // The tick segment, from the scale line outward or inward.
  YGPoint from;
  YGPoint to;
  YGPoint label;
  double value;
  double rotation;
};

// The ticks of the scale in order, without the skipped ones; at most
// kKelvoMaxTickCount positions.
std::vector<KelvoTick> KelvoLayOutTicks(const KelvoTickScale& scale);
