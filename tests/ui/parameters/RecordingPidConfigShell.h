#pragma once
// The PID configuration tab's shell context for tests: answers the
// connection check as told (and counts it), keeps the selection itself and
// writes down, in order, every command posted and every call on the main
// window, as one line each.
#include <wx/event.h>

#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "app/events/VexdralEvents.h"
#include "tests/support/FakeShellContext.h"

class RecordingPidConfigShell : public FakeShellContext {
 public:
  RecordingPidConfigShell() {
    connected = true;
    pidSelection = &selection;
    vehiclePidInfoText = "<vehicle_pid_info/>";
  }

  void PostCommand(const wxEvent& command) override {
    FakeShellContext::PostCommand(command);
    calls.push_back(Describe(command));
  }
  void SetConfigurationModified() override {
    FakeShellContext::SetConfigurationModified();
    calls.push_back("modified");
  }
  void RefreshAllChildFrames(bool pidListChanged) override {
    FakeShellContext::RefreshAllChildFrames(pidListChanged);
    calls.push_back(pidListChanged ? "refresh windows (new list)" : "refresh windows");
  }

  // "SetPidConfig SAE.VSS unit 1 priority 2", "RefreshPidList", ...
  static std::string Describe(const wxEvent& command) {
    const wxEventType type = command.GetEventType();
    if (type == EVT_OBD_CMD_SET_PID_CONFIG) {
      const PidInfoRecord& record = static_cast<const ObdCmdSetPidConfigEvent&>(command).GetPidInfo();
      return std::string("SetPidConfig ") + record.uniqueId + " unit " + std::to_string(record.unitSystem) +
             " priority " + std::to_string(record.priority);
    }
    if (type == EVT_OBD_CMD_REFRESH_PID_LIST) return "RefreshPidList";
    if (type == EVT_OBD_CMD_RESTART_LOGGING) return "RestartLogging";
    if (type == EVT_OBD_CMD_DETECT_SUPPORTED_PIDS) {
      const auto& detect = static_cast<const ObdCmdDetectSupportedPidsEvent&>(command);
      return "DetectSupportedPids " + std::to_string(detect.GetValidationMode()) + " " + detect.GetPidInfo().c_str();
    }
    if (type == EVT_OBD_CMD_DUMP_PID_INFO) {
      const auto& dump = static_cast<const ObdCmdDumpPidInfoEvent&>(command);
      return std::string("DumpPidInfo '") + dump.GetPidInfo().c_str() + "' " + (dump.GetApplyPidInfo() ? "1" : "0") +
             (dump.GetApplyPidConfig() ? "1" : "0");
    }
    return "command " + std::to_string(type);
  }

  std::vector<std::string> calls;
  PidSelection selection;
};
