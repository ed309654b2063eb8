#include "ui/performance/DragStripTabPort.h"

#include "app/shell/ShellContext.h"
#include "app/worker/Obd2Thread.h"
#include "foundation/YTime.h"

namespace {

class ProgramPort : public DragStripTabPort {
 public:
  explicit ProgramPort(ShellContext& shell) : m_shell(shell) {}
  bool IsConnected() override { return m_shell.IsConnected(); }
  bool IsLoggingActive() override { return Obd2Thread::IsLoggingActive(); }
  uint32_t GetLoggingMode() override { return Obd2Thread::GetLoggingMode(); }
  uint32_t GetLoggingNowMs() override {
    // The engine stamps values from the local wall clock, not the monotonic
    // one: "now" must come from the same clock.
    const int64_t start = GetObdiiLoggingStartTime();
    return start ? uint32_t(YTimeGetLocalMs() - start) : 0;
  }
  void PostCommand(const wxEvent& command) override { m_shell.PostCommand(command); }
  const PidSelection* GetPidSelection() override { return m_shell.GetPidSelection(); }
  void RunMainCommand(int commandId) override { m_shell.RunCommand(commandId); }

 private:
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<DragStripTabPort> CreateProgramDragStripTabPort() {
  return std::make_unique<ProgramPort>(GetShellContext());
}
