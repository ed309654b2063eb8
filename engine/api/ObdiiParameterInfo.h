#pragma once
// The fixed-layout record through which the host reads and changes one
// PID's settings. Texts are NUL-terminated and cut to the field less one.
#include <cstdint>

struct ObdiiParameterInfo {
  uint32_t supported;  // 1 when the PID is supported
  uint32_t unitSystem;
  uint32_t parameterType;  // 10000 for every type from 10000 up
  uint32_t metricPrecision;
  uint32_t englishPrecision;
  uint32_t priority;
  char uniqueId[64];
  char name[128];
  char category[64];
  char manufacturer[64];
  char englishUnits[16];
  char metricUnits[16];
};
