#pragma once
// What the program's windows, dialogs and command rows need of the
// application shell: the main window as their parent, its commands, the
// worker's connection, the settings and the objects of the open
// configuration, vehicle and log. Each call answers for its moment: without
// a main window (a window's own tests) the objects are null and nothing runs
// on the frame, while commands still go to the worker.
#include <cstdint>

#include <wx/string.h>

#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class AppSettings;
class LogFileController;
class LogFileDocument;
class PidSelection;
class PlaybackController;
class VehicleManagerInterface;
class VehicleModuleInfo;
class VehiclePidInfo;
class YArrayPointer;
class wxEvent;
class wxStatusBar;
class wxWindow;

class ShellContext {
 public:
  virtual ~ShellContext() = default;

  // The main window, the parent of the program's dialogs.
  virtual wxWindow* GetMainWindow() = 0;
  virtual wxStatusBar* GetStatusBar() = 0;
  // The docked data control panel with the bookmark strip.
  virtual wxWindow* GetDataControlPanel() = 0;
  // Every tool window, then the dashboard tabs.
  virtual void GetAllChildFrames(YArrayPointer& frames) = 0;
  virtual void RefreshAllChildFrames(bool pidListChanged) = 0;

  // Queues a command for the worker thread.
  virtual void PostCommand(const wxEvent& command) = 0;
  // Runs a main window command as its menu item does.
  virtual void RunCommand(int commandId) = 0;

  // The worker's state, as of the call.
  virtual bool IsWorkerRunning() = 0;
  virtual bool IsConnected() = 0;
  virtual wxString GetConnectedPort() = 0;
  virtual uint32_t GetProtocol() = 0;
  virtual wxString GetProtocolName() = 0;
  virtual YString GetDiagnosticSystemName() = 0;
  virtual YArrayString GetDiagnosticSystemIdList() = 0;
  virtual YArrayString GetDiagnosticSystemNameList() = 0;
  virtual bool IsAuxInputConnected() = 0;
  virtual wxString GetAuxInputPort() = 0;
  // One of the worker's logging modes; 0 while none runs.
  virtual uint32_t GetLoggingMode() = 0;
  virtual bool IsLoggingActive() = 0;
  virtual bool IsRecording() = 0;
  // The running logging session's start, in the engine's milliseconds.
  virtual int64_t GetLoggingStartTime() = 0;
  virtual uint32_t GetResponseTimeout() = 0;
  // The selected vehicle's connection settings, for the next connection.
  virtual void SetKeepAliveInterval(uint32_t milliseconds) = 0;
  virtual void SetResponseTimeout(uint32_t milliseconds) = 0;
  virtual void SetPrimaryEcuAddress(uint32_t address) = 0;
  virtual void SetDisableMode09Support(bool disable) = 0;
  // Connected and not logging; otherwise an error box or the connection
  // prompt, and false.
  virtual bool CheckConnectionForOperation(bool proceedAfterConnect) = 0;

  virtual AppSettings* GetSettings() = 0;
  virtual PidSelection* GetPidSelection() = 0;
  // The open configuration has changes to save.
  virtual void SetConfigurationModified() = 0;
  virtual VehicleManagerInterface* GetVehicleManager() = 0;
  virtual VehicleModuleInfo* GetVehicleModuleInfo() = 0;
  virtual VehiclePidInfo* GetVehiclePidInfo() = 0;
  // That document as the text the supported-PID detection takes.
  virtual YString GetVehiclePidInfoText() = 0;
  virtual LogFileController* GetLogFileController() = 0;
  virtual LogFileDocument* GetLogFileDocument() = 0;
  virtual PlaybackController* GetPlaybackController() = 0;
};

