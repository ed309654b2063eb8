#include "engine/auxinputs/ObdiiThermocoupleTypeK.h"

#include <cstddef>

namespace {

const size_t kCoefficientCount = 10;

// One voltage range of the inverse functions: from `low` (inclusive) to
// `high` (exclusive) millivolts, coefficients d0 to d9 (unused ones 0).
struct InverseRange {
  double low;
  double high;
  double d[kCoefficientCount];
};

const InverseRange kRanges[] = {
    // -200 to 0 degrees C
    {-5.891,
     0.0,
     {0.0, 2.5173462E+01, -1.1662878E+00, -1.0833638E+00, -8.9773540E-01, -3.7342377E-01, -8.6632643E-02,
      -1.0450598E-02, -5.1920577E-04, 0.0}},
    // 0 to 500 degrees C
    {0.0,
     20.644,
     {0.0, 2.508355E+01, 7.860106E-02, -2.503131E-01, 8.315270E-02, -1.228034E-02, 9.804036E-04, -4.413030E-05,
      1.057734E-06, -1.052755E-08}},
    // 500 to 1372 degrees C
    {20.644,
     54.886,
     {-1.318058E+02, 4.830222E+01, -1.646031E+00, 5.464731E-02, -9.650715E-04, 8.802193E-06, -3.110810E-08, 0.0,
      0.0, 0.0}},
};

}  // namespace

double ThermocoupleTypeKMillivoltsToCelsius(double millivolts) {
  for (const InverseRange& range : kRanges) {
    if (millivolts >= range.low && millivolts < range.high) {
      // Terms are added from d0 upwards.
      double sum = 0.0;
      double power = 1.0;
      for (double d : range.d) {
        sum += d * power;
        power *= millivolts;
      }
      return sum;
    }
  }
  // Below the first range, from the last range's end up, and NaN.
  return OBDII_THERMOCOUPLE_OUT_OF_RANGE;
}
