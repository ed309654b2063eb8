#pragma once
// A diagnostic tab's port for tests: answers the connection check as told,
// keeps what is posted and describes PIDs from a selection of its own.
#include <wx/event.h>

#include <memory>
#include <vector>

#include "app/config/PidSelection.h"
#include "ui/diagnostics/DiagnosticTabPort.h"

class RecordingTabPort : public DiagnosticTabPort {
 public:
  struct State {
    bool connectionOk = true;
    std::vector<bool> checks;  // proceedAfterConnect of every check
    std::vector<std::unique_ptr<wxEvent>> posted;
    PidSelection selection;
  };
  explicit RecordingTabPort(State& state) : m_state(state) {}
  bool CheckConnectionForOperation(bool proceedAfterConnect) override {
    m_state.checks.push_back(proceedAfterConnect);
    return m_state.connectionOk;
  }
  void PostCommand(const wxEvent& command) override { m_state.posted.emplace_back(command.Clone()); }
  const PidSelection* GetPidSelection() override { return &m_state.selection; }

 private:
  State& m_state;
};
