#pragma once
// What the vehicle manager reaches outside the vehicle database and the
// shell context: the tool windows. The program's port goes to the main
// window's tool windows; tests record instead.
#include <memory>

class ShellContext;

class VehicleManagerPort {
 public:
  virtual ~VehicleManagerPort() = default;

  // Calls OnVehicleChanged of every tool window and dashboard tab.
  virtual void NotifyToolWindows() = 0;
  // Calls OnOtherVehicleSelected of every tool window and dashboard tab.
  virtual void NotifyOtherVehicleSelected() = 0;
};

// The port to the shell's tool windows.
std::unique_ptr<VehicleManagerPort> CreateProgramVehicleManagerPort(ShellContext& shell);
