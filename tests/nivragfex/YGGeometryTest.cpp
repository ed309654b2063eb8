// Geometry values start at zero and compare within 2 units in the last place.
#include <gtest/gtest.h>

#include <cmath>

#include "nivragfex/YGGeometry.h"

namespace {

TEST(GeometryTest, ValuesMadeWithoutArgumentsAreZero) {
  EXPECT_EQ(YGPoint(0, 0), YGPoint());
  EXPECT_EQ(YGSize(0, 0), YGSize());
  EXPECT_EQ(YGRect(0, 0, 0, 0), YGRect());
}

TEST(GeometryTest, EqualWithinTwoUnitsInTheLastPlace) {
  const double x = 0.1;
  // Each nextafter call moves to the adjacent double, so the two values sit exactly on the limit
  // and one step past it. Moving the tolerance either way breaks one of the pairs below.
  const double twoUp = std::nextafter(std::nextafter(x, 1.0), 1.0);
  const double threeUp = std::nextafter(twoUp, 1.0);
  EXPECT_EQ(YGPoint(x, 1), YGPoint(twoUp, 1));
  EXPECT_NE(YGPoint(x, 1), YGPoint(threeUp, 1));
  EXPECT_EQ(YGSize(1, x), YGSize(1, twoUp));
  EXPECT_NE(YGSize(1, x), YGSize(1, threeUp));
  EXPECT_EQ(YGRect(1, 2, 3, x), YGRect(1, 2, 3, twoUp));
  EXPECT_NE(YGRect(1, 2, x, 4), YGRect(1, 2, threeUp, 4));
  // Both zeros must count as equal although their sign bits differ; a distance taken from the raw
  // bit patterns would put them far apart.
  EXPECT_EQ(YGPoint(0.0, 1), YGPoint(-0.0, 1));
}

}  // namespace
