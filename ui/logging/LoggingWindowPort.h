#pragma once
// What the playback control panel, the bookmark strip and the data view
// reach outside themselves beyond the shell: the worker's logging mode, the
// playback state, the log's modified mark and the language. The program's
// port goes to the real objects; tests record instead.
#include <cstdint>
#include <memory>

#include <wx/string.h>


class LoggingWindowPort {
 public:
  virtual ~LoggingWindowPort() = default;
  // The worker's logging mode: 0 none, 1 recording, 2 monitoring, ...
  virtual uint32_t GetLoggingMode() = 0;
  virtual bool IsLoggingActive() = 0;
  // Playback runs and is not paused: the frame is the playback's to move.
  virtual bool IsPlaybackAdvancing() = 0;
  virtual void SetLogModified() = 0;
  // The language's code ("EN", "DE", ...), for the decimal separator.
  virtual wxString GetLanguageCode() = 0;
};

std::unique_ptr<LoggingWindowPort> CreateProgramLoggingWindowPort();
