/*
 * Supplies the PID configuration tab's port by forwarding each call unchanged to the shell
 * context.
 */
#include "ui/parameters/PidConfigPort.h"

#include "app/shell/ShellContext.h"

namespace {

class ProgramPort : public PidConfigPort {
 public:
  explicit ProgramPort(ShellContext& shell) : m_shell(shell) {}
  void PostCommand(const wxEvent& command) override { m_shell.PostCommand(command); }
  bool CheckConnectionForOperation(bool proceedAfterConnect) override {
    return m_shell.CheckConnectionForOperation(proceedAfterConnect);
  }
  PidSelection* GetPidSelection() override { return m_shell.GetPidSelection(); }
  void SetConfigurationModified() override { m_shell.SetConfigurationModified(); }
  void RefreshAllChildFrames(bool pidListChanged) override { m_shell.RefreshAllChildFrames(pidListChanged); }
  YString GetVehiclePidInfoText() override { return m_shell.GetVehiclePidInfoText(); }
  VehicleManagerInterface* GetVehicleManager() override { return m_shell.GetVehicleManager(); }
  wxWindow* GetMainWindow() override { return m_shell.GetMainWindow(); }

 private:
  // Held by reference and not owned: the shell context must outlive the port.
  ShellContext& m_shell;
};

}  // namespace

// The caller owns the port; the shell context is looked up once, here, and used for the port's
// whole life.
std::unique_ptr<PidConfigPort> CreateProgramPidConfigPort() { return std::make_unique<ProgramPort>(GetShellContext()); }
