#pragma once
// The performance files (.dyn, .drg) keep six decimals; a number that
// overflows to infinity (or is not one) measures nothing and reads 0, like a
// missing one, so that a file saves as it loaded.
#include <cmath>

#include "foundation/YXmlFunctions.h"

inline double ReadFileNumber(YXmlNode parent, const char* name) {
  const double value = YXmlGetChildDouble(parent, name);
  return std::isfinite(value) ? value : 0.0;
}
