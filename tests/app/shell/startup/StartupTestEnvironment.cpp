/*
 * Runs the application once inside the test process, started before the first test and shut down
 * after the last, on a temporary home folder. The outcome, the folder and the dialogs seen during
 * the start are kept in file-level variables that the accessors hand to the tests. Without DISPLAY
 * only the folders are prepared and IsProgramStarted() stays false.
 */
#include "StartupTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "foundation/YFolders.h"
#include "tests/app/shell/PlainDialogs.h"
#include "tests/app/shell/PlainWindows.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ProgramObjects.h"

namespace {

bool g_started = false;
std::string g_home;
std::vector<std::string> g_startupDialogs;

std::unique_ptr<VehicleManagerInterface> CreateRecordingVehicleManager(ShellContext&) {
  return std::make_unique<RecordingVehicleManager>();
}

class ProgramEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    InstallWxAssertHandler();
    char pattern[] = "/tmp/vexdral-startup-XXXXXX";
    // mkdtemp writes the final name into pattern, which therefore has to be a writable array.
    g_home = mkdtemp(pattern);
    setenv("HOME", g_home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("XDG_DATA_HOME", (g_home + "/data").c_str(), 1);
    unsetenv("VEXDRAL_SIM_CONFIG");
    YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
    if (!std::getenv("DISPLAY")) return;
    // The creator has to be in place before CallOnInit, which runs the application's start-up.
    SetVehicleManagerCreator(CreateRecordingVehicleManager);
    RegisterPlainWindows();
    RegisterPlainDialogs();
    // Static, so that the arguments outlive SetUp.
    static int argc = 1;
    static char name[] = "app_shell_startup_tests";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new VexdralApp);
    ModalDialogAnswers answers({{"Select Vehicle", wxID_OK}, {"Vehicle Connection", wxID_CANCEL}});
    g_started = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    // Copied out because answers ends with this function.
    g_startupDialogs = answers.Seen();
  }
  void TearDown() override {
    if (g_started) {
      // Forced, so no close handler can veto it; RunIdle then lets the pending deletion of the
      // window happen before OnExit.
      if (VexdralFrame* frame = GetMainFrame()) frame->Close(true);
      RunIdle();
      wxTheApp->OnExit();
      wxEntryCleanup();
    }
    SetVehicleManagerCreator(nullptr);
    YSetProgramDataFolderForTesting(YString());
    std::error_code ignored;
    std::filesystem::remove_all(g_home, ignored);
  }
};

// Initialised for its side effect: the environment is registered before main runs, and googletest
// takes ownership of it.
const bool g_registered = (testing::AddGlobalTestEnvironment(new ProgramEnvironment), true);

}  // namespace

bool IsProgramStarted() { return g_registered && g_started; }

std::string HomeFolder() { return g_home; }

const std::vector<std::string>& StartupDialogs() { return g_startupDialogs; }

void RecordingVehicleManager::SelectVehicle(int32_t key) {
  m_key = key;
  VehicleManagerCalls().push_back("SelectVehicle(" + std::to_string(key) + ")");
}

void RecordingVehicleManager::ShowVehicleManagerDialog(bool postReadVin) {
  VehicleManagerCalls().push_back(std::string("ShowVehicleManagerDialog(") + (postReadVin ? "true" : "false") + ")");
}

// Hands out the list itself, so a test can clear it before the calls it wants to check.
std::vector<std::string>& VehicleManagerCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// Handling one event may post others, hence several rounds; work that keeps posting more is cut
// off after five.
void RunIdle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
}
