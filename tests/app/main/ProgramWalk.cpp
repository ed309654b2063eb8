/*
 * Hosts the real application inside a test process and replaces its main loop with polling. SetUp
 * points the home and data folders at a fresh temporary directory before touching the settings;
 * StartProgram then initialises the toolkit and runs the program's start-up without entering its
 * event loop. From there events are handled only while RunProgramUntil or RunProgramFor is
 * pumping. TearDown ends a program still running before it removes the directory.
 */
#include "ProgramWalk.h"

#include <wx/app.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/AppIdentity.h"
#include "app/Obd2Thread.h"
#include "app/config/AppSettings.h"
#include "app/main/ProgramWindows.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "foundation/YFolders.h"
#include "tests/support/WxAssert.h"

void ProgramWalkTest::SetUp() {
  InstallWxAssertHandler();
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/vexdral-walk-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  m_home = pattern;
  setenv("HOME", m_home.c_str(), 1);
  setenv("XDG_DATA_HOME", (m_home + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (m_home + "/.config").c_str(), 1);
  unsetenv("VEXDRAL_SIM_CONFIG");
  YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
  RegisterProgramWindows();
  // The simulated vehicle's pass-thru library is the first device of the
  // build's device list.
  EditSettingsFile([](AppSettings& settings) { settings.SetObdiiInterfaceType("J2534"); });
}

void ProgramWalkTest::TearDown() {
  if (m_started && !m_ended) ExitProgram();
  unsetenv("VEXDRAL_SIM_CONFIG");
  YSetProgramDataFolderForTesting(YString());
  std::error_code ignored;
  std::filesystem::remove_all(m_home, ignored);
}

void ProgramWalkTest::EditSettingsFile(const std::function<void(AppSettings&)>& edit) {
  AppSettings settings;
  settings.Load(GetSettingsRootName());
  edit(settings);
  ASSERT_TRUE(settings.Save());
}

bool ProgramWalkTest::StartProgram() {
  if (!std::getenv("DISPLAY")) return false;
  // Static because the toolkit keeps the argument pointers after this call returns.
  static int argc = 1;
  static char name[] = "vexdral";
  static char* argv[] = {name, nullptr};
  wxApp::SetInstance(new VexdralApp);
  m_started = wxEntryStart(argc, argv);
  return m_started && wxTheApp->CallOnInit();
}

void ProgramWalkTest::ExitProgram() {
  // Set first, so that TearDown does not exit a second time even if the wait below fails.
  m_ended = true;
  if (VexdralFrame* frame = Frame()) {
    frame->ProcessCommand(ID_EXIT);
    EXPECT_TRUE(RunProgramUntil([] { return GetMainFrame() == nullptr; }));
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
}

void ProgramWalkTest::SetSimulatedVehicle(const std::string& config) {
  setenv("VEXDRAL_SIM_CONFIG", config.c_str(), 1);
}

VexdralFrame* ProgramWalkTest::Frame() const { return GetMainFrame(); }

std::string ProgramWalkTest::SettingsFilePath() const {
  // Joined without a separator, so the folder has to end with one.
  return std::string(YGetAppDataFolder(false).c_str()) + GetConfigFileName().utf8_string();
}

bool RunProgramUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    // Idle handling is called by hand because no main loop is there to do it; command states are
    // refreshed in idle time.
    wxTheApp->ProcessIdle();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

void RunProgramFor(std::chrono::milliseconds duration) {
  // The condition is never met, so the full duration passes and the false result is ignored.
  RunProgramUntil([] { return false; }, duration);
}
