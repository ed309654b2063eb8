// The calculator from the main window's Tools menu: each command opens a new
// window beside the main window and returns at once; the windows keep their
// own numbers and close with the program.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <vector>

#include "ProgramWalk.h"
#include "app/shell/VexdralFrame.h"
#include "tests/app/WindowShot.h"
#include "ui/performance/YCalc.h"

namespace {

constexpr int kCalculatorCommand = 10353;

// wxWidgets deletes a closed top-level window later, from the event loop, so one on its way out
// can still be in the list and is skipped.
std::vector<YCalc*> Calculators() {
  std::vector<YCalc*> found;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* calculator = dynamic_cast<YCalc*>(window); calculator && !calculator->IsBeingDeleted())
      found.push_back(calculator);
  return found;
}

void Press(YCalc* calculator, std::initializer_list<CalculatorKey> keys) {
  for (CalculatorKey key : keys) PressButton(calculator, GetCalculatorKeyInfo(key).id);
}

wxString Display(YCalc* calculator) {
  return dynamic_cast<wxTextCtrl*>(calculator->FindWindow(YCalc::kDisplayId))->GetValue();
}

class CalculatorWalkTest : public ProgramWalkTest {};

TEST_F(CalculatorWalkTest, EachCommandOpensAnotherCalculator) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  {
    // Answers the dialogs that the program shows while starting. The count of three further down
    // proves that the calculator commands added none.
    PersonAtScreen person({
        {"Select Vehicle", wxID_OK},
        {"Vehicle Manager", wxID_CANCEL},
        {"Vehicle Connection", wxID_CANCEL},
    });
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(200));
    ASSERT_TRUE(MenuItemEnabled(kCalculatorCommand));
    Command(kCalculatorCommand);
    Command(kCalculatorCommand);
    RunProgramFor(std::chrono::milliseconds(200));
    // No modal dialog ran for them.
    EXPECT_EQ(person.Seen().size(), 3u);
  }
  const std::vector<YCalc*> calculators = Calculators();
  // The same command sent twice gives two windows; it does not bring the first one back to the
  // front.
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
  // The root of 9 is 3 and the factorial of 2 is 2. Calculators sharing one state could not show
  // both results at once.
  Press(calculators[0], {CalculatorKey::Digit9, CalculatorKey::Root});
  Press(calculators[1], {CalculatorKey::Digit2, CalculatorKey::Factorial});
  EXPECT_EQ(Display(calculators[0]), "3");
  EXPECT_EQ(Display(calculators[1]), "2");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(calculators[1]), "calculator_walk"));

  calculators[0]->Close();
  // Closing takes effect through the event loop, so it has to run before the windows are counted
  // again.
  RunProgramFor(std::chrono::milliseconds(100));
  EXPECT_EQ(Calculators().size(), 1u);
  {
    // The second calculator is still open here, so the program exits with one showing. A question
    // about saving is answered with No.
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
}

}  // namespace
