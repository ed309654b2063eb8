#pragma once
// The logging windows' port for tests: a log of its own, the logging mode
// and playback state as told, counted refreshes and modified marks, and PID
// descriptions from a selection of its own.
#include <wx/string.h>

#include <functional>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "ui/logging/LoggingWindowPort.h"

class RecordingLoggingPort : public LoggingWindowPort {
 public:
  struct State {
    LogFileController controller;
    uint32_t loggingMode = 0;
    bool playbackRunning = false;
    int refreshes = 0;
    // What a refresh does besides being counted (the main window brings the
    // panel up to date).
    std::function<void()> refresh;
    int modifiedMarks = 0;
    PidSelection selection;
    wxString language = "EN";
    wxWindow* mainWindow = nullptr;
  };
  explicit RecordingLoggingPort(State& state) : m_state(state) {}

  LogFileDocument* GetLog() override { return &m_state.controller.GetDocument(); }
  uint32_t GetLoggingMode() override { return m_state.loggingMode; }
  bool IsLoggingActive() override { return m_state.loggingMode != 0; }
  bool IsPlaybackAdvancing() override { return m_state.playbackRunning; }
  void RefreshAllChildFrames() override {
    ++m_state.refreshes;
    if (m_state.refresh) m_state.refresh();
  }
  void SetLogModified() override { ++m_state.modifiedMarks; }
  const PidSelection* GetPidSelection() override { return &m_state.selection; }
  wxString GetLanguageCode() override { return m_state.language; }
  wxWindow* GetMainWindow() override { return m_state.mainWindow; }

 private:
  State& m_state;
};
