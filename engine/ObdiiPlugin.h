#pragma once
// One plug-in: a shared library that offers further PIDs and may keep a
// connection of its own to other hardware. The engine loads it, binds its
// seventeen exports, initialises it with the host-function lookup, adds its
// PIDs to the PID list and drives it beside the vehicle connection. Every
// call runs on the engine's worker thread.
#include <cstdint>
#include <vector>

#include "engine/ObdiiPluginApi.h"
#include "engine/ObdiiStatus.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class ObdiiContext;
class ObdiiPluginPid;

class ObdiiPlugin {
 public:
  explicit ObdiiPlugin(ObdiiContext* context);
  // Removes its PIDs from the PID list, then unloads.
  virtual ~ObdiiPlugin();
  ObdiiPlugin(const ObdiiPlugin&) = delete;
  ObdiiPlugin& operator=(const ObdiiPlugin&) = delete;

  // Loads the library, checks its API version before any other call, binds
  // the exports and initialises it: 1000 the file may not or cannot be
  // loaded, 1001 no version export, 1002 a version other than 1, 1003 an
  // export missing, 1004 the plug-in's initialisation failed. After a
  // failure nothing stays loaded or bound.
  ObdiiStatus Load(const char* path);
  // Why the last Load failed, as the person is told: the loader's or the
  // check's reason ("file too short", "undefined symbol: Plugin_Worker"),
  // naming no file.
  const YString& GetLoadFailure() const { return loadFailure_; }
  // Uninitialises the plug-in and frees the library; 1006 when the plug-in's
  // uninitialisation failed (the library is freed all the same).
  ObdiiStatus Unload();

  // Adds the plug-in's PIDs to the engine's PID list, after removing those it
  // added before; the number added. A PID whose information fails is skipped.
  uint32_t LoadPids();
  // Removes every PID of this plug-in from the engine's PID list.
  void RemovePids();
  // Records a PID as this plug-in's (its unique id is the one the plug-in
  // serves).
  void AddPid(ObdiiPluginPid* pid);
  // Drops the record of that PID; its destructor calls this.
  void ForgetPid(const ObdiiPluginPid* pid);
  uint32_t GetPidCount() const { return static_cast<uint32_t>(pids_.size()); }

  ObdiiContext* GetContext() const { return context_; }
  // Empty until loaded.
  const YString& GetFilePath() const { return filePath_; }
  // 0 until loaded.
  uint32_t GetApiVersion() const { return apiVersion_; }
  bool IsLoaded() const { return module_ != nullptr; }

  // Texts the plug-in returns; empty when it returns none or is not loaded.
  YString GetPluginName();
  YString GetLastErrorDescription();

  // Calls into the plug-in. A non-zero answer is traced with the plug-in's
  // last error description and becomes 1006 (1005 for the PID information);
  // a plug-in that is not loaded answers 1007.
  ObdiiStatus DisplaySettingsDialog();
  ObdiiStatus GetPidInfo(uint32_t index, PLUGIN_PID_INFO& info);
  // 0 supported, 402 not supported, 1006 failure.
  ObdiiStatus IsPidSupported(const char* uniqueId);
  ObdiiStatus OpenConnection();
  ObdiiStatus CloseConnection();
  ObdiiStatus Worker();
  // Passes only the ids of this plug-in's PIDs (case ignored), in the given
  // order, each cut to 63 bytes.
  ObdiiStatus LoggingStart(const YArrayString& uniqueIds);
  ObdiiStatus LoggingStop();
  ObdiiStatus LoggingPause();
  ObdiiStatus LoggingResume();
  ObdiiStatus LoggingGetPidValue(const char* uniqueId, PLUGIN_PID_VALUE& value);

 private:
  struct Exports {
    Plugin_GetPluginApiVersion_t getPluginApiVersion;
    Plugin_Initialize_t initialize;
    Plugin_Uninitialize_t uninitialize;
    Plugin_GetPluginName_t getPluginName;
    Plugin_GetLastErrorDescription_t getLastErrorDescription;
    Plugin_DisplaySettingsDialog_t displaySettingsDialog;
    Plugin_GetPidCount_t getPidCount;
    Plugin_GetPidInfo_t getPidInfo;
    Plugin_IsPidSupported_t isPidSupported;
    Plugin_OpenConnection_t openConnection;
    Plugin_CloseConnection_t closeConnection;
    Plugin_Worker_t worker;
    Plugin_LoggingStart_t loggingStart;
    Plugin_LoggingStop_t loggingStop;
    Plugin_LoggingPause_t loggingPause;
    Plugin_LoggingResume_t loggingResume;
    Plugin_LoggingGetPidValue_t loggingGetPidValue;
  };
  struct ExportSlot;
  static const ExportSlot kExportSlots[];

  ObdiiStatus LoadPluginDllPosix(const char* path);
  void UnloadPluginDllPosix();
  // Binds one export; false (with the loader's reason) when it is missing.
  bool Bind(const ExportSlot& slot, YString& reason);
  // Frees the library after a failed load, leaving nothing bound, and keeps
  // the reason.
  ObdiiStatus FailLoad(ObdiiStatus status, const YString& reason);
  ObdiiStatus Initialize();
  ObdiiStatus Uninitialize();
  // Traces the entry (unless quiet), calls the export and turns a non-zero
  // answer into the failure status with its trace.
  ObdiiStatus Call(const char* name, uint32_t (*function)(void), bool quiet = false);
  ObdiiStatus Failed(const char* exportName, uint32_t answer, ObdiiStatus status);

  ObdiiContext* context_;
  Exports exports_;
  void* module_ = nullptr;
  uint32_t apiVersion_ = 0;
  YString filePath_;
  YString loadFailure_;
  std::vector<ObdiiPluginPid*> pids_;
};
