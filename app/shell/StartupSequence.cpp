#include "app/shell/StartupSequence.h"

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <ctime>
#include <iterator>

#include "app/base/AppIdentity.h"
#include "app/base/FileFailure.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/shell/MainCommandTable.h"
#include "app/config/ConfigurationHost.h"
#include "app/shell/MainCommands.h"
#include "app/shell/MainWindowInterfaces.h"
#include "app/status/DebugLog.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/worker/EngineDrivers.h"
#include "app/worker/LazyScriptSetFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

constexpr wxWindowID kConnectPromptId = 10386;
constexpr int kDatabaseOpenAttempts = 3;
constexpr int kDatabaseRetryDelayMs = 1000;

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// The engine creates its script sets on the GUI thread when it starts; these
// make their script contexts later, on the worker. Stateless, so one object
// serves every start and outlives the worker however it ends.
LazyScriptSetFactory& ScriptSetFactory() {
  static LazyScriptSetFactory factory;
  return factory;
}

// The C library's fixed form, as ctime gives it, without the line break.
wxString LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  char text[32] = {};
  if (!ctime_r(&now, text)) return wxString();
  wxString result(text);
  result.Trim();
  return result;
}

// Why the database failed when the system finds nothing wrong with the file.
wxString DatabaseFailureReason(uint32_t result) {
  switch (result) {
    case TARNVIK_OPEN_FAILED:
      return _("the file is not a vehicle database, or its pass phrase is wrong");
    case TARNVIK_SCHEMA_FAILED:
      return _("the file's tables cannot be read or created");
    case TARNVIK_VERSION_UNREADABLE:
      return _("the file's version cannot be read");
    case TARNVIK_NEWER_COMPATIBILITY:
      return _("the file was written by a newer version of this program");
    case TARNVIK_WRITE_FAILED:
      return _("the file cannot be upgraded");
    default:
      return wxString();
  }
}

// wx's own answers to these two build its platform information first, by
// running shell commands on this thread before the window is painted; the
// system calls give the same figures at once.
// The kernel's free memory (MemFree); -1 when it cannot say.
long long FreeMemoryBytes() {
  struct sysinfo info;
  if (sysinfo(&info) != 0) return -1;
  return static_cast<long long>(info.freeram) * info.mem_unit;
}

// As "uname -s -r -m" prints it.
wxString OsDescription() {
  struct utsname name;
  if (uname(&name) != 0) return wxString();
  return wxString::Format("%s %s %s", name.sysname, name.release, name.machine);
}

}  // namespace

StartupSequence::StartupSequence(MainWindow& window, MainWindowTabs& tabs, MainWindowDocuments& documents,
                                 ShellContext& shell, MainCommands& commands)
    : m_window(window),
      m_tabs(tabs),
      m_documents(documents),
      m_shell(shell),
      m_settings(*shell.GetSettings()),
      m_commands(commands) {}

void StartupSequence::BindTimer() {
  wxFrame& frame = m_window.GetFrame();
  m_databaseRetryTimer.SetOwner(&frame, wxWindow::NewControlId());
  frame.Bind(wxEVT_TIMER, &StartupSequence::OnDatabaseRetryTimer, this, m_databaseRetryTimer.GetId());
}

void StartupSequence::Run() {
  m_running = true;
  m_startupStep = 0;
  Continue();
}

void StartupSequence::Continue() {
  static void (*const kSteps[])(StartupSequence&) = {
      [](StartupSequence& s) { s.m_window.ShowFullyPainted(); },
      [](StartupSequence&) { LogSystemInformation(); },
      [](StartupSequence& s) { s.StartWorker(); },
      [](StartupSequence& s) { s.m_commands.CreateHelpControllers(); },
      [](StartupSequence& s) { s.PostPluginLoadCommands(); },
      [](StartupSequence& s) { s.AskAboutInterruptedRecording(); },
      [](StartupSequence& s) { s.OpenVehicleDatabase(); },
      [](StartupSequence& s) { s.OpenDefaultConfiguration(); },
      [](StartupSequence& s) { s.RecoverInterruptedRecording(); },
      [](StartupSequence& s) { s.ShowConnectPrompt(); },
  };
  while (m_startupStep < std::size(kSteps) && m_pendingClose == PendingClose::None) {
    kSteps[m_startupStep++](*this);
    // A step that waits (the database's next attempt) resumes the sequence
    // from its timer; the window takes input meanwhile.
    if (m_databaseRetryTimer.IsRunning()) return;
  }
  m_running = false;
  // Closed from the event loop: a window destroyed before the loop runs
  // would not end it.
  if (m_pendingClose != PendingClose::None) {
    const bool force = m_pendingClose == PendingClose::Forced;
    wxFrame& frame = m_window.GetFrame();
    frame.CallAfter([&frame, force] { frame.Close(force); });
  }
}

bool StartupSequence::HoldsClose(bool canVeto) {
  if (m_databaseRetryTimer.IsRunning()) {
    // The start-up waits for the database's next attempt and runs no step:
    // it ends here, and the close goes on.
    m_databaseRetryTimer.Stop();
    m_running = false;
  }
  if (!m_running) return false;
  // The start-up sequence is inside one of its steps (a modal box, a wait):
  // the frame closes once that step has returned.
  if (m_pendingClose != PendingClose::Forced) m_pendingClose = canVeto ? PendingClose::Vetoable : PendingClose::Forced;
  return true;
}

void StartupSequence::LogSystemInformation() {
  LogMessage("%s", Utf8(LocalTimeText()).c_str());
  LogMessage("%s %s", Utf8(GetProductTitle()).c_str(), Utf8(GetVersionText()).c_str());
  LogDebug("%s", Utf8(wxVERSION_STRING).c_str());
  LogDebug("%s", Utf8(OsDescription()).c_str());
  // The root folder stands in for the Windows folder.
  const wxString osFolder = "/";
  LogDebug("OS directory: %s", Utf8(osFolder).c_str());
  LogDebug("Free Memory: %lld Bytes", FreeMemoryBytes());
  wxDiskspaceSize_t total = 0, free = 0;
  if (wxGetDiskSpace(osFolder, &total, &free))
    LogDebug("%s Disk Total Bytes, %s Disk Free Bytes", Utf8(total.ToString()).c_str(),
             Utf8(free.ToString()).c_str());
  LogDebug("CWD: %s", Utf8(wxGetCwd()).c_str());
  LogDebug("Process Id: %lu", wxGetProcessId());
  LogDebug("argc: %d", wxTheApp->argc);
  for (int i = 0; i < wxTheApp->argc; ++i) LogDebug("argv[%d]: %s", i, Utf8(wxTheApp->argv[i]).c_str());
  LogDebug("Fully Qualified Domain Name (FQDN): %s", Utf8(wxGetFullHostName()).c_str());
  LogDebug("Hostname: %s", Utf8(wxGetHostName()).c_str());
  LogDebug("User id: %s", Utf8(wxGetUserId()).c_str());
  LogDebug("User name: %s", Utf8(wxGetUserName()).c_str());
  LogDebug("Home Directory: %s", Utf8(wxGetHomeDir()).c_str());
  LogDebug("App name: %s", Utf8(wxTheApp->GetAppName()).c_str());
  LogDebug("Vendor name: %s", Utf8(wxTheApp->GetVendorName()).c_str());
  LogDebug("Class name: %s", Utf8(wxTheApp->GetClassName()).c_str());
  LogDebug("Network Present = %d", wxSystemSettings::GetMetric(wxSYS_NETWORK_PRESENT) > 0 ? 1 : 0);
  const wxSize screen = wxGetDisplaySize();
  LogDebug("Screen Size: %dx%d", screen.x, screen.y);
}

void StartupSequence::StartWorker() {
  InstallEngineDrivers();
  Obd2ThreadServices services;
  services.scriptSets = &ScriptSetFactory();
  services.settings = &m_settings;
  services.pidSelection = &m_documents.GetConfigurationDocument().GetData().GetPidSelection();
  services.logDocument = &m_documents.GetLogFileController().GetDocument();
  Obd2Thread::Start(services);
  if (!Obd2Thread::IsRunning()) wxLogFatalError("%s", _("Failed to create OBD-II worker thread!"));
}

std::vector<ObdCmdLoadPluginEvent> StartupSequence::MakePluginLoadCommands(AppSettings& settings) {
  std::vector<ObdCmdLoadPluginEvent> commands;
  const uint32_t count = settings.GetPluginCount();
  for (uint32_t i = 0; i < count; ++i) commands.emplace_back(settings.GetPluginPath(i));
  return commands;
}

void StartupSequence::PostPluginLoadCommands() {
  for (const ObdCmdLoadPluginEvent& command : MakePluginLoadCommands(m_settings)) Obd2Thread::PostCommand(command);
}

void StartupSequence::OpenVehicleDatabase() {
  m_documents.SetVehicleManager(CreateVehicleManager(m_shell));
  if (!m_documents.GetVehicleManager()) {
    LogError("%s", "No vehicle manager is available: the vehicle database stays closed.");
    return;
  }
  m_databaseAttempts = 0;
  TryOpenVehicleDatabase();
}

void StartupSequence::TryOpenVehicleDatabase() {
  const wxString path = m_settings.GetVehicleDatabasePath();
  TarnvikDatabase& database = m_documents.GetVehicleManager()->GetDatabase();
  const uint32_t result = database.Open(YString(Utf8(path).c_str()), TARNVIK_OPEN_CREATE | TARNVIK_OPEN_UPGRADE,
                                        Utf8(m_settings.GetVehicleDatabasePassPhrase()).c_str());
  if (result != 0 && ++m_databaseAttempts < kDatabaseOpenAttempts) {
    LogError("Opening the vehicle database %s failed (%u); trying again.", Utf8(path).c_str(), result);
    m_databaseRetryTimer.StartOnce(kDatabaseRetryDelayMs);
    return;
  }
  if (result != 0) {
    wxMessageBox(wxString::Format(_("Failed to open vehicle manager database! Error: %u"), result) + "\n\n" +
                     DescribeFileFailure(path, true, DatabaseFailureReason(result)),
                 _("Error"), wxOK | wxICON_ERROR | wxCENTRE, &m_window.GetFrame());
  } else if (database.HasNewerRevision()) {
    wxMessageBox(_("Warning: Your vehicle database contains features which are unsupported by this version of the "
                   "software.\n") +
                     "\n" + _("For best compatibility, please make sure you update to the latest version of this software."),
                 _("Warning"), wxOK | wxICON_EXCLAMATION | wxCENTRE, &m_window.GetFrame());
  }
  SelectLastVehicle();
}

void StartupSequence::OnDatabaseRetryTimer(wxTimerEvent&) {
  TryOpenVehicleDatabase();
  if (m_running && !m_databaseRetryTimer.IsRunning()) Continue();
}

void StartupSequence::SelectLastVehicle() {
  VehicleManagerInterface* manager = m_documents.GetVehicleManager();
  TarnvikDatabase& database = manager->GetDatabase();
  manager->SelectVehicle(m_settings.GetLastSelectedVehicleKey());
  if (database.IsOpen() && database.CheckVehicleKey(uint32_t(manager->GetCurrentVehicleKey())) != 0) {
    wxMessageBox(_("You have not yet selected a vehicle. Please select one now.\n") + "\n" +
                     _("If this is your first time running the software, please create a new vehicle then select "
                       "it.\n"),
                 _("Select Vehicle"), wxOK | wxICON_EXCLAMATION | wxCENTRE, &m_window.GetFrame());
    manager->ShowVehicleManagerDialog(true);
  }
}

void StartupSequence::OpenDefaultConfiguration() {
  ConfigurationDocument& document = m_documents.GetConfigurationDocument();
  const wxString path = m_settings.GetDefaultConfigFile();
  if (path.empty() || !document.Open(path)) document.New();
  m_documents.GetConfigurationHost().UpdateTitle();
  m_tabs.RefreshAllChildFrames(false);
}

void StartupSequence::AskAboutInterruptedRecording() {
  // First of the questions: one that a session end cuts short later (the
  // vehicle's, the vehicle manager) must not cost the recording.
  m_recoverRecording = m_documents.GetLogFileController().AskToRecoverInterruptedRecording();
}

void StartupSequence::RecoverInterruptedRecording() {
  // After the configuration: its PID selection describes the recovered PIDs.
  if (m_recoverRecording) m_documents.GetLogFileController().RecoverInterruptedRecording();
}

void StartupSequence::ShowConnectPrompt() {
  // The prompt returns Cancel at once while the setting is off; checked here
  // too, so that the prompt is not even asked for.
  if (!m_settings.GetShowConnectPromptDialog()) return;
  DialogRequest request(DialogKind::ConnectPrompt);
  request.parent = &m_window.GetFrame();
  request.id = kConnectPromptId;
  request.title = _("Vehicle Connection");
  request.size = wxSize(400, 300);
  request.style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL;
  if (RunDialog(m_shell, request).code == wxID_OK) m_window.GetFrame().ProcessCommand(ID_CONNECT);
}
