// The main window's status bar under a window manager while the status
// window of a configuration save is open: the bar keeps its texts as they
// were, each drawn once, beside the status window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramWalk.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/StatusReporter.h"
#include "app/status/VexdralStatusBar.h"
#include "tests/app/WindowShot.h"
#include "tests/support/MainWindowPieces.h"

namespace {

class SaveStatusWalkTest : public DesktopWalkTest {};

TEST_F(SaveStatusWalkTest, TheStatusBarReadsCleanWhileTheSaveStatusWindowIsOpenOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  VexdralStatusBar* bar = MainStatusBar(Frame());
  ASSERT_FALSE(bar->GetStatusText(VexdralStatusBar::kVehicleField).empty());
  RunProgramFor(std::chrono::milliseconds(500));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(bar), "save_status_bar_before_desktop"));
  {
    // The status entry a configuration save shows while it writes.
    StatusReporter saving(YString("Saving Configuration File: /tmp/walk.cfg"), 100, 10, false);
    RunProgramFor(std::chrono::milliseconds(1500));
    EXPECT_TRUE(KeepScreenshot(GrabScreen(), "save_status_window_desktop"));
    EXPECT_TRUE(KeepScreenshot(GrabWindow(bar), "save_status_bar_while_open_desktop"));
  }
  RunProgramFor(std::chrono::milliseconds(1500));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(bar), "save_status_bar_after_desktop"));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
