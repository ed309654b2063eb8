#pragma once
// What the program's windows, dialogs and command rows need of the
// application shell: the main window as their parent, its commands, the
// worker's connection, the settings and the objects of the open
// configuration, vehicle and log. Each call answers for its moment: without
// a main window (a window's own tests) the objects are null and nothing runs
// on the frame, while commands still go to the worker.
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
  virtual bool IsConnected() = 0;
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

// The program's context, the main window's while it exists.
ShellContext& GetShellContext();
