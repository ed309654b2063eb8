#pragma once
// What the alerts tab reaches outside itself: the log's current values and
// its bookmarks, whether playback, logging or recording runs, the open
// configuration's modified mark and the sound output. The program's port
// goes to the real ones; tests record instead.
#include <memory>

#include "ui/diagnostics/AlertRules.h"

class SoundOutput;

class AlertsTabPort : public AlertValueSource, public AlertBookmarkSink {
 public:
  virtual AlertRunState GetRunState() = 0;
  virtual void SetConfigurationModified() = 0;
  // Lives as long as the port.
  virtual SoundOutput& GetSoundOutput() = 0;
};

std::unique_ptr<AlertsTabPort> CreateProgramAlertsTabPort();
