#include "ui/vehicle/VehicleManagerPort.h"

#include "app/worker/Obd2Thread.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"

namespace {

class ProgramVehicleManagerPort : public VehicleManagerPort {
 public:
  void SetKeepAliveInterval(uint32_t milliseconds) override { Obd2Thread::SetKeepAliveInterval(milliseconds); }
  void SetResponseTimeout(uint32_t milliseconds) override { Obd2Thread::SetResponseTimeout(milliseconds); }
  void SetPrimaryEcuAddress(uint32_t address) override { Obd2Thread::SetPrimaryEcuAddress(address); }
  void SetDisableMode09Support(bool disable) override { Obd2Thread::SetDisableMode09Support(disable); }
  void PostCommand(const wxEvent& command) override { Obd2Thread::PostCommand(command); }
  bool IsConnected() override { return Obd2Thread::IsConnected(); }

  AppSettings* GetSettings() override { return ::GetAppSettings(); }
  VehicleModuleInfo* GetVehicleModuleInfo() override { return ::GetVehicleModuleInfo(); }
  VehiclePidInfo* GetVehiclePidInfo() override { return ::GetVehiclePidInfo(); }
  wxWindow* GetMainWindow() override { return ::GetMainFrame(); }

  void NotifyToolWindows() override {
    VexdralFrame* frame = ::GetMainFrame();
    if (!frame) return;
    YArrayPointer frames;
    frame->GetAllChildFrames(frames);
    for (uint32_t i = 0; i < frames.GetCount(); ++i)
      static_cast<VexdralChildFrame*>(*frames.GetAt(i))->OnVehicleChanged();
  }
};

}  // namespace

std::unique_ptr<VehicleManagerPort> CreateProgramVehicleManagerPort() {
  return std::make_unique<ProgramVehicleManagerPort>();
}
