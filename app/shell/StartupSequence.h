#pragma once
// The main window's start-up sequence: worker, help, plug-ins, the
// interrupted recording's question, vehicle database, vehicle,
// configuration, the recording's recovery and the connect prompt, one step
// after another. A close requested meanwhile (a signal) waits until the
// running step ends; while the sequence waits for the database's next
// attempt, a close stops the wait and goes on at once.
// It reaches the window through the interfaces the window gives its parts.
#include <cstddef>
#include <vector>

#include <wx/timer.h>

#include "app/events/VexdralEvents.h"

class AppSettings;
class ShellContext;
class MainCommands;
class MainWindow;
class MainWindowDocuments;
class MainWindowTabs;

class StartupSequence {
 public:
  // The commands create the help books.
  StartupSequence(MainWindow& window, MainWindowTabs& tabs, MainWindowDocuments& documents, ShellContext& shell,
                  MainCommands& commands);
  StartupSequence(const StartupSequence&) = delete;
  StartupSequence& operator=(const StartupSequence&) = delete;

  // Binds the database's retry timer on the window's frame.
  void BindTimer();
  // Run once by the application object after the frame is shown.
  void Run();
  // Steps 7 to 11: the vehicle manager, its database (three attempts a second
  // apart, from a timer: the window is not blocked meanwhile), the last
  // vehicle and the "Select Vehicle" question.
  void OpenVehicleDatabase();
  bool IsWaitingForDatabase() const { return m_databaseRetryTimer.IsRunning(); }
  // A close of the frame: true when it waits for the running step to end
  // (the caller vetoes it when it may); a wait for the database ends here.
  bool HoldsClose(bool canVeto);
  // One load command per configured plug-in, in the settings' order.
  static std::vector<ObdCmdLoadPluginEvent> MakePluginLoadCommands(AppSettings& settings);
  // The system-information block of the debug log.
  static void LogSystemInformation();

 private:
  enum class PendingClose { None, Vetoable, Forced };
  void Continue();
  void StartWorker();
  void PostPluginLoadCommands();
  void TryOpenVehicleDatabase();
  void OnDatabaseRetryTimer(wxTimerEvent& event);
  void SelectLastVehicle();
  void OpenDefaultConfiguration();
  // The recording's question comes before the others; the recovery itself
  // waits for the configuration.
  void AskAboutInterruptedRecording();
  void RecoverInterruptedRecording();
  void ShowConnectPrompt();

  MainWindow& m_window;
  MainWindowTabs& m_tabs;
  MainWindowDocuments& m_documents;
  ShellContext& m_shell;
  AppSettings& m_settings;
  MainCommands& m_commands;
  bool m_running = false;
  bool m_recoverRecording = false;
  size_t m_startupStep = 0;
  int m_databaseAttempts = 0;
  wxTimer m_databaseRetryTimer;
  PendingClose m_pendingClose = PendingClose::None;
};
