#include "ui/vehicle/ConnectionTabPort.h"

#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"

namespace {

class ProgramConnectionTabPort : public ConnectionTabPort {
 public:
  bool IsConnected() override { return Obd2Thread::IsConnected(); }
  bool IsLoggingActive() override { return Obd2Thread::IsLoggingActive(); }
  bool IsAuxInputConnected() override { return Obd2Thread::IsAuxInputConnected(); }
  wxString GetConnectedPort() override { return Obd2Thread::GetConnectedPort(); }
  wxString GetProtocolName() override { return Obd2Thread::GetProtocolName(); }
  wxString GetConnectedSystemName() override {
    return wxString::FromUTF8(Obd2Thread::GetDiagnosticSystemName().c_str());
  }
  void PostCommand(const wxEvent& command) override { Obd2Thread::PostCommand(command); }
  void RunMainCommand(int commandId) override {
    if (VexdralFrame* frame = GetMainFrame()) frame->RunCommand(commandId);
  }
  AppSettings* GetSettings() override { return GetAppSettings(); }
  VehicleManagerInterface* GetVehicleManager() override { return ::GetVehicleManager(); }
  VehicleModuleInfo* GetVehicleModuleInfo() override { return ::GetVehicleModuleInfo(); }
  wxStatusBar* GetStatusBar() override { return GetMainFrame() ? GetMainFrame()->GetStatusBar() : nullptr; }
  wxWindow* GetMainWindow() override { return GetMainFrame(); }
  InterfaceTypeInfoArray GetInterfaceTypes() override { return GetInterfaceTypeList(); }
};

}  // namespace

std::unique_ptr<ConnectionTabPort> CreateProgramConnectionTabPort() {
  return std::make_unique<ProgramConnectionTabPort>();
}
