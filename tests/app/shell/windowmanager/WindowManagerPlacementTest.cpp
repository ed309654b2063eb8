// The built program under a window manager, as on a person's desktop: the
// manager decorates the main window and places the windows that ask for no
// place. The main window opens where the program places it, at its full
// size, with its first question over it, and comes back at the very place
// and size it was left at, start after start.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ManagedDisplay.h"
#include "tests/app/shell/startup/ProgramProcess.h"

namespace {

using std::chrono::seconds;

// Generous for a loaded machine: each is the end of a wait, not its length.
constexpr seconds kStartLimit(120);
constexpr seconds kEndLimit(60);
// The start-up may still be sizing the main window when its first question
// shows: a place is waited for this long before a wrong one fails the case.
constexpr seconds kSettleLimit(10);
// What "centred" allows for the halving of odd sizes.
constexpr int kFewPixels = 3;

bool IsOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

bool CentredOn(const ScreenRect& inner, const ScreenRect& outer) {
  return std::abs(inner.DoubleCentreX() - outer.DoubleCentreX()) <= 2 * kFewPixels &&
         std::abs(inner.DoubleCentreY() - outer.DoubleCentreY()) <= 2 * kFewPixels;
}

class WindowManagerPlacementTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    if (!IsOnPath("openbox")) GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(display_.IsOpen());
    // Starting a manager on a display that has one would fail, or take a
    // person's desktop over.
    if (display_.HasWindowManager())
      GTEST_SKIP() << "the display has a window manager: these cases start their own, on a display of their own";
    char pattern[] = "/tmp/vexdral-managed-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    home_ = pattern;
    // The manager's own defaults: no configuration of the user's.
    manager_ = std::make_unique<ProgramProcess>(Environment(), std::vector<std::string>{"openbox", "--sm-disable"});
    ASSERT_TRUE(manager_->Started());
    ASSERT_TRUE(display_.WaitForWindowManager(manager_->EndDescriptor(), kStartLimit))
        << "openbox did not take the display";
  }
  void TearDown() override {
    if (manager_ && manager_->Signal(SIGTERM)) manager_->WaitForEnd(kEndLimit);
    if (!home_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(home_, ignored);
    }
  }

  std::map<std::string, std::string> Environment() const {
    return {
        {"HOME", home_},
        {"XDG_DATA_HOME", home_ + "/data"},
        {"XDG_CONFIG_HOME", home_ + "/config"},
        {"XDG_CACHE_HOME", home_ + "/cache"},
        // In sanitizer builds the toolkit's allocations for the life of the
        // process would turn the exit code into LeakSanitizer's.
        {"ASAN_OPTIONS", "detect_leaks=0"},
    };
  }

  // Starts the program and waits for its first question: the home holds no
  // vehicle, so "Select Vehicle" asks for one. The start-up has placed the
  // main window by then; the question belongs to it.
  void Start(ProgramProcess& program, ManagedWindow& mainWindow, ManagedWindow& question) {
    ASSERT_TRUE(program.Started());
    question = display_.WaitForWindow(program.Pid(), "Select Vehicle", program.EndDescriptor(), kStartLimit);
    ASSERT_NE(0u, question) << "no question \"Select Vehicle\"";
    mainWindow = display_.TransientFor(question);
    ASSERT_NE(0u, mainWindow) << "the question belongs to no window";
  }

  // Ends the program as a session end does, which saves its settings.
  static void End(ProgramProcess& program) {
    ASSERT_TRUE(program.Signal(SIGTERM));
    ASSERT_TRUE(program.WaitForEnd(kEndLimit)) << "the program did not end after SIGTERM";
    EXPECT_EQ(0, program.ExitCode()) << program.ErrorOutput();
  }

  ManagedDisplay display_;
  std::string home_;
  std::unique_ptr<ProgramProcess> manager_;
};

TEST_F(WindowManagerPlacementTest, TheFirstStartCentresTheWindowAndItsQuestion) {
  ProgramProcess program(Environment());
  ManagedWindow mainWindow = 0, question = 0;
  ASSERT_NO_FATAL_FAILURE(Start(program, mainWindow, question));

  // Three quarters of the work area, its frame centred: on this display
  // three quarters is more than the least size the program opens at.
  const ScreenRect area = display_.WorkArea();
  ASSERT_GT(area.width, 0);
  const int width = area.width * 3 / 4, height = area.height * 3 / 4;
  const auto placed = [&](const WindowGeometry& geometry) {
    return CentredOn(geometry.frame, area) && std::abs(geometry.frame.width - width) <= kFewPixels &&
           std::abs(geometry.frame.height - height) <= kFewPixels;
  };
  const std::optional<WindowGeometry> main = display_.WaitForGeometry(mainWindow, placed, kSettleLimit);
  ASSERT_TRUE(main);
  EXPECT_TRUE(placed(*main)) << "the main window's frame is " << main->frame << ", the work area " << area;

  // The question is placed at the size the toolkit first reckons for it,
  // and its wrapped message may grow it downwards afterwards: it is centred
  // across the main window and covers the main window's middle.
  const auto over = [&](const WindowGeometry& geometry) {
    const ScreenRect& frame = geometry.frame;
    return std::abs(frame.DoubleCentreX() - main->frame.DoubleCentreX()) <= 2 * kFewPixels &&
           2 * frame.y <= main->frame.DoubleCentreY() && main->frame.DoubleCentreY() <= 2 * (frame.y + frame.height);
  };
  const std::optional<WindowGeometry> asked = display_.WaitForGeometry(question, over, kSettleLimit);
  ASSERT_TRUE(asked);
  EXPECT_TRUE(over(*asked)) << "the question's frame is " << asked->frame << ", the main window's " << main->frame;

  End(program);
}

TEST_F(WindowManagerPlacementTest, TheWindowComesBackWhereItWasLeft) {
  // Moved and sized through the manager, as a person's drag does: the
  // frame's corner and the client area's size are asked for.
  const int x = 310, y = 230, width = 1000, height = 720;
  ScreenRect left;
  {
    ProgramProcess program(Environment());
    ManagedWindow mainWindow = 0, question = 0;
    ASSERT_NO_FATAL_FAILURE(Start(program, mainWindow, question));
    // Ended only once it has drawn itself at the new size: a session end
    // that overtakes the window's own layout is no case of this test.
    ASSERT_TRUE(display_.Drag(mainWindow, x, y, width, height, kSettleLimit)) << "the program never drew the window";
    const std::optional<WindowGeometry> geometry = display_.Geometry(mainWindow);
    ASSERT_TRUE(geometry);
    ASSERT_EQ((ScreenRect{x, y, geometry->frame.width, geometry->frame.height}), geometry->frame);
    ASSERT_EQ(width, geometry->client.width);
    ASSERT_EQ(height, geometry->client.height);
    left = geometry->frame;
    ASSERT_NO_FATAL_FAILURE(End(program));
  }
  for (const int start : {2, 3}) {
    SCOPED_TRACE("start " + std::to_string(start));
    ProgramProcess program(Environment());
    ManagedWindow mainWindow = 0, question = 0;
    ASSERT_NO_FATAL_FAILURE(Start(program, mainWindow, question));
    const std::optional<WindowGeometry> geometry = display_.WaitForGeometry(
        mainWindow, [&](const WindowGeometry& now) { return now.frame == left; }, kSettleLimit);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(left, geometry->frame);
    ASSERT_NO_FATAL_FAILURE(End(program));
  }
}

}  // namespace
