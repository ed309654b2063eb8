#pragma once
// What the playback control panel, the bookmark strip and the data view
// reach outside themselves beyond the shell: the playback state, the log's
// modified mark and the language. The program's port goes to the shell's
// objects; tests record instead.
#include <memory>

#include <wx/string.h>

class ShellContext;

class LoggingWindowPort {
 public:
  virtual ~LoggingWindowPort() = default;
  // Playback runs and is not paused: the frame is the playback's to move.
  virtual bool IsPlaybackAdvancing() = 0;
  virtual void SetLogModified() = 0;
  // The language's code ("EN", "DE", ...), for the decimal separator.
  virtual wxString GetLanguageCode() = 0;
};

std::unique_ptr<LoggingWindowPort> CreateProgramLoggingWindowPort(ShellContext& shell);
