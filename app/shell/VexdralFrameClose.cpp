// The main window's close sequence: stop logging, the save questions, keep
// the geometry and the settings, disconnect, end the worker, destroy the
// tool windows.
#include "app/status/DebugLog.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/WindowOpeners.h"
#include "app/worker/Obd2Thread.h"
#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/config/AppSettings.h"
#include "app/shell/MainCommands.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/StartupSequence.h"
#include "app/shell/VexdralFrame.h"
#include "app/shell/WorkerWait.h"

namespace {

bool LoggingStopped() { return !Obd2Thread::IsLoggingActive(); }
bool Disconnected() { return !Obd2Thread::IsConnected(); }
bool WorkerEnded() { return !Obd2Thread::IsRunning(); }

// The settings go to disk before the steps of the close that could fail
// (the designer and the tool windows going, the driver's disconnect, the
// worker's end), so that a crash there loses none of them. The
// application's exit writes them once more, and reports a failure.
void SaveSettingsBeforeClosing(AppSettings& settings, const char* step) {
  if (!settings.Save()) LogError("Could not save the settings %s", step);
}

}  // namespace

void VexdralFrame::OnClose(wxCloseEvent& event) {
  if (m_startupSequence->HoldsClose(event.CanVeto())) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  // The designer may be destroyed as early as the idle time of the
  // questions below.
  SaveSettingsBeforeClosing(*m_shell.GetSettings(), "before closing");
  // A user close asks every question before it stops or closes anything, so
  // that Cancel in any leaves the program as it was: about the log, about
  // the configuration (Yes saves it at once), then the designer about its
  // own changes.
  ConfigurationDocument* configuration = GetConfigurationDocument();
  int logAnswer = wxNO;
  if (event.CanVeto()) {
    logAnswer = m_logFileController->AskSaveChanges();
    if (logAnswer == wxCANCEL || (configuration && !configuration->SavePrompt())) {
      event.Veto();
      return;
    }
  }
  if (!CloseOpenedWindow(WindowKind::DashboardDesigner, event.CanVeto()) && event.CanVeto()) {
    event.Veto();
    return;
  }
  if (Obd2Thread::IsLoggingActive()) {
    Obd2Thread::PostCommand(ObdCmdStopLoggingEvent());
    WaitForWorker("logging to stop", LoggingStopped);
  }
  // The answers given: the log saved on Yes (a save that fails or is
  // cancelled keeps the program running, with the log), then both emptied.
  if (event.CanVeto() && (!m_logFileController->NewLogFile(true, logAnswer) ||
                          (configuration && !configuration->NewAfterPrompt()))) {
    event.Veto();
    return;
  }
  event.Skip();
  // A print preview open at a session end goes by its own close, which
  // gives back the windows it disabled, before this window takes it along.
  m_commands->ClosePrintPreview();
  if (configuration) configuration->SetUntitled(false);
  m_logFileController->SetUntitled(false);
  // Measured while shown: a hidden window has lost its frame, and with it
  // the decorations' share of its size and its place on the screen.
  SaveWindowGeometry();
  SaveSettingsBeforeClosing(*m_shell.GetSettings(), "after the questions");
  if (Obd2Thread::IsConnected()) {
    Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
    WaitForWorker("the connection to close", Disconnected);
  }
  Hide();
  if (Obd2Thread::IsRunning()) {
    Obd2Thread::PostCommand(ObdCmdExitEvent());
    WaitForWorker("the worker thread to end", WorkerEnded);
  }
  DestroyAllChildFrames();
}
