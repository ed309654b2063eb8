// The calculator window on the display: its keys and colours, clicks and
// the keyboard (Tab and Space, digits and operators) reaching the rules, and
// windows that keep their own state.
#include "ui/performance/YCalc.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "app/toolwindows/WindowOpeners.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"

namespace {

using K = CalculatorKey;

class YCalcTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    SetWindowOpener(WindowKind::Calculator, OpenCalculator);
  }
  void TearDown() override {
    SetWindowOpener(WindowKind::Calculator, nullptr);
    for (YCalc* calculator : opened_) calculator->Destroy();
    PumpGui();
  }

  // As the main window's Calculator command opens one.
  YCalc* Open() {
    WindowRequest request(WindowKind::Calculator);
    request.id = 28000;
    request.title = "Vexdral Calculator";
    request.size = wxSize(400, 300);
    request.style =
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;
    auto* calculator = dynamic_cast<YCalc*>(OpenWindow(shell_, request));
    EXPECT_NE(calculator, nullptr);
    if (calculator) opened_.push_back(calculator);
    return calculator;
  }

  FakeShellContext shell_;
  std::vector<YCalc*> opened_;
};

wxButton* KeyButton(wxWindow* calculator, CalculatorKey key) {
  return dynamic_cast<wxButton*>(calculator->FindWindow(GetCalculatorKeyInfo(key).id));
}

// A click on the key's button.
void Click(wxWindow* calculator, CalculatorKey key) { PressButton(calculator, GetCalculatorKeyInfo(key).id); }

wxString Display(wxWindow* calculator) {
  return dynamic_cast<wxTextCtrl*>(calculator->FindWindow(YCalc::kDisplayId))->GetValue();
}

wxCheckBox* Box(wxWindow* calculator, int id) { return dynamic_cast<wxCheckBox*>(calculator->FindWindow(id)); }

TEST_F(YCalcTest, ShowsTheKeysInTheirGridsAndColours) {
  YCalc* calculator = Open();
  ASSERT_NE(calculator, nullptr);
  EXPECT_EQ(calculator->GetTitle(), "Vexdral Calculator");
  EXPECT_EQ(calculator->GetName(), "frame");
  EXPECT_EQ(calculator->GetId(), 28000);
  EXPECT_TRUE(calculator->IsShown());
  EXPECT_FALSE(calculator->HasFlag(wxRESIZE_BORDER));
  EXPECT_EQ(wxString(calculator->GetClassInfo()->GetClassName()), "YCalc");
  EXPECT_EQ(wxString(calculator->GetClassInfo()->GetBaseClassName1()), "wxFrame");
  EXPECT_EQ(wxCreateDynamicObject("YCalc"), nullptr);

  auto* panel = dynamic_cast<wxPanel*>(calculator->FindWindow(YCalc::kPanelId));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->HasFlag(wxTAB_TRAVERSAL));
  auto* display = dynamic_cast<wxTextCtrl*>(calculator->FindWindow(YCalc::kDisplayId));
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(display->IsEditable());
  EXPECT_TRUE(display->HasFlag(wxTE_RIGHT));
  EXPECT_EQ(display->GetValue(), "0");
  for (int id : {kCalculatorInvId, kCalculatorHypId}) {
    ASSERT_NE(Box(calculator, id), nullptr) << id;
    EXPECT_FALSE(Box(calculator, id)->GetValue()) << id;
  }
  EXPECT_EQ(Box(calculator, kCalculatorInvId)->GetLabel(), "Inv");
  EXPECT_EQ(Box(calculator, kCalculatorHypId)->GetLabel(), "Hyp");

  const wxColour magenta(255, 0, 255), red(255, 0, 0), blue(0, 0, 255);
  const struct {
    CalculatorKey key;
    const char* label;
    wxColour colour;  // invalid: the default colour, default size
  } keys[] = {
      {K::Backspace, "Backspace", wxNullColour}, {K::AllClear, "AC", wxNullColour}, {K::Clear, "C", wxNullColour},
      {K::Sin, "sin", magenta},     {K::Tan, "tan", magenta},      {K::MemoryStore, "M", red},
      {K::Factorial, "n!", magenta}, {K::MemoryAdd, "M+", red},   {K::Power, "x^y", magenta},
      {K::MemoryRecall, "MR", red}, {K::NthRoot, "n root", magenta}, {K::MemoryClear, "MC", red},
      {K::Digit7, "7", blue},       {K::Divide, "/", red},         {K::Multiply, "*", red},
      {K::Subtract, "-", red},      {K::Digit0, "0", blue},        {K::Negate, "+/-", blue},
      {K::Point, ".", blue},        {K::Add, "+", red},            {K::Modulo, "Mod", red},
      {K::Xor, "Xor", red},         {K::Complement, "Compl", red}, {K::Pi, "pi", blue},
      {K::Equals, "=", red},
  };
  for (const auto& key : keys) {
    wxButton* button = KeyButton(calculator, key.key);
    ASSERT_NE(button, nullptr) << key.label;
    EXPECT_EQ(button->GetLabel(), key.label);
    if (key.colour.IsOk()) {
      EXPECT_EQ(button->GetForegroundColour(), key.colour) << key.label;
    }
    // No label is clipped ("n root", "Compl").
    EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << key.label;
    EXPECT_GE(button->GetSize().y, button->GetBestSize().y) << key.label;
  }
  // The keys of the grids are one size, at least 36 x 29; "=" spans two.
  const wxSize keySize = KeyButton(calculator, K::Digit7)->GetSize();
  EXPECT_GE(keySize.x, 36);
  EXPECT_GE(keySize.y, 29);
  for (CalculatorKey key : {K::Sin, K::NthRoot, K::MemoryClear, K::Divide, K::Add, K::Complement, K::Pi})
    EXPECT_EQ(KeyButton(calculator, key)->GetSize(), keySize) << GetCalculatorKeyInfo(key).label;
  EXPECT_EQ(KeyButton(calculator, K::Equals)->GetSize(), wxSize(2 * keySize.x + 4, keySize.y));
  // Every grid key, ids 28008 to 28046.
  for (int id = 28008; id <= 28046; ++id) EXPECT_NE(dynamic_cast<wxButton*>(calculator->FindWindow(id)), nullptr) << id;
  // The grids: function keys left of the number keys, "=" under the third grid.
  EXPECT_EQ(KeyButton(calculator, K::Sin)->GetPosition().y, KeyButton(calculator, K::Digit7)->GetPosition().y);
  EXPECT_LT(KeyButton(calculator, K::MemoryStore)->GetPosition().x, KeyButton(calculator, K::Digit7)->GetPosition().x);
  EXPECT_LT(KeyButton(calculator, K::Divide)->GetPosition().x, KeyButton(calculator, K::Modulo)->GetPosition().x);
  EXPECT_GT(KeyButton(calculator, K::Equals)->GetPosition().y, KeyButton(calculator, K::Pi)->GetPosition().y);
  EXPECT_EQ(KeyButton(calculator, K::Equals)->GetPosition().x, KeyButton(calculator, K::Complement)->GetPosition().x);
  // Everything lies inside the window.
  const wxSize client = calculator->GetClientSize();
  const wxRect equals = KeyButton(calculator, K::Equals)->GetRect();
  EXPECT_LE(equals.GetRight(), client.x);
  EXPECT_LE(equals.GetBottom(), client.y);
  // ... and the window ends below the keys, with no empty area under them.
  EXPECT_LE(client.y - equals.GetBottom(), 10);

  Click(calculator, K::Digit7);
  calculator->Move(OutOfTheWay(calculator->GetSize()));
  const wxImage shot = GrabWindow(calculator);
  ASSERT_TRUE(shot.IsOk());
  EXPECT_TRUE(KeepScreenshot(shot, "calculator"));
}

TEST_F(YCalcTest, ClicksReachTheRulesAndTheDisplayShowsTheResult) {
  YCalc* calculator = Open();
  ASSERT_NE(calculator, nullptr);
  for (CalculatorKey key : {K::Digit2, K::Add, K::Digit3, K::Subtract}) Click(calculator, key);
  EXPECT_EQ(Display(calculator), "5");
  for (CalculatorKey key : {K::Digit4, K::Equals}) Click(calculator, key);
  EXPECT_EQ(Display(calculator), "1");

  // The boxes: a tick shows in the state, an untick stays unticked when a
  // key writes the boxes without reading them.
  ClickCheckBox(Box(calculator, kCalculatorInvId), true);
  EXPECT_TRUE(calculator->GetState().inv);
  for (CalculatorKey key : {K::Point, K::Digit5, K::Sin}) Click(calculator, key);
  EXPECT_NEAR(calculator->GetState().value, 30.0, 1e-12);
  EXPECT_TRUE(Box(calculator, kCalculatorInvId)->GetValue());
  ClickCheckBox(Box(calculator, kCalculatorInvId), false);
  Click(calculator, K::MemoryRecall);
  EXPECT_FALSE(Box(calculator, kCalculatorInvId)->GetValue());
  EXPECT_FALSE(calculator->GetState().inv);

  ClickCheckBox(Box(calculator, kCalculatorHypId), true);
  Click(calculator, K::AllClear);
  EXPECT_EQ(Display(calculator), "0");
  EXPECT_FALSE(Box(calculator, kCalculatorHypId)->GetValue());
}

TEST_F(YCalcTest, EachCommandOpensAnIndependentWindow) {
  YCalc* first = Open();
  YCalc* second = Open();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  for (CalculatorKey key : {K::Digit6, K::Multiply, K::Digit7, K::Equals, K::MemoryStore}) Click(first, key);
  for (CalculatorKey key : {K::Digit1, K::Add}) Click(second, key);
  EXPECT_EQ(Display(first), "42");
  EXPECT_EQ(Display(second), "1");
  Click(second, K::MemoryRecall);
  EXPECT_EQ(Display(second), "0");
  EXPECT_EQ(first->GetState().memory, 42);
  // Closing one leaves the other.
  first->Close();
  PumpGui();
  Click(second, K::Digit2);
  Click(second, K::Equals);
  EXPECT_EQ(Display(second), "3");
  opened_.erase(opened_.begin());
}

// Typed keys reach the rules wherever the focus is: digits, operators (with
// the Shift they need), Enter or "=", Backspace, Escape and Delete; a
// division by zero says so, in the display's width. (The number pad's keys
// are mapped by the rules' table: the test display's keyboard has no pad.)
TEST_F(YCalcTest, TheKeyboardPressesTheKeys) {
  YCalc* calculator = Open();
  ASSERT_NE(calculator, nullptr);
  calculator->Move(OutOfTheWay(calculator->GetSize()));
  wxWindow* start = KeyButton(calculator, K::Sin);
  const struct {
    std::vector<int> keys;
    const char* display;
  } cases[] = {
      {{'1', '2', '+', '3', WXK_RETURN}, "15"},
      {{'='}, "18"},
      {{WXK_ESCAPE}, "0"},
      {{'0', '.', '1', '+', '0', '.', '2', '='}, "0.3"},
      {{'9', '*', '7', '-', '3', '/', '2', WXK_NUMPAD_ENTER}, "30"},
      {{'4', '5', '6', WXK_BACK}, "45"},
      {{WXK_DELETE}, "0"},
      {{'8', '-', '1', '0', '='}, "-2"},
      {{WXK_ESCAPE, '1', '/', '0', WXK_RETURN}, "Cannot divide by zero"},
      {{'7'}, "7"},
  };
  for (const auto& c : cases) {
    TypeKeys(start, c.keys);
    EXPECT_EQ(Display(calculator), c.display) << c.display;
    start = wxWindow::FindFocus();
  }
  TypeKeys(start, {WXK_ESCAPE, '1', '/', '0', WXK_RETURN});
  auto* display = dynamic_cast<wxTextCtrl*>(calculator->FindWindow(YCalc::kDisplayId));
  EXPECT_GE(display->GetClientSize().x, display->GetTextExtent(Display(calculator)).x);
  const wxImage shot = GrabWindow(calculator);
  ASSERT_TRUE(shot.IsOk());
  EXPECT_TRUE(KeepScreenshot(shot, "calculator_divide_by_zero"));
}

TEST_F(YCalcTest, TabWalksTheKeysAndSpacePressesTheFocusedOne) {
  YCalc* calculator = Open();
  ASSERT_NE(calculator, nullptr);
  calculator->Move(OutOfTheWay(calculator->GetSize()));
  TypeKeys(KeyButton(calculator, K::Digit7), {' ', WXK_TAB});
  EXPECT_EQ(wxWindow::FindFocus(), KeyButton(calculator, K::Digit8));
  TypeKeys(KeyButton(calculator, K::Digit8), {' ', WXK_TAB, WXK_TAB, WXK_TAB, ' '});
  // 7, 8, then Tab past 9 and "/" to 4.
  EXPECT_EQ(Display(calculator), "784");
  // The keys in the grids' order, row by row, one group after the other.
  TypeKeys(KeyButton(calculator, K::Tan), {WXK_TAB});
  EXPECT_EQ(wxWindow::FindFocus(), KeyButton(calculator, K::MemoryStore));
  TypeKeys(KeyButton(calculator, K::MemoryClear), {WXK_TAB});
  EXPECT_EQ(wxWindow::FindFocus(), KeyButton(calculator, K::Digit7));
}

}  // namespace
