// The main window's accelerators typed as a person types them, through the
// X server, while a grid of a tab has the keyboard focus: the grid has uses
// of its own for some keys (Ctrl+Space selects its column), and the menus'
// accelerators go first.
#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/eventfilter.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <cstring>
#include <set>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/MainCommands.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "ui/logging/DataViewFrame.h"

namespace {

// Takes the main window's commands before they run, so that each key's
// command is seen without opening its dialogs or ending the program.
class CommandCatcher : public wxEventFilter {
 public:
  CommandCatcher() { wxEvtHandler::AddFilter(this); }
  ~CommandCatcher() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_MENU) return Event_Skip;
    seen.insert(event.GetId());
    return Event_Processed;
  }
  std::set<int> seen;
};

class AcceleratorWalkTest : public ProgramWalkTest {
 protected:
  // The connected program monitoring, its Data View in front and its grid
  // given the keyboard focus.
  wxGrid* MonitorInTheDataView() {
    SetSimulatedVehicle("bus=can11; delay=0");
    AddVehicleBeforeStart();
    if (!StartConnected()) return nullptr;
    Command(ID_MONITOR);
    if (!RunProgramUntil([] { return Obd2Thread::IsMonitoring(); })) return nullptr;
    auto* view = dynamic_cast<DataViewFrame*>(Frame()->GetToolWindow(ToolWindowKind::DataView));
    if (!view) return nullptr;
    Frame()->ShowChildFrame(view);
    const bool shown = RunProgramUntil(
        [&] { return view->GetGrid()->GetNumberRows() > 0 && view->GetGrid()->IsShownOnScreen(); });
    EXPECT_TRUE(shown) << "rows " << view->GetGrid()->GetNumberRows() << " shown " << view->IsShownOnScreen();
    return shown ? view->GetGrid() : nullptr;
  }
  void LeaveMonitoring() {
    Command(ID_STOP);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
};

TEST_F(AcceleratorWalkTest, EveryAcceleratorOfTheCommandTableReachesItsCommandFromAGrid) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  wxGrid* grid = MonitorInTheDataView();
  ASSERT_NE(grid, nullptr);
  TypeKeys(grid, {});
  size_t accelerators = 0;
  for (const CommandRow& row : MainCommands::GetCommandRows()) {
    wxAcceleratorEntry key;
    if (!row.label || !std::strchr(row.label, '\t') || !key.FromString(wxString::FromUTF8(row.label))) continue;
    ++accelerators;
    EXPECT_EQ(FindAcceleratorCommand(key.GetKeyCode(), key.GetFlags()), row.id) << row.label;
    const bool enabled = MenuItemEnabled(row.id);
    CommandCatcher commands;
    KeyReleaseCounter released;
    ASSERT_TRUE(HasFocusIn(grid)) << row.label;
    wxUIActionSimulator().Char(key.GetKeyCode(), key.GetFlags());
    EXPECT_TRUE(PumpUntil([&] { return released.released > 0; })) << row.label;
    PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
    // A disabled command is not run; its key is the grid's.
    EXPECT_EQ(commands.seen.count(row.id), enabled ? 1u : 0u) << row.label;
  }
  EXPECT_GE(accelerators, 20u);
  LeaveMonitoring();
}

TEST_F(AcceleratorWalkTest, CtrlSpacePausesMonitoringFromTheDataViewsGridOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  wxGrid* grid = MonitorInTheDataView();
  ASSERT_NE(grid, nullptr);
  TypeKeys(grid, {});
  ASSERT_FALSE(Obd2Thread::IsLoggingPaused());
  wxUIActionSimulator().Char(WXK_SPACE, wxMOD_CONTROL);
  EXPECT_TRUE(RunProgramUntil([] { return Obd2Thread::IsLoggingPaused(); }, std::chrono::seconds(5)));
  EXPECT_TRUE(HasFocusIn(grid));
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "accelerator_walk_paused_desktop"));
  wxUIActionSimulator().Char(WXK_SPACE, wxMOD_CONTROL);
  EXPECT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingPaused(); }, std::chrono::seconds(5)));
  LeaveMonitoring();
}

}  // namespace
