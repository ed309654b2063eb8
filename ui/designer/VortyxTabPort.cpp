/*
 * Connects the dashboard tab to the running program by forwarding each port call to the shell
 * context, which is asked for its settings anew on every call instead of a pointer being kept.
 */
#include "ui/designer/VortyxTabPort.h"

#include "app/config/AppSettings.h"
#include "app/shell/ShellContext.h"

namespace {

class ProgramPort : public VortyxTabPort {
 public:
  explicit ProgramPort(ShellContext& shell) : m_shell(shell) {}
  wxArrayString GetRecentDashboards() override {
    AppSettings* settings = m_shell.GetSettings();
    // Without settings the list is empty, and adding a path below does nothing.
    return settings ? settings->GetRecentDashboards() : wxArrayString();
  }
  void AddRecentDashboard(const wxString& path) override {
    if (AppSettings* settings = m_shell.GetSettings()) settings->AddRecentDashboard(path);
  }
  void SetConfigurationModified() override { m_shell.SetConfigurationModified(); }
  void RunMainCommand(int commandId) override { m_shell.RunCommand(commandId); }

 private:
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<VortyxTabPort> CreateProgramVortyxTabPort() { return std::make_unique<ProgramPort>(GetShellContext()); }
