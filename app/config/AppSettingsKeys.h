#pragma once
// The keys of the program's settings file: section, key, value form and the
// value a getter gives while the key is absent. AppSettings reads and writes
// every single-valued option through this table; the tests check the file
// against it.
#include <cstddef>

enum class SettingForm {
  Text,
  Uint32,
  // A signed 32-bit value stored in its unsigned 32-bit form (-1 is
  // "4294967295").
  SignedAsUint32,
  Int8,
  Bool,
};

enum class AppSettingId {
  MajorVersion,
  MinorVersion,
  ExamplePidScripts1Added,
  ExamplePidScripts2Added,
  DefaultConfigFile,
  Locale,
  IsFullScreen,
  IsMaximized,
  WindowX,
  WindowY,
  WindowWidth,
  WindowHeight,
  ShowConnectDialog,
  ShowConnectPromptDialog,
  ShowDataViewPromptDialog,
  ShowConnectionMessageDialog,
  ObdiiInterfacePort,
  ObdiiInterfaceType,
  T16DestinationAddress,
  AuxInput1Port,
  AuxInput1Type,
  PlaybackSpeed,
  LoopPlayback,
  PauseDelayTime,
  PrivatizeVin,
  SaveVehicleInfo,
  SaveOwnerInfo,
  AutoSaveNewLogFiles,
  NextAutoSaveLogFileNumber,
  Priority2PidFrameWaitCount,
  Priority3PidFrameWaitCount,
  PluginCount,
  DatabasePath,
  LastSelectedVehicleKey,
  LastUsedOwnerName,
  DatabasePassPhrase,
  DynoTireWidth,
  DynoTireRatio,
  DynoRimDiameter,
  DynoFinalDriveRatio,
  DynoWeight,
  DynoUnitSystem,
};

struct SettingKey {
  AppSettingId id;
  const char* section;
  const char* key;
  SettingForm form;
  // The value while the key is absent, in the file's text form; null when no
  // getter reads the key ("ShowConnectDialog") or the value is worked out at
  // run time (the version keys reset the document, "Locale"
  // follows the system language, the interface type and the database path
  // come from the product's identity, the window keys keep the window's
  // current geometry, the vehicle database's pass phrase is the database
// library's).
  const char* whenAbsent;
};

// In AppSettingId order.
extern const SettingKey kAppSettingKeys[];
extern const size_t kAppSettingKeyCount;

const SettingKey& GetSettingKey(AppSettingId id);

// The repeated keys and the lists.
constexpr const char* kRecentDashboardSection = "Vortyx";
constexpr const char* kRecentDashboardPattern = "recent_dashboard%u";
constexpr unsigned kRecentDashboardMax = 10;
constexpr const char* kPluginSection = "ObdiiPlugin";
constexpr const char* kPluginPathPattern = "PluginPath%u";
constexpr const char* kPluginSettingsSection = "ObdiiPluginSettings";
constexpr const char* kPidScriptSection = "PidScript";
constexpr const char* kPidScriptList = "PidScriptList";
constexpr const char* kPidScriptListItem = "PidScriptListItem";
