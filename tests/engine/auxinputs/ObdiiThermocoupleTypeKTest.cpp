/*
 * Checks the conversion of type K thermocouple voltages to Celsius against reference points, at
 * the edges of its ranges and outside them. The function keeps no state between calls.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/auxinputs/ObdiiThermocoupleTypeK.h"

namespace {

struct TablePoint {
  double celsius;
  double millivolts;
};

// Points of the NIST ITS-90 type K reference table (reference junction at 0 C).
const TablePoint kNistTable[] = {
    {-200, -5.891}, {-150, -4.913}, {-100, -3.554}, {-50, -1.889}, {-10, -0.392}, {0, 0.000},
    {10, 0.397},    {25, 1.000},    {100, 4.096},   {200, 8.138},  {300, 12.209}, {400, 16.397},
    {499, 20.602},  {500, 20.644},  {600, 24.905},  {700, 29.129}, {800, 33.275}, {900, 37.326},
    {1000, 41.276}, {1100, 45.119}, {1200, 48.838}, {1300, 52.410}, {1370, 54.819},
};

TEST(ThermocoupleTypeK, MatchesTheNistTableWithinATenthOfADegree) {
  for (const TablePoint& point : kNistTable) {
    EXPECT_NEAR(ThermocoupleTypeKMillivoltsToCelsius(point.millivolts), point.celsius, 0.1)
        << point.millivolts << " mV";
  }
}

TEST(ThermocoupleTypeK, EachRangeStartsAtItsBoundaryAndEndsBeforeTheNext) {
  // Exact, not merely near: a cold junction at 0 mV must not show a rounding residue.
  EXPECT_EQ(ThermocoupleTypeKMillivoltsToCelsius(0.0), 0.0);
  // The two polynomials meet near 500 C.
  EXPECT_NEAR(ThermocoupleTypeKMillivoltsToCelsius(20.6439), 500.0, 0.1);
  EXPECT_NEAR(ThermocoupleTypeKMillivoltsToCelsius(20.644), 500.0, 0.1);
  EXPECT_NEAR(ThermocoupleTypeKMillivoltsToCelsius(-5.891), -200.0, 0.1);
  // Just inside the upper limit; 54.886 mV is already outside.
  EXPECT_NEAR(ThermocoupleTypeKMillivoltsToCelsius(54.8859), 1372.0, 0.1);
}

TEST(ThermocoupleTypeK, VoltagesOutsideTheTableGiveTheOutOfRangeTemperature) {
  // The first and third values lie just past the two limits. NaN compares false with everything,
  // so the range test has to be one that NaN fails, or it would slip through to a polynomial.
  const double outside[] = {-5.8911, -15.55, 54.886, 100.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (double millivolts : outside) {
    EXPECT_EQ(ThermocoupleTypeKMillivoltsToCelsius(millivolts), -9999.9) << millivolts;
  }
}

}  // namespace
