#pragma once
// The logging windows' port for tests: the logging mode and playback state
// as told, counted modified marks and the language; and their shell context,
// with a log and PID descriptions of its own, that records refreshes.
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
    uint32_t loggingMode = 0;
    bool playbackRunning = false;
    int modifiedMarks = 0;
    PidSelection selection;
    wxString language = "EN";
    RefreshingShellContext shell;
  };
  explicit RecordingLoggingPort(State& state) : m_state(state) {}

  uint32_t GetLoggingMode() override { return m_state.loggingMode; }
  bool IsLoggingActive() override { return m_state.loggingMode != 0; }
  bool IsPlaybackAdvancing() override { return m_state.playbackRunning; }
  void SetLogModified() override { ++m_state.modifiedMarks; }
  wxString GetLanguageCode() override { return m_state.language; }

 private:
  State& m_state;
};
