#pragma once
// The debug log's console: the main window's console tab while it exists,
// nothing before it is created or after the close sequence destroyed it.
#include "app/status/DebugLog.h"

class VexdralFrame;

class ConsoleTabOutput : public DebugLogConsole {
 public:
  explicit ConsoleTabOutput(VexdralFrame& frame) : m_frame(frame) {}

  void BeginUpdate() override;
  void AppendLine(const wxString& line, bool normal, bool trace, bool error, bool debug) override;
  void EndUpdate() override;

 private:
  VexdralFrame& m_frame;
};
