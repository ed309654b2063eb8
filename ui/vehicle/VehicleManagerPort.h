#pragma once
// What the vehicle manager reaches outside the vehicle database and the
// shell context: the worker thread's connection options and the tool
// windows. The program's port goes to the real ones; tests record instead.
#include <cstdint>
#include <memory>

class VehicleManagerPort {
 public:
  virtual ~VehicleManagerPort() = default;

  // The worker's options for the next connection set-up.
  virtual void SetKeepAliveInterval(uint32_t milliseconds) = 0;
  virtual void SetResponseTimeout(uint32_t milliseconds) = 0;
  virtual void SetPrimaryEcuAddress(uint32_t address) = 0;
  virtual void SetDisableMode09Support(bool disable) = 0;
  // Calls OnVehicleChanged of every tool window and dashboard tab.
  virtual void NotifyToolWindows() = 0;
};

// The port to the running program: the worker thread and the main window's
// tool windows.
std::unique_ptr<VehicleManagerPort> CreateProgramVehicleManagerPort();
