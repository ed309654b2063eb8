#pragma once
// What the drag strip tab reaches outside itself: the worker's connection
// and logging state, the clock of its logging session, its command list, the
// configuration's PIDs and the main window's commands. The program's port
// goes to the real ones; tests answer instead.
#include <cstdint>
#include <memory>

class PidSelection;
class wxEvent;

class DragStripTabPort {
 public:
  virtual ~DragStripTabPort() = default;
  virtual bool IsConnected() = 0;
  virtual bool IsLoggingActive() = 0;
  virtual uint32_t GetLoggingMode() = 0;
  // Milliseconds since the logging session began, on the wall clock that
  // stamps the samples; 0 when no session runs.
  virtual uint32_t GetLoggingNowMs() = 0;
  // Queues a clone of the command; the caller keeps its own.
  virtual void PostCommand(const wxEvent& command) = 0;
  // May be null: then no PID is there.
  virtual const PidSelection* GetPidSelection() = 0;
  // Runs a main-window command as its menu item does.
  virtual void RunMainCommand(int commandId) = 0;
};

std::unique_ptr<DragStripTabPort> CreateProgramDragStripTabPort();
