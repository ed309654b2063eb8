#pragma once
// The option table through which the application passes connection settings
// to the engine: 13 entries, ids 0 to 12. Every entry is a number, so the
// "not a number" status (602) never arises here.
#include <cstdint>

#include "engine/ObdiiStatus.h"

enum : uint32_t {
  OBDII_OPTION_T16_DESTINATION_ADDRESS = 0,
  OBDII_OPTION_KEEP_ALIVE_INTERVAL = 1,
  OBDII_OPTION_DROVASK_RESPONSE_TIMEOUT = 2,  // reads as the response timeout, never set
  OBDII_OPTION_PRIORITY2_FRAME_WAIT_COUNT = 3,
  OBDII_OPTION_PRIORITY3_FRAME_WAIT_COUNT = 4,
  OBDII_OPTION_PRIMARY_ECU_ADDRESS = 5,
  OBDII_OPTION_RESPONSE_TIMEOUT = 6,
  OBDII_OPTION_WORKER_TIMEOUT = 7,
  OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION = 9,
  OBDII_OPTION_PID_LOGGING_RETRY_COUNT = 10,
  OBDII_OPTION_DISABLE_MODE09 = 12,
  OBDII_OPTION_COUNT = 13,
};

class ObdiiOptions {
 public:
  ObdiiOptions();

  // Reads fail with 600 for an unknown id, leaving the out value as the
  // caller preset it. Id 2 reads as id 6.
  ObdiiStatus GetOptionFloat64(uint32_t id, double* value) const;
  // The value truncated toward zero (0 for NaN, clamped to the 32-bit range).
  ObdiiStatus GetOptionUint32(uint32_t id, uint32_t* value) const;
  // True when the truncated value is not 0 (false for NaN).
  ObdiiStatus GetOptionBool(uint32_t id, bool* value) const;
  // Fails with 600 for an unknown id and for the read-only id 2.
  ObdiiStatus SetOption(uint32_t id, double value);

  // The entry's name and initial value; empty and 0 for an unknown id.
  static const char* GetOptionName(uint32_t id);
  static double GetOptionInitialValue(uint32_t id);

 private:
  double values_[OBDII_OPTION_COUNT];
};
