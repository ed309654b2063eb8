/*
 * Turns user commands into either worker commands for live logging or changes of the playback
 * state, and drives playback with a one-shot timer. A handler changes the running and paused
 * flags, recomputes the start time from the current frame where playback starts or resumes, and
 * then calls SchedulePlaybackStep, which arms or stops the timer. Each timer event runs one step
 * and schedules the next. Live logging is asked about and controlled through Obd2Thread, while the
 * log document is reached through the log file controller, for which LogHost supplies database,
 * settings and dialogs. AddFrameControls has to run before BindControls, which uses the slider.
 */
#include "app/shell/PlaybackController.h"

#include <algorithm>

#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include "app/status/DebugLog.h"
#include "app/status/VexdralStatusBar.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/events/EventTargets.h"
#include "app/worker/Obd2Thread.h"
#include "app/events/VexdralEvents.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/EnterPasswordDialog.h"
#include "app/config/PidSelection.h"
#include "app/config/AppSettings.h"
#include "app/logging/AddBookmarkDialog.h"
#include "app/status/StatusReporter.h"
#include "app/worker/LogDocumentInputs.h"
#include "foundation/YMemoryStream.h"
#include "tarnvik/TarnvikDatabase.h"
#include "app/logging/LogFileController.h"
#include "app/logging/RecordingJournal.h"
#include "app/base/CommandIds.h"
#include "app/shell/LoggingCommandRules.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/MainWindowInterfaces.h"
#include "app/shell/WorkerWait.h"
#include "foundation/YTime.h"

namespace {

// The text is looked up in the translation catalog here, so callers and the table below pass
// strings that are only marked with wxTRANSLATE. It is logged as an argument of "%s", so a percent
// sign in a translation is not read as a format.
void WriteMessage(const char* text) { LogMessage("%s", wxGetTranslation(text).utf8_str().data()); }

// The session messages of Monitor and Record pressed during a paused
// session, by logging mode (1 to 6).
const char* const kResumeMessages[] = {
    wxTRANSLATE("Resuming OBD-II recording."), wxTRANSLATE("Resuming OBD-II monitoring."),
    wxTRANSLATE("Resuming OBD-II terminal."),  wxTRANSLATE("Resuming dyno pull."),
    wxTRANSLATE("Resuming drag strip run."),   wxTRANSLATE("Resuming data import."),
};

// Progress of a log load or save: a status entry with a Cancel button.
class ReporterProgress : public LogProgress {
 public:
  explicit ReporterProgress(const wxString& description)
      : m_reporter(YString(description.utf8_str().data()), 100, 0, true) {}
  void SetProgress(int percent) override { m_reporter.SetProgress(percent); }
  bool IsCancelled() override { return m_reporter.IsCancelled(); }

 private:
  StatusReporter m_reporter;
};

wxString ToWx(const YString& text) { return wxString::FromUTF8(text.c_str()); }
YString ToYString(const wxString& text) { return YString(text.utf8_str().data()); }

}  // namespace

// The controller's side of the main window: its Stop command and the wait
// for the worker, refreshes, debug log, settings, the vehicle database and
// dialogs.
class PlaybackController::LogHost : public LogFileControllerHost {
 public:
  explicit LogHost(PlaybackController& playback) : m_playback(playback) {}
  void RunStopCommand() override { m_playback.m_window.RunCommand(ID_STOP); }
  void WaitForLoggingStopped() override {
    // The Stop command only posts a request to the worker, so the end of logging has to be waited
    // for separately, until the worker itself reports that no logging is active.
    WaitForWorker("logging to stop", [] { return !Obd2Thread::IsLoggingActive(); });
  }
  void RefreshAllChildFrames() override { m_playback.m_tabs.RefreshAllChildFrames(false); }
  void UpdateTitle() override { PostToMainWindow(UpdateTitleEvent()); }
  void WriteLogLine(const wxString& line, bool error) override {
    if (error) {
      LogError("%s", line.utf8_str().data());
    } else {
      LogMessage("%s", line.utf8_str().data());
    }
  }
  bool IsAutoSaveOn() override { return m_playback.m_settings.GetAutoSaveNewLogFiles(); }
  uint32_t GetNextAutoSaveNumber() override { return m_playback.m_settings.GetNextAutoSaveLogFileNumber(); }
  void SetNextAutoSaveNumber(uint32_t number) override { m_playback.m_settings.SetNextAutoSaveLogFileNumber(number); }
  int32_t GetCurrentVehicleKey() override {
    VehicleManagerInterface* vehicles = Vehicles();
    // Without a vehicle manager the key is -1, the same value StampNewRecording passes on in that
    // case.
    return vehicles ? vehicles->GetCurrentVehicleKey() : -1;
  }
  wxString GetVehicleDescription(int32_t vehicleKey) override {
    VehicleManagerInterface* vehicles = Vehicles();
    return vehicles ? vehicles->GetVehicleDescription(vehicleKey) : wxString();
  }
  int32_t ChooseVehicle(const wxString& message) override {
    VehicleManagerInterface* vehicles = Vehicles();
    return vehicles ? vehicles->ChooseVehicle(message) : -1;
  }
  // The fields of info are filled from the query's results whatever code comes back, so the code
  // has to be checked before info is used. Without a vehicle manager info stays untouched and the
  // result is kNoDatabase.
  uint32_t GetStoredLogInfo(int32_t logKey, StoredLogInfo& info) override {
    TarnvikDatabase* database = Database();
    if (!database) return kNoDatabase;
    uint32_t vehicleKey = 0;
    YString name, comment;
    const uint32_t code = database->GetLogFileInfo(static_cast<uint32_t>(logKey), vehicleKey, name, info.time,
                                                   comment, info.dataSize);
    info.vehicleKey = static_cast<int32_t>(vehicleKey);
    info.name = ToWx(name);
    info.comment = ToWx(comment);
    return code;
  }
  uint32_t GetStoredLogData(int32_t logKey, std::unique_ptr<YMemoryStream>& stream) override {
    TarnvikDatabase* database = Database();
    return database ? database->GetLogFileData(static_cast<uint32_t>(logKey), stream) : kNoDatabase;
  }
  // A key of 0 or above updates that row; a negative key adds a new one. If a log with key -1 is
  // added as row 7, logKey becomes 7 and the next call updates row 7. After a failed add logKey
  // stays negative, so a further attempt adds again instead of updating a row that does not exist.
  uint32_t StoreLog(int32_t& logKey, const StoredLogInfo& info, const void* data) override {
    TarnvikDatabase* database = Database();
    if (!database) return kNoDatabase;
    const uint32_t vehicleKey = static_cast<uint32_t>(info.vehicleKey);
    if (logKey >= 0) {
      return database->UpdateLogFile(static_cast<uint32_t>(logKey), vehicleKey, ToYString(info.name), info.time,
                                     ToYString(info.comment), info.dataSize, data);
    }
    uint32_t key = 0;
    const uint32_t code = database->AddLogFile(key, vehicleKey, ToYString(info.name), info.time,
                                               ToYString(info.comment), info.dataSize, data);
    if (code == 0) logKey = static_cast<int32_t>(key);
    return code;
  }
  wxString GetDatabasePath() override { return Database() ? m_playback.m_settings.GetVehicleDatabasePath() : wxString(); }
  // The describer is made from the PID selection of the configuration that is open at the time of
  // the call.
  LogPidDescriber GetPidDescriber() override {
    return MakeLogPidDescriber(m_playback.m_documents.GetConfigurationDocument().GetData().GetPidSelection());
  }
  std::unique_ptr<LogProgress> BeginProgress(const wxString& description) override {
    return std::make_unique<ReporterProgress>(description);
  }
  wxWindow* GetDialogParent() override { return &m_playback.m_window.GetFrame(); }
  wxString AskPassword() override {
    EnterPasswordDialog dialog(GetDialogParent(), EnterPasswordDialog::kDialogId, _("Enter Password"));
    dialog.ShowModal();
    return dialog.GetPassword();
  }

 private:
  VehicleManagerInterface* Vehicles() { return m_playback.m_documents.GetVehicleManager(); }
  // The database belongs to the vehicle manager and is looked up on each call, so no pointer to it
  // is kept here. It is null exactly when there is no manager.
  TarnvikDatabase* Database() {
    VehicleManagerInterface* vehicles = Vehicles();
    return vehicles ? &vehicles->GetDatabase() : nullptr;
  }

  PlaybackController& m_playback;
};

// The current log as the playback step moves it, and the frame that shows it.
class PlaybackController::PlaybackOnLog : public PlaybackTarget {
 public:
  // Holds a reference to the log document that is current at construction. Instances live on the
  // stack for one step or one wait calculation, so the next timer event picks up the controller's
  // document afresh.
  explicit PlaybackOnLog(PlaybackController& playback)
      : m_playback(playback), m_log(playback.m_documents.GetLogFileController().GetDocument()) {}
  uint32_t GetFrameCount() override { return m_log.GetFrameCount(); }
  uint32_t GetCurrentFrame() override { return m_log.GetCurrentFrame(); }
  void SetCurrentFrame(uint32_t frame) override { m_log.SetCurrentFrame(frame); }
  void AdvanceToTime(uint64_t elapsedMs) override { m_log.AdvanceToTime(elapsedMs); }
  uint64_t GetFrameElapsedTime(uint32_t frame) override { return m_log.GetFrameElapsedTime(frame); }
  bool IsPauseFrame(uint32_t frame) override { return m_log.IsPauseFrame(frame); }
  void ShowCurrentFrame() override { m_playback.m_tabs.RefreshAllChildFrames(false); }
  // The end of the log takes the same route as the user's Stop, so the flags, the timer and the
  // views are brought up to date in one place, OnStop.
  void StopPlayback() override { m_playback.m_window.RunCommand(ID_STOP); }

 private:
  PlaybackController& m_playback;
  LogFileDocument& m_log;
};

// The settings pointer of the shell is dereferenced here, so it must not be null, and the settings
// must outlive this object. The default clock is monotonic: setting the system time during
// playback does not make the log jump.
PlaybackController::PlaybackController(MainWindow& window, MainWindowTabs& tabs, MainWindowDocuments& documents,
                                       ShellContext& shell)
    : m_window(window),
      m_tabs(tabs),
      m_documents(documents),
      m_shell(shell),
      m_settings(*shell.GetSettings()),
      m_playbackClock([] { return YTimeGetMonotonicMs(); }) {}

PlaybackController::~PlaybackController() = default;

// The three controls are children of the toolbar, which destroys them; the members are plain
// pointers for later updates. The slider starts with the empty range 0 to 0, and the sample text
// gives the frame text a first width until UpdateFullScreenToolbar sets the real values.
void PlaybackController::AddFrameControls(wxToolBar* bar) {
  m_firstFrameText =
      new wxStaticText(bar, ID_FIRST_FRAME_TEXT, _(" 0"), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  bar->AddControl(m_firstFrameText);
  m_frameSlider = new wxSlider(bar, ID_FRAME_SLIDER, 0, 0, 0, wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL,
                               wxDefaultValidator, "slider");
  bar->AddControl(m_frameSlider);
  m_frameText = new wxStaticText(bar, ID_FRAME_TEXT, _("12345 "), wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS,
                                 "staticText");
  bar->AddControl(m_frameText);
}

void PlaybackController::BindControls() {
  wxFrame& frame = m_window.GetFrame();
  // SetOwner gives the timer its id and sends its events to the frame, so it has to come before
  // the Bind below, which reads that id to tell this timer from others on the frame.
  m_playbackTimer.SetOwner(&frame);
  frame.Bind(wxEVT_TIMER, &PlaybackController::OnPlaybackTimer, this, m_playbackTimer.GetId());
  m_logHost = std::make_unique<LogHost>(*this);
  // The controller gets a plain pointer; the host stays owned by m_logHost and lives as long as
  // this object does.
  m_documents.GetLogFileController().SetHost(m_logHost.get());

  frame.Bind(wxEVT_UPDATE_UI, &PlaybackController::OnUpdateLoggingCommand, this, ID_FRAME_SLIDER);
  m_frameSlider->Bind(wxEVT_SLIDER, &PlaybackController::OnFrameSlider, this);
}

LogFileDocument& PlaybackController::Log() { return m_documents.GetLogFileController().GetDocument(); }

// Gathers worker, playback and log state in one place, so that the enabled and checked states of
// the commands and the activity text are derived from the same inputs.
LoggingCommandInputs PlaybackController::GetLoggingCommandInputs() {
  LoggingCommandInputs in;
  in.connected = Obd2Thread::IsConnected();
  in.loggingActive = Obd2Thread::IsLoggingActive();
  in.recording = Obd2Thread::IsRecording();
  in.monitoring = Obd2Thread::IsMonitoring();
  in.loggingPaused = Obd2Thread::IsLoggingPaused();
  in.playbackRunning = m_playback.running;
  in.playbackPaused = m_playback.paused;
  in.logModified = m_documents.GetLogFileController().HasChangesToSave();
  in.journalFailed = IsRecordingJournalFailed();
  LogFileDocument& log = Log();
  in.frameCount = log.GetFrameCount();
  in.currentFrame = log.GetCurrentFrame();
  return in;
}

// Keep leaves that part of the event alone. This matters for Check, which is called only for ids
// the rules give a checked state.
void PlaybackController::OnUpdateLoggingCommand(wxUpdateUIEvent& event) {
  const LoggingCommandUi ui = GetLoggingCommandUi(event.GetId(), GetLoggingCommandInputs());
  if (ui.enabled != UiFlag::Keep) event.Enable(ui.enabled == UiFlag::On);
  if (ui.checked != UiFlag::Keep) event.Check(ui.checked == UiFlag::On);
}

// Has to run after the current frame is set, since it reads that frame's time. For a frame at 6000
// ms, factor 0.5 and a clock at 20000, the start time is 20000 - 12000 = 8000, and the position at
// that moment is again 6000.
void PlaybackController::SetPlaybackStartFromCurrentFrame() {
  LogFileDocument& log = Log();
  m_playback.startTime = PlaybackStartTimeFor(m_playbackClock(), log.GetFrameElapsedTime(log.GetCurrentFrame()),
                                              m_settings.GetPlaybackSpeedFactor());
}

namespace {

// Read anew for each step and each wait, so changed settings are picked up while playback runs.
PlaybackSettings ReadPlaybackSettings(AppSettings& settings) {
  PlaybackSettings playback;
  playback.speedFactor = settings.GetPlaybackSpeedFactor();
  playback.pauseDelayMs = settings.GetPauseDelayTime();
  playback.loop = settings.GetLoopPlayback();
  return playback;
}

}  // namespace

// Safe to call after any state change: starting a timer that is already running restarts it, so
// there is one pending step at most. The wait lies between 1 and kPlaybackMaxWaitMs, which fits
// the int that the timer takes.
void PlaybackController::SchedulePlaybackStep() {
  if (!m_playback.running || m_playback.paused) {
    m_playbackTimer.Stop();
    return;
  }
  PlaybackOnLog target(*this);
  const int64_t wait = PlaybackWaitMs(m_playback, target, ReadPlaybackSettings(m_settings), m_playbackClock());
  m_playbackTimer.StartOnce(static_cast<int>(wait));
}

// The step's result is not needed, because SchedulePlaybackStep looks at the flags itself. That
// also covers a step that reached the end of the log and stopped playback, for which PlaybackStep
// still returns true.
void PlaybackController::OnPlaybackTimer(wxTimerEvent&) {
  PlaybackOnLog target(*this);
  ::PlaybackStep(m_playback, target, ReadPlaybackSettings(m_settings), m_playbackClock);
  SchedulePlaybackStep();
}

// The last text shown is remembered so that the status bar is written only on a change. While the
// bar or its field does not exist the text is not remembered, so it is shown by the first call
// after the field appears.
void PlaybackController::UpdateActivityStatus() {
  constexpr int field = VexdralStatusBar::kActivityField;
  VexdralStatusBar* statusBar = m_window.GetVexdralStatusBar();
  if (!statusBar || statusBar->GetFieldsCount() <= field) return;
  const wxString text = GetLoggingActivityText(GetLoggingCommandInputs());
  if (text == m_activityText) return;
  m_activityText = text;
  statusBar->SetStatusText(text, field);
}

// Starts a session only when neither logging nor playback is under way; paused playback counts as
// under way. Otherwise it can only resume a paused session, and that session keeps its own mode:
// Record pressed during paused monitoring (mode 2) writes kResumeMessages[1] and goes on
// monitoring.
void PlaybackController::StartLogging(uint32_t mode) {
  if (!Obd2Thread::IsConnected()) return;
  if (!Obd2Thread::IsLoggingActive() && !m_playback.running) {
    if (mode == OBD2_LOGGING_RECORDING) {
      // Only a recording needs a new log. When none is made, nothing is started; otherwise the log
      // is stamped before the views hear of it and before the worker is told to start.
      if (!m_documents.GetLogFileController().NewLogFile(true)) return;
      StampNewRecording();
    }
    m_tabs.BroadcastLogFileOpened();
    // The open configuration's selection, the one the worker was started with.
    const PidSelection& selection = m_documents.GetConfigurationDocument().GetData().GetPidSelection();
    Obd2Thread::PostCommand(
        ObdCmdStartLoggingEvent(static_cast<int32_t>(mode), 1, selection.GetSelectedPidList()));
    return;
  }
  const uint32_t running = Obd2Thread::GetLoggingMode();
  // The range test protects the table lookup below: modes 1 to 6 map to indexes 0 to 5.
  if (Obd2Thread::IsLoggingPaused() && running >= OBD2_LOGGING_RECORDING && running <= OBD2_LOGGING_DATA_IMPORT) {
    WriteMessage(kResumeMessages[running - 1]);
    Obd2Thread::PostPauseLogging(false);
  }
}

// Without a vehicle manager the stamp is built from a null database and key -1, together with the
// settings and the configuration's own vehicle information.
void PlaybackController::StampNewRecording() {
  VehicleManagerInterface* vehicles = m_documents.GetVehicleManager();
  TarnvikDatabase* database = vehicles ? &vehicles->GetDatabase() : nullptr;
  const int32_t vehicleKey = vehicles ? vehicles->GetCurrentVehicleKey() : -1;
  Log().StampVehicleAndOwnerInfo(MakeLogStampInfo(
      m_settings, database, vehicleKey, &m_documents.GetConfigurationDocument().GetData().GetVehicleInfoData()));
}

void PlaybackController::OnMonitor(wxCommandEvent&) { StartLogging(OBD2_LOGGING_MONITORING); }

void PlaybackController::OnRecord(wxCommandEvent&) { StartLogging(OBD2_LOGGING_RECORDING); }

// One command both pauses and resumes. Whatever is still going is paused first, playback before
// logging; only when neither can be paused is something resumed, in the same order. The worker's
// state is read once at the top, so all branches decide on the same values.
void PlaybackController::OnPause(wxCommandEvent&) {
  const bool logging = Obd2Thread::IsLoggingActive();
  const bool loggingPaused = Obd2Thread::IsLoggingPaused();
  if (m_playback.running && !m_playback.paused) {
    WriteMessage(wxTRANSLATE("Pausing log file playback."));
    m_playback.paused = true;
  } else if (logging && !loggingPaused) {
    WriteMessage(wxTRANSLATE("Pausing OBD-II logging."));
    Obd2Thread::PostPauseLogging(true);
  } else if (m_playback.running) {
    WriteMessage(wxTRANSLATE("Resuming log file playback."));
    m_playback.paused = false;
    // Without a new start time the pause would count as played time: after a minute's pause at
    // factor 1 the log would jump 60000 ms ahead.
    SetPlaybackStartFromCurrentFrame();
  } else if (logging) {
    WriteMessage(wxTRANSLATE("Resuming OBD-II logging."));
    Obd2Thread::PostPauseLogging(false);
  }
  SchedulePlaybackStep();
}

// Starts playback, or resumes it when paused. If it is already advancing, or if logging is active
// or the log is empty, no playback state changes and only the timer and the views are brought up
// to date.
void PlaybackController::OnPlay(wxCommandEvent&) {
  LogFileDocument& log = Log();
  const uint32_t frames = log.GetFrameCount();
  if (!m_playback.running && !Obd2Thread::IsLoggingActive() && frames > 0) {
    WriteMessage(wxTRANSLATE("Starting log file playback."));
    m_tabs.BroadcastLogFileOpened();
    // At the last frame there is nothing left to play, so playback begins again at frame 0. This
    // must precede the start time calculation below, which would otherwise place playback at the
    // end of the log.
    if (uint64_t(log.GetCurrentFrame()) + 1 >= frames) {
      log.SetCurrentFrame(0);
      m_tabs.RefreshAllChildFrames(false);
    }
    m_playback.running = true;
    m_playback.paused = false;
    SetPlaybackStartFromCurrentFrame();
  } else if (m_playback.running && m_playback.paused) {
    WriteMessage(wxTRANSLATE("Resuming log file playback."));
    m_playback.paused = false;
    SetPlaybackStartFromCurrentFrame();
  }
  SchedulePlaybackStep();
  m_tabs.RefreshAllChildFrames(false);
}

// Active logging is stopped first, by a command to the worker, and playback is then left as it is.
// Stopping playback keeps the current frame, so a later Play goes on from there unless it is the
// last one.
void PlaybackController::OnStop(wxCommandEvent&) {
  if (Obd2Thread::IsLoggingActive()) {
    Obd2Thread::PostCommand(ObdCmdStopLoggingEvent());
  } else if (m_playback.running) {
    WriteMessage(wxTRANSLATE("Stopping log file playback."));
    m_playback.startTime = 0;
    m_playback.running = false;
    m_playback.paused = false;
  }
  SchedulePlaybackStep();
  m_tabs.RefreshAllChildFrames(false);
}

// Moves are ignored while playback advances or logging is active, since both move the current
// frame themselves. Nothing is logged or refreshed when the rules find no target for the id.
void PlaybackController::OnMoveFrame(wxCommandEvent& event, const char* message) {
  if (IsAdvancing() || Obd2Thread::IsLoggingActive()) return;
  LogFileDocument& log = Log();
  uint32_t target = 0;
  if (!GetFrameMoveTarget(event.GetId(), log.GetCurrentFrame(), log.GetFrameCount(), target)) return;
  WriteMessage(message);
  log.SetCurrentFrame(target);
  m_tabs.RefreshAllChildFrames(false);
}

// During paused playback the chosen frame becomes the point of resumption, because OnPause and
// OnPlay take the new start time from the current frame.
void PlaybackController::OnFrameSlider(wxCommandEvent&) {
  const int value = m_frameSlider->GetValue();
  LogFileDocument& log = Log();
  if (!ShouldApplySliderValue(value, log.GetCurrentFrame(), IsAdvancing(), Obd2Thread::IsLoggingActive()))
    return;
  log.SetCurrentFrame(static_cast<uint32_t>(value));
  m_tabs.RefreshAllChildFrames(false);
}

void PlaybackController::UpdateFullScreenToolbar() {
  LogFileDocument& log = Log();
  const FrameSliderLayout layout = GetFrameSliderLayout(log.GetFrameCount());
  const bool rangeChanged = layout.maximum != m_frameSliderMaximum;
  // Measured before the label changes, because a static text may resize itself to a new label;
  // measured afterwards, the comparison below could miss the change.
  const int textWidth = m_frameText->GetSize().x;
  if (rangeChanged) {
    m_frameSliderMaximum = layout.maximum;
    m_frameSlider->SetRange(0, layout.maximum);
    m_frameText->SetLabel(layout.frameText);
  }
  // Set after the range, since a slider limits its value to the range in force. The frame number
  // is capped because the control takes a signed int.
  m_frameSlider->SetValue(static_cast<int>(std::min<uint32_t>(log.GetCurrentFrame(), INT32_MAX)));
  m_frameSlider->SetLineSize(1);
  m_frameSlider->SetPageSize(layout.pageSize);
  // While recording the range grows with every frame; the tools are laid out
  // again only when the frame count's text needs another width.
  if (!rangeChanged) return;
  const wxSize best = m_frameText->GetBestSize();
  if (best.x != textWidth) {
    m_frameText->SetSize(best);
    m_window.GetFullScreenToolBar()->Realize();
  }
}

void PlaybackController::OnNewLogFile(wxCommandEvent&) { NewLogFile(); }

// The views are told of the new log before they are redrawn; when the controller makes no new log
// they are not touched at all.
bool PlaybackController::NewLogFile() {
  if (!m_documents.GetLogFileController().NewLogFile(true)) return false;
  m_tabs.BroadcastLogFileOpened();
  m_tabs.RefreshAllChildFrames(false);
  return true;
}

// A cancelled dialog and a failed load both return false before the views are notified.
bool PlaybackController::OpenLogFileFromFile(wxWindow* parent) {
  wxString path, name;
  if (m_documents.GetLogFileController().ShowLogFileDialog(path, name, false, parent) != wxID_OK) return false;
  if (!m_documents.GetLogFileController().OpenFromFile(path)) return false;
  m_tabs.BroadcastLogFileOpened();
  m_tabs.RefreshAllChildFrames(false);
  return true;
}

bool PlaybackController::OpenLogFileFromDatabase(int32_t logKey) {
  if (!m_documents.GetLogFileController().OpenFromDatabase(logKey)) return false;
  m_tabs.BroadcastLogFileOpened();
  m_tabs.RefreshAllChildFrames(false);
  return true;
}

// The current frame is only the proposal; the bookmark goes to the frame number the dialog
// returns, with a negative one taken as 0. The log is marked as modified only after OK, so a
// cancelled prompt leaves it unchanged.
void PlaybackController::OnAddBookmark(wxCommandEvent&) {
  LogFileDocument& log = Log();
  AddBookmarkDialog dialog(&m_window.GetFrame(), AddBookmarkDialog::kDialogId, _("Add Bookmark"));
  dialog.SetLog(&log);
  dialog.SetFrameNumber(static_cast<int32_t>(std::min<uint32_t>(log.GetCurrentFrame(), INT32_MAX)));
  if (dialog.ShowModal() != wxID_OK) return;
  log.AddBookmark(static_cast<uint32_t>(std::max(dialog.GetFrameNumber(), 0)), ToYString(dialog.GetNote()));
  m_documents.GetLogFileController().SetModified(true);
  m_tabs.RefreshAllChildFrames(false);
}

void PlaybackController::OnUpdateAddBookmark(wxUpdateUIEvent& event) {
  LogFileDocument& log = Log();
  // The count is tested first, so an empty log is not asked about its current frame.
  event.Enable(log.GetFrameCount() > 0 && !log.IsBookmarkFrame(log.GetCurrentFrame()));
}

void PlaybackController::OnSaveLogFile(wxCommandEvent&) { m_documents.GetLogFileController().Save(); }

void PlaybackController::OnSaveLogFileAs(wxCommandEvent&) { m_documents.GetLogFileController().SaveAs(); }

// Callers pass the untranslated title. Each of these dialogs is requested with the same 400 by 300
// size; the kind, id and style are what differ.
void PlaybackController::RunLogDialog(DialogKind kind, int dialogId, const char* title, long style) {
  DialogRequest request(kind);
  request.parent = &m_window.GetFrame();
  request.id = dialogId;
  request.title = wxGetTranslation(title);
  request.size = wxSize(400, 300);
  request.style = style;
  RunDialog(m_shell, request);
}
