#pragma once
// What the alerts tab reaches outside itself beyond the shell context: the
// log's current values and its bookmarks, whether playback, logging or
// recording runs, and the sound output. The program's port goes to the real
// ones; tests record instead.
#include <memory>

#include "ui/diagnostics/AlertRules.h"

class ShellContext;
class SoundOutput;

class AlertsTabPort : public AlertValueSource, public AlertBookmarkSink {
 public:
  virtual AlertRunState GetRunState() = 0;
  // Lives as long as the port.
  virtual SoundOutput& GetSoundOutput() = 0;
};

std::unique_ptr<AlertsTabPort> CreateProgramAlertsTabPort(ShellContext& shell);
