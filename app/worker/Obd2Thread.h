#pragma once
// The OBD-II worker thread: the one thread besides the GUI thread. It owns
// the engine; the GUI posts command events into its list and receives the
// results as events queued to the main window (or to a command's reply
// target). The worker state is process-wide, guarded by one recursive
// mutex; the getters and setters take it for a single read or write.
#include <cstddef>
#include <cstdint>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "app/events/VexdralEvents.h"
#include "engine/ObdiiStatus.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class AppSettings;
class LogFileDocument;
class ObdiiScriptSetFactory;
class PidSelection;
class StatusReporter;
class TroubleCodeSource;

// What the worker uses of the application: the settings file, the PID
// selection, the data log's document and the factory of the engine's script
// environments (which must create its script contexts lazily, on the thread
// that first runs a script). All of them outlive the worker.
struct Obd2ThreadServices {
  ObdiiScriptSetFactory* scriptSets = nullptr;
  AppSettings* settings = nullptr;
  PidSelection* pidSelection = nullptr;
  LogFileDocument* logDocument = nullptr;
};

// Logging modes and scan-mode kinds.
enum : uint32_t {
  OBD2_LOGGING_NONE = 0,
  OBD2_LOGGING_RECORDING = 1,
  OBD2_LOGGING_MONITORING = 2,
  OBD2_LOGGING_TERMINAL = 3,
  OBD2_LOGGING_DYNO = 4,
  OBD2_LOGGING_DRAG_STRIP = 5,
  OBD2_LOGGING_DATA_IMPORT = 6,
};

// Logging-state codes of EVT_OBD_LOGGING_STATE.
enum : int32_t {
  OBD2_LOGGING_STARTED = 1,
  OBD2_LOGGING_STOPPED = 2,
  OBD2_LOGGING_PAUSED = 3,
  OBD2_LOGGING_RESUMED = 4,
};

// The translated name of a protocol id (its low 8 bits), "N/A" when unknown.
wxString GetObdiiProtocolName(uint32_t protocol);

struct Obd2ThreadState;

class Obd2Thread : public wxThread {
 public:
  // How many live PID values and frame updates of a recording wait in the
  // GUI's queue at most. Once they are out the worker waits until the GUI
  // has handled them all, so the GUI's event pass ends and a GUI that fell
  // behind catches up. The burst holds about 170 frames of the simulated
  // vehicle at full rate, more than arrive while a dashboard paints, so the
  // recording runs on meanwhile.
  static constexpr size_t kLiveDataBurst = 1024;

  // GUI thread: creates and initialises the engine, registers the logging
  // callback, starts the thread and resets the state. Does nothing while a
  // worker runs; a failure leaves IsRunning false.
  static void Start(const Obd2ThreadServices& services);
  // False once the worker has stopped; its thread is then joined, so the
  // process may end. The caller holds no worker lock.
  static bool IsRunning();
  // Any thread: queues a clone of command; the caller keeps its own.
  static void PostCommand(const wxEvent& command);

  static bool IsConnected();
  static bool IsAuxInputOnlyConnection();
  static wxString GetConnectedPort();
  static uint32_t GetProtocol();
  static wxString GetProtocolName();
  static YString GetDiagnosticSystemId();
  static YString GetDiagnosticSystemName();
  static YArrayString GetDiagnosticSystemIdList();
  static YArrayString GetDiagnosticSystemNameList();
  static bool IsAuxInputConnected();
  static wxString GetAuxInputPort();
  static uint32_t GetLoggingMode();
  static bool IsLoggingActive();
  static bool IsRecording();
  static bool IsMonitoring();
  static bool IsTerminalActive();
  static bool IsLoggingPaused();
  static uint32_t GetKeepAliveInterval();
  static uint32_t GetResponseTimeout();
  static uint32_t GetPrimaryEcuAddress();
  static bool GetDisableMode09Support();
  static bool IsFrameStartPending();
  // The running session's start time as the engine keeps it (local
  // milliseconds since 1970), 0 when none runs.
  static int64_t GetLoggingStartTime();

  // 1000 to 5000 ms, else 3000.
  static void SetKeepAliveInterval(uint32_t milliseconds);
  // 5 to 1000 ms, else 200.
  static void SetResponseTimeout(uint32_t milliseconds);
  static void SetPrimaryEcuAddress(uint32_t address);
  static void SetDisableMode09Support(bool disable);
  static void SetFrameStartPending(bool pending);

  // GUI thread: posts the pause or resume command and records the request at once.
  static void PostPauseLogging(bool pause);
  // GUI thread: selects the placeholder vehicle "NO_YEAR", "NO_MAKE", ...
  static void PostSelectNoVehicleCommand();

  static wxString GetErrorText(ObdiiStatus status);
  // Queues an error box for the user to the main window.
  static void PostErrorMessage(const wxString& message, const wxString& caption);

  // Connection commands (worker thread).
  static void OpenObdiiConnectionWorker(const ObdCmdOpenConnectionEvent& command);
  static void CloseConnection();
  static void ReadVin();
  static void LoadParameterSet(const ObdCmdLoadParameterSetEvent& command);
  static void DetectVehicleInfo(const ObdCmdDetectVehicleInfoEvent& command);
  static void RefreshPidList();
  static void SetPidConfig(const ObdCmdSetPidConfigEvent& command);
  static void GetVehicleLists(const ObdCmdGetVehicleListsEvent& command);
  static void GetObdiiKey(const ObdCmdGetObdiiKeyEvent& command);
  static void LoadObdiiDatabases();
  static void ApplyObdiiSettings();
  static bool LoadAuxInputParameters();

  // Logging-session commands (worker thread).
  static void StartLogging(const ObdCmdStartLoggingEvent& command);
  static void StopLogging();
  static void PauseLogging(const ObdCmdPauseLoggingEvent& command);
  static void RestartLogging();

  // Trouble-code commands (worker thread). Each queues its result to the
  // main window.
  static void ScanTroubleCodes(const ObdCmdReadTroubleCodesEvent& command);
  static void ClearTroubleCodes();
  static void ReadMiscTroubleCodeInfo();
  static void LookupTroubleCodeDescription(const ObdCmdLookupDtcDescriptionEvent& command);
  // Reads the stored, then the pending codes of source into result's lists
  // and statuses; a failed read leaves its list empty and does not stop the
  // other.
  static void ReadTroubleCodes(ObdTroubleCodesEvent& result, TroubleCodeSource& source);
  // Appends every code source holds now to the pending list (pending) or
  // the stored list, in the engine's order.
  static void CopyTroubleCodes(ObdTroubleCodesEvent& result, bool pending, TroubleCodeSource& source);

  // Service commands (worker thread).
  static void DumpPidInfo(const ObdCmdDumpPidInfoEvent& command);
  static void DetectSupportedPids(const ObdCmdDetectSupportedPidsEvent& command);
  static void ReadFreezeFrame(const ObdCmdReadFreezeFrameEvent& command);
  static void ReadMonitorStatus();
  static void ReadOxygenSensors();
  static void SendRawMessage(const ObdCmdSendMessageEvent& command);
  static void SendJ1979Message(const ObdCmdSendJ1979MessageEvent& command);
  static void TestPidScript(const ObdCmdTestPidScriptEvent& command);
  static void LoadPidScripts();
  static void LoadPlugin(const ObdCmdLoadPluginEvent& command);
  static void UnloadPlugin(const ObdCmdUnloadPluginEvent& command);
  static void GetPluginList(const ObdCmdGetPluginListEvent& command);
  static void LoadPluginParameters();
  static void ShowPluginSettings(const ObdCmdShowPluginSettingsEvent& command);
  static void ScanPidByDataId(const ObdCmdScanPidByDataIdEvent& command);
  static void ImportData(const ObdCmdImportDataEvent& command);

 protected:
  ExitCode Entry() override;

 private:
  Obd2Thread();
  ~Obd2Thread() override;

  static void RunCommandLoop();
  static wxEvent* PopCommand();
  static void Dispatch(const wxEvent& command);
  static void OnUnhandledException();
};

// Host callback slot 1: frame start, frame end and PID values of a running
// logging session (worker thread, inside the engine step).
void ObdiiCallbackLogging(uint32_t flags, void* data);
// A copy of the PID selection's selected unique ids.
YArrayString GetSelectedPidIds();
