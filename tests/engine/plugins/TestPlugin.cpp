// A plug-in for the plug-in host's tests. Built in several forms:
//   complete                      every export, calls succeed
//   TEST_PLUGIN_API_VERSION=2     reports another API version
//   TEST_PLUGIN_WITHOUT_WORKER    lacks Plugin_Worker
//   TEST_PLUGIN_CALLS_FAIL        every call after Plugin_Initialize fails
// Number values count the samples (metric twice the English value, time
// stamp ten times the count); the text PID answers "running" / "läuft".
#include <cstring>

#include "TestPluginState.h"

#ifndef TEST_PLUGIN_API_VERSION
#define TEST_PLUGIN_API_VERSION 1
#endif

// C linkage keeps the names unmangled so that dlsym finds them, and default visibility exports
// them even when the build hides symbols.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

TestPluginState g_state;

void Reset() {
  // Assigning a fresh state clears counters, recorded ids and steering alike. The failing answer
  // has to be set after it, or it would be wiped; initializeAnswer stays 0, so that form still
  // initializes.
  g_state = TestPluginState();
#ifdef TEST_PLUGIN_CALLS_FAIL
  g_state.callAnswer = 7;
#endif
  g_state.pids = {{kTestPluginNumberPid, OBDII_PLUGIN_VALUE_NUMBER, OBDII_PLUGIN_PID_SUPPORTED},
                  {kTestPluginTextPid, OBDII_PLUGIN_VALUE_TEXT, OBDII_PLUGIN_PID_SUPPORTED},
                  {kTestPluginAbsentPid, OBDII_PLUGIN_VALUE_NUMBER, OBDII_PLUGIN_PID_NOT_SUPPORTED}};
}

// Fills the PID list while the library loads, so a host that never calls TestPlugin_Reset still
// finds three PIDs. It must stay below g_state, as objects in one source file are constructed in
// order of definition.
struct Initializer {
  Initializer() { Reset(); }
} g_initializer;

// Counts without std::map::operator[], whose std::piecewise_construct would
// be a unique symbol in an unoptimised build and keep the library from ever
// being unloaded.
void Record(const char* name) { ++g_state.calls.emplace(name, 0).first->second; }

// Serves the exports whose return value is a status: the call is counted even when the answer is a
// failure.
uint32_t Count(const char* name) {
  Record(name);
  return g_state.callAnswer;
}

// The pointer leads into g_state.pids and holds only until that vector is changed or reset.
const TestPluginPid* FindPid(const char* uniqueId) {
  for (const TestPluginPid& pid : g_state.pids) {
    if (pid.uniqueId == uniqueId) return &pid;
  }
  return nullptr;
}

template <size_t N>
void Copy(char (&field)[N], const char* text) {
  // strncpy pads a shorter text with NULs but never touches the last byte, so a text that fills
  // the field relies on the caller having zeroed the record.
  strncpy(field, text, N - 1);
}

}  // namespace

// The address is valid only while the library stays loaded.
EXPORT TestPluginState* TestPlugin_State() { return &g_state; }
EXPORT void TestPlugin_Reset() { Reset(); }

EXPORT uint32_t Plugin_GetPluginApiVersion() {
  // Record is used rather than Count because the result is a version, which callAnswer must not
  // replace.
  Record("GetPluginApiVersion");
  return TEST_PLUGIN_API_VERSION;
}

EXPORT uint32_t Plugin_Initialize(void* handle, uint32_t hostApiVersion, ObdiiPluginGetFunction getFunction) {
  Record("Initialize");
  // What the host passed is kept even when initializeAnswer makes the call fail.
  g_state.handle = handle;
  g_state.hostApiVersion = hostApiVersion;
  g_state.getFunction = getFunction;
  return g_state.initializeAnswer;
}

EXPORT uint32_t Plugin_Uninitialize() { return Count("Uninitialize"); }
EXPORT const char* Plugin_GetPluginName() { return kTestPluginName; }
EXPORT const char* Plugin_GetLastErrorDescription() { return kTestPluginError; }
EXPORT uint32_t Plugin_DisplaySettingsDialog() {
  g_state.settingsThread = std::this_thread::get_id();
  return Count("DisplaySettingsDialog");
}

EXPORT uint32_t Plugin_GetPidCount() {
  Record("GetPidCount");
  // countGiven lets the reported count differ from the list; GetPidInfo still checks against the
  // real size and answers 5 beyond it.
  return g_state.countGiven ? g_state.count : static_cast<uint32_t>(g_state.pids.size());
}

EXPORT uint32_t Plugin_GetPidInfo(uint32_t index, PLUGIN_PID_INFO* info) {
  // A steered failure returns before the record is touched.
  if (uint32_t answer = Count("GetPidInfo")) return answer;
  if (index >= g_state.pids.size() || static_cast<int32_t>(index) == g_state.failingPidIndex) return 5;
  const TestPluginPid& pid = g_state.pids[index];
  Copy(info->uniqueId, pid.uniqueId.c_str());
  if (g_state.unterminatedName) {
    // Two-byte characters fill the field to its end, so a reader that looks for a NUL would run on
    // into the next field.
    for (size_t i = 0; i < sizeof info->name; i += 2) memcpy(info->name + i, "\xC3\xA9", 2);  // é
  } else {
    Copy(info->name, ("Test " + pid.uniqueId).c_str());
  }
  Copy(info->category, "Test Category");
  Copy(info->manufacturer, "Test Maker");
  Copy(info->englishUnits, "count");
  Copy(info->metricUnits, "counts");
  info->englishPrecision = 1;
  info->metricPrecision = 2;
  return 0;
}

EXPORT uint32_t Plugin_IsPidSupported(const char* uniqueId) {
  // The failure code travels through the same return value as the support answer, so a failing
  // build gives 7 here for every id.
  if (uint32_t answer = Count("IsPidSupported")) return answer;
  const TestPluginPid* pid = FindPid(uniqueId);
  return pid ? pid->supported : OBDII_PLUGIN_PID_NOT_SUPPORTED;
}

EXPORT uint32_t Plugin_OpenConnection() { return Count("OpenConnection"); }
EXPORT uint32_t Plugin_CloseConnection() { return Count("CloseConnection"); }

#ifndef TEST_PLUGIN_WITHOUT_WORKER
EXPORT uint32_t Plugin_Worker() { return Count("Worker"); }
#endif

EXPORT uint32_t Plugin_LoggingStart(uint32_t count, const char* const* uniqueIds) {
  // The ids are copied into strings, so the host's array need not outlive the call, and they are
  // recorded even if the answer is a failure.
  g_state.loggingIds.assign(uniqueIds, uniqueIds + count);
  return Count("LoggingStart");
}

EXPORT uint32_t Plugin_LoggingStop() { return Count("LoggingStop"); }
EXPORT uint32_t Plugin_LoggingPause() { return Count("LoggingPause"); }
EXPORT uint32_t Plugin_LoggingResume() { return Count("LoggingResume"); }

EXPORT uint32_t Plugin_LoggingGetPidValue(const char* uniqueId, PLUGIN_PID_VALUE* value) {
  if (uint32_t answer = Count("LoggingGetPidValue")) return answer;
  // Support is not checked: the PID listed as not supported still delivers numbers, and only an
  // unknown id gets 9.
  const TestPluginPid* pid = FindPid(uniqueId);
  if (!pid) return 9;
  value->valueType = pid->valueType;
  if (pid->valueType == OBDII_PLUGIN_VALUE_TEXT) {
    Copy(value->englishText, "running");
    Copy(value->metricText, "l\xC3\xA4uft");
    value->timeStamp = 5;
  } else {
    // One counter serves all number PIDs, so reading two of them in turn gives 1 and then 2. The
    // third read carries 3, 6 and time stamp 30.
    ++g_state.samples;
    value->englishValue = g_state.samples;
    value->metricValue = 2.0 * g_state.samples;
    value->timeStamp = 10 * g_state.samples;
    // Steered values replace type and numbers only; the counter has already moved on and the time
    // stamp still follows it.
    if (g_state.valueGiven) {
      value->valueType = g_state.valueType;
      value->englishValue = g_state.englishValue;
      value->metricValue = g_state.metricValue;
    }
  }
  return 0;
}
