// A person at a 1920x1080 desktop logs with the keyboard, from an empty
// home folder with the Simulated Vehicle: F2 monitors, F3 is refused while
// monitoring, F4 stops, and one F3 then records, the Logging menu ticking
// only what runs.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include <chrono>

#include "ProgramWalk.h"
#include "app/shell/LoggingCommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tests/support/Keyboard.h"

namespace {

using namespace std::chrono_literals;

class LoggingKeysWalkTest : public ProgramWalkTest {
 protected:
  // A key pressed as a person presses it, into the main window.
  void Press(int key, int modifiers = wxMOD_NONE) {
    Frame()->Raise();
    ASSERT_TRUE(PumpUntil([&] { return Frame()->IsActive(); })) << "no keyboard focus";
    // The main window's accelerators take the key before any window sees
    // it: the program runs a moment for what the key started.
    wxUIActionSimulator().Char(key, modifiers);
    RunProgramFor(300ms);
  }
  // What the Logging menu shows for the entry, after the menus' update.
  bool ShownTicked(int id) {
    Frame()->DoMenuUpdates();
    return Frame()->GetMenuBar()->FindItem(id)->IsChecked();
  }
};

TEST_F(LoggingKeysWalkTest, OneRecordKeyRecordsAfterItWasRefusedWhileMonitoringOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());

  Press(WXK_F2);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsMonitoring(); }));
  EXPECT_TRUE(ShownTicked(ID_MONITOR));
  // Refused while monitoring: nothing changes, nothing is ticked.
  Press(WXK_F3);
  RunProgramFor(500ms);
  EXPECT_TRUE(Obd2Thread::IsMonitoring());
  EXPECT_FALSE(ShownTicked(ID_RECORD));
  Press(WXK_F4);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  EXPECT_FALSE(ShownTicked(ID_MONITOR));
  EXPECT_FALSE(ShownTicked(ID_RECORD));

  // One F3 records, and the menu says so.
  Press(WXK_F3);
  EXPECT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }, 5s));
  EXPECT_TRUE(ShownTicked(ID_RECORD));
  Press(WXK_F4);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  EXPECT_FALSE(ShownTicked(ID_RECORD));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
