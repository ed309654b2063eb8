#pragma once
// A diagnostic tab's shell context for tests: connected unless told, and
// PIDs described by a selection of its own.
#include "app/config/PidSelection.h"
#include "tests/support/FakeShellContext.h"

class DiagnosticTabShell : public FakeShellContext {
 public:
  DiagnosticTabShell() {
    connected = true;
    pidSelection = &selection;
  }
  PidSelection selection;
};
