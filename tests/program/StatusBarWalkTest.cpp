// A person at a 1920x1080 desktop connects the simulated vehicle on the
// K-line, records with F3 and stops with F4, and reads the trouble codes with
// a click: the status bar's first field names a task while it runs and is
// empty once each has ended (connected with both lamps green, while
// recording, after the read), and the status window is gone, the main window
// enabled, when the read's result comes.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <chrono>
#include <set>
#include <string>

#include "ProgramWalk.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/StatusDialog.h"
#include "app/status/VexdralStatusBar.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/MainWindowPieces.h"
#include "tests/support/Mouse.h"
#include "ui/diagnostics/TroubleCodeFrame.h"

namespace {

using namespace std::chrono_literals;

class StatusBarWalkTest : public DesktopWalkTest {
 protected:
  std::string FirstField() {
    return MainStatusBar(Frame())->GetStatusText(VexdralStatusBar::kHelpField).utf8_string();
  }
  // A key pressed as a person presses it, into the main window.
  void Press(int key) {
    Frame()->Raise();
    ASSERT_TRUE(PumpUntil([&] { return Frame()->IsActive(); })) << "no keyboard focus";
    wxUIActionSimulator().Char(key);
    RunProgramFor(300ms);
  }
  // Once every task has ended: the first field is empty; the status bar and
  // the screen are kept for a person to look at.
  void LookAtTheBar(const char* name) {
    ASSERT_TRUE(RunProgramUntil(NoTaskRuns));
    RunProgramFor(300ms);
    EXPECT_EQ(FirstField(), "") << name;
    EXPECT_TRUE(KeepScreenshot(GrabWindow(MainStatusBar(Frame())), std::string("status_bar_") + name + "_desktop"));
    EXPECT_TRUE(KeepScreenshot(GrabScreen(), std::string("status_bar_screen_") + name + "_desktop"));
  }
};

TEST_F(StatusBarWalkTest, TheFirstFieldNamesWhatRunsAndIsEmptyAfterConnectRecordAndReadOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=iso9141; delay=12");
  ASSERT_TRUE(StartConnected());
  VexdralStatusBar* bar = MainStatusBar(Frame());
  EXPECT_TRUE(bar->IsInterfaceConnected());
  EXPECT_TRUE(bar->IsVehicleConnected());
  LookAtTheBar("connected");

  Press(WXK_F3);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }, 10s));
  RunProgramFor(1500ms);
  EXPECT_TRUE(Obd2Thread::IsRecording());
  LookAtTheBar("recording");
  Press(WXK_F4);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  LookAtTheBar("stopped");

  // The codes, then their extra information, which on the K-line lasts long
  // enough to show the status window.
  auto* codes = dynamic_cast<TroubleCodeFrame*>(Frame()->GetToolWindow(ToolWindowKind::TroubleCodes));
  ASSERT_NE(codes, nullptr);
  Frame()->ShowChildFrame(codes);
  wxWindow* read = codes->FindWindow(TroubleCodeFrame::kReadId);
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(RunProgramUntil([read] { return read->IsShownOnScreen(); }));
  EventCounter notifications;
  const StatusAtEvent atTheCodes(EVT_OBD_TROUBLE_CODES);
  const StatusAtEvent atTheExtraInfo(EVT_OBD_DTC_EXTRA_INFO);
  std::set<std::string> named;
  Frame()->Raise();
  ClickWhereShown(read, ClientMiddle(read));
  EXPECT_TRUE(RunProgramUntil(
      [&] {
        named.insert(FirstField());
        return notifications.Count(EVT_OBD_DTC_EXTRA_INFO) > 0;
      },
      60s));
  EXPECT_EQ(named.count("Retrieving Misc Diagnostic Trouble Code Info..."), 1u) << "named while it runs";
  for (const StatusAtEvent* at : {&atTheCodes, &atTheExtraInfo}) {
    EXPECT_TRUE(at->Heard());
    EXPECT_FALSE(at->WindowShown()) << "the status window is gone when the result shows";
    EXPECT_FALSE(at->MainWindowDisabled()) << "the main window is enabled when the result shows";
  }
  LookAtTheBar("codes_read");

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
