#pragma once
// What the PID configuration tab reaches outside itself: the worker's
// command queue, the main window's connection check, configuration, window
// refresh, vehicle PID information and vehicle manager, and the
// configuration's PID selection. The program's port goes to the real ones;
// tests record instead.
#include <memory>

#include "foundation/YString.h"

class PidSelection;
class VehicleManagerInterface;
class wxEvent;
class wxWindow;

class PidConfigPort {
 public:
  virtual ~PidConfigPort() = default;
  // Queues a clone of the command for the worker; the caller keeps its own.
  virtual void PostCommand(const wxEvent& command) = 0;
  // False (after telling the user) when not connected or while logging.
  virtual bool CheckConnectionForOperation(bool proceedAfterConnect) = 0;
  // Null when there is none: then nothing is listed.
  virtual PidSelection* GetPidSelection() = 0;
  virtual void SetConfigurationModified() = 0;
  // Every tab brings what it shows up to date.
  virtual void RefreshAllChildFrames(bool pidListChanged) = 0;
  // The connected vehicle's PID information document as text.
  virtual YString GetVehiclePidInfoText() = 0;
  // May be null.
  virtual VehicleManagerInterface* GetVehicleManager() = 0;
  // Parent of the validation dialog; may be null.
  virtual wxWindow* GetMainWindow() = 0;
};

std::unique_ptr<PidConfigPort> CreateProgramPidConfigPort();
