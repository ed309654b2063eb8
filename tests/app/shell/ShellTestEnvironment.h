#pragma once
// The application shell's tests run the program's own application object
// in-process, once for the whole test program, with an empty home folder and
// recording windows in place of the other subsystems' tool windows.
#include <string>
#include <vector>

#include "app/toolwindows/VexdralChildFrame.h"

class ShellContext;
class VexdralFrame;

// True when the application started (there is a display).
bool IsShellStarted();
#define SKIP_WITHOUT_SHELL() \
  if (!IsShellStarted()) GTEST_SKIP() << "no display"

// The empty home folder of the run.
std::string ShellHomeFolder();

// A tool window that writes "<title> <call>" into the call log for every
// broadcast it receives.
class RecordingToolWindow : public VexdralChildFrame {
 public:
  RecordingToolWindow(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                      const wxPoint& position, const wxSize& size, long style);
  void OnFrameChanged() override;
  void UpdateView(bool pidListChanged) override;
  void OnLogFileOpened() override;
  // The connection flow's broadcasts, requests and handed-over events.
  void OnConnected() override;
  void OnDisconnected() override;
  void OnLoggingStateChanged(int state) override;
  void OnPidValue(const PidValue& value) override;
  void OnFrameUpdate(uint32_t frameIndex) override;
  void OnPidListChanged() override;
  void OnVehicleInfoDetected() override;
  void OnTerminalData(const ObdTerminalDataEvent& event) override;
  void OnOxygenSensorResults(const ObdOxygenSensorResultsEvent& event) override;
  void RefreshFromSelectedVehicle() override;
  void PostDetectVehicleInfoCommand() override;
  void SetManufacturerList(const YArrayString& manufacturers) override;

 private:
  void RecordEvent(wxEvent& event);
  void Record(const char* call);
};

std::vector<std::string>& CallLog();

// Lets the window tree delete what was closed or destroyed.
void RunIdle();

// The main window lives for the whole test program: a test that shows tool
// windows closes them when it ends (as a person closes a tab), which leaves
// the tabs the start-up shows, the first one selected.
void CloseShownToolTabs();

