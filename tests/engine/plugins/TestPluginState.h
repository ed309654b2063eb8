#pragma once
// What a test plug-in records and how a test steers it: the state lives in
// the plug-in library and is reached through its export TestPlugin_State.
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/ObdiiPluginApi.h"

struct TestPluginPid {
  std::string uniqueId;
  uint32_t valueType;
  uint32_t supported;  // the answer of Plugin_IsPidSupported
};

struct TestPluginState {
  // Answers: Plugin_Initialize, and every other status call.
  uint32_t initializeAnswer = 0;
  uint32_t callAnswer = 0;
  // Plugin_GetPidInfo fails for this index; -1 for none.
  int32_t failingPidIndex = -1;
  // Fills the name field of every PID without a NUL.
  bool unterminatedName = false;
  std::vector<TestPluginPid> pids;
  // How often each export was called, by name without "Plugin_".
  std::map<std::string, int> calls;
  // The ids of the latest Plugin_LoggingStart.
  std::vector<std::string> loggingIds;
  // What Plugin_Initialize received.
  void* handle = nullptr;
  uint32_t hostApiVersion = 0;
  ObdiiPluginGetFunction getFunction = nullptr;
  // The value counter of the number PIDs.
  uint32_t samples = 0;
  // Plugin_GetPidCount answers this instead of the number of PIDs when set.
  bool countGiven = false;
  uint32_t count = 0;
  // The value records of number PIDs carry this type and these numbers when set.
  bool valueGiven = false;
  uint32_t valueType = 0;
  double englishValue = 0;
  double metricValue = 0;
  // The thread Plugin_DisplaySettingsDialog ran on: a plug-in's dialog is a
  // window, and windows belong to the GUI thread.
  std::thread::id settingsThread;
};

typedef TestPluginState* (*TestPlugin_State_t)();
// Back to the defaults: three PIDs (a number, a text, one not supported).
typedef void (*TestPlugin_Reset_t)();

constexpr const char* kTestPluginNumberPid = "PLUGIN.TEST.COUNTER";
constexpr const char* kTestPluginTextPid = "PLUGIN.TEST.STATE";
constexpr const char* kTestPluginAbsentPid = "PLUGIN.TEST.ABSENT";
constexpr const char* kTestPluginName = "Test Plug-in";
constexpr const char* kTestPluginError = "Simulated failure";
