#pragma once
// What the worker's trouble-code read uses of the engine, and the rules that
// turn the engine's PID values into the extra trouble-code information. The
// read goes through TroubleCodeSource so that answers no vehicle gives (a
// stored read failing while the pending read works) can be scripted.
#include <cstdint>

#include "engine/ObdiiStatus.h"
#include "engine/PidValue.h"
#include "foundation/YString.h"

class TroubleCodeSource {
 public:
  virtual ~TroubleCodeSource() = default;
  // Each read replaces the one list of codes that the count and the getter see.
  virtual ObdiiStatus ReadTroubleCodes() = 0;
  virtual ObdiiStatus ReadPendingTroubleCodes() = 0;
  virtual uint32_t GetTroubleCodeCount() = 0;
  virtual ObdiiStatus GetTroubleCode(uint32_t index, YString& code, YString& description,
                                     uint32_t& ecuAddress) = 0;
};

// The malfunction indicator lamp is on when the PID's metric text holds
// "On" (case-sensitive): "ON" and "Off" are off.
bool IsMilOnText(const YString& metricText);

// The PID's metric value truncated toward zero; false (count untouched)
// when it is not finite, negative or beyond the largest int32_t.
bool TruncateExtraInfoCount(const PidValue& value, int32_t& count);
