// The main window's toolbar under a window manager, the pointer moved
// through the X server: a tool's help shows in the status bar while the
// pointer is over it, whether the tool is enabled or not, and goes when the
// pointer leaves the tools (the field says again what it said before).
#include <gtest/gtest.h>

#include <wx/toolbar.h>

#include <cstdlib>
#include <utility>

#include "ProgramWalk.h"
#include "app/base/DisabledToolHelp.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/VexdralStatusBar.h"
#include "tests/app/WindowShot.h"
#include "tests/support/MainWindowPieces.h"
#include "tests/support/Mouse.h"

namespace {

class ToolHelpWalkTest : public DesktopWalkTest {
 protected:
  wxString HelpText() { return Frame()->GetStatusBar()->GetStatusText(VexdralStatusBar::kHelpField); }
  // The help field as a person reads it: wx puts back a text of one NUL
  // character where there was none before the help.
  wxString ShownHelp() {
    wxString shown = HelpText();
    shown.Replace(wxString(wxUniChar(0)), wxString());
    return shown;
  }
};

// The middle of the tool's item along the toolbar's middle line;
// wxDefaultPosition when no item there is the tool's.
wxPoint ToolCentre(const wxToolBar& bar, int id) {
  const int y = bar.GetClientSize().y / 2;
  int first = -1, last = -1;
  for (int x = 0; x < bar.GetClientSize().x; ++x) {
    if (GetToolbarToolAt(bar, wxPoint(x, y)) != id) continue;
    if (first < 0) first = x;
    last = x;
  }
  return first < 0 ? wxDefaultPosition : wxPoint((first + last) / 2, y);
}

TEST_F(ToolHelpWalkTest, ToolsShowTheirHelpWhileThePointerIsOverThemEnabledOrNotOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  // Made first, so that it sees the status bar painted.
  Mouse mouse;
  ASSERT_TRUE(StartWithoutVehicle());
  wxToolBar* bar = MainToolBar(Frame());
  wxStatusBar* status = Frame()->GetStatusBar();
  // The toolbar is a control the toolkit paints without wx paint events:
  // the pointer goes to its points through the status bar, which wx paints.
  const auto hover = [&](const wxPoint& point) {
    mouse.MoveTo(status, status->ScreenToClient(bar->ClientToScreen(point)));
  };
  ASSERT_NE(bar, nullptr);
  RunProgramFor(std::chrono::milliseconds(300));
  // A configuration just opened has nothing to save.
  ASSERT_FALSE(bar->GetToolEnabled(ID_SAVE_CONFIGURATION));
  ASSERT_TRUE(bar->GetToolEnabled(ID_OPEN_CONFIGURATION));
  const wxString before = ShownHelp();
  const std::pair<int, const char*> tools[] = {{ID_OPEN_CONFIGURATION, "Opens an existing configuration file"},
                                               {ID_SAVE_CONFIGURATION, "Saves the current configuration file"},
                                               {ID_NEW_CONFIGURATION, "Creates a new empty configuration file"},
                                               {ID_SAVE_CONFIGURATION, "Saves the current configuration file"},
                                               {ID_OPEN_CONFIGURATION, "Opens an existing configuration file"}};
  for (const auto& [id, help] : tools) {
    const wxPoint centre = ToolCentre(*bar, id);
    ASSERT_NE(centre, wxDefaultPosition) << id;
    hover(centre);
    EXPECT_TRUE(RunProgramUntil([&, help = help] { return HelpText() == help; }, std::chrono::seconds(2)))
        << id << " shows \"" << HelpText() << "\"";
    if (id == ID_SAVE_CONFIGURATION) {
      EXPECT_TRUE(KeepScreenshot(GrabScreen(), "tool_help_disabled_save_desktop"));
    }
  }
  // Off the toolbar, from the disabled tool.
  hover(ToolCentre(*bar, ID_SAVE_CONFIGURATION));
  mouse.MoveTo(status, wxPoint(2, status->GetClientSize().y / 2));
  EXPECT_TRUE(RunProgramUntil([&] { return ShownHelp() == before; }, std::chrono::seconds(2))) << HelpText();
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
