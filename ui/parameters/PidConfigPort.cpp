#include "ui/parameters/PidConfigPort.h"

#include "app/config/ConfigurationDocument.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"

namespace {

class ProgramPort : public PidConfigPort {
 public:
  void PostCommand(const wxEvent& command) override { Obd2Thread::PostCommand(command); }
  bool CheckConnectionForOperation(bool proceedAfterConnect) override {
    VexdralFrame* frame = GetMainFrame();
    return frame && frame->CheckConnectionForOperation(proceedAfterConnect);
  }
  PidSelection* GetPidSelection() override { return ::GetPidSelection(); }
  void SetConfigurationModified() override {
    VexdralFrame* frame = GetMainFrame();
    if (frame && frame->GetConfigurationDocument()) frame->GetConfigurationDocument()->SetModified(true);
  }
  void RefreshAllChildFrames(bool pidListChanged) override {
    if (VexdralFrame* frame = GetMainFrame()) frame->RefreshAllChildFrames(pidListChanged);
  }
  YString GetVehiclePidInfoText() override { return ::GetVehiclePidInfoText(); }
  VehicleManagerInterface* GetVehicleManager() override {
    VexdralFrame* frame = GetMainFrame();
    return frame ? frame->GetVehicleManager() : nullptr;
  }
  wxWindow* GetMainWindow() override { return GetMainFrame(); }
};

}  // namespace

std::unique_ptr<PidConfigPort> CreateProgramPidConfigPort() { return std::make_unique<ProgramPort>(); }
