#include "app/shell/VexdralApp.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <unistd.h>

#include <utility>

#include "app/base/AppIdentity.h"
#include "app/base/FileFailure.h"
#include "app/status/DebugLog.h"
#include "app/status/TechReport.h"
#include "app/worker/EngineHostCallbacks.h"
#include "app/base/ImageArchive.h"
#include "app/base/Language.h"
#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/base/SplashScreen.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/SaveLeftovers.h"
#include "app/shell/StartupSequence.h"
#include "app/shell/ProgramShellContext.h"
#include "app/shell/VexdralFrame.h"
#include "engine/database/VehiclePidInfo.h"
#include "foundation/YFile.h"
#include "foundation/YFolders.h"
#include "foundation/YSaveTemporary.h"

VexdralApp& wxGetApp() { return *static_cast<VexdralApp*>(wxApp::GetInstance()); }

namespace {

void AppendToTechLog(const wxString& line) { wxGetApp().AppendTechLog(line); }
bool SaveToTechReport(const wxString& path, bool fatal) { return wxGetApp().SaveTechReport(path, fatal); }

// The name the program was started by, for messages on the standard error
// stream.
const char* GetProgramFileName() { return program_invocation_short_name; }

// In the user's data folder: one running program per folder.
constexpr char kInstanceLockFileName[] = "vexdral.lock";

// A session end that came before the main window existed.
bool g_closeRequestedEarly = false;

void (*g_vectorDashboardHostInstaller)(ShellContext& shell) = nullptr;

// A second start asks the running program to come to the front.
void RaiseMainWindowOnSignal(int) {
  VexdralFrame* frame = wxGetApp().GetMainFrame();
  if (!frame) return;
  if (frame->IsIconized()) frame->Iconize(false);
  frame->Show();
  // Presents the window; wx's urgency hint crashes without a window
  // manager, and presenting already asks the desktop for attention.
  frame->Raise();
}

}  // namespace

// The session end's hook is the first one registered, so it is asked last:
// when it is asked, no other hook keeps the dialog from showing.
VexdralApp::VexdralApp()
    : m_shell(std::make_unique<ProgramShellContext>(m_settings)), m_sessionEnd(std::make_unique<SessionEnd>()) {}

VexdralFrame* VexdralApp::GetMainFrame() const { return m_shell->GetMainFrame(); }

void VexdralApp::SetMainFrame(VexdralFrame* frame) { m_shell->SetMainFrame(frame); }

ShellContext& VexdralApp::GetShell() { return *m_shell; }

VexdralApp::~VexdralApp() {
  SetTechReportWriter(nullptr);
  SetTechLogSink(nullptr);
}

bool VexdralApp::Initialize(int& argc, wxChar** argv) {
  bool started = false;
  {
    wxLogNull noMessageBox;
    started = wxApp::Initialize(argc, argv);
  }
  if (!started) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open display: %s\n", GetProgramFileName(), display ? display : "");
  }
  return started;
}

bool VexdralApp::OnInit() {
  // The crash report's path is made now: the crash handler cannot.
  m_techLog.PrepareCrashReport(GetFatalTechReportPath());
  wxHandleFatalExceptions(true);
  // A session end (run by the event loop, not inside the signal handler):
  // the open modal dialogs are cancelled, none opens any more, and then the
  // main window closes without asking.
  const ProgramSignals::Handler endSession = [this](int) { EndSession(); };
  const std::pair<int, ProgramSignals::Handler> watched[] = {
      {SIGTERM, endSession}, {SIGINT, endSession}, {SIGUSR1, RaiseMainWindowOnSignal}};
  m_signals = std::make_unique<ProgramSignals>();
  for (const auto& [signal, handler] : watched)
    if (!m_signals->Watch(signal, handler))
      std::fprintf(stderr, "%s: signal %s is not handled\n", GetProgramFileName(), strsignal(signal));
  if (!m_signals->CatchAbort([] { wxGetApp().ReportCrash(); }))
    std::fprintf(stderr, "%s: an abort writes no technical report\n", GetProgramFileName());
  YIgnoreFileSizeSignal();
  SetTechLogSink(AppendToTechLog);
  SetTechReportWriter(SaveToTechReport);
  if (!TakeInstanceLock()) {
    // Another start runs on the same settings and database: this one ends
    // without touching them.
    m_otherInstanceRuns = true;
    CallAfter([this] { ExitMainLoop(); });
    return true;
  }

  m_settings.Load(GetSettingsRootName());
  m_settingsAutoSave = std::make_unique<SettingsAutoSave>(m_settings);
  RemoveSaveLeftoversAtStart(m_settings);
  SetLanguage(m_settings.GetLocale());

  AddImageHandlers();
  wxFileSystem::AddHandler(new wxMemoryFSHandler);

  m_splash = ShowSplashScreenFrame();
  AddMemoryFiles();
  // The window class and the captions of the toolkit's own message boxes.
  SetAppName("vexdral");
  SetAppDisplayName(GetProductName());
  SetVendorName(GetMakerName());
  SetClassName("VexdralApp");
  RegisterHostCallbacks();
  if (g_vectorDashboardHostInstaller) g_vectorDashboardHostInstaller(*m_shell);

  auto* frame = new VexdralFrame(*m_shell, nullptr, ID_FRAME, GetApplicationTitle(), wxDefaultPosition, wxSize(600, 450),
                                 wxDEFAULT_FRAME_STYLE);
  frame->SetAutoLayout(true);
  frame->Show(true);
  SetTopWindow(frame);
  CheckLanguageMenuItem(frame->GetMenuBar(), m_settings.GetLocale());
  m_splash->Close(true);
  m_splash = nullptr;
  if (g_closeRequestedEarly) frame->CallAfter([frame] { frame->Close(true); });
  frame->GetStartupSequence().Run();
  return true;
}

void VexdralApp::AddImageHandlers() {
  // wx registers some handlers itself (BMP always); each type is added once.
  wxImageHandler* const handlers[] = {new wxPNGHandler, new wxICOHandler, new wxXPMHandler, new wxBMPHandler,
                                      new wxJPEGHandler};
  for (wxImageHandler* handler : handlers) {
    if (wxImage::FindHandler(handler->GetType()))
      delete handler;
    else
      wxImage::AddHandler(handler);
  }
}

void VexdralApp::AddMemoryFiles() {
  const wxBitmap icon = LoadArchiveBitmap("vexdral32x32_whitebg.png", wxBITMAP_TYPE_PNG);
  if (icon.IsOk()) wxMemoryFSHandler::AddFile("brevlane_icon.png", icon, wxBITMAP_TYPE_PNG);
  const wxImage logo = LoadDragStripLogoImage();
  if (logo.IsOk()) wxMemoryFSHandler::AddFile("drag_strip_logo.png", logo, wxBITMAP_TYPE_PNG);
}

void VexdralApp::EndSession() {
  if (!m_sessionEnd) return;
  LogMessage("%s", "Session end: closing.");
  m_sessionEnd->Begin([this] {
    if (VexdralFrame* frame = GetMainFrame())
      frame->Close(true);
    else
      g_closeRequestedEarly = true;
  });
}

bool VexdralApp::IsSessionEnding() const { return m_sessionEnd && m_sessionEnd->IsEnding(); }

void SetVectorDashboardHostInstaller(void (*install)(ShellContext& shell)) { g_vectorDashboardHostInstaller = install; }

bool VexdralApp::TakeInstanceLock() {
  const YString path = YGetAppDataFolder(true) + YString(kInstanceLockFileName);
  pid_t holder = 0;
  switch (m_instanceLock.Acquire(path.c_str(), holder)) {
    case YInstanceLock::Result::Acquired:
      return true;
    case YInstanceLock::Result::Unavailable:
      // A data folder that takes no file must not keep the program from
      // starting; the folder's problems are reported where they matter.
      std::fprintf(stderr, "%s: no instance lock (%s): %s\n", GetProgramFileName(), path.c_str(),
                   YFileProblem(path.c_str(), true).c_str());
      return true;
    case YInstanceLock::Result::HeldByOther:
      break;
  }
  std::fprintf(stderr, "%s: already running as process %ld (lock file %s)\n", GetProgramFileName(),
               static_cast<long>(holder), path.c_str());
  wxMessageDialog ask(nullptr,
                      wxString::Format(_("%s is already running (process %ld).\n\nBring it to the front, or quit "
                                         "this second start?"),
                                       GetProductName(), static_cast<long>(holder)),
                      GetProductName(), wxOK | wxCANCEL | wxOK_DEFAULT | wxICON_INFORMATION | wxCENTRE);
  ask.SetOKCancelLabels(_("&Bring Forward"), _("&Quit"));
  // Only the holder of the lock is signalled: a live copy of this program,
  // which handles the signal from its start.
  if (ask.ShowModal() == wxID_OK && holder > 0) kill(holder, SIGUSR1);
  return false;
}

int VexdralApp::OnExit() {
  m_instanceLock.Release();
  if (m_otherInstanceRuns) {
    m_sessionEnd.reset();
    m_signals.reset();
    return wxApp::OnExit();
  }
  m_settingsAutoSave.reset();
  if (!m_settings.Save()) {
    const wxString message =
        DescribeSaveFailure(_("Failed to save application configuration file!"), m_settings.GetFilePath());
    // Nobody is there to read a box at a session end: the reason goes to
    // the standard error stream in any case.
    wxFprintf(stderr, "%s\n", message);
    if (!IsSessionEnding()) wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR | wxCENTRE, nullptr);
  }
  m_sessionEnd.reset();
  m_signals.reset();
  return wxApp::OnExit();
}

void VexdralApp::OnFatalException() {
  ReportCrash();
  _exit(EXIT_FAILURE);
}

void VexdralApp::ReportCrash() {
  m_techLog.SaveCrashReport();
  // No window can be shown safely from a signal handler: the message goes to
  // the standard error stream with write(), which is safe there.
  static const char kMessage[] =
      "A Fatal Error Has Occurred\n"
      "This software has experienced a problem and needs to be restarted.\n"
      "If this problem continues to happen please contact technical support.\n"
      "Please remember to include the application version number, any error messages, and the steps to duplicate "
      "the error.\n"
      "Also include any details about the vehicle it may have been connected to, such as year, make, and model.\n\n"
      "The application will now close.\n";
  const ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)ignored;
}

// Both run inside the toolkit's catch of the exception, so std::terminate
// names it on the standard error stream before it aborts.
bool VexdralApp::OnExceptionInMainLoop() { std::terminate(); }

void VexdralApp::OnUnhandledException() { std::terminate(); }

bool VexdralApp::SetLanguage(const wxString& code) { return LoadMessageCatalog(code); }

void VexdralApp::AppendTechLog(const wxString& text) { m_techLog.Append(text); }

bool VexdralApp::StartSequentialWriting(const wxString& path) { return m_techLog.StartSequentialWriting(path); }

bool VexdralApp::SaveTechReport(const wxString& path, bool fatal) { return m_techLog.SaveReport(path, fatal); }
