#pragma once
// The program's shell context: the application's settings, the worker, and
// the main window with its objects while it exists. The application object
// owns it; the windows receive it at their creation.
#include "app/toolwindows/ShellContext.h"

class AppSettings;
class VexdralFrame;

class ProgramShellContext : public ShellContext {
 public:
  explicit ProgramShellContext(AppSettings& settings) : m_settings(settings) {}
  // Set by the main window while it is built, cleared when it dies. Without
  // it the window's objects are null and nothing runs on it, while commands
  // still go to the worker.
  void SetMainFrame(VexdralFrame* frame) { m_frame = frame; }
  VexdralFrame* GetMainFrame() const { return m_frame; }

  wxWindow* GetMainWindow() override;
  wxStatusBar* GetStatusBar() override;
  wxWindow* GetDataControlPanel() override;
  void GetAllChildFrames(YArrayPointer& frames) override;
  void RefreshAllChildFrames(bool pidListChanged) override;

  void PostCommand(const wxEvent& command) override;
  void RunCommand(int commandId) override;

  bool IsWorkerRunning() override;
  bool IsConnected() override;
  wxString GetConnectedPort() override;
  uint32_t GetProtocol() override;
  wxString GetProtocolName() override;
  YString GetDiagnosticSystemName() override;
  YArrayString GetDiagnosticSystemIdList() override;
  YArrayString GetDiagnosticSystemNameList() override;
  bool IsAuxInputConnected() override;
  wxString GetAuxInputPort() override;
  uint32_t GetLoggingMode() override;
  bool IsLoggingActive() override;
  bool IsRecording() override;
  int64_t GetLoggingStartTime() override;
  uint32_t GetResponseTimeout() override;
  void SetKeepAliveInterval(uint32_t milliseconds) override;
  void SetResponseTimeout(uint32_t milliseconds) override;
  void SetPrimaryEcuAddress(uint32_t address) override;
  void SetDisableMode09Support(bool disable) override;
  bool CheckConnectionForOperation(bool proceedAfterConnect) override;

  AppSettings* GetSettings() override { return &m_settings; }
  PidSelection* GetPidSelection() override;
  void SetConfigurationModified() override;
  VehicleManagerInterface* GetVehicleManager() override;
  VehicleModuleInfo* GetVehicleModuleInfo() override;
  VehiclePidInfo* GetVehiclePidInfo() override;
  YString GetVehiclePidInfoText() override;
  LogFileController* GetLogFileController() override;
  LogFileDocument* GetLogFileDocument() override;
  PlaybackController* GetPlaybackController() override;

 private:
  VexdralFrame* m_frame = nullptr;
  AppSettings& m_settings;
};
