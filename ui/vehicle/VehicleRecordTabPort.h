#pragma once
// What the vehicle info and owner info tabs reach outside themselves: the
// selected vehicle and its database columns, and the notification that
// every tool window reloads the vehicle. The program's port goes to the
// vehicle manager; tests put their own database in place.
#include <cstdint>
#include <memory>

#include "ui/vehicle/VehicleRecordStore.h"

class ShellContext;

class VehicleRecordTabPort {
 public:
  virtual ~VehicleRecordTabPort() = default;

  // -1 when no vehicle is selected.
  virtual int32_t GetCurrentVehicleKey() = 0;
  // The current vehicle database's columns; null when there is none.
  virtual std::unique_ptr<VehicleRecordStore> OpenStore() = 0;
  virtual void NotifyVehicleChanged() = 0;
};

// The port to the shell's vehicle manager.
std::unique_ptr<VehicleRecordTabPort> CreateProgramRecordTabPort(ShellContext& shell);
