#include "ui/vehicle/VehicleRecordTabPort.h"

#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/VehicleManagerInterface.h"

namespace {

class ProgramRecordTabPort : public VehicleRecordTabPort {
 public:
  int32_t GetCurrentVehicleKey() override {
    VehicleManagerInterface* manager = GetVehicleManager();
    return manager ? manager->GetCurrentVehicleKey() : -1;
  }
  std::unique_ptr<VehicleRecordStore> OpenStore() override {
    VehicleManagerInterface* manager = GetVehicleManager();
    return manager ? CreateTarnvikRecordStore(manager->GetDatabase()) : nullptr;
  }
  void NotifyVehicleChanged() override {
    if (VehicleManagerInterface* manager = GetVehicleManager()) manager->NotifyVehicleChanged();
  }
  wxStatusBar* GetStatusBar() override { return GetMainFrame() ? GetMainFrame()->GetStatusBar() : nullptr; }
};

}  // namespace

std::unique_ptr<VehicleRecordTabPort> CreateProgramRecordTabPort() { return std::make_unique<ProgramRecordTabPort>(); }
