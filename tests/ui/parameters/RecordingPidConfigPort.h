/*
 * Stands in for the main window behind the PID configuration tab, so a test can run the tab and
 * then compare what it asked for with a list of plain lines. Commands pass through Describe, which
 * turns an event into text by its type, and join the main-window calls in one list, so their
 * relative order can be checked. The results live in a State owned by the test.
 */
#pragma once
// The PID configuration tab's port for tests: answers the connection check
// as told, keeps the selection itself and writes down, in order, every
// command posted and every call on the main window, as one line each.
#include <wx/event.h>

#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "app/events/VexdralEvents.h"
#include "ui/parameters/PidConfigPort.h"

class RecordingPidConfigPort : public PidConfigPort {
 public:
  // Held by reference, so a test can still read it after handing the port over; it must outlive
  // the port.
  struct State {
    bool connectionOk = true;
    // Counted apart from calls, so connection checks do not show up among the recorded lines.
    int checks = 0;
    std::vector<std::string> calls;
    PidSelection selection;
    YString vehiclePidInfo = "<vehicle_pid_info/>";
    wxWindow* mainWindow = nullptr;
  };
  explicit RecordingPidConfigPort(State& state) : m_state(state) {}

  void PostCommand(const wxEvent& command) override { m_state.calls.push_back(Describe(command)); }
  bool CheckConnectionForOperation(bool) override {
    ++m_state.checks;
    return m_state.connectionOk;
  }
  PidSelection* GetPidSelection() override { return &m_state.selection; }
  void SetConfigurationModified() override { m_state.calls.push_back("modified"); }
  void RefreshAllChildFrames(bool pidListChanged) override {
    m_state.calls.push_back(pidListChanged ? "refresh windows (new list)" : "refresh windows");
  }
  YString GetVehiclePidInfoText() override { return m_state.vehiclePidInfo; }
  VehicleManagerInterface* GetVehicleManager() override { return nullptr; }
  wxWindow* GetMainWindow() override { return m_state.mainWindow; }

  // "SetPidConfig SAE.VSS unit 1 priority 2", "RefreshPidList", ...
  static std::string Describe(const wxEvent& command) {
    // The casts below are unchecked and rely on this type alone, so a branch must cast to the
    // event class that belongs to its type.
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
      // The two digits are the apply flags for info and config: '01' with only the first set gives
      // "DumpPidInfo '01' 10".
      return std::string("DumpPidInfo '") + dump.GetPidInfo().c_str() + "' " + (dump.GetApplyPidInfo() ? "1" : "0") +
             (dump.GetApplyPidConfig() ? "1" : "0");
    }
    return "command " + std::to_string(type);
  }

 private:
  State& m_state;
};
