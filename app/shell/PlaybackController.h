#pragma once
// The main window's logging and playback: Monitor, Record, Pause, Play,
// Stop, the frame moves and the frame slider of the full-screen toolbar, the
// log file commands, the playback timer and the activity field of the status
// bar. The log file controller's host is its own. It reaches the window
// through the interfaces the window gives its parts.
#include <cstdint>
#include <functional>
#include <memory>

#include <wx/string.h>
#include <wx/timer.h>

#include "app/shell/PlaybackClock.h"

class AppSettings;
class ShellContext;
enum class DialogKind;
class LogFileControllerHost;
class LogFileDocument;
class MainWindow;
class MainWindowDocuments;
class MainWindowTabs;
class wxCommandEvent;
class wxSlider;
class wxStaticText;
class wxToolBar;
class wxUpdateUIEvent;
class wxWindow;
struct LoggingCommandInputs;

class PlaybackController {
 public:
  PlaybackController(MainWindow& window, MainWindowTabs& tabs, MainWindowDocuments& documents, ShellContext& shell);
  ~PlaybackController();
  PlaybackController(const PlaybackController&) = delete;
  PlaybackController& operator=(const PlaybackController&) = delete;

  // The first-frame text, the frame slider and the frame text, added to the
  // full-screen toolbar (which the caller realizes).
  void AddFrameControls(wxToolBar* bar);
  // Binds the slider and the timer on the frame, and becomes the log file
  // controller's host. After AddFrameControls. The commands are rows of the
  // main window's command table, which calls the handlers below.
  void BindControls();

  // The logging commands' handlers.
  void OnMonitor(wxCommandEvent& event);
  void OnRecord(wxCommandEvent& event);
  void OnPause(wxCommandEvent& event);
  void OnPlay(wxCommandEvent& event);
  void OnStop(wxCommandEvent& event);
  // The frame moves by the event's id; message goes to the debug log when
  // the frame moves.
  void OnMoveFrame(wxCommandEvent& event, const char* message);
  void OnNewLogFile(wxCommandEvent& event);
  void OnSaveLogFile(wxCommandEvent& event);
  void OnSaveLogFileAs(wxCommandEvent& event);
  // A dialog of the logging subsystem, modal on the main window; title is
  // translated here.
  void RunLogDialog(DialogKind kind, int dialogId, const char* title, long style);
  // Add Bookmark: the bookmark prompt on the current frame; enabled while
  // the log has frames and the current one is no bookmark.
  void OnAddBookmark(wxCommandEvent& event);
  void OnUpdateAddBookmark(wxUpdateUIEvent& event);
  // The enabled and checked states the shared logging rules give the id.
  void OnUpdateLoggingCommand(wxUpdateUIEvent& event);

  // Monitor (mode 2) and Record (mode 1), also for the data view prompt.
  void StartLogging(uint32_t mode);
  // New Log File; true unless the user kept the current log.
  bool NewLogFile();
  // The open file dialog, then the log from the chosen file.
  bool OpenLogFileFromFile(wxWindow* parent);
  // The stored log of that row of the vehicle database.
  bool OpenLogFileFromDatabase(int32_t logKey);
  // The frame slider and frame text; every refresh.
  void UpdateFullScreenToolbar();
  // Shows what runs in the activity field when that changed.
  void UpdateActivityStatus();

  bool IsRunning() const { return m_playback.running; }
  // Running and not paused: while paused the user moves the frame.
  bool IsAdvancing() const { return m_playback.running && !m_playback.paused; }
  const PlaybackState& GetState() const { return m_playback; }
  // Tests pace playback with their own clock (milliseconds).
  void SetClockForTesting(std::function<int64_t()> clock) { m_playbackClock = std::move(clock); }
  // Steps playback while it runs and is not paused, each time after the
  // wait until the log's next frame is due.
  wxTimer& GetTimer() { return m_playbackTimer; }

 private:
  class LogHost;
  class PlaybackOnLog;
  // The open log.
  LogFileDocument& Log();
  LoggingCommandInputs GetLoggingCommandInputs();
  void SetPlaybackStartFromCurrentFrame();
  // Starts the playback timer for the next step while playback runs and is
  // not paused, else stops it.
  void SchedulePlaybackStep();
  void OnPlaybackTimer(wxTimerEvent& event);
  void OnFrameSlider(wxCommandEvent& event);
  // The vehicle and owner data of a new recording.
  void StampNewRecording();

  MainWindow& m_window;
  MainWindowTabs& m_tabs;
  MainWindowDocuments& m_documents;
  ShellContext& m_shell;
  AppSettings& m_settings;
  PlaybackState m_playback;
  std::function<int64_t()> m_playbackClock;
  wxTimer m_playbackTimer;
  wxString m_activityText;
  int m_frameSliderMaximum = -1;
  wxStaticText* m_firstFrameText = nullptr;
  wxSlider* m_frameSlider = nullptr;
  wxStaticText* m_frameText = nullptr;
  std::unique_ptr<LogFileControllerHost> m_logHost;
};
