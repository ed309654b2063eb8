#pragma once
// The program's application object: the settings, the message catalog, the
// technical log and its report, and the main window. OnInit brings the
// process up to the point where the main window exists; the settings are
// written soon after each change and once more by OnExit; a crash (a fault,
// an abort, std::terminate) writes the technical report and ends the
// program.
#include <wx/app.h>

#include <memory>

#include "app/config/AppSettings.h"
#include "app/config/SettingsAutoSave.h"
#include "app/shell/ProgramSignals.h"
#include "app/shell/SessionEnd.h"
#include "app/shell/TechnicalLog.h"
#include "foundation/YInstanceLock.h"

class ProgramShellContext;
class ShellContext;
class SplashScreenFrame;
class VexdralFrame;

class VexdralApp : public wxApp {
 public:
  VexdralApp();
  ~VexdralApp() override;

  // Starts the toolkit. Without a display the cause goes to the standard
  // error stream (wx would report it in a message box, which needs the
  // display) and the program ends with a non-zero code.
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnExit() override;
  // The session ends (SIGTERM, SIGINT): open modal dialogs are cancelled,
  // no new one shows, then the main window closes without asking.
  void EndSession();
  bool IsSessionEnding() const;
  // Runs in a signal handler on this platform (wxHandleFatalExceptions):
  // best effort, async-signal-safe calls only: it writes the crash report
  // that OnInit prepared, never waits for a lock and shows no window.
  void OnFatalException() override;
  // The crash report and the fatal message on the standard error stream,
  // from the handler of a fault or of an abort: async-signal-safe.
  void ReportCrash();
  // An exception out of an event handler, or out of a thread of the
  // toolkit, is a fault of the program: it ends as std::terminate ends it
  // (an abort, with the crash report), where the toolkit would end the
  // program without one.
  bool OnExceptionInMainLoop() override;
  void OnUnhandledException() override;

  // Makes the catalog of a two-letter code current; false when it is not
  // found (texts stay English).
  bool SetLanguage(const wxString& code);
  // Any thread.
  void AppendTechLog(const wxString& text);
  bool StartSequentialWriting(const wxString& path);
  bool SaveTechReport(const wxString& path, bool fatal);
  const TechnicalLog& GetTechnicalLog() const { return m_techLog; }

  AppSettings& GetSettings() { return m_settings; }
  // The context the windows receive: it lives as long as this object.
  ShellContext& GetShell();
  VexdralFrame* GetMainFrame() const;
  // Set by the main window while it is built, cleared when it dies.
  void SetMainFrame(VexdralFrame* frame);

 private:
  // False when another start of the program holds the user's data folder:
  // the user is told, and may bring that one to the front.
  bool TakeInstanceLock();
  void AddImageHandlers();
  void AddMemoryFiles();

  AppSettings m_settings;
  std::unique_ptr<ProgramShellContext> m_shell;
  std::unique_ptr<SettingsAutoSave> m_settingsAutoSave;
  TechnicalLog m_techLog;
  std::unique_ptr<SessionEnd> m_sessionEnd;
  std::unique_ptr<ProgramSignals> m_signals;
  YInstanceLock m_instanceLock;
  bool m_otherInstanceRuns = false;
  SplashScreenFrame* m_splash = nullptr;
};

wxDECLARE_APP(VexdralApp);

// Installs the vector dashboard engine's host functions (value callbacks,
// translation hook, file prompt). The vector dashboard belongs to another
// subsystem, so the program's entry sets it; OnInit runs it before the main
// window exists.
void SetVectorDashboardHostInstaller(void (*install)(ShellContext& shell));

