#pragma once
// The rules by which a Condition compares a live value with a constant and
// joins two comparisons. The live value is always the left operand.
#include <cstdint>

#include "foundation/YString.h"

enum KelvoCompareOperator : int32_t {
  kKelvoCompareEqual = 1,
  kKelvoCompareNotEqual = 2,
  kKelvoCompareGreater = 3,
  kKelvoCompareGreaterOrEqual = 4,
  kKelvoCompareLess = 5,
  kKelvoCompareLessOrEqual = 6,
};

// Codes other than And and Or act as None: the first comparison decides.
enum KelvoLogicOperator : int32_t {
  kKelvoLogicNone = 1,
  kKelvoLogicAnd = 2,
  kKelvoLogicOr = 3,
};

// Whether the logic operator asks for the second comparison at all.
bool KelvoLogicJoinsTwo(int32_t logic);

// Byte by byte as unsigned bytes when case sensitive, else with letters
// folded to lower case. An unknown operator gives false.
bool KelvoCompareText(int32_t op, const YString& value, const YString& constant, bool caseSensitive);
// The constant is read as the C library reads a number (a text that does not
// begin with one is 0). Equal means within 2 units in the last place. A value
// that is not a number is less than everything: Less Than and Less Than Or
// Equal are true, the Greater comparisons false. An unknown operator gives
// false.
bool KelvoCompareNumber(int32_t op, double value, const YString& constant);

// -1.0 (within 2 units in the last place) means the live values decide.
bool KelvoConditionTestValueActive(double testValue);
// What an active test value decides: true from 50 up; false for a value that
// is not a number.
bool KelvoConditionTestResult(double testValue);
