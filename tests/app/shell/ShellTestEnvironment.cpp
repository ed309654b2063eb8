/*
 * Starts the real application once before the tests, hosts it while they run and shuts it down
 * afterwards. The environment object is registered during static initialization; its SetUp
 * prepares a temporary home, registers the window and dialog creators, starts wxWidgets and then
 * stops the worker. Recording windows append the broadcasts they receive to one shared call log,
 * which tests read after driving the main window. RunIdle turns the event loop by hand, since no
 * main loop runs between tests.
 */
#include "ShellTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <cstdlib>
#include <filesystem>

#include "app/worker/Obd2Thread.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "tests/app/shell/PlainDialogs.h"
#include "tests/app/shell/PlainWindows.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ProgramObjects.h"

namespace {

bool g_started = false;

void StopWorker() {
  // The exit is a request that the worker handles in its own time, hence the polling that follows.
  Obd2Thread::PostCommand(ObdCmdExitEvent());
  while (Obd2Thread::IsRunning()) wxMilliSleep(5);
  // The detached thread object ends just after it clears the flag.
  wxMilliSleep(20);
}
std::string g_home;

class ShellEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    InstallWxAssertHandler();
    char pattern[] = "/tmp/vexdral-shell-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
    g_home = mkdtemp(pattern);
    // Must precede the application's start, which reads its settings. With the two XDG variables
    // unset, the standard fallbacks lie under this home.
    setenv("HOME", g_home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    // Returning here leaves g_started false, so tests skip, while TearDown still removes the home
    // folder.
    if (!std::getenv("DISPLAY")) return;
    // The console is the shell's own; every other window records.
    RegisterPlainWindows();
    // Runs after RegisterPlainWindows, because these creators replace the plain tabs it
    // registered.
    for (size_t i = 0; i < kToolWindowCount; ++i)
      if (kToolWindowRows[i].kind != ToolWindowKind::Console)
        SetToolWindowCreator(kToolWindowRows[i].kind, CreateToolWindow<RecordingToolWindow>);
    RegisterPlainDialogs();
    // Static because wxWidgets keeps using the arguments after SetUp returns.
    static int argc = 1;
    static char name[] = "app_shell_tests";
    static char* argv[] = {name, nullptr};
    // Set before wxEntryStart, which then uses this object as the application instead of creating
    // one.
    wxApp::SetInstance(new VexdralApp);
    // The start-up sequence ends with the connect prompt.
    ModalDialogAnswers answers({{"Vehicle Connection", wxID_CANCEL}});
    // CallOnInit runs only if the toolkit started; a failure in either one makes the tests skip.
    g_started = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    // The tests read and set the worker's state and command list themselves.
    if (g_started) StopWorker();
  }
  void TearDown() override {
    if (g_started) {
      // Close(true) forces the close, so no handler can veto it; RunIdle then lets the frame be
      // deleted before OnExit.
      if (VexdralFrame* frame = GetMainFrame()) frame->Close(true);
      RunIdle();
      wxTheApp->OnExit();
      wxEntryCleanup();
    }
    // With an error code passed in, a failed removal does not throw out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(g_home, ignored);
  }
};

// The comma expression registers the environment before main runs and yields true; GoogleTest
// takes ownership of the object.
const bool g_registered = (testing::AddGlobalTestEnvironment(new ShellEnvironment), true);

}  // namespace

bool IsShellStarted() { return g_registered && g_started; }

std::string ShellHomeFolder() { return g_home; }


RecordingToolWindow::RecordingToolWindow(ShellContext&, wxAuiMDIParentFrame* parent, wxWindowID id,
                                         const wxString& title, const wxPoint& position, const wxSize& size,
                                         long style) {
  Create(parent, id, title, position, size, style);
  Bind(EVT_OBD_TROUBLE_CODES, &RecordingToolWindow::RecordEvent, this);
  Bind(EVT_OBD_DTC_EXTRA_INFO, &RecordingToolWindow::RecordEvent, this);
  Bind(EVT_OBD_DTC_DESCRIPTION, &RecordingToolWindow::RecordEvent, this);
  Bind(EVT_OBD_FREEZE_FRAME_DATA, &RecordingToolWindow::RecordEvent, this);
  Bind(EVT_OBD_MONITOR_STATUS, &RecordingToolWindow::RecordEvent, this);
}

void RecordingToolWindow::OnFrameChanged() { Record("OnFrameChanged"); }
void RecordingToolWindow::UpdateView(bool pidListChanged) {
  Record(pidListChanged ? "UpdateView(true)" : "UpdateView(false)");
}
void RecordingToolWindow::OnLogFileOpened() { Record("OnLogFileOpened"); }

void RecordingToolWindow::OnConnected() { Record("OnConnected"); }
void RecordingToolWindow::OnDisconnected() { Record("OnDisconnected"); }
void RecordingToolWindow::OnLoggingStateChanged(int state) {
  // State 2 is logged as "<title> OnLoggingStateChanged(2)". The temporary string lives until
  // Record returns, and Record copies it into the log.
  Record(("OnLoggingStateChanged(" + std::to_string(state) + ")").c_str());
}
void RecordingToolWindow::OnPidValue(const PidValue& value) {
  Record(("OnPidValue(" + std::string(value.uniqueId.c_str()) + ")").c_str());
}
void RecordingToolWindow::OnFrameUpdate(uint32_t frameIndex) {
  Record(("OnFrameUpdate(" + std::to_string(frameIndex) + ")").c_str());
}
void RecordingToolWindow::OnPidListChanged() { Record("OnPidListChanged"); }
void RecordingToolWindow::OnVehicleInfoDetected() { Record("OnVehicleInfoDetected"); }
void RecordingToolWindow::OnTerminalData(const ObdTerminalDataEvent&) { Record("OnTerminalData"); }
void RecordingToolWindow::OnOxygenSensorResults(const ObdOxygenSensorResultsEvent&) {
  Record("OnOxygenSensorResults");
}
void RecordingToolWindow::RefreshFromSelectedVehicle() { Record("RefreshFromSelectedVehicle"); }
// As the connection tab does, with no module information stored.
void RecordingToolWindow::PostDetectVehicleInfoCommand() {
  // Logs the request and also posts the real command, so both the call and its effect on the
  // command list can be seen.
  Record("PostDetectVehicleInfoCommand");
  Obd2Thread::PostCommand(ObdCmdDetectVehicleInfoEvent(YString()));
}
void RecordingToolWindow::SetManufacturerList(const YArrayString& manufacturers) {
  Record(("SetManufacturerList(" + std::to_string(manufacturers.GetCount()) + ")").c_str());
}
// The event is not skipped, so its handling ends here.
void RecordingToolWindow::RecordEvent(wxEvent& event) {
  Record(("event " + std::to_string(event.GetEventType())).c_str());
}

// The title is read at the moment of the call, so a renamed tab logs under its new name.
void RecordingToolWindow::Record(const char* call) { CallLog().push_back(GetTitle().utf8_string() + " " + call); }

// Created on first use and shared by the recording windows; entries stay until a caller clears
// them.
std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

void RunIdle() {
  // Handling one event may queue another or schedule a deletion, so a single round might leave
  // work behind. Yield(true) returns quietly when a yield is already in progress.
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
}

void CloseShownToolTabs() {
  VexdralFrame* frame = GetMainFrame();
  if (!frame) return;
  // The start-up shows the first six rows' tabs.
  for (size_t i = 6; i < kToolWindowCount; ++i) {
    VexdralChildFrame* window = frame->GetToolWindow(kToolWindowRows[i].kind);
    if (window && window->IsTabShown()) window->Close();
  }
  // Lets the closed tabs go before the first page is selected.
  RunIdle();
  frame->GetNotebook()->SetSelection(0);
}
