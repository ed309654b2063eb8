#include "ui/performance/DragStripTabPort.h"

#include "app/toolwindows/ShellContext.h"
#include "foundation/YTime.h"

namespace {

class ProgramPort : public DragStripTabPort {
 public:
  explicit ProgramPort(ShellContext& shell) : m_shell(shell) {}
  uint32_t GetLoggingNowMs() override {
    // The engine stamps values from the local wall clock, not the monotonic
    // one: "now" must come from the same clock.
    const int64_t start = m_shell.GetLoggingStartTime();
    return start ? uint32_t(YTimeGetLocalMs() - start) : 0;
  }

 private:
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<DragStripTabPort> CreateProgramDragStripTabPort(ShellContext& shell) {
  return std::make_unique<ProgramPort>(shell);
}
