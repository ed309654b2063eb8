#include "ui/performance/DragStripTabPort.h"

#include "app/worker/Obd2Thread.h"
#include "foundation/YTime.h"

namespace {

class ProgramPort : public DragStripTabPort {
 public:
  bool IsLoggingActive() override { return Obd2Thread::IsLoggingActive(); }
  uint32_t GetLoggingMode() override { return Obd2Thread::GetLoggingMode(); }
  uint32_t GetLoggingNowMs() override {
    // The engine stamps values from the local wall clock, not the monotonic
    // one: "now" must come from the same clock.
    const int64_t start = Obd2Thread::GetLoggingStartTime();
    return start ? uint32_t(YTimeGetLocalMs() - start) : 0;
  }
};

}  // namespace

std::unique_ptr<DragStripTabPort> CreateProgramDragStripTabPort() { return std::make_unique<ProgramPort>(); }
