#pragma once
// A diagnostic tab's shell context for tests: connected unless told, the
// proceedAfterConnect of every connection check, and PIDs described by a
// selection of its own.
#include <vector>

#include "app/config/PidSelection.h"
#include "tests/support/FakeShellContext.h"

class DiagnosticTabShell : public FakeShellContext {
 public:
  DiagnosticTabShell() {
    connected = true;
    pidSelection = &selection;
  }
  bool CheckConnectionForOperation(bool proceedAfterConnect) override {
    checks.push_back(proceedAfterConnect);
    return FakeShellContext::CheckConnectionForOperation(proceedAfterConnect);
  }

  std::vector<bool> checks;
  PidSelection selection;
};
