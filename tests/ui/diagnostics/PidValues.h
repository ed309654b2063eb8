#pragma once
// PID values as the worker hands them to the diagnostic tabs.
#include "engine/PidValue.h"

inline PidValue Number(const char* uniqueId, double english, double metric) {
  PidValue value;
  value.uniqueId = uniqueId;
  value.valueType = PID_VALUE_TYPE_NUMBER;
  value.englishValue = english;
  value.metricValue = metric;
  return value;
}

inline PidValue Text(const char* uniqueId, const char* english, const char* metric) {
  PidValue value;
  value.uniqueId = uniqueId;
  value.valueType = PID_VALUE_TYPE_TEXT;
  value.englishText = english;
  value.metricText = metric;
  return value;
}

// A value the PID answered without (a sensor that is not available).
inline PidValue NoValue(const char* uniqueId) {
  PidValue value;
  value.uniqueId = uniqueId;
  value.valueType = PID_VALUE_TYPE_NONE;
  return value;
}
