#pragma once
// The one object through which the application drives the OBD-II engine.
// The application creates one, initialises it and installs its host
// callbacks before its worker thread starts, and from then on calls it only
// from that thread. Every operation answers with an ObdiiStatus (0 is
// success) unless stated otherwise; none throws.
#include <cstdint>
#include <functional>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiHostCallbacks.h"
#include "engine/ObdiiProtocol.h"
#include "engine/ObdiiStatus.h"
#include "engine/PidScriptDefinition.h"
#include "engine/PidValue.h"
#include "engine/api/ObdiiParameterInfo.h"
#include "foundation/YXmlFunctions.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class ObdiiPid;
class ObdiiPlugin;
class ObdiiDiagnosticSystem;
struct ObdiiMonitorStatus;
struct ObdiiOxygenSensorConfiguration;
struct ObdiiOxygenSensorTestResults;

// The OBD-II database files, opened in this order from the program's data
// folder. Only the first ships with the program; the others are optional.
inline constexpr const char* OBDII_DATABASE_FILE_NAMES[] = {"yobdii.000", "yobdii.001", "yobdii.002", "yobdii.003"};

class ObdiiInternalAPI {
 public:
  ObdiiInternalAPI();
  // Shuts down (closing the databases); the connection must be closed first.
  virtual ~ObdiiInternalAPI();
  ObdiiInternalAPI(const ObdiiInternalAPI&) = delete;
  ObdiiInternalAPI& operator=(const ObdiiInternalAPI&) = delete;

  ObdiiContext& GetContext() { return context_; }

  // Life cycle and settings.
  // Stores the language code and starts the script engine (50 when it cannot).
  ObdiiStatus Initialize(const char* language);
  // 54 for a slot outside 0 to 8.
  ObdiiStatus SetHostCallback(uint32_t slot, ObdiiHostFunction function);
  // 308 when the file does not open or is not a valid OBD-II database.
  ObdiiStatus OpenDatabase(const char* path, const char* password);
  // Opens every file of OBDII_DATABASE_FILE_NAMES that the program's data
  // folder holds, with the pass phrase (the host's setting, whose default
  // is OBDII_DATABASE_DEFAULT_PASS_PHRASE). A missing optional file is a
  // debug line; a missing first file, or any file that fails to open, is 308
  // after the others were tried.
  ObdiiStatus OpenProgramDatabases(const char* passPhrase);
  ObdiiStatus CloseDatabases();
  ObdiiStatus SetOption(uint32_t id, double value);
  ObdiiStatus Shutdown();

  // Vehicle selection.
  // The lists of every database, each without repeats (exact text) and
  // sorted ignoring case.
  ObdiiStatus GetVehicleLists(const char* year, const char* make, const char* model, const char* type,
                              YArrayString& years, YArrayString& makes, YArrayString& models, YArrayString& types);
  // The first database that knows the vehicle; 53 when none does.
  ObdiiStatus GetObdiiKey(const char* year, const char* make, const char* model, const char* type, YString& key);
  // Loads the vehicle's diagnostic systems and information from every
  // database; 310 or 312 when a database fails to. An open connection stays
  // open when the new vehicle has its system, and is closed otherwise.
  ObdiiStatus SelectVehicle(const char* year, const char* make, const char* model, const char* type,
                            const char* obdiiKey, uint32_t vehicleFlags);
  ObdiiStatus GetDiagnosticSystemList(YArrayString& systemIds, YArrayString& systemNames);

  // Connection.
  ObdiiStatus OpenConnection(const char* interfaceType, const char* interfaceName, const char* portName,
                             const char* systemId);
  // Closes the interface and reports (7, 0), also when nothing was open; 0.
  ObdiiStatus CloseConnection();
  bool IsConnected() const { return context_.GetObdiiLink() != nullptr; }
  ObdiiStatus DetectT16(const char* portName, uint32_t destinationAddress);
  ObdiiStatus AuxInputConnect(const char* portName, const char* auxInputType);
  ObdiiStatus AuxInputImportStart(const char* portName, const char* auxInputType, void* progress);
  ObdiiStatus AuxInputImportWorker(void* progress);
  bool AuxInputImportIsDone();
  ObdiiStatus AuxInputImportStop();
  // 0 when not connected.
  ObdiiProtocol GetConnectedProtocol() const;
  // Empty when not connected or the interface has no data port.
  YString GetConnectedPortName() const;
  // One polled step: keep-alives, sessions, the vehicle ping and the
  // reconnect flow, the auxiliary inputs, the plug-ins' workers and the scan
  // mode. 10 when any part failed or a reconnect was handled.
  ObdiiStatus ObdiiWorker();

  // Vehicle information and modules.
  ObdiiStatus GetVin(YString& vin);
  ObdiiStatus DetectVehicleInformation();
  uint32_t GetModuleCount();
  uint32_t GetModuleAddress(uint32_t index);
  ObdiiStatus GetModuleName(YString& name, uint32_t index);
  uint32_t GetModuleDataCount(uint32_t address);
  // 901 when the module or the item does not exist.
  ObdiiStatus GetModuleData(uint32_t address, uint32_t index, uint32_t& dataType, YString& name, YString& value);

  // Trouble codes.
  ObdiiStatus ReadTroubleCodes();
  ObdiiStatus ReadPendingTroubleCodes();
  // The first failure of a system's clear (200, 201, 202, 203), after every
  // usable system was cleared.
  ObdiiStatus ClearTroubleCodes();
  uint32_t GetTroubleCodeCount();
  ObdiiStatus GetTroubleCode(uint32_t index, YString& code, YString& description, uint32_t& ecuAddress);
  // HTML table rows, one per description any database holds for the code
  // under the manufacturers; valid until the next call.
  const YString& GetTroubleCodeDescriptionHtml(const char* code, const YArrayString& manufacturers);
  // The manufacturers of every database's trouble-code tables, first
  // occurrence kept (case ignored), in database order.
  ObdiiStatus GetTroubleCodeManufacturerList(YArrayString& manufacturers);

  // Raw messages, monitors and tests.
  // Header bytes first (4 on ISO 15765, else 3), then data bytes; 206 when
  // no data byte follows the header. Responses are not awaited.
  ObdiiStatus SendObdiiMessage(uint32_t count, const uint8_t* bytes);
  ObdiiStatus SendJ1979Message(uint8_t mode, uint8_t pid);
  ObdiiStatus GetMonitorStatus(ObdiiMonitorStatus& status);
  ObdiiStatus GetOxygenSensorInfo(ObdiiOxygenSensorConfiguration& configuration);
  ObdiiStatus GetOxygenSensorTestResults(uint32_t bank, uint32_t sensor, uint32_t fourBanksOfTwo,
                                         ObdiiOxygenSensorTestResults& results);

  // Plug-ins, identified by their file paths (case ignored).
  // 1008 when the path is loaded already; else the load's status (1000 to
  // 1004), the plug-in kept only on success. A failure's reason, naming no
  // file, goes to `failure` when given.
  ObdiiStatus PluginLoad(const char* path, YString* failure = nullptr);
  // 1007 when not loaded; 705 while logging, which may scan its PIDs.
  ObdiiStatus PluginUnload(const char* path);
  ObdiiStatus PluginGetList(YArrayString& paths, YArrayString& names);
  ObdiiStatus PluginDisplaySettingsDialog(const char* path);

  // Parameters (PIDs). The list may change only while not logging (705).
  ObdiiStatus LoadParameterSet();
  ObdiiStatus LoadAuxInputParameters(const char* auxInputType);
  ObdiiStatus LoadPluginParameters();
  uint32_t ParameterGetCount();
  // 400 when no PID has the unique id (exact text).
  ObdiiStatus ParameterGetInfo(const char* uniqueId, ObdiiParameterInfo& info);
  // 401 when the index is not below the count.
  ObdiiStatus ParameterGetInfoByIndex(uint32_t index, ObdiiParameterInfo& info);
  // Sets unit system, precisions and priority of the record's PID.
  ObdiiStatus ParameterSetInfo(const ObdiiParameterInfo& info);
  ObdiiStatus ParameterSetUnitSystem(const char* uniqueId, uint32_t unitSystem);
  ObdiiStatus ParameterSetPriority(const char* uniqueId, uint32_t priority);
  // One complete scan of one PID; 107 before anything else when not connected.
  ObdiiStatus ParameterScanByUniqueId(const char* uniqueId, PidValue& value, bool freezeFrame,
                                      uint32_t freezeFrameNumber);
  ObdiiStatus ParameterScanByIndex(uint32_t index, PidValue& value, bool freezeFrame, uint32_t freezeFrameNumber);
  // The first PID of the data id (case ignored) whose scan succeeds.
  ObdiiStatus ParameterScanByDataId(const char* dataId, PidValue& value);
  // Supported-PID detection with progress through host slot 3 (0 to 90 for
  // the primary pass, 90 to 100 for the secondary, then 100); the host's
  // cancel ends the running pass and still answers 0.
  ObdiiStatus ParameterValidate(uint32_t validationMode, void* progress);
  ObdiiStatus ParameterSavePidInfo(YXmlNode element);
  ObdiiStatus ParameterLoadPidInfo(YXmlNode element);
  // Compiles and runs the definition once as a temporary script PID (host
  // values that cannot be had read as 0); the status of the run, and its
  // outcome, or both values, as error text. Nothing is added.
  ObdiiStatus ParameterTestPidScript(const PidScriptDefinition& definition, YString& errorText);
  // Compiles the definition and appends the script PID to the PID list; the
  // compile status (403, 405) when it cannot be compiled.
  ObdiiStatus ParameterAddPidScript(const PidScriptDefinition& definition);
  ObdiiStatus ParameterRemovePidScripts();

  // Logging. The mode is the scan-mode kind (1 PID scanning, 2 terminal).
  ObdiiStatus LoggingStart(uint32_t loggingMode, const YArrayString& uniqueIds);
  bool IsLoggingActive() const { return context_.GetScanMode() != nullptr; }
  ObdiiStatus LoggingStop();
  ObdiiStatus LoggingPause();
  ObdiiStatus LoggingResume();
  // Start of the running scan in engine-clock milliseconds; 0 when not logging.
  int64_t LoggingGetStartTime() const;

 private:
  // 70 without a selected vehicle, 107 without a connection, else 0.
  ObdiiStatus NeedVehicle();
  ObdiiStatus NeedConnection() const;
  ObdiiStatus NeedVehicleAndConnection();
  // 705 while logging.
  ObdiiStatus NeedLoggingStopped() const;
  // Copies the PID's value out, its unique id set from the PID.
  static void CopyPidValue(ObdiiPid* pid, PidValue& value);
  // Runs the step on every diagnostic system of the vehicle that is usable
  // on the open connection, in order; the first failing status, else 0.
  ObdiiStatus ForEachUsableSystem(const std::function<ObdiiStatus(ObdiiDiagnosticSystem&)>& step);
  ObdiiStatus ReadCodesOfEverySystem(const std::function<ObdiiStatus(ObdiiDiagnosticSystem&)>& read);
  // Calls the operation on every plug-in in loading order; the first
  // failure, else 0 (also without plug-ins).
  ObdiiStatus ForEachPlugin(const std::function<ObdiiStatus(ObdiiPlugin&)>& call);
  // Step 3 of the engine step: the vehicle ping and, when it fails, the
  // reconnect flow; false when the vehicle was lost. A vehicle that answers
  // the ping of a later step again is reported reconnected then.
  bool KeepVehicleConnection();
  // True while a terminal session reads everything the link brings.
  bool TerminalHoldsLink() const;
  // Makes the connection-state report of the connection life cycle.
  int32_t ReportConnectionState(uint32_t mask, uint32_t value);
  void ReportReconnected();
  // Deletes the interface after a failed open and reports (3, 0).
  ObdiiStatus FailOpen(ObdiiInterface* link, bool opened, ObdiiStatus status);
  // Session starts of every system of the vehicle, then every plug-in's
  // connection; the last step of an open.
  void StartSessions();
  // The ids to log: the requested ones, then the PIDs that the script PIDs
  // among them require (and those that the appended ones require), each
  // once (case ignored, the first kept). At most as many ids are appended as
  // there are PIDs: more can only repeat or name none.
  YArrayString CollectLoggedIds(const YArrayString& requested);
  // The definition through the trace output, one field a line.
  static void DumpPidScriptDefinition(const PidScriptDefinition& definition);
  // Step 4 of the engine step: every connected auxiliary input's worker; 10
  // when any failed.
  ObdiiStatus AuxInputsWorker();
  // The logging notification on every connected auxiliary input in order,
  // until one fails; that status, else 0.
  ObdiiStatus NotifyAuxInputs(ObdiiStatus (ObdiiAuxInput::*notification)());
  // Deletes every connected auxiliary input, first to last.
  void CloseAuxInputs();

  ObdiiContext context_;
  YString troubleCodeHtml_;
  // A lost vehicle was reported and not yet reported back.
  bool reconnecting_ = false;
};
