#pragma once
// The nine host functions through which the engine calls back into the
// application. The host installs them once, before the worker thread starts;
// an empty slot answers with a fixed default.
#include <cstdint>

class YArrayString;
class YString;

// Slots.
enum : uint32_t {
  OBDII_HOST_CHOOSE_FROM_LIST = 0,
  OBDII_HOST_LOGGING = 1,
  OBDII_HOST_TERMINAL_DATA = 2,
  OBDII_HOST_PID_DETECTION_PROGRESS = 3,
  OBDII_HOST_PID_VALUE_QUERY = 4,
  OBDII_HOST_WRITE_PLUGIN_SETTING = 5,
  OBDII_HOST_READ_PLUGIN_SETTING = 6,
  OBDII_HOST_CONNECTION_STATE = 7,
  OBDII_HOST_AUX_INPUT_PROGRESS = 8,
  OBDII_HOST_CALLBACK_COUNT = 9,
};

// Event flags of the logging slot.
enum : uint32_t {
  OBDII_LOGGING_FRAME_START = 1,
  OBDII_LOGGING_FRAME_END = 2,
  OBDII_LOGGING_PID_VALUE = 4,
};

// Bits of the connection-state slot's mask and value.
enum : uint32_t {
  OBDII_CONNECTION_INTERFACE = 1,
  OBDII_CONNECTION_VEHICLE = 2,
  OBDII_CONNECTION_RECONNECTING = 4,
};

// Value kinds of the PID-value query.
enum : uint32_t {
  OBDII_QUERY_VALUE_INTEGER = 1,
  OBDII_QUERY_VALUE_NUMBER = 2,
  OBDII_QUERY_VALUE_TEXT = 3,
};

// The untyped form every slot is stored in; the host casts its function to
// it, and the engine casts it back to the slot's own type below.
typedef void (*ObdiiHostFunction)();

// Slot 0: index of the chosen entry, or -1 when the user cancels.
typedef int32_t (*ObdiiChooseFromListFunction)(const char* title, const char* message,
                                               const YArrayString& choices);
// Slot 1: data points to the 32-bit frame kind (frame start and end) or to
// the PidValue (PID value), valid only during the call.
typedef void (*ObdiiLoggingFunction)(uint32_t event, void* data);
// Slot 2.
typedef void (*ObdiiTerminalDataFunction)(uint32_t count, const uint8_t* bytes);
// Slot 3: non-zero to go on, 0 to cancel.
typedef int32_t (*ObdiiPidDetectionProgressFunction)(const char* uniqueId, double percent,
                                                     void* progress);
// Slot 4: non-zero when a value was produced; the kind says which out
// argument holds it.
typedef int32_t (*ObdiiPidValueQueryFunction)(uint32_t queryType, const char* uniqueId,
                                              int32_t sample, uint32_t* kind, int32_t* integer,
                                              double* number, YString* text);
// Slot 5: non-zero on success; isText chooses the text or the number.
typedef int32_t (*ObdiiWritePluginSettingFunction)(const char* firstName, const char* secondName,
                                                   const char* text, double number, int32_t isText);
// Slot 6: non-zero when the setting exists; number may be null when isText
// is set.
typedef int32_t (*ObdiiReadPluginSettingFunction)(const char* firstName, const char* secondName,
                                                  YString* text, double* number, int32_t isText);
// Slot 7: non-zero to go on, 0 when the user cancels a reconnect.
typedef int32_t (*ObdiiConnectionStateFunction)(uint32_t mask, uint32_t value);
// Slot 8: percent outside 0 to 100 means unknown; non-zero to go on.
typedef int32_t (*ObdiiAuxInputProgressFunction)(double percent, void* progress);

class ObdiiHostCallbacks {
 public:
  ObdiiHostCallbacks();

  // Slots outside 0 to 8 are ignored (set) or empty (get).
  void SetCallback(uint32_t slot, ObdiiHostFunction function);
  ObdiiHostFunction GetCallback(uint32_t slot) const;

  int32_t CallChooseFromList(const char* title, const char* message,
                             const YArrayString& choices) const;
  void CallLogging(uint32_t event, void* data) const;
  void CallTerminalData(uint32_t count, const uint8_t* bytes) const;
  int32_t CallPidDetectionProgress(const char* uniqueId, double percent, void* progress) const;
  int32_t CallPidValueQuery(uint32_t queryType, const char* uniqueId, int32_t sample,
                            uint32_t* kind, int32_t* integer, double* number, YString* text) const;
  int32_t CallWritePluginSetting(const char* firstName, const char* secondName, const char* text,
                                 double number, int32_t isText) const;
  int32_t CallReadPluginSetting(const char* firstName, const char* secondName, YString* text,
                                double* number, int32_t isText) const;
  int32_t CallConnectionState(uint32_t mask, uint32_t value) const;
  int32_t CallAuxInputProgress(double percent, void* progress) const;

 private:
  ObdiiHostFunction functions_[OBDII_HOST_CALLBACK_COUNT];
};
