#pragma once
// What a diagnostic tab reaches outside itself: the main window's connection
// check and the worker's command queue. The program's port goes to the real
// ones; tests record instead.
#include <memory>

class wxEvent;

class DiagnosticTabPort {
 public:
  virtual ~DiagnosticTabPort() = default;
  // The main window's check before an operation that needs the vehicle.
  virtual bool CheckConnectionForOperation(bool proceedAfterConnect) = 0;
  // Queues a clone of the command; the caller keeps its own.
  virtual void PostCommand(const wxEvent& command) = 0;
};

std::unique_ptr<DiagnosticTabPort> CreateProgramDiagnosticTabPort();
