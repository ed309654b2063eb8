#pragma once
// PidValue: one value of one PID as it travels from the PID to the host and
// into the data log. A plain record: copying copies every field.
#include <cstdint>

#include "foundation/YString.h"

// Value types.
enum : uint32_t {
  PID_VALUE_TYPE_NONE = 0,  // set before each scaling
  PID_VALUE_TYPE_NUMBER = 1,
  PID_VALUE_TYPE_TEXT = 2,
};

struct PidValue {
  YString uniqueId;
  // Carried for the host, never written by the engine: the data log keeps
  // the PID's data id here.
  YString dataId;
  uint32_t valueType = PID_VALUE_TYPE_NONE;
  double englishValue = 0.0;  // 0 for a text value
  double metricValue = 0.0;
  YString englishText;  // empty for a number value
  YString metricText;
  // Milliseconds since the running scan started (the low 32 bits of the clock
  // when none runs).
  uint32_t timeStamp = 0;
};
