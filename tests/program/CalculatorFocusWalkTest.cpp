// A window the main window's commands open, under a window manager: it
// comes up with the keyboard, so that a person types into it at once,
// without a click first. The keys go through the X server, the menu's too.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/shell/VexdralFrame.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "ui/performance/YCalc.h"

namespace {

template <typename Window>
Window* FindOpen() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* found = dynamic_cast<Window*>(window); found && !found->IsBeingDeleted()) return found;
  return nullptr;
}

// Types the text into whatever has the keyboard, as a person types, each
// key once the one before has been released somewhere in the program.
void TypeText(const std::string& text) {
  wxUIActionSimulator keyboard;
  for (char c : text) {
    KeyReleaseCounter released;
    keyboard.Text(std::string(1, c).c_str());
    EXPECT_TRUE(RunProgramUntil([&] { return released.released > 0; }, std::chrono::seconds(2))) << c;
  }
  RunProgramFor(std::chrono::milliseconds(100));
}

class CalculatorFocusWalkTest : public DesktopWalkTest {};

TEST_F(CalculatorFocusWalkTest, ACalculatorJustOpenedTakesTheTypedSumOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_TRUE(StartWithoutVehicle());
  // Tools, Calculator from the keyboard, as a person opens it; the item's
  // key goes once the menu is open.
  bool menuOpen = false;
  const auto onOpen = [&](wxMenuEvent& event) {
    menuOpen = true;
    event.Skip();
  };
  Frame()->Bind(wxEVT_MENU_OPEN, onOpen);
  wxUIActionSimulator().Char('t', wxMOD_ALT);
  const bool toolsOpened = RunProgramUntil([&] { return menuOpen; });
  Frame()->Unbind(wxEVT_MENU_OPEN, onOpen);
  ASSERT_TRUE(toolsOpened) << "the Tools menu did not open";
  RunProgramFor(std::chrono::milliseconds(100));
  wxUIActionSimulator().Char('c');
  YCalc* calculator = nullptr;
  ASSERT_TRUE(RunProgramUntil([&] { return (calculator = FindOpen<YCalc>()) != nullptr; }));
  EXPECT_TRUE(RunProgramUntil([&] { return calculator->IsActive(); })) << "the calculator has no keyboard";
  TypeText("0.1+0.2=");
  auto* display = dynamic_cast<wxTextCtrl*>(calculator->FindWindow(YCalc::kDisplayId));
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->GetValue(), "0.3");
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "new_window_focus_calculator_desktop"));
  calculator->Close();
  RunProgramUntil([] { return FindOpen<YCalc>() == nullptr; });
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
