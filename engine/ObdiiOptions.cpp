/*
 * Holds the connection settings as doubles, filled at construction from a table of names and
 * initial values. The integer and Boolean reads both go through GetOptionFloat64, so the id check
 * and the redirected id are handled in one place and only the conversion differs.
 */
#include "engine/ObdiiOptions.h"

#include <cmath>
#include <limits>

namespace {

// A row's position in the table is its option id, so unused ids need a row too.
struct OptionDefinition {
  const char* name;
  double initialValue;
};

// Ids 8 and 11 exist but nothing reads them.
const OptionDefinition kOptionDefinitions[OBDII_OPTION_COUNT] = {
    {"Multiplex Engineering T16 Destination Address", 34},
    {"ISO & KWP Keep Alive Interval", 2500},
    {"Drovask Response Timeout", 200},
    {"Priority 2 PID Frame Wait Count", 10},
    {"Priority 3 PID Frame Wait Count", 5},
    {"Primary ECU Address", 0},
    {"OBD-II Response Timeout", 300},
    {"OBD-II Worker Timeout", 0},
    {"", 0},
    {"Enable Logging Without PID Validation", 0},
    {"PID Logging Retry Count", 3},
    {"", 0},
    {"Disable OBD-II Mode $09 Support", 0},
};

}  // namespace

ObdiiOptions::ObdiiOptions() {
  for (uint32_t id = 0; id < OBDII_OPTION_COUNT; ++id) {
    values_[id] = kOptionDefinitions[id].initialValue;
  }
}

ObdiiStatus ObdiiOptions::GetOptionFloat64(uint32_t id, double* value) const {
  // The "Drovask" timeout is always the general response timeout.
  if (id == OBDII_OPTION_DROVASK_RESPONSE_TIMEOUT) {
    // Redirected before the range check and the read, so the table's own initial value for this
    // id, 200, is never returned.
    id = OBDII_OPTION_RESPONSE_TIMEOUT;
  }
  if (id >= OBDII_OPTION_COUNT) {
    return OBDII_STATUS_UNKNOWN_OPTION;
  }
  *value = values_[id];
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiOptions::GetOptionUint32(uint32_t id, uint32_t* value) const {
  double stored;
  ObdiiStatus status = GetOptionFloat64(id, &stored);
  if (status != OBDII_STATUS_SUCCESS) {
    return status;
  }
  // A bare cast of NaN or of a value outside the range is undefined.
  double truncated = std::trunc(stored);
  // Truncation comes first: 2500.9 reads as 2500, and -3 or 0.7 as 0.
  if (std::isnan(truncated) || truncated <= 0) {
    *value = 0;
  } else if (truncated >= static_cast<double>(std::numeric_limits<uint32_t>::max())) {
    *value = std::numeric_limits<uint32_t>::max();
  } else {
    *value = static_cast<uint32_t>(truncated);
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiOptions::GetOptionBool(uint32_t id, bool* value) const {
  double stored;
  ObdiiStatus status = GetOptionFloat64(id, &stored);
  // Example: 0.5 reads as false and -1 as true. On failure the caller's value stays untouched.
  if (status == OBDII_STATUS_SUCCESS) {
    *value = !std::isnan(stored) && std::trunc(stored) != 0;
  }
  return status;
}

ObdiiStatus ObdiiOptions::SetOption(uint32_t id, double value) {
  // The redirected id is refused here; setting the response timeout changes what both ids read.
  if (id == OBDII_OPTION_DROVASK_RESPONSE_TIMEOUT || id >= OBDII_OPTION_COUNT) {
    return OBDII_STATUS_UNKNOWN_OPTION;
  }
  values_[id] = value;
  return OBDII_STATUS_SUCCESS;
}

const char* ObdiiOptions::GetOptionName(uint32_t id) {
  return id < OBDII_OPTION_COUNT ? kOptionDefinitions[id].name : "";
}

double ObdiiOptions::GetOptionInitialValue(uint32_t id) {
  return id < OBDII_OPTION_COUNT ? kOptionDefinitions[id].initialValue : 0;
}
