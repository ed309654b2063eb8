#pragma once
// The logging windows' port for tests: the playback state as told, counted
// modified marks and the language; and their shell context, with a log and
// PID descriptions of its own and the worker's logging mode as told, that
// records refreshes.
#include <wx/string.h>

#include <functional>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "tests/support/FakeShellContext.h"
#include "ui/logging/LoggingWindowPort.h"

// Besides recording a refresh, does what the test says (the main window
// brings the panel up to date).
class RefreshingShellContext : public FakeShellContext {
 public:
  // Logging runs whenever a logging mode is set, as in the worker.
  bool IsLoggingActive() override { return loggingMode != 0; }
  void RefreshAllChildFrames(bool pidListChanged) override {
    FakeShellContext::RefreshAllChildFrames(pidListChanged);
    if (refresh) refresh();
  }

  std::function<void()> refresh;
};

class RecordingLoggingPort : public LoggingWindowPort {
 public:
  struct State {
    State() {
      shell.logFileDocument = &controller.GetDocument();
      shell.pidSelection = &selection;
    }
    LogFileController controller;
    bool playbackRunning = false;
    int modifiedMarks = 0;
    PidSelection selection;
    wxString language = "EN";
    RefreshingShellContext shell;
  };
  explicit RecordingLoggingPort(State& state) : m_state(state) {}

  bool IsPlaybackAdvancing() override { return m_state.playbackRunning; }
  void SetLogModified() override { ++m_state.modifiedMarks; }
  wxString GetLanguageCode() override { return m_state.language; }

 private:
  State& m_state;
};
