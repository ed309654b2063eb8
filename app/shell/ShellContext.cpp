/*
 * Answers each request of the windows by forwarding it: to the main window while there is one, to
 * the worker thread's static functions, or to the program's global accessors. The context keeps no
 * state of its own, so an answer holds only for the moment of the call, and a caller that keeps a
 * returned pointer may outlive the object behind it.
 */
#include "app/shell/ShellContext.h"

#include "app/config/ConfigurationDocument.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/MainCommands.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"

namespace {

// Looks the main window up at every call: it comes and goes with the
// application object's.
class ProgramShellContext : public ShellContext {
 public:
  wxWindow* GetMainWindow() override { return GetMainFrame(); }
  wxStatusBar* GetStatusBar() override {
    VexdralFrame* frame = GetMainFrame();
    return frame ? frame->GetStatusBar() : nullptr;
  }
  wxWindow* GetDataControlPanel() override {
    VexdralFrame* frame = GetMainFrame();
    return frame ? frame->GetDataControlPanel() : nullptr;
  }
  void GetAllChildFrames(YArrayPointer& frames) override {
    // Without a main window the caller's array stays as it was; it is not cleared.
    if (VexdralFrame* frame = GetMainFrame()) frame->GetAllChildFrames(frames);
  }
  void RefreshAllChildFrames(bool pidListChanged) override {
    if (VexdralFrame* frame = GetMainFrame()) frame->RefreshAllChildFrames(pidListChanged);
  }

  // Needs no main window, unlike RunCommand, which drops the command when there is none.
  void PostCommand(const wxEvent& command) override { Obd2Thread::PostCommand(command); }
  void RunCommand(int commandId) override {
    if (VexdralFrame* frame = GetMainFrame()) frame->RunCommand(commandId);
  }
  bool IsConnected() override { return Obd2Thread::IsConnected(); }
  bool CheckConnectionForOperation(bool proceedAfterConnect) override {
    VexdralFrame* frame = GetMainFrame();
    // No main window counts as a refusal: the answer is false and no prompt appears.
    return frame && frame->GetCommands().CheckConnectionForOperation(proceedAfterConnect);
  }

  AppSettings* GetSettings() override { return GetAppSettings(); }
  // The leading :: picks the global function; without it the name would find this member, which
  // would call itself without end.
  PidSelection* GetPidSelection() override { return ::GetPidSelection(); }
  void SetConfigurationModified() override {
    VexdralFrame* frame = GetMainFrame();
    // The document is null both without a main window and when the window returns none; either way
    // nothing is marked.
    if (ConfigurationDocument* document = frame ? frame->GetConfigurationDocument() : nullptr)
      document->SetModified(true);
  }
  VehicleManagerInterface* GetVehicleManager() override { return ::GetVehicleManager(); }
  VehicleModuleInfo* GetVehicleModuleInfo() override { return ::GetVehicleModuleInfo(); }
  VehiclePidInfo* GetVehiclePidInfo() override { return ::GetVehiclePidInfo(); }
  YString GetVehiclePidInfoText() override { return ::GetVehiclePidInfoText(); }
  LogFileController* GetLogFileController() override {
    VexdralFrame* frame = GetMainFrame();
    return frame ? frame->GetLogFileController() : nullptr;
  }
  LogFileDocument* GetLogFileDocument() override { return ::GetLogFileDocument(); }
  PlaybackController* GetPlaybackController() override {
    VexdralFrame* frame = GetMainFrame();
    return frame ? &frame->GetPlaybackController() : nullptr;
  }
};

}  // namespace

// The one context is built at the first call and shared by all callers, who receive a reference
// and must not delete it.
ShellContext& GetShellContext() {
  static ProgramShellContext context;
  return context;
}
