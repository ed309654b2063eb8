/*
 * Keeps the host's functions in one untyped array and calls them through typed wrappers. Each Call
 * method picks its slot and names the function type that belongs to it; the two helpers cast the
 * stored pointer back and call it, or handle an empty slot. The defaults let the engine run
 * without a host: progress and connection calls go on, queries and settings report nothing, and a
 * choice counts as cancelled.
 */
#include "engine/ObdiiHostCallbacks.h"

namespace {

// Calls the stored function as its slot's type, or answers the slot's
// default when the slot is empty.
template <typename Function, typename Result, typename... Args>
Result CallOrDefault(ObdiiHostFunction function, Result fallback, Args... args) {
  if (function == nullptr) {
    return fallback;
  }
  // The type named by the caller must be the one the host's function really has, since calling
  // through a different type is undefined and the compiler cannot check it here.
  return reinterpret_cast<Function>(function)(args...);
}

// For slots without a result, where an empty slot needs no default.
template <typename Function, typename... Args>
void CallIfSet(ObdiiHostFunction function, Args... args) {
  if (function != nullptr) {
    reinterpret_cast<Function>(function)(args...);
  }
}

}  // namespace

// The empty braces set each slot to null, which the helpers rely on to detect an empty one.
ObdiiHostCallbacks::ObdiiHostCallbacks() : functions_{} {}

// Passing null empties the slot again.
void ObdiiHostCallbacks::SetCallback(uint32_t slot, ObdiiHostFunction function) {
  if (slot < OBDII_HOST_CALLBACK_COUNT) {
    functions_[slot] = function;
  }
}

ObdiiHostFunction ObdiiHostCallbacks::GetCallback(uint32_t slot) const {
  return slot < OBDII_HOST_CALLBACK_COUNT ? functions_[slot] : nullptr;
}

int32_t ObdiiHostCallbacks::CallChooseFromList(const char* title, const char* message,
                                               const YArrayString& choices) const {
  // The argument types are spelled out because deduction would pass choices by value, while the
  // host's function takes a reference.
  return CallOrDefault<ObdiiChooseFromListFunction, int32_t, const char*, const char*,
                       const YArrayString&>(functions_[OBDII_HOST_CHOOSE_FROM_LIST], -1, title,
                                            message, choices);
}

void ObdiiHostCallbacks::CallLogging(uint32_t event, void* data) const {
  CallIfSet<ObdiiLoggingFunction>(functions_[OBDII_HOST_LOGGING], event, data);
}

void ObdiiHostCallbacks::CallTerminalData(uint32_t count, const uint8_t* bytes) const {
  CallIfSet<ObdiiTerminalDataFunction>(functions_[OBDII_HOST_TERMINAL_DATA], count, bytes);
}

int32_t ObdiiHostCallbacks::CallPidDetectionProgress(const char* uniqueId, double percent,
                                                     void* progress) const {
  // The default 1 means go on, so detection is not cancelled when no host listens.
  return CallOrDefault<ObdiiPidDetectionProgressFunction, int32_t>(
      functions_[OBDII_HOST_PID_DETECTION_PROGRESS], 1, uniqueId, percent, progress);
}

int32_t ObdiiHostCallbacks::CallPidValueQuery(uint32_t queryType, const char* uniqueId,
                                              int32_t sample, uint32_t* kind, int32_t* integer,
                                              double* number, YString* text) const {
  // With an empty slot the result is 0 and the out arguments stay untouched, so read them only
  // after a non-zero result.
  return CallOrDefault<ObdiiPidValueQueryFunction, int32_t>(functions_[OBDII_HOST_PID_VALUE_QUERY],
                                                            0, queryType, uniqueId, sample, kind,
                                                            integer, number, text);
}

int32_t ObdiiHostCallbacks::CallWritePluginSetting(const char* firstName, const char* secondName,
                                                   const char* text, double number,
                                                   int32_t isText) const {
  // An empty slot reports 0, so the caller learns that the setting was not written.
  return CallOrDefault<ObdiiWritePluginSettingFunction, int32_t>(
      functions_[OBDII_HOST_WRITE_PLUGIN_SETTING], 0, firstName, secondName, text, number, isText);
}

int32_t ObdiiHostCallbacks::CallReadPluginSetting(const char* firstName, const char* secondName,
                                                  YString* text, double* number,
                                                  int32_t isText) const {
  // An empty slot looks like a setting that does not exist; text and number keep their values.
  return CallOrDefault<ObdiiReadPluginSettingFunction, int32_t>(
      functions_[OBDII_HOST_READ_PLUGIN_SETTING], 0, firstName, secondName, text, number, isText);
}

int32_t ObdiiHostCallbacks::CallConnectionState(uint32_t mask, uint32_t value) const {
  // The default 1 lets a reconnect continue, as 0 would count as a cancel by the user.
  return CallOrDefault<ObdiiConnectionStateFunction, int32_t>(
      functions_[OBDII_HOST_CONNECTION_STATE], 1, mask, value);
}

int32_t ObdiiHostCallbacks::CallAuxInputProgress(double percent, void* progress) const {
  // As with PID detection, an empty slot answers 1 and the work goes on.
  return CallOrDefault<ObdiiAuxInputProgressFunction, int32_t>(
      functions_[OBDII_HOST_AUX_INPUT_PROGRESS], 1, percent, progress);
}
