/*
 * Gives the record tabs their access to the shell's vehicle manager: the current key, a store over
 * its database and the change notification. The manager is asked for on every call instead of
 * being kept, and without one the answers are -1, a null store and no notification.
 */
#include "ui/vehicle/VehicleRecordTabPort.h"

#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/VehicleManagerInterface.h"

namespace {

class ProgramRecordTabPort : public VehicleRecordTabPort {
 public:
  explicit ProgramRecordTabPort(ShellContext& shell) : m_shell(shell) {}
  int32_t GetCurrentVehicleKey() override {
    VehicleManagerInterface* manager = m_shell.GetVehicleManager();
    return manager ? manager->GetCurrentVehicleKey() : -1;
  }
  std::unique_ptr<VehicleRecordStore> OpenStore() override {
    VehicleManagerInterface* manager = m_shell.GetVehicleManager();
    return manager ? CreateTarnvikRecordStore(manager->GetDatabase()) : nullptr;
  }
  void NotifyVehicleChanged() override {
    if (VehicleManagerInterface* manager = m_shell.GetVehicleManager()) manager->NotifyVehicleChanged();
  }

 private:
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<VehicleRecordTabPort> CreateProgramRecordTabPort(ShellContext& shell) {
  return std::make_unique<ProgramRecordTabPort>(shell);
}
