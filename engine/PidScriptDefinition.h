#pragma once
// The definition of one script PID as the script editor, the settings file
// and the script PID files hold it; the engine builds a script PID from it.
#include <cstdint>

#include "foundation/YString.h"

struct PidScriptDefinition {
  YString uniqueId;
  YString name;
  YString category;
  YString manufacturer;
  YString englishUnits;
  YString metricUnits;
  int32_t priority = 0;
  int32_t englishPrecision = 0;
  int32_t metricPrecision = 0;
  int32_t executionOrder = 0;
  // The JavaScript source, lines ended by a line feed.
  YString script;
};
