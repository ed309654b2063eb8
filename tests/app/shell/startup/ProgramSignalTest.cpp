// The built program as a person's desktop meets it, each start a process of
// its own with a home folder of its own: SIGTERM ends it like a session end
// in every state (open modal dialogs too, and a home it cannot write, with
// no box left waiting), without a display it says why, and a second start
// on the same folders says the first one runs.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "ProgramProcess.h"
#include "app/config/AppSettings.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

using std::chrono::seconds;

// Generous for a loaded machine: each is the end of a wait, not its length.
constexpr seconds kStartLimit(120);
// The close sequence's own waits are 30 s each; a session end needs none of
// them with a healthy worker.
constexpr seconds kEndLimit(60);

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (m_old.empty())
      unsetenv(m_name);
    else
      setenv(m_name, m_old.c_str(), 1);
  }

 private:
  const char* m_name;
  std::string m_old;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramSignalTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vexdral-program-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    home_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }

  std::string DataFolder() const { return home_ + "/data"; }

  // What a start of the program sees: this test's home and data folders
  // (settingsHome may be another home, where the settings file lives).
  std::map<std::string, std::string> Environment(const std::string& settingsHome = std::string()) const {
    return {
        {"HOME", settingsHome.empty() ? home_ : settingsHome},
        {"XDG_DATA_HOME", DataFolder()},
        {"XDG_CONFIG_HOME", (settingsHome.empty() ? home_ : settingsHome) + "/config"},
        {"XDG_CACHE_HOME", home_ + "/cache"},
        // In sanitizer builds the toolkit's allocations for the life of the
        // process would turn the exit code into LeakSanitizer's; the
        // in-process tests check our own code for leaks.
        {"ASAN_OPTIONS", "detect_leaks=0"},
    };
  }

  // A vehicle in the database; with selected, it is the last one selected.
  // The connect prompt shows when asked for.
  void PrepareHome(bool selected, bool connectPrompt) {
    ScopedEnv home("HOME", home_);
    ScopedEnv data("XDG_DATA_HOME", DataFolder());
    ScopedEnv config("XDG_CONFIG_HOME", ConfigFolder());
    TarnvikDatabase database;
    ASSERT_EQ(0u, database.Open(TarnvikDatabase::GetDefaultPath(), TARNVIK_OPEN_CREATE | TARNVIK_OPEN_UPGRADE));
    uint32_t key = 0;
    ASSERT_EQ(0u, database.AddVehicle(key, "OBDII_GENERIC", 0, "2004", "Make", "Model", "Type"));
    database.Close();
    AppSettings settings;
    ASSERT_TRUE(settings.Load("pyroltj2534_global_config_settings"));
    settings.SetShowConnectPromptDialog(connectPrompt);
    if (selected) settings.SetLastSelectedVehicleKey(int32_t(key));
    ASSERT_TRUE(settings.Save());
  }

  // Whether the settings file holds the window's width, which only the
  // close sequence writes.
  bool SettingsHoldWindowWidth() {
    ScopedEnv home("HOME", home_);
    ScopedEnv config("XDG_CONFIG_HOME", ConfigFolder());
    AppSettings settings;
    YString width;
    return settings.Load("pyroltj2534_global_config_settings") &&
           settings.ReadString("MainFrameWindow", "width", width);
  }

  std::string ConfigFolder() const { return home_ + "/config"; }
  std::string SettingsFile() const { return ConfigFolder() + "/vexdral/vexdral.cfg"; }
  std::string LockFile() const { return DataFolder() + "/vexdral/vexdral.lock"; }

  std::string home_;
};

#define SKIP_WITHOUT_DISPLAY() \
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display"

TEST_F(ProgramSignalTest, SigtermEndsTheProgramWithItsSettingsWritten) {
  SKIP_WITHOUT_DISPLAY();
  PrepareHome(true, false);
  ASSERT_FALSE(SettingsHoldWindowWidth());
  ProgramProcess program(Environment());
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitUntilReady(kStartLimit)) << "the program never took over SIGTERM";
  // A save past the file-size limit fails and is reported; it never ends
  // the program.
  EXPECT_TRUE(program.IgnoresSignal(SIGXFSZ));
  // Let the start-up run a little, so the signal can also meet it midway.
  usleep(500000);
  ASSERT_TRUE(program.Signal(SIGTERM));
  ASSERT_TRUE(program.WaitForEnd(kEndLimit)) << "the program did not end after SIGTERM";
  ASSERT_TRUE(program.Exited());
  EXPECT_EQ(0, program.ExitCode());
  ASSERT_TRUE(std::filesystem::exists(SettingsFile()));
  // The close kept the window's geometry, and the exit saved it.
  EXPECT_TRUE(SettingsHoldWindowWidth());
  // It may hold the vehicle database's pass phrase: only the user reads it.
  EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::status(SettingsFile()).permissions());
  // A clean end leaves no lock file behind.
  EXPECT_FALSE(std::filesystem::exists(LockFile()));
}

// A modal dialog runs a loop of its own: the session end cancels it, opens
// no other, and the program ends with what it could write.
TEST_F(ProgramSignalTest, SigtermEndsTheProgramWhileAModalDialogIsOpen) {
  SKIP_WITHOUT_DISPLAY();
  const struct {
    const char* name;
    bool selected;      // a vehicle is selected: no "Select Vehicle" box
    bool connectPrompt;
    const char* dialog;  // the title waited for
  } cases[] = {
      // A message box: the toolkit's own dialog loop.
      {"first start's vehicle question", false, false, "Select Vehicle"},
      // A dialog of wx's modal loop.
      {"connect prompt", true, true, "Vehicle Connection"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    PrepareHome(c.selected, c.connectPrompt);
    ProgramProcess program(Environment());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(WaitForWindowTitled(c.dialog, kStartLimit)) << "no dialog " << c.dialog;
    ASSERT_TRUE(program.Signal(SIGTERM));
    ASSERT_TRUE(program.WaitForEnd(kEndLimit)) << "still running with " << c.dialog << " open";
    ASSERT_TRUE(program.Exited());
    EXPECT_EQ(0, program.ExitCode());
    EXPECT_TRUE(SettingsHoldWindowWidth());
  }
}

// A home the program cannot write: the session end still ends it, and the
// failed save is told on the standard error stream with the file and the
// reason, not in a box nobody answers.
TEST_F(ProgramSignalTest, SigtermEndsTheProgramWhoseHomeIsReadOnly) {
  SKIP_WITHOUT_DISPLAY();
  PrepareHome(false, false);
  // Permission bits do not bind the superuser; the kernel's read-only
  // folder does.
  std::string readOnlyHome = home_ + "/readonly";
  std::filesystem::create_directories(readOnlyHome);
  if (geteuid() == 0)
    readOnlyHome = "/sys";
  else
    std::filesystem::permissions(readOnlyHome, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ProgramProcess program(Environment(readOnlyHome));
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(WaitForWindowTitled("Select Vehicle", kStartLimit));
  ASSERT_TRUE(program.Signal(SIGTERM));
  ASSERT_TRUE(program.WaitForEnd(kEndLimit)) << "still running: " << program.ErrorOutput();
  ASSERT_TRUE(program.Exited());
  EXPECT_EQ(0, program.ExitCode());
  const std::string& err = program.ErrorOutput();
  EXPECT_NE(std::string::npos, err.find("Failed to save application configuration file!")) << err;
  EXPECT_NE(std::string::npos, err.find("File: " + readOnlyHome + "/config/vexdral/vexdral.cfg\nReason: ")) << err;
}

TEST_F(ProgramSignalTest, WithoutADisplayTheCauseGoesToStandardError) {
  std::map<std::string, std::string> environment = Environment();
  environment["DISPLAY"] = "";
  environment["WAYLAND_DISPLAY"] = "";
  ProgramProcess program(environment);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitForEnd(kEndLimit));
  ASSERT_TRUE(program.Exited()) << "ended by a signal: " << program.ErrorOutput();
  EXPECT_NE(0, program.ExitCode());
  EXPECT_NE(std::string::npos, program.ErrorOutput().find("cannot open display")) << program.ErrorOutput();
}

// One program per data folder: a second start says so and ends, leaving the
// first running; a lock left by a program that died is taken over.
TEST_F(ProgramSignalTest, ASecondStartSaysTheFirstRuns) {
  SKIP_WITHOUT_DISPLAY();
  PrepareHome(false, false);
  // A lock file of a process that is gone.
  std::filesystem::create_directories(DataFolder() + "/vexdral");
  std::ofstream(LockFile()) << "999999999\n";
  ProgramProcess first(Environment());
  ASSERT_TRUE(first.Started());
  // The vehicle question comes after the lock is taken.
  ASSERT_TRUE(WaitForWindowTitled("Select Vehicle", kStartLimit));
  EXPECT_EQ(std::to_string(first.Pid()) + "\n", ReadText(LockFile()));

  ProgramProcess second(Environment());
  ASSERT_TRUE(second.Started());
  ASSERT_TRUE(second.WaitForErrorOutput("already running as process " + std::to_string(first.Pid()), kStartLimit))
      << second.ErrorOutput();
  // Its question ends with the session like any dialog.
  ASSERT_TRUE(second.Signal(SIGTERM));
  ASSERT_TRUE(second.WaitForEnd(kEndLimit));
  EXPECT_EQ(0, second.ExitCode());
  EXPECT_EQ(0, kill(first.Pid(), 0)) << "the first start ended too";
  EXPECT_EQ(std::to_string(first.Pid()) + "\n", ReadText(LockFile()));
  // The second start wrote nothing: the first one's settings stay its own.
  EXPECT_FALSE(SettingsHoldWindowWidth());

  // "Bring Forward" in the second start's question signals the first, which
  // presents its window and runs on.
  ASSERT_TRUE(first.Signal(SIGUSR1));
  ASSERT_TRUE(first.Signal(SIGTERM));
  ASSERT_TRUE(first.WaitForEnd(kEndLimit));
  EXPECT_EQ(0, first.ExitCode()) << first.ErrorOutput();
}

}  // namespace
