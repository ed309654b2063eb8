/*
 * Passes each port call straight on to the shell context and returns its answer unchanged, with no
 * checks or state of its own.
 */
#include "ui/diagnostics/DiagnosticTabPort.h"

#include "app/shell/ShellContext.h"

namespace {

class ProgramPort : public DiagnosticTabPort {
 public:
  explicit ProgramPort(ShellContext& shell) : m_shell(shell) {}
  bool CheckConnectionForOperation(bool proceedAfterConnect) override {
    return m_shell.CheckConnectionForOperation(proceedAfterConnect);
  }
  void PostCommand(const wxEvent& command) override { m_shell.PostCommand(command); }
  const PidSelection* GetPidSelection() override { return m_shell.GetPidSelection(); }

 private:
  // Not owned: the shell context has to outlive the port.
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<DiagnosticTabPort> CreateProgramDiagnosticTabPort() {
  return std::make_unique<ProgramPort>(GetShellContext());
}
