#include "ui/vehicle/VehicleManagerPort.h"

#include "app/worker/Obd2Thread.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "app/toolwindows/ShellContext.h"
#include "foundation/YArrayPointer.h"

namespace {

class ProgramVehicleManagerPort : public VehicleManagerPort {
 public:
  explicit ProgramVehicleManagerPort(ShellContext& shell) : m_shell(shell) {}
  void SetKeepAliveInterval(uint32_t milliseconds) override { Obd2Thread::SetKeepAliveInterval(milliseconds); }
  void SetResponseTimeout(uint32_t milliseconds) override { Obd2Thread::SetResponseTimeout(milliseconds); }
  void SetPrimaryEcuAddress(uint32_t address) override { Obd2Thread::SetPrimaryEcuAddress(address); }
  void SetDisableMode09Support(bool disable) override { Obd2Thread::SetDisableMode09Support(disable); }
  void NotifyToolWindows() override {
    YArrayPointer frames;
    m_shell.GetAllChildFrames(frames);
    for (uint32_t i = 0; i < frames.GetCount(); ++i)
      static_cast<VexdralChildFrame*>(*frames.GetAt(i))->OnVehicleChanged();
  }

 private:
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<VehicleManagerPort> CreateProgramVehicleManagerPort() {
  return std::make_unique<ProgramVehicleManagerPort>(GetShellContext());
}
