/*
 * Compares gradient stops by exact colour and by offset with rounding tolerance.
 */
#include "vector-dashboard/KelvoValueLists.h"

#include "foundation/YNumberText.h"

bool KelvoColorStop::operator==(const KelvoColorStop& other) const {
  return color == other.color && YDoubleNearlyEqual(offset, other.offset, 2);
}
