#include "ui/vehicle/ConnectionTabPort.h"

#include "app/shell/ShellContext.h"
#include "app/worker/Obd2Thread.h"

namespace {

class ProgramConnectionTabPort : public ConnectionTabPort {
 public:
  explicit ProgramConnectionTabPort(ShellContext& shell) : m_shell(shell) {}
  bool IsConnected() override { return m_shell.IsConnected(); }
  bool IsLoggingActive() override { return Obd2Thread::IsLoggingActive(); }
  bool IsAuxInputConnected() override { return Obd2Thread::IsAuxInputConnected(); }
  wxString GetConnectedPort() override { return Obd2Thread::GetConnectedPort(); }
  wxString GetProtocolName() override { return Obd2Thread::GetProtocolName(); }
  wxString GetConnectedSystemName() override {
    return wxString::FromUTF8(Obd2Thread::GetDiagnosticSystemName().c_str());
  }
  void PostCommand(const wxEvent& command) override { m_shell.PostCommand(command); }
  void RunMainCommand(int commandId) override { m_shell.RunCommand(commandId); }
  AppSettings* GetSettings() override { return m_shell.GetSettings(); }
  VehicleManagerInterface* GetVehicleManager() override { return m_shell.GetVehicleManager(); }
  VehicleModuleInfo* GetVehicleModuleInfo() override { return m_shell.GetVehicleModuleInfo(); }
  wxStatusBar* GetStatusBar() override { return m_shell.GetStatusBar(); }
  wxWindow* GetMainWindow() override { return m_shell.GetMainWindow(); }
  InterfaceTypeInfoArray GetInterfaceTypes() override { return GetInterfaceTypeList(); }

 private:
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<ConnectionTabPort> CreateProgramConnectionTabPort() {
  return std::make_unique<ProgramConnectionTabPort>(GetShellContext());
}
