#pragma once
// The fixed-size description of one PID as the engine delivers it with the
// PID list. A plain record: copied byte for byte; every text field is
// NUL-terminated and cut to its size.
#include <cstdint>

struct PidInfoRecord {
  uint32_t supported;         // 1 when the vehicle supports the PID (script PIDs always 1)
  uint32_t unitSystem;        // 0 English, 1 metric
  uint32_t parameterType;     // the engine's parameter type (2 a script PID)
  uint32_t metricPrecision;   // digits after the point
  uint32_t englishPrecision;  // digits after the point
  uint32_t priority;          // scan priority 1 to 3
  char uniqueId[64];
  char name[128];
  char category[64];
  char manufacturer[64];
  char englishUnits[16];
  char metricUnits[16];
};

// Copies text into a field of size bytes, cut so the last byte stays NUL and
// no UTF-8 character is split.
void SetPidInfoText(char* field, uint32_t size, const char* text);

template <uint32_t N>
void SetPidInfoText(char (&field)[N], const char* text) {
  SetPidInfoText(field, N, text);
}
