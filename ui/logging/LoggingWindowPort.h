#pragma once
// What the playback control panel, the bookmark strip and the data view
// reach outside themselves: the log document, the worker's logging mode,
// the main window's playback state and refresh, the PID descriptions and the
// language. The program's port goes to the real objects; tests record
// instead.
#include <cstdint>
#include <memory>

#include <wx/string.h>

class LogFileDocument;
class PidSelection;
class wxWindow;

class LoggingWindowPort {
 public:
  virtual ~LoggingWindowPort() = default;
  // Null while there is no log (no main window); then nothing is shown.
  virtual LogFileDocument* GetLog() = 0;
  // The worker's logging mode: 0 none, 1 recording, 2 monitoring, ...
  virtual uint32_t GetLoggingMode() = 0;
  virtual bool IsLoggingActive() = 0;
  // Playback runs and is not paused: the frame is the playback's to move.
  virtual bool IsPlaybackAdvancing() = 0;
  // The main window brings the panel and every tool window up to date.
  virtual void RefreshAllChildFrames() = 0;
  virtual void SetLogModified() = 0;
  // May be null: then no PID is described.
  virtual const PidSelection* GetPidSelection() = 0;
  // The language's code ("EN", "DE", ...), for the decimal separator.
  virtual wxString GetLanguageCode() = 0;
  // Parent of the panel's dialogs; may be null.
  virtual wxWindow* GetMainWindow() = 0;
};

std::unique_ptr<LoggingWindowPort> CreateProgramLoggingWindowPort();
