#pragma once
// Scales one raw value of a PID twice, as the engine does (`ScaleValue`, which
// works a plain-arithmetic conversion out itself) and through the script
// engine (`RunScript`), and expects the same status, script status and value
// to the bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/ObdiiPid.h"

namespace same_scaling {

struct Scaled {
  ObdiiStatus status;
  int32_t scriptStatus;
  PidValue value;
};

inline Scaled ScaleOnce(ObdiiPid& pid, const ObdiiRawValue& raw, bool throughEngine) {
  pid.SetRawValue(raw);
  pid.SetPidValue(PidValue());
  Scaled scaled;
  scaled.status = throughEngine ? pid.RunScript(OBDII_SCRIPT_CONVERSION) : pid.ScaleValue();
  scaled.scriptStatus = pid.GetScriptStatus();
  scaled.value = pid.GetPidValue();
  return scaled;
}

inline uint64_t Bits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace same_scaling

// The value the engine scaled, for the caller's own checks.
inline PidValue ExpectSameScaling(ObdiiPid& pid, const ObdiiRawValue& raw) {
  using namespace same_scaling;
  const Scaled engine = ScaleOnce(pid, raw, true);
  const Scaled quick = ScaleOnce(pid, raw, false);
  EXPECT_EQ(engine.status, quick.status);
  EXPECT_EQ(engine.scriptStatus, quick.scriptStatus);
  EXPECT_EQ(engine.value.valueType, quick.value.valueType);
  EXPECT_EQ(Bits(engine.value.metricValue), Bits(quick.value.metricValue))
      << engine.value.metricValue << " " << quick.value.metricValue;
  EXPECT_EQ(Bits(engine.value.englishValue), Bits(quick.value.englishValue))
      << engine.value.englishValue << " " << quick.value.englishValue;
  EXPECT_EQ(std::string(engine.value.metricText.c_str()), quick.value.metricText.c_str());
  EXPECT_EQ(std::string(engine.value.englishText.c_str()), quick.value.englishText.c_str());
  EXPECT_EQ(std::string(engine.value.uniqueId.c_str()), quick.value.uniqueId.c_str());
  return quick.value;
}
