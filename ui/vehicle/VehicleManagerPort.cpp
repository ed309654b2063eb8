/*
 * Passes the two vehicle notifications on to every child frame the shell lists: each notification
 * picks a VexdralChildFrame member function, and one shared loop calls it on the frames in turn.
 */
#include "ui/vehicle/VehicleManagerPort.h"

#include "app/toolwindows/VexdralChildFrame.h"
#include "app/toolwindows/ShellContext.h"
#include "foundation/YArrayPointer.h"

namespace {

class ProgramVehicleManagerPort : public VehicleManagerPort {
 public:
  explicit ProgramVehicleManagerPort(ShellContext& shell) : m_shell(shell) {}
  void NotifyToolWindows() override { ForEachFrame(&VexdralChildFrame::OnVehicleChanged); }
  void NotifyOtherVehicleSelected() override { ForEachFrame(&VexdralChildFrame::OnOtherVehicleSelected); }

 private:
  void ForEachFrame(void (VexdralChildFrame::*slot)()) {
    // The list is fetched anew for each notification, so frames opened or closed since the last
    // one need no bookkeeping here.
    YArrayPointer frames;
    m_shell.GetAllChildFrames(frames);
    for (uint32_t i = 0; i < frames.GetCount(); ++i) (static_cast<VexdralChildFrame*>(*frames.GetAt(i))->*slot)();
  }

  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<VehicleManagerPort> CreateProgramVehicleManagerPort(ShellContext& shell) {
  return std::make_unique<ProgramVehicleManagerPort>(shell);
}
