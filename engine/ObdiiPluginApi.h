#pragma once
// The calling interface between the engine and a plug-in: a shared library
// that exports the seventeen Plugin_ functions below (C linkage), and the
// host functions it reaches through the lookup passed to Plugin_Initialize.
// Every status is 0 for success; every text is NUL-terminated UTF-8. The two
// records have a fixed layout that plug-ins compile against.
#include <cstddef>
#include <cstdint>

// The plug-in API version this engine supports, and hands to plug-ins.
inline constexpr uint32_t OBDII_PLUGIN_API_VERSION = 1;

// Plugin_IsPidSupported answers.
enum : uint32_t {
  OBDII_PLUGIN_PID_SUPPORTED = 0,
  OBDII_PLUGIN_PID_NOT_SUPPORTED = 2,
};

// Value types of PLUGIN_PID_VALUE (as PidValue's).
enum : uint32_t {
  OBDII_PLUGIN_VALUE_NUMBER = 1,
  OBDII_PLUGIN_VALUE_TEXT = 2,
};

extern "C" {

// Filled by the plug-in in Plugin_GetPidInfo.
struct PLUGIN_PID_INFO {
  char uniqueId[64];
  char name[256];
  char category[64];
  char manufacturer[64];
  char englishUnits[32];
  char metricUnits[32];
  uint32_t englishPrecision;
  uint32_t metricPrecision;
};

// Filled by the plug-in in Plugin_LoggingGetPidValue: the numbers for a
// number value, the texts for a text value.
struct PLUGIN_PID_VALUE {
  uint32_t valueType;
  uint32_t timeStamp;  // milliseconds, as PidValue's
  double englishValue;
  double metricValue;
  char englishText[128];
  char metricText[128];
};

// Host functions, by the id passed to the lookup.
enum : uint32_t {
  OBDII_PLUGIN_HOST_WRITE_SETTING_STRING = 1,
  OBDII_PLUGIN_HOST_WRITE_SETTING_NUMBER = 2,
  OBDII_PLUGIN_HOST_READ_SETTING_STRING = 3,
  OBDII_PLUGIN_HOST_READ_SETTING_NUMBER = 4,
  OBDII_PLUGIN_HOST_DEBUG_PRINT = 5,
};

// Answers of the setting functions.
enum : uint32_t {
  OBDII_PLUGIN_SETTING_OK = 0,
  OBDII_PLUGIN_SETTING_FAILED = 1,  // not stored, or not found
  OBDII_PLUGIN_SETTING_BUFFER_TOO_SMALL = 3,
};

// The lookup returns this untyped form (null for an unknown id); the plug-in
// casts it to the id's type below.
typedef void (*ObdiiPluginHostFunction)(void);
typedef ObdiiPluginHostFunction (*ObdiiPluginGetFunction)(void* handle, uint32_t id);

typedef uint32_t (*ObdiiPluginWriteSettingString)(void* handle, const char* firstName, const char* secondName,
                                                  const char* text);
typedef uint32_t (*ObdiiPluginWriteSettingNumber)(void* handle, const char* firstName, const char* secondName,
                                                  double value);
typedef uint32_t (*ObdiiPluginReadSettingString)(void* handle, const char* firstName, const char* secondName,
                                                 char* buffer, uint32_t size);
typedef uint32_t (*ObdiiPluginReadSettingNumber)(void* handle, const char* firstName, const char* secondName,
                                                 double* value);
typedef uint32_t (*ObdiiPluginDebugPrint)(const char* text);

// The exports, in the order the engine binds them.
typedef uint32_t (*Plugin_GetPluginApiVersion_t)(void);
typedef uint32_t (*Plugin_Initialize_t)(void* handle, uint32_t hostApiVersion, ObdiiPluginGetFunction getFunction);
typedef uint32_t (*Plugin_Uninitialize_t)(void);
typedef const char* (*Plugin_GetPluginName_t)(void);
typedef const char* (*Plugin_GetLastErrorDescription_t)(void);
typedef uint32_t (*Plugin_DisplaySettingsDialog_t)(void);
typedef uint32_t (*Plugin_GetPidCount_t)(void);
typedef uint32_t (*Plugin_GetPidInfo_t)(uint32_t index, PLUGIN_PID_INFO* info);
typedef uint32_t (*Plugin_IsPidSupported_t)(const char* uniqueId);
typedef uint32_t (*Plugin_OpenConnection_t)(void);
typedef uint32_t (*Plugin_CloseConnection_t)(void);
typedef uint32_t (*Plugin_Worker_t)(void);
typedef uint32_t (*Plugin_LoggingStart_t)(uint32_t count, const char* const* uniqueIds);
typedef uint32_t (*Plugin_LoggingStop_t)(void);
typedef uint32_t (*Plugin_LoggingPause_t)(void);
typedef uint32_t (*Plugin_LoggingResume_t)(void);
typedef uint32_t (*Plugin_LoggingGetPidValue_t)(const char* uniqueId, PLUGIN_PID_VALUE* value);

}  // extern "C"

static_assert(offsetof(PLUGIN_PID_INFO, uniqueId) == 0, "PLUGIN_PID_INFO layout");
static_assert(offsetof(PLUGIN_PID_INFO, name) == 64, "PLUGIN_PID_INFO layout");
static_assert(offsetof(PLUGIN_PID_INFO, category) == 320, "PLUGIN_PID_INFO layout");
static_assert(offsetof(PLUGIN_PID_INFO, manufacturer) == 384, "PLUGIN_PID_INFO layout");
static_assert(offsetof(PLUGIN_PID_INFO, englishUnits) == 448, "PLUGIN_PID_INFO layout");
static_assert(offsetof(PLUGIN_PID_INFO, metricUnits) == 480, "PLUGIN_PID_INFO layout");
static_assert(offsetof(PLUGIN_PID_INFO, englishPrecision) == 512, "PLUGIN_PID_INFO layout");
static_assert(offsetof(PLUGIN_PID_INFO, metricPrecision) == 516, "PLUGIN_PID_INFO layout");
static_assert(sizeof(PLUGIN_PID_INFO) == 520, "PLUGIN_PID_INFO layout");

static_assert(offsetof(PLUGIN_PID_VALUE, valueType) == 0, "PLUGIN_PID_VALUE layout");
static_assert(offsetof(PLUGIN_PID_VALUE, timeStamp) == 4, "PLUGIN_PID_VALUE layout");
static_assert(offsetof(PLUGIN_PID_VALUE, englishValue) == 8, "PLUGIN_PID_VALUE layout");
static_assert(offsetof(PLUGIN_PID_VALUE, metricValue) == 16, "PLUGIN_PID_VALUE layout");
static_assert(offsetof(PLUGIN_PID_VALUE, englishText) == 24, "PLUGIN_PID_VALUE layout");
static_assert(offsetof(PLUGIN_PID_VALUE, metricText) == 152, "PLUGIN_PID_VALUE layout");
static_assert(sizeof(PLUGIN_PID_VALUE) == 280, "PLUGIN_PID_VALUE layout");
