/*
 * Getters answer straight from public fields that a test fills in beforehand, while requests are
 * appended to vectors or counted for checking afterwards. Nothing is carried out: a posted command
 * is stored as a clone, and a run command leaves only its identifier. The response time-out goes
 * both ways, since setting it changes what the getter then returns. Some other setters discard
 * their value.
 */
#pragma once
// A shell context for a window's own tests: no main window unless one is
// given, objects the test sets, and a record of what the window asked of
// the shell (commands posted to the worker and main-window commands run).
#include <wx/event.h>

#include <memory>
#include <vector>

#include "app/toolwindows/ShellContext.h"
#include "foundation/YArrayPointer.h"

class FakeShellContext : public ShellContext {
 public:
  wxWindow* GetMainWindow() override { return mainWindow; }
  wxStatusBar* GetStatusBar() override { return statusBar; }
  wxWindow* GetDataControlPanel() override { return dataControlPanel; }
  void GetAllChildFrames(YArrayPointer& frames) override {
    // Adds to whatever the caller's array already holds; it is not emptied first.
    for (wxWindow* frame : childFrames) frames.Add(frame);
  }
  void RefreshAllChildFrames(bool pidListChanged) override { refreshes.push_back(pidListChanged); }

  // The clone belongs to this object, so the caller may destroy its own event as soon as the call
  // returns.
  void PostCommand(const wxEvent& command) override { posted.emplace_back(command.Clone()); }
  void RunCommand(int commandId) override { ranCommands.push_back(commandId); }
  // Independent of connected: a test that wants a running worker with a live connection sets both
  // fields.
  bool IsWorkerRunning() override { return workerRunning; }
  bool IsConnected() override { return connected; }
  wxString GetConnectedPort() override { return connectedPort; }
  uint32_t GetProtocol() override { return protocol; }
  wxString GetProtocolName() override { return protocolName; }
  YString GetDiagnosticSystemName() override { return diagnosticSystemName; }
  YArrayString GetDiagnosticSystemIdList() override { return diagnosticSystemIds; }
  YArrayString GetDiagnosticSystemNameList() override { return diagnosticSystemNames; }
  bool IsAuxInputConnected() override { return auxInputConnected; }
  wxString GetAuxInputPort() override { return auxInputPort; }
  uint32_t GetLoggingMode() override { return loggingMode; }
  bool IsLoggingActive() override { return loggingActive; }
  // Fixed answers: even with loggingActive set, nothing is being recorded and the start time is 0.
  bool IsRecording() override { return false; }
  int64_t GetLoggingStartTime() override { return 0; }
  uint32_t GetResponseTimeout() override { return responseTimeout; }
  void SetKeepAliveInterval(uint32_t) override {}
  void SetResponseTimeout(uint32_t milliseconds) override { responseTimeout = milliseconds; }
  void SetPrimaryEcuAddress(uint32_t) override {}
  void SetDisableMode09Support(bool) override {}
  // No connection is attempted. With connected false, a call passing true records true and returns
  // false, so the window takes its unconnected path.
  bool CheckConnectionForOperation(bool proceedAfterConnect) override {
    connectionChecks.push_back(proceedAfterConnect);
    return connected;
  }

  // This and the other pointer getters return null until a test sets the field.
  AppSettings* GetSettings() override { return settings; }
  PidSelection* GetPidSelection() override { return pidSelection; }
  void SetConfigurationModified() override { ++configurationMarks; }
  VehicleManagerInterface* GetVehicleManager() override { return vehicleManager; }
  VehicleModuleInfo* GetVehicleModuleInfo() override { return vehicleModuleInfo; }
  VehiclePidInfo* GetVehiclePidInfo() override { return vehiclePidInfo; }
  YString GetVehiclePidInfoText() override { return vehiclePidInfoText; }
  LogFileController* GetLogFileController() override { return logFileController; }
  LogFileDocument* GetLogFileDocument() override { return logFileDocument; }
  PlaybackController* GetPlaybackController() override { return playbackController; }

  // The posted commands of one event class, in posting order.
  template <typename Event>
  std::vector<const Event*> PostedOf() const {
    // The pointers found still belong to posted and stay valid while its entries live; later posts
    // do not move the events themselves. The cast also accepts classes derived from Event. For
    // posts of types A, B, A, asking for A gives two entries, first post first. An event class
    // must override Clone itself, or its copy has the base type and is not found here.
    std::vector<const Event*> found;
    for (const auto& event : posted)
      if (const auto* typed = dynamic_cast<const Event*>(event.get())) found.push_back(typed);
    return found;
  }

  // What the test sets.
  wxWindow* mainWindow = nullptr;
  wxStatusBar* statusBar = nullptr;
  wxWindow* dataControlPanel = nullptr;
  // Not owned, like the other raw pointers here: the test keeps the windows alive while the code
  // under test may ask for them.
  std::vector<wxWindow*> childFrames;
  bool workerRunning = false;
  bool connected = false;
  wxString connectedPort;
  uint32_t protocol = 0;
  wxString protocolName;
  YString diagnosticSystemName;
  YArrayString diagnosticSystemIds;
  YArrayString diagnosticSystemNames;
  bool auxInputConnected = false;
  wxString auxInputPort;
  uint32_t loggingMode = 0;
  bool loggingActive = false;
  // The worker's response time-out, as set last.
  uint32_t responseTimeout = 200;
  // A window that uses one of these objects needs it set before the code that reads it runs.
  AppSettings* settings = nullptr;
  PidSelection* pidSelection = nullptr;
  VehicleManagerInterface* vehicleManager = nullptr;
  VehicleModuleInfo* vehicleModuleInfo = nullptr;
  VehiclePidInfo* vehiclePidInfo = nullptr;
  YString vehiclePidInfoText;
  LogFileController* logFileController = nullptr;
  LogFileDocument* logFileDocument = nullptr;
  PlaybackController* playbackController = nullptr;

  // What the window asked.
  std::vector<std::unique_ptr<wxEvent>> posted;
  std::vector<int> ranCommands;
  // One entry per refresh request, holding its pidListChanged, so the size tells how many were
  // made.
  std::vector<bool> refreshes;
  // The proceedAfterConnect of every connection check.
  std::vector<bool> connectionChecks;
  // How often the configuration was marked modified.
  int configurationMarks = 0;
};
