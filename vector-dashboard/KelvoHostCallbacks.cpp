/*
 * Passes the engine's requests for PID values to functions kept in one process-wide table.
 * Installing checks the slot number and the function's type before touching the table, so a
 * refused call leaves the earlier function in place, though it returns the slot number just as a
 * successful one does.
 */
#include "vector-dashboard/KelvoHostCallbacks.h"

namespace {

KelvoHostCallbacks g_callbacks;

}  // namespace

uint32_t Kelvo_SetHostCallback(uint32_t slot, KelvoHostCallback function) {
  if (slot > kKelvoSlotNumericValue) return slot;
  if (function.slot_ >= 0 && uint32_t(function.slot_) != slot) return slot;
  switch (slot) {
    case kKelvoSlotTextPassThrough:
      g_callbacks.textPassThrough = function.textPassThrough_;
      break;
    case kKelvoSlotTextValue:
      g_callbacks.textValue = function.textValue_;
      break;
    // Only slot 2 gets here, since larger numbers have already returned.
    default:
      g_callbacks.numericValue = function.numericValue_;
      break;
  }
  return slot;
}

const KelvoHostCallbacks& Kelvo_GetHostCallbacks() { return g_callbacks; }

YString KelvoHost_GetTextValue(const YString& pidName, int32_t valueType, int32_t unitSystem) {
  if (!g_callbacks.textValue) return YString();
  const char* text = g_callbacks.textValue(pidName.c_str(), valueType, unitSystem);
  return YString(text ? text : "");
}

double KelvoHost_GetNumericValue(const YString& pidName, int32_t valueType, int32_t unitSystem) {
  return g_callbacks.numericValue ? g_callbacks.numericValue(pidName.c_str(), valueType, unitSystem) : 0.0;
}
