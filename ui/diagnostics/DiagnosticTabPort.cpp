#include "ui/diagnostics/DiagnosticTabPort.h"

#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"

namespace {

class ProgramPort : public DiagnosticTabPort {
 public:
  bool CheckConnectionForOperation(bool proceedAfterConnect) override {
    VexdralFrame* frame = GetMainFrame();
    return frame && frame->CheckConnectionForOperation(proceedAfterConnect);
  }
  void PostCommand(const wxEvent& command) override { Obd2Thread::PostCommand(command); }
  const PidSelection* GetPidSelection() override { return ::GetPidSelection(); }
};

}  // namespace

std::unique_ptr<DiagnosticTabPort> CreateProgramDiagnosticTabPort() { return std::make_unique<ProgramPort>(); }
