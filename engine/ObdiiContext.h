#pragma once
// The whole state of the OBD-II engine, shared by every engine object that
// keeps a pointer to it. Used only on the worker thread, except that the
// host installs its callbacks (and the script factory) before that thread
// starts.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ObdiiAuxInput.h"
#include "engine/ObdiiDatabaseAccess.h"
#include "engine/ObdiiDtcServices.h"
#include "engine/ObdiiHostCallbacks.h"
#include "engine/ObdiiMessageList.h"
#include "engine/ObdiiMonitorServices.h"
#include "engine/ObdiiOptions.h"
#include "engine/ObdiiPidList.h"
#include "engine/ObdiiPluginList.h"
#include "engine/ObdiiScriptSet.h"
#include "engine/ObdiiSelectedVehicle.h"
#include "engine/ObdiiStatus.h"
#include "engine/ObdiiTroubleCode.h"
#include "foundation/YArrayPointer.h"
#include "foundation/YString.h"

class ObdiiDiagnosticSystem;
class ObdiiInterface;
class ObdiiScanMode;
class VehicleModuleInfo;

// The pass phrase the program's own OBD-II database files are written with.
inline constexpr const char* OBDII_DATABASE_DEFAULT_PASS_PHRASE = "dwimp";

class ObdiiContext {
 public:
  ObdiiContext();
  virtual ~ObdiiContext();
  ObdiiContext(const ObdiiContext&) = delete;
  ObdiiContext& operator=(const ObdiiContext&) = delete;

  // Language code of translated database columns; "EN" at start.
  YString GetLanguage() const { return language_; }
  void SetLanguage(const char* language) { language_ = language; }

  // The pass phrase of the OBD-II database files: a setting whose default
  // is the phrase the program's own files are written with.
  YString GetDatabasePassPhrase() const { return databasePassPhrase_; }
  void SetDatabasePassPhrase(const char* passPhrase) { databasePassPhrase_ = passPhrase; }
  // The vehicle picked from the OBD-II databases.
  ObdiiSelectedVehicle& GetSelectedVehicle() { return selectedVehicle_; }

  // The open OBD-II databases in opening order; owned while listed.
  uint32_t GetDatabaseCount() const { return databases_.GetCount(); }
  // Null when the index is out of range.
  ObdiiDatabaseAccess* GetDatabase(uint32_t index) const;
  void AddDatabase(ObdiiDatabaseAccess* database) { databases_.Add(database); }
  // Removes it from the list and hands it to the caller; null when out of range.
  ObdiiDatabaseAccess* RemoveDatabase(uint32_t index);

  ObdiiOptions& GetOptions() { return options_; }
  ObdiiDtcServices& GetDtcServices() { return dtcServices_; }
  // The trouble codes read last.
  ObdiiTroubleCodeList& GetTroubleCodeList() { return troubleCodes_; }
  ObdiiMonitorServices& GetMonitorServices() { return monitorServices_; }
  // The modules detected on the vehicle and what was learnt about them.
  VehicleModuleInfo& GetVehicleModuleInfo() { return *moduleInfo_; }
  ObdiiHostCallbacks& GetHostCallbacks() { return hostCallbacks_; }
  // Messages kept across one request cycle (the support-bitmap answers of
  // the latest PID discovery); emptied when the open interface changes.
  ObdiiMessageList& GetMessageList() { return messageList_; }
  // The service $02 support-bitmap answers of one freeze frame, kept for a
  // run of freeze-frame scans: valid while the open interface has sent
  // nothing else since but its upkeep (its sent less its upkeep messages
  // are still `readCount`); forgotten when the open interface changes.
  struct FreezeFrameBitmaps {
    ObdiiMessageList answers;
    uint32_t frame = 0;
    uint64_t readCount = 0;
    bool read = false;
  };
  FreezeFrameBitmaps& GetFreezeFrameBitmaps() { return freezeFrameBitmaps_; }
  // The PIDs of the selected vehicle, plug-ins, scripts and auxiliary inputs.
  ObdiiPidList& GetPidList() { return pidList_; }
  // The loaded plug-ins in loading order.
  ObdiiPluginList& GetPluginList() { return pluginList_; }

  // The open interface; not owned (the connection life cycle deletes it).
  ObdiiInterface* GetObdiiLink() const { return obdiiLink_; }
  void SetObdiiLink(ObdiiInterface* link);
  // The diagnostic system in use; owned by the selected vehicle.
  ObdiiDiagnosticSystem* GetActiveDiagnosticSystem() const { return activeSystem_; }
  void SetActiveDiagnosticSystem(ObdiiDiagnosticSystem* system) { activeSystem_ = system; }

  // The builder of the two script environments; not owned. Installed by
  // the application before InitializeScriptEngine.
  void SetScriptSetFactory(ObdiiScriptSetFactory* factory) { scriptSetFactory_ = factory; }
  // Creates the parameter environment, then the script-PID environment;
  // 50 when either fails (or no factory is installed), keeping what was
  // created for ShutdownScriptEngine.
  ObdiiStatus InitializeScriptEngine();
  // Destroys both environments in creation order; safe to call twice.
  ObdiiStatus ShutdownScriptEngine();
  ObdiiScriptSet* GetParameterScriptSet() const { return parameterScripts_; }
  ObdiiScriptSet* GetScriptPidScriptSet() const { return scriptPidScripts_; }
  // The running scan mode, owned; null when not logging. Setting another
  // deletes the one held.
  ObdiiScanMode* GetScanMode() const { return scanMode_; }
  void SetScanMode(ObdiiScanMode* scanMode);

  // The connected auxiliary inputs in connection order, owned while listed.
  uint32_t GetAuxInputCount() const { return static_cast<uint32_t>(auxInputs_.size()); }
  // Null when the index is out of range.
  ObdiiAuxInput* GetAuxInput(uint32_t index) const;
  // The first listed input of the type; null when none.
  ObdiiAuxInput* FindAuxInput(ObdiiAuxInputType type) const;
  void AddAuxInput(ObdiiAuxInput* input) { auxInputs_.push_back(input); }
  // Removes it from the list and hands it to the caller; null when out of range.
  ObdiiAuxInput* RemoveAuxInput(uint32_t index);
  // The input of a data import, owned; setting another deletes the one held.
  ObdiiAuxInput* GetImportAuxInput() const { return importAuxInput_; }
  void SetImportAuxInput(ObdiiAuxInput* input);

 private:
  YString language_;
  YString databasePassPhrase_;
  ObdiiSelectedVehicle selectedVehicle_;
  YArrayPointer databases_;
  ObdiiOptions options_;
  ObdiiInterface* obdiiLink_;
  ObdiiDiagnosticSystem* activeSystem_;
  ObdiiDtcServices dtcServices_;
  ObdiiTroubleCodeList troubleCodes_;
  ObdiiMonitorServices monitorServices_;
  std::unique_ptr<VehicleModuleInfo> moduleInfo_;
  ObdiiHostCallbacks hostCallbacks_;
  ObdiiMessageList messageList_;
  FreezeFrameBitmaps freezeFrameBitmaps_;
  ObdiiPidList pidList_;
  ObdiiPluginList pluginList_;
  ObdiiScriptSetFactory* scriptSetFactory_;
  ObdiiScriptSet* parameterScripts_;
  ObdiiScriptSet* scriptPidScripts_;
  ObdiiScanMode* scanMode_ = nullptr;
  std::vector<ObdiiAuxInput*> auxInputs_;
  ObdiiAuxInput* importAuxInput_ = nullptr;
};
