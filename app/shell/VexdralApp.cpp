#include "app/shell/VexdralApp.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <csignal>
#include <cstring>
#include <unistd.h>

#include "app/base/AppIdentity.h"
#include "app/status/DebugLog.h"
#include "app/worker/EngineHostCallbacks.h"
#include "app/base/ImageArchive.h"
#include "app/base/Language.h"
#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/base/SplashScreen.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/VexdralFrame.h"
#include "foundation/YFolders.h"

VexdralApp& wxGetApp() { return *static_cast<VexdralApp*>(wxApp::GetInstance()); }

namespace {

void AppendToTechLog(const wxString& line) { wxGetApp().AppendTechLog(line); }

// A session end that came before the main window existed.
bool g_closeRequestedEarly = false;

// A session end: the main window closes without asking (run by the event
// loop, not inside the signal handler).
void CloseMainWindowOnSignal(int) {
  if (VexdralFrame* frame = GetMainFrame())
    frame->Close(true);
  else
    g_closeRequestedEarly = true;
}

}  // namespace

VexdralApp::VexdralApp() = default;

VexdralApp::~VexdralApp() {
  SetTechLogSink(nullptr);
}

bool VexdralApp::OnInit() {
  wxHandleFatalExceptions(true);
  SetSignalHandler(SIGTERM, CloseMainWindowOnSignal);
  SetSignalHandler(SIGINT, CloseMainWindowOnSignal);
  SetTechLogSink(AppendToTechLog);

  m_settings.Load(GetSettingsRootName());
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

  auto* frame = new VexdralFrame(nullptr, ID_FRAME, GetApplicationTitle(), wxDefaultPosition, wxSize(600, 450),
                                 wxDEFAULT_FRAME_STYLE);
  frame->SetAutoLayout(true);
  frame->Show(true);
  SetTopWindow(frame);
  CheckLanguageMenuItem(frame->GetMenuBar(), m_settings.GetLocale());
  m_splash->Close(true);
  m_splash = nullptr;
  if (g_closeRequestedEarly) frame->CallAfter([frame] { frame->Close(true); });
  frame->RunStartupSequence();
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

int VexdralApp::OnExit() {
  if (!m_settings.Save()) {
    wxMessageBox(_("Failed to save application configuration file!"), _("Error"), wxOK | wxICON_ERROR | wxCENTRE,
                 nullptr);
  }
  return wxApp::OnExit();
}

void VexdralApp::OnFatalException() {
  m_techLog.SaveReportFromSignalHandler(GetFatalReportPath());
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
  _exit(EXIT_FAILURE);
}

bool VexdralApp::SetLanguage(const wxString& code) { return LoadMessageCatalog(code); }

void VexdralApp::AppendTechLog(const wxString& text) { m_techLog.Append(text); }

bool VexdralApp::StartSequentialWriting(const wxString& path) { return m_techLog.StartSequentialWriting(path); }

bool VexdralApp::SaveTechReport(const wxString& path, bool fatal) { return m_techLog.SaveReport(path, fatal); }

wxString GetFatalReportPath() { return wxString::FromUTF8(YGetAppDataFolder(true).c_str()) + "vexdral.tr"; }

AppSettings* GetAppSettings() { return &wxGetApp().GetSettings(); }

VexdralFrame* GetMainFrame() { return wxTheApp ? wxGetApp().GetMainFrame() : nullptr; }

namespace {
ConfigurationData* GetConfigurationData() {
  VexdralFrame* frame = GetMainFrame();
  ConfigurationDocument* document = frame ? frame->GetConfigurationDocument() : nullptr;
  return document ? &document->GetData() : nullptr;
}
}  // namespace

ConnectionSettings* GetConnectionSettings() {
  ConfigurationData* data = GetConfigurationData();
  return data ? &data->GetConnectionSettings() : nullptr;
}

VehicleInfoData* GetVehicleInfoData() {
  ConfigurationData* data = GetConfigurationData();
  return data ? &data->GetVehicleInfoData() : nullptr;
}

PidSelection* GetPidSelection() {
  ConfigurationData* data = GetConfigurationData();
  return data ? &data->GetPidSelection() : nullptr;
}

LogFileDocument* GetLogFileDocument() {
  VexdralFrame* frame = GetMainFrame();
  LogFileController* controller = frame ? frame->GetLogFileController() : nullptr;
  return controller ? &controller->GetDocument() : nullptr;
}

VehicleManagerInterface* GetVehicleManager() {
  VexdralFrame* frame = GetMainFrame();
  return frame ? frame->GetVehicleManager() : nullptr;
}

VehicleModuleInfo* GetVehicleModuleInfo() {
  VexdralFrame* frame = GetMainFrame();
  return frame ? &frame->GetVehicleModuleInfo() : nullptr;
}

VehiclePidInfo* GetVehiclePidInfo() {
  VexdralFrame* frame = GetMainFrame();
  return frame ? &frame->GetVehiclePidInfo() : nullptr;
}
