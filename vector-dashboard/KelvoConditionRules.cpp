/*
 * Turns operator codes into yes or no answers for texts and numbers, and interprets the test value
 * that can replace them. Texts are first reduced to a three-way order; numbers are compared
 * directly, because equality has a tolerance and a NaN has no order.
 */
#include "vector-dashboard/KelvoConditionRules.h"

#include "foundation/YNumberText.h"

namespace {

const int64_t kNearlyEqualUlps = 2;

// The comparison of a three-way result c (negative, zero or positive).
bool FromOrder(int32_t op, int c) {
  switch (op) {
    case kKelvoCompareEqual:
      return c == 0;
    case kKelvoCompareNotEqual:
      return c != 0;
    case kKelvoCompareGreater:
      return c > 0;
    case kKelvoCompareGreaterOrEqual:
      return c >= 0;
    case kKelvoCompareLess:
      return c < 0;
    case kKelvoCompareLessOrEqual:
      return c <= 0;
    // Applies to every unknown code, so even differing texts give false.
    default:
      return false;
  }
}

}  // namespace

bool KelvoLogicJoinsTwo(int32_t logic) { return logic == kKelvoLogicAnd || logic == kKelvoLogicOr; }

bool KelvoCompareText(int32_t op, const YString& value, const YString& constant, bool caseSensitive) {
  return FromOrder(op, caseSensitive ? value.Compare(constant) : value.CompareNoCase(constant));
}

bool KelvoCompareNumber(int32_t op, double value, const YString& constant) {
  const double b = constant.ToDouble();
  switch (op) {
    case kKelvoCompareEqual:
      return YDoubleNearlyEqual(value, b, kNearlyEqualUlps);
    case kKelvoCompareNotEqual:
      return !YDoubleNearlyEqual(value, b, kNearlyEqualUlps);
    case kKelvoCompareGreater:
      return value > b;
    case kKelvoCompareGreaterOrEqual:
      return value >= b;
    case kKelvoCompareLess:
      // Written as a negation so that NaN counts as less: NaN >= 5 is false, which makes this
      // true, whereas value < b would be false.
      return !(value >= b);
    case kKelvoCompareLessOrEqual:
      return !(value > b);
    default:
      return false;
  }
}

bool KelvoConditionTestValueActive(double testValue) {
  // Other negative numbers are active too: -2.0 forces a false result.
  return !YDoubleNearlyEqual(testValue, -1.0, kNearlyEqualUlps);
}

bool KelvoConditionTestResult(double testValue) { return testValue >= 50.0; }
