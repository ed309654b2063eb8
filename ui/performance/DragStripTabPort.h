#pragma once
// What the drag strip tab reaches outside itself beyond the shell: the clock
// of the worker's logging session. The program's port reads the wall clock;
// tests answer instead.
#include <cstdint>
#include <memory>

class ShellContext;

class DragStripTabPort {
 public:
  virtual ~DragStripTabPort() = default;
  // Milliseconds since the logging session began, on the wall clock that
  // stamps the samples; 0 when no session runs.
  virtual uint32_t GetLoggingNowMs() = 0;
};

std::unique_ptr<DragStripTabPort> CreateProgramDragStripTabPort(ShellContext& shell);
