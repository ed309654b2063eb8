// The built program, started with a home folder of its own: SIGTERM ends it
// like a session end, with exit code 0 and its settings file written.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/config/AppSettings.h"
#include "tarnvik/TarnvikDatabase.h"

extern char** environ;

namespace {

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

// Whether the signal is in one of the process's signal sets ("SigCgt:" has
// a handler of its own, "SigIgn:" is ignored).
bool SignalIn(pid_t pid, const std::string& set, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(set, 0) == 0) return (std::stoull(line.substr(set.size()), nullptr, 16) >> (signal - 1)) & 1;
  }
  return false;
}

bool CatchesSignal(pid_t pid, int signal) { return SignalIn(pid, "SigCgt:", signal); }

template <typename Done>
bool WaitUpTo(std::chrono::seconds limit, Done done) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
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

  // A vehicle that is already selected and no connect prompt: the program
  // starts without asking anything.
  void PrepareHome() {
    ScopedEnv home("HOME", home_);
    ScopedEnv data("XDG_DATA_HOME", home_ + "/data");
    TarnvikDatabase database;
    ASSERT_EQ(0u, database.Open(TarnvikDatabase::GetDefaultPath(), TARNVIK_OPEN_CREATE | TARNVIK_OPEN_UPGRADE));
    uint32_t key = 0;
    ASSERT_EQ(0u, database.AddVehicle(key, "OBDII_GENERIC", 0, "2004", "Make", "Model", "Type"));
    database.Close();
    AppSettings settings;
    ASSERT_TRUE(settings.Load("pyroltj2534_global_config_settings"));
    settings.SetShowConnectPromptDialog(false);
    settings.SetLastSelectedVehicleKey(int32_t(key));
    ASSERT_TRUE(settings.Save());
  }

  // Whether the settings file holds the window's width, which only the
  // close sequence writes.
  bool SettingsHoldWindowWidth() {
    ScopedEnv home("HOME", home_);
    AppSettings settings;
    YString width;
    return settings.Load("pyroltj2534_global_config_settings") &&
           settings.ReadString("MainFrameWindow", "width", width);
  }

  std::string SettingsFile() const { return home_ + "/pyroltj2534.cfg"; }

  std::string home_;
};

TEST_F(ProgramSignalTest, SigtermEndsTheProgramWithItsSettingsWritten) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  PrepareHome();
  ASSERT_FALSE(SettingsHoldWindowWidth());

  ScopedEnv home("HOME", home_);
  ScopedEnv data("XDG_DATA_HOME", home_ + "/data");
  // In sanitizer builds the toolkit's allocations for the life of the process
  // would turn the exit code into LeakSanitizer's; the in-process tests
  // check our own code for leaks.
  ScopedEnv leaks("ASAN_OPTIONS", "detect_leaks=0");
  char program[] = VEXDRAL_PROGRAM;
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  ASSERT_EQ(0, posix_spawn(&pid, program, nullptr, nullptr, argv, environ));
  const bool ready = WaitUpTo(std::chrono::seconds(120), [pid] { return CatchesSignal(pid, SIGTERM); });
  if (!ready) kill(pid, SIGKILL);
  ASSERT_TRUE(ready) << "the program never took over SIGTERM";
  // A save past the file-size limit fails and is reported; it never ends
  // the program.
  EXPECT_TRUE(SignalIn(pid, "SigIgn:", SIGXFSZ));
  // Let the start-up run a little, so the signal can also meet it midway.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(0, kill(pid, SIGTERM));
  int status = 0;
  const bool ended = WaitUpTo(std::chrono::seconds(120), [&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(ended) << "the program did not end after SIGTERM";
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(0, WEXITSTATUS(status));
  ASSERT_TRUE(std::filesystem::exists(SettingsFile()));
  // The close kept the window's geometry, and the exit saved it.
  EXPECT_TRUE(SettingsHoldWindowWidth());
  // It may hold the vehicle database's pass phrase: only the user reads it.
  EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::status(SettingsFile()).permissions());
}

}  // namespace
