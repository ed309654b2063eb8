// The calculator from the main window's Tools menu: each command opens a new
// window beside the main window and returns at once; the windows keep their
// own numbers, taken from the mouse's clicks on their keys, and close with
// the program.
#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "tests/app/WindowShot.h"
#include "ui/performance/YCalc.h"

namespace {

std::vector<YCalc*> Calculators() {
  std::vector<YCalc*> found;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* calculator = dynamic_cast<YCalc*>(window); calculator && !calculator->IsBeingDeleted())
      found.push_back(calculator);
  return found;
}

// Clicks the keys with the mouse, as a person does: the calculator in front,
// the pointer over the middle of each key, a click, and the key's event
// handled before the next.
void Click(YCalc* calculator, std::initializer_list<CalculatorKey> keys) {
  calculator->Raise();
  wxUIActionSimulator mouse;
  EventCounter events;
  for (CalculatorKey key : keys) {
    wxWindow* button = calculator->FindWindow(GetCalculatorKeyInfo(key).id);
    ASSERT_NE(button, nullptr);
    const wxRect area = button->GetScreenRect();
    const wxPoint middle = area.GetPosition() + area.GetSize() / 2;
    mouse.MouseMove(middle);
    ASSERT_TRUE(RunProgramUntil([&] { return wxGetMousePosition() == middle; }));
    const int before = events.Count(wxEVT_BUTTON);
    mouse.MouseClick();
    ASSERT_TRUE(RunProgramUntil([&] { return events.Count(wxEVT_BUTTON) > before; }))
        << "no click on " << GetCalculatorKeyInfo(key).label;
    EXPECT_EQ(events.Count(wxEVT_BUTTON), before + 1) << GetCalculatorKeyInfo(key).label;
  }
}

wxString Display(YCalc* calculator) {
  return dynamic_cast<wxTextCtrl*>(calculator->FindWindow(YCalc::kDisplayId))->GetValue();
}

class CalculatorWalkTest : public ProgramWalkTest {};

TEST_F(CalculatorWalkTest, EachCommandOpensAnotherCalculator) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  {
    PersonAtScreen person(NoVehicleSteps());
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(200));
    ASSERT_TRUE(MenuItemEnabled(ID_CALCULATOR));
    Command(ID_CALCULATOR);
    Command(ID_CALCULATOR);
    RunProgramFor(std::chrono::milliseconds(200));
    // No modal dialog ran for them.
    EXPECT_EQ(person.Seen().size(), 3u);
  }
  const std::vector<YCalc*> calculators = Calculators();
  ASSERT_EQ(calculators.size(), 2u);
  for (YCalc* calculator : calculators) {
    EXPECT_EQ(calculator->GetParent(), Frame());
    EXPECT_EQ(calculator->GetId(), 28000);
    EXPECT_EQ(calculator->GetTitle(), "Vexdral Calculator");
    EXPECT_TRUE(calculator->IsShown());
    EXPECT_TRUE(calculator->HasFlag(wxFRAME_TOOL_WINDOW));
    EXPECT_TRUE(calculator->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_TRUE(calculator->HasFlag(wxMINIMIZE_BOX));
    EXPECT_FALSE(calculator->HasFlag(wxMAXIMIZE_BOX));
  }
  // Both open centred over the main window: the person moves one aside so
  // that neither covers the other.
  const wxRect first = calculators[0]->GetScreenRect();
  const wxPoint aside(first.x >= first.width + 20 ? first.x - first.width - 20 : first.GetRight() + 20, first.y);
  calculators[1]->Move(aside);
  ASSERT_TRUE(RunProgramUntil([&] {
    return calculators[1]->GetScreenPosition() == aside && calculators[0]->IsShownOnScreen() &&
           calculators[1]->IsShownOnScreen();
  }));
  EXPECT_FALSE(calculators[0]->GetScreenRect().Intersects(calculators[1]->GetScreenRect()));

  // 2 + 3 - 4 = in one: left to right, as a pocket calculator works.
  Click(calculators[0], {CalculatorKey::Digit2, CalculatorKey::Add, CalculatorKey::Digit3, CalculatorKey::Subtract,
                         CalculatorKey::Digit4, CalculatorKey::Equals});
  EXPECT_EQ(Display(calculators[0]), "1");
  EXPECT_EQ(Display(calculators[1]), "0") << "the other calculator keeps its own numbers";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(calculators[0]), "calculator_walk_sum"));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(calculators[1]), "calculator_walk_other"));

  Click(calculators[1], {CalculatorKey::Digit9, CalculatorKey::Root});
  EXPECT_EQ(Display(calculators[1]), "3");
  EXPECT_EQ(Display(calculators[0]), "1");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(calculators[1]), "calculator_walk_root"));

  calculators[0]->Close();
  EXPECT_TRUE(RunProgramUntil([] { return Calculators().size() == 1; }));
  SaveConfigurationAs(Home() + "/calculator.cfg");
  ExitAndCheckClean();
}

}  // namespace
