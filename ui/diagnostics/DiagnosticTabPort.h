#pragma once
// What the freeze frame, monitor status and tire tabs reach outside
// themselves: the main window's connection check, the worker's command queue
// and the PID descriptions of the configuration. The program's port goes to
// the real ones; tests record instead.
#include <memory>

class PidSelection;
class wxEvent;

class DiagnosticTabPort {
 public:
  virtual ~DiagnosticTabPort() = default;
  // The main window's check before an operation that needs the vehicle:
  // false (after telling the user) when not connected or while logging.
  virtual bool CheckConnectionForOperation(bool proceedAfterConnect) = 0;
  // Queues a clone of the command; the caller keeps its own.
  virtual void PostCommand(const wxEvent& command) = 0;
  // May be null: then no PID is described.
  virtual const PidSelection* GetPidSelection() = 0;
};

std::unique_ptr<DiagnosticTabPort> CreateProgramDiagnosticTabPort();
