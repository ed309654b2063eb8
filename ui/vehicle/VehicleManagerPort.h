#pragma once
// What the vehicle manager reaches outside the vehicle database: the worker
// thread (connection options, commands, connection state), the program's
// settings, the main window's per-vehicle documents and tool windows. The
// program's port goes to the real objects; tests record instead.
#include <cstdint>
#include <memory>

class AppSettings;
class VehicleModuleInfo;
class VehiclePidInfo;
class wxEvent;
class wxWindow;

class VehicleManagerPort {
 public:
  virtual ~VehicleManagerPort() = default;

  // The worker's options for the next connection set-up.
  virtual void SetKeepAliveInterval(uint32_t milliseconds) = 0;
  virtual void SetResponseTimeout(uint32_t milliseconds) = 0;
  virtual void SetPrimaryEcuAddress(uint32_t address) = 0;
  virtual void SetDisableMode09Support(bool disable) = 0;
  // Queues a clone of the command; the caller keeps its own.
  virtual void PostCommand(const wxEvent& command) = 0;
  virtual bool IsConnected() = 0;

  // Null where there is none (then nothing is read or written there).
  virtual AppSettings* GetSettings() = 0;
  virtual VehicleModuleInfo* GetVehicleModuleInfo() = 0;
  virtual VehiclePidInfo* GetVehiclePidInfo() = 0;
  // Parent of the manager's message boxes and dialogs; may be null.
  virtual wxWindow* GetMainWindow() = 0;
  // Calls OnVehicleChanged of every tool window and dashboard tab.
  virtual void NotifyToolWindows() = 0;
};

// The port to the running program: the worker thread, the application's
// settings and the main window.
std::unique_ptr<VehicleManagerPort> CreateProgramVehicleManagerPort();
