#pragma once
// What the drag strip tab reaches outside itself beyond the shell: the
// worker's logging state and the clock of its logging session. The
// program's port goes to the worker; tests answer instead.
#include <cstdint>
#include <memory>

class DragStripTabPort {
 public:
  virtual ~DragStripTabPort() = default;
  virtual bool IsLoggingActive() = 0;
  virtual uint32_t GetLoggingMode() = 0;
  // Milliseconds since the logging session began, on the wall clock that
  // stamps the samples; 0 when no session runs.
  virtual uint32_t GetLoggingNowMs() = 0;
};

std::unique_ptr<DragStripTabPort> CreateProgramDragStripTabPort();
