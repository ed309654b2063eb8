#pragma once
// A diagnostic tab's port for tests: answers the connection check as told
// and keeps what is posted.
#include <wx/event.h>

#include <memory>
#include <vector>

#include "ui/diagnostics/DiagnosticTabPort.h"

class RecordingTabPort : public DiagnosticTabPort {
 public:
  struct State {
    bool connectionOk = true;
    std::vector<bool> checks;  // proceedAfterConnect of every check
    std::vector<std::unique_ptr<wxEvent>> posted;
  };
  explicit RecordingTabPort(State& state) : m_state(state) {}
  bool CheckConnectionForOperation(bool proceedAfterConnect) override {
    m_state.checks.push_back(proceedAfterConnect);
    return m_state.connectionOk;
  }
  void PostCommand(const wxEvent& command) override { m_state.posted.emplace_back(command.Clone()); }

 private:
  State& m_state;
};
