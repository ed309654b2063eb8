// The designer's three small tool windows: the XY position window, point
// picking through the floating status window, and the needle tester. The
// rules (where the status window steps aside, the rounding of a picked
// point, the tester's value and its walk over the tree) without a window;
// the windows as a person uses them, mouse and keys through the X server.
#include <gtest/gtest.h>

#include <wx/eventfilter.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/designer/DesignerSteps.h"
#include "tests/app/TextFieldChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/CanvasGeometry.h"
#include "ui/designer/DesignerPlacement.h"
#include "ui/designer/DesignerToolFrames.h"
#include "ui/designer/KelvoboardView.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

KelvoObject* Foreground(Kelvoboard& board) { return board.GetFirstChild()->GetNextSibling(); }

// A needle whose child is a bar from its centre to the right, so that its
// turn shows on the canvas.
KelvoNeedle* AddNeedle(KelvoObject& parent) {
  auto* needle = new KelvoNeedle;
  auto* bar = new KelvoRectangle;
  bar->SetCenterPoint(YGPoint(70.0, 50.0));
  bar->SetSize(YGSize(40.0, 3.0));
  bar->GetBrush().SetColor(YGColor(240, 40, 20, 255));
  needle->AddChild(bar);
  parent.AddChild(needle);
  return needle;
}

// The needle's turn in degrees, as it draws its children.
double NeedleAngle(const KelvoNeedle& needle) {
  cairo_matrix_t matrix;
  needle.GetTransform(matrix, false);
  return std::atan2(matrix.yx, matrix.xx) * 180.0 / M_PI;
}

TEST(FloatingStatusPlacementTest, TheStatusWindowTakesTheOtherSideOfTheCursor) {
  const wxSize display(1600, 1200);
  const wxSize size(200, 80);
  const struct {
    const char* where;
    wxPoint cursor;
    wxPoint centre;
  } kCases[] = {
      {"top left", {100, 100}, {1200, 300}},
      {"top right", {1500, 100}, {400, 300}},
      {"bottom left", {100, 1100}, {1200, 900}},
      {"bottom right", {1500, 1100}, {400, 900}},
      {"the middle counts as right and bottom", {800, 600}, {400, 900}},
      {"one pixel left of and above the middle", {799, 599}, {1200, 300}},
      {"off the display on the left", {-50, 100}, {1200, 300}},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(c.centre - wxPoint(100, 40), PlaceFloatingStatus(display, c.cursor, size)) << c.where;
  // Integer arithmetic throughout: 75 % of 1001 is 750, half of 201 is 100.
  EXPECT_EQ(wxPoint(750 - 100, 249 - 40), PlaceFloatingStatus(wxSize(1001, 999), wxPoint(0, 0), wxSize(201, 81)));
}

TEST(FloatingStatusPlacementTest, APickedPointIsRoundedToThreeDecimals) {
  const struct {
    double value;
    double picked;
  } kCases[] = {
      {33.33349, 33.333}, {33.3339, 33.334}, {49.4759, 49.476}, {50.0, 50.0},   {-12.3456, -12.346},
      {0.0009, 0.001},    {100.0004, 100.0}, {-0.0004, 0.0},    {250.125, 250.125},
  };
  for (const auto& c : kCases) {
    const YGPoint picked = RoundToThousandths(YGPoint(c.value, -c.value));
    EXPECT_DOUBLE_EQ(c.picked, picked.x) << c.value;
    EXPECT_DOUBLE_EQ(-c.picked, picked.y) << c.value;
    // The point shows as it is taken: no "-0.000".
    EXPECT_EQ(wxString::Format("%.3f", c.picked), wxString::Format("%.3f", picked.x)) << c.value;
  }
}

TEST(NeedleTesterRulesTest, TheBoxChoosesBetweenTheSliderAndTheStart) {
  EXPECT_EQ(25.0, NeedleTesterFrame::TestValue(true, 25));
  EXPECT_EQ(100.0, NeedleTesterFrame::TestValue(true, 100));
  EXPECT_EQ(0.0, NeedleTesterFrame::TestValue(true, 0));
  EXPECT_EQ(0.0, NeedleTesterFrame::TestValue(false, 25)) << "the start of the travel, not -1 (live)";
}

TEST(NeedleTesterRulesTest, EveryObjectBelowTheRootTakesTheValue) {
  Kelvoboard board;
  KelvoNeedle* top = AddNeedle(*Foreground(board));
  auto* container = new KelvoContainer;
  Foreground(board)->AddChild(container);
  KelvoNeedle* nested = AddNeedle(*container);
  KelvoNeedle* inNeedle = AddNeedle(*nested);
  KelvoNeedle* background = AddNeedle(*board.GetFirstChild());

  NeedleTesterFrame::SetTestValueBelow(board, 25.0);
  for (const KelvoNeedle* needle : {top, nested, inNeedle, background}) {
    EXPECT_EQ(25.0, needle->GetTestValue());
    EXPECT_NEAR(67.5, NeedleAngle(*needle), 1e-9);
  }

  NeedleTesterFrame::SetTestValueBelow(board, 0.0);
  EXPECT_EQ(0.0, top->GetTestValue());
  EXPECT_EQ(0.0, top->GetFraction());
  EXPECT_EQ(-1.0, AddNeedle(*Foreground(board))->GetTestValue()) << "a needle added later shows its live value";
}

class DesignerToolWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame_ = designertest::OpenDesigner();
    ASSERT_NE(nullptr, frame_);
    canvas_ = frame_->GetCanvas();
    status_ = frame_->GetFloatingStatusFrame();
    ASSERT_NE(nullptr, status_);
  }
  void TearDown() override {
    designertest::CloseDesigner();
  }

  // Gives the canvas a client area of the size (divisible by 6, so that its
  // middle and its thirds are whole pixels).
  void SizeCanvas(const wxSize& size) {
    ASSERT_TRUE(designertest::SizeCanvas(*frame_, size))
        << canvas_->GetClientSize().x << "x" << canvas_->GetClientSize().y;
  }

  // Runs the person's part inside the pick's own event loop, then the pick.
  // The part is the application's to run: the status window may go during
  // it.
  bool Pick(YGPoint& point, std::function<void()> person) {
    // A pick that ends before the part has begun leaves it undone.
    auto picking = std::make_shared<bool>(true);
    auto done = std::make_shared<bool>(false);
    wxTheApp->CallAfter([this, picking, done, person] {
      if (!*picking) return;
      EXPECT_TRUE(PumpUntil([&] { return status_->IsShown() && status_->HasCapture(); }));
      // The person may close the designer, and the window with it.
      wxWeakRef<FloatingStatusFrame> status(status_);
      person();
      *done = true;
      // A pick the person's part did not end would never return.
      if (status && status->IsPicking()) {
        ADD_FAILURE() << "the pick still runs";
        status->AbandonPick();
      }
    });
    const bool picked = status_->PickPoint(point);
    *picking = false;
    EXPECT_TRUE(*done) << "the pick ended before the person had done their part";
    return picked;
  }

  // Moves the pointer over a canvas pixel and waits until the window
  // watched has seen it come.
  void PointAt(designertest::PointerWatch& watch, const wxPoint& canvasPixel) {
    const wxPoint screen = canvas_->ClientToScreen(canvasPixel);
    EXPECT_TRUE(designertest::MovePointerOnto(watch, screen)) << "no motion at " << screen.x << "," << screen.y;
    PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
  }
  // A click of the left button where the pointer is; waits for the pick to
  // take it.
  void Click() {
    mouse_.MouseDown();
    mouse_.MouseUp();
    EXPECT_TRUE(PumpUntil([&] { return !status_->IsPicking(); })) << "the click did not end the pick";
  }
  // Which of the tool windows that step aside during a pick are shown.
  std::vector<bool> ToolWindowsShown() const {
    return {frame_->GetObjectView()->IsShown(), frame_->GetPropertyFrame()->IsShown(),
            frame_->GetNeedleTesterFrame()->IsShown()};
  }

  DashEditFrame* frame_ = nullptr;
  KelvoboardView* canvas_ = nullptr;
  FloatingStatusFrame* status_ = nullptr;
  wxUIActionSimulator mouse_;
};

TEST_F(DesignerToolWindowsTest, TheXYWindowShowsZerosUntilTheCanvasReportsAPosition) {
  XYPosFrame* xy = frame_->GetXYPosFrame();
  const struct {
    int id;
    const char* text;
  } kFields[] = {{XYPosFrame::kXLabelId, "X:"},
                 {XYPosFrame::kXValueId, "0.000"},
                 {XYPosFrame::kYLabelId, "Y:"},
                 {XYPosFrame::kYValueId, "0.000"}};
  for (const auto& field : kFields) {
    auto* control = dynamic_cast<wxTextCtrl*>(xy->FindWindow(field.id));
    ASSERT_NE(nullptr, control) << field.id;
    EXPECT_EQ(field.text, S(control->GetValue())) << field.id;
    EXPECT_FALSE(control->IsEditable()) << field.id;
  }
  EXPECT_TRUE(xy->IsShown());
  EXPECT_EQ(xy->GetSize(), xy->GetMinSize()) << "fitted to its fields";
  KeepScreenshot(GrabWindow(xy), "designer-xy-position");
  xy->SetPosition(wxString::Format("%.3f", 12.3456), wxString::Format("%.3f", -0.5));
  EXPECT_EQ("12.346", S(xy->GetXText()));
  EXPECT_EQ("-0.500", S(xy->GetYText()));
  EXPECT_EQ("12.346", S(dynamic_cast<wxTextCtrl*>(xy->FindWindow(XYPosFrame::kXValueId))->GetValue()));
}

// Every field shows its text whole, a position of the widest form too
// ("-123.456": during a pick the pointer may be far off the canvas), and
// the window still fits its fields.
TEST_F(DesignerToolWindowsTest, TheXYWindowShowsItsWidestPositionWhole) {
  XYPosFrame* xy = frame_->GetXYPosFrame();
  xy->SetPosition("-123.456", "-100.000");
  PumpGui();
  for (int id : {XYPosFrame::kXLabelId, XYPosFrame::kXValueId, XYPosFrame::kYLabelId, XYPosFrame::kYValueId}) {
    auto* field = dynamic_cast<wxTextCtrl*>(xy->FindWindow(id));
    ASSERT_NE(nullptr, field) << id;
    EXPECT_EQ("", CutFieldText(field)) << S(field->GetValue());
  }
  EXPECT_EQ(xy->GetSize(), xy->GetMinSize()) << "fitted to its fields";
  KeepScreenshot(GrabWindow(xy), "designer-xy-widest-position");
}

// A click on the middle of the canvas of a dashboard that does not keep its
// aspect is (50, 50); a third of the way is 33.333. The
// tool windows step aside and come back as they were, the status window
// keeps to the other side of the pointer, and a second pick meanwhile is
// refused.
TEST_F(DesignerToolWindowsTest, AClickOnTheCanvasPicksItsPoint) {
  SizeCanvas(wxSize(600, 450));
  frame_->GetPropertyFrame()->Hide();
  const std::vector<bool> before = ToolWindowsShown();
  ASSERT_EQ((std::vector<bool>{true, false, true}), before);
  designertest::PointerWatch watch(status_);
  YGPoint point(-7.0, -7.0);
  ASSERT_TRUE(Pick(point, [&] {
    EXPECT_EQ((std::vector<bool>{false, false, false}), ToolWindowsShown()) << "out of the canvas's way";
    EXPECT_EQ("Select Point", S(status_->GetTitle()));
    EXPECT_EQ("Click to select point.", S(status_->GetDescription()));
    YGPoint other;
    EXPECT_FALSE(status_->PickPoint(other)) << "one pick at a time";

    const wxSize display = wxGetDisplaySize();
    for (const wxPoint pixel : {wxPoint(20, 20), wxPoint(580, 430)}) {
      PointAt(watch, pixel);
      const wxPoint pointer = canvas_->ClientToScreen(pixel);
      const wxPoint centre = status_->GetScreenRect().GetPosition() + status_->GetSize() / 2;
      EXPECT_NE(pointer.x < display.x / 2, centre.x < display.x / 2) << "the other half across";
      EXPECT_EQ(pointer.y < display.y / 2, centre.y < display.y / 2) << "the same half down";
    }
    KeepScreenshot(GrabWindow(status_), "designer-picking-status");
    PointAt(watch, wxPoint(300, 225));
    Click();
  }));
  EXPECT_DOUBLE_EQ(50.0, point.x);
  EXPECT_DOUBLE_EQ(50.0, point.y);
  EXPECT_FALSE(status_->IsShown());
  EXPECT_FALSE(status_->HasCapture());
  EXPECT_EQ(before, ToolWindowsShown()) << "back as they were";

  ASSERT_TRUE(Pick(point, [&] {
    PointAt(watch, wxPoint(200, 150));
    Click();
  }));
  EXPECT_DOUBLE_EQ(33.333, point.x);
  EXPECT_DOUBLE_EQ(33.333, point.y);
}

// The point a click takes is the point the XY window shows for it, to the
// last digit: a sixth of the way across is 16.667 (not 16.666), and 301 of
// 450 pixels down 66.889 (not 66.888).
TEST_F(DesignerToolWindowsTest, APickTakesThePointTheXYWindowShows) {
  SizeCanvas(wxSize(600, 450));
  XYPosFrame* xy = frame_->GetXYPosFrame();
  designertest::PointerWatch watch(status_);
  YGPoint point;
  wxString shownX, shownY;
  ASSERT_TRUE(Pick(point, [&] {
    PointAt(watch, wxPoint(100, 301));
    EXPECT_TRUE(PumpUntil([&] { return xy->GetXText() == "16.667"; })) << S(xy->GetXText());
    shownX = xy->GetXText();
    shownY = xy->GetYText();
    Click();
  }));
  EXPECT_EQ("16.667", S(shownX));
  EXPECT_EQ("66.889", S(shownY));
  EXPECT_EQ(S(shownX), S(wxString::Format("%.3f", point.x)));
  EXPECT_EQ(S(shownY), S(wxString::Format("%.3f", point.y)));
  EXPECT_DOUBLE_EQ(16.667, point.x);
  EXPECT_DOUBLE_EQ(66.889, point.y);
}

// While a pick runs the crosshair follows the pointer over the canvas, and
// goes when the pointer leaves the canvas, as it does outside a pick: no
// line stays across the canvas at the row where the pointer left it.
TEST_F(DesignerToolWindowsTest, APickShowsNoCrosshairOnceThePointerLeavesTheCanvas) {
  SizeCanvas(wxSize(600, 450));
  const wxImage without = designertest::GrabCanvas(*canvas_);
  designertest::PointerWatch watch(status_);
  const wxPoint over(300, 225);
  YGPoint point(12.5, 87.5);
  EXPECT_FALSE(Pick(point, [&] {
    PointAt(watch, over);
    const wxImage crossed = designertest::GrabCanvas(*canvas_);
    EXPECT_GT(designertest::DifferingAlongLines(without, crossed, over), 200) << "no crosshair over the canvas";
    // Beside the canvas, on the designer's own margin, at the same height.
    const wxPoint beside(-3, over.y);
    EXPECT_TRUE(designertest::MovePointerOnto(watch, canvas_->ClientToScreen(beside)));
    PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
    const wxImage left = designertest::GrabCanvas(*canvas_);
    KeepScreenshot(left, "designer-pick-pointer-left");
    EXPECT_LT(designertest::DifferingAlongLines(without, left, wxPoint(0, over.y)), 20)
        << "the crosshair's line stayed when the pointer left the canvas";
    status_->AbandonPick();
  }));
}

TEST_F(DesignerToolWindowsTest, EscEndsAPickAndKeepsThePoint) {
  frame_->GetObjectView()->Hide();
  const std::vector<bool> before = ToolWindowsShown();
  YGPoint point(12.5, 87.5);
  EXPECT_FALSE(Pick(point, [&] {
    status_->Raise();
    EXPECT_TRUE(PumpUntil([&] { return status_->IsActive(); })) << "the status window has no keyboard focus";
    mouse_.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !status_->IsPicking(); })) << "Esc did not end the pick";
  }));
  EXPECT_EQ(12.5, point.x);
  EXPECT_EQ(87.5, point.y);
  EXPECT_FALSE(status_->IsShown());
  EXPECT_EQ(before, ToolWindowsShown());
}

// A window manager may map the status window too late for its hold on the
// mouse to take, and leave the keyboard with another window of the
// designer: the click on the canvas (which reaches the canvas itself) still
// picks its point without starting anything there, and Esc pressed on the
// canvas ends the pick. Ended, the pick leaves no crosshair drawn.
TEST_F(DesignerToolWindowsTest, APickEndsWithoutHoldingTheMouseOrTheKeyboard) {
  SizeCanvas(wxSize(600, 450));
  designertest::PointerWatch watch(canvas_);
  YGPoint point(-7.0, -7.0);
  ASSERT_TRUE(Pick(point, [&] {
    // The hold the window manager did not grant.
    status_->ReleaseMouse();
    // Away from the middle of the screen, where the status window shows.
    PointAt(watch, wxPoint(60, 45));
    Click();
  }));
  EXPECT_DOUBLE_EQ(10.0, point.x);
  EXPECT_DOUBLE_EQ(10.0, point.y);

  const wxPoint crossing(150, 300);
  point = YGPoint(12.5, 87.5);
  EXPECT_FALSE(Pick(point, [&] {
    status_->ReleaseMouse();
    PointAt(watch, crossing);
    frame_->Raise();
    canvas_->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == canvas_; })) << "the canvas has no keyboard focus";
    mouse_.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !status_->IsPicking(); })) << "Esc on the canvas did not end the pick";
  }));
  EXPECT_EQ(12.5, point.x);
  EXPECT_EQ(87.5, point.y);

  // The empty dashboard is one colour: a crosshair is a line of other
  // pixels down the pointer's column and along its row.
  canvas_->Refresh();
  PumpGui();
  const wxImage grab = GrabWindow(canvas_);
  KeepScreenshot(grab, "designer-pick-cancelled");
  const wxSize client = canvas_->GetClientSize();
  const wxPoint border((grab.GetWidth() - client.x) / 2, (grab.GetHeight() - client.y) / 2);
  const auto differs = [&](const wxPoint& a, const wxPoint& b) {
    const wxPoint p = a + border, q = b + border;
    return std::abs(grab.GetRed(p.x, p.y) - grab.GetRed(q.x, q.y)) + std::abs(grab.GetGreen(p.x, p.y) - grab.GetGreen(q.x, q.y)) +
               std::abs(grab.GetBlue(p.x, p.y) - grab.GetBlue(q.x, q.y)) >
           60;
  };
  int lined = 0;
  // Below the render time's text.
  for (int y = 40; y < client.y; ++y)
    if (y != crossing.y && differs(wxPoint(crossing.x, y), wxPoint(crossing.x + 6, y))) ++lined;
  for (int x = 0; x < client.x; ++x)
    if (x != crossing.x && differs(wxPoint(x, crossing.y), wxPoint(x, crossing.y + 6))) ++lined;
  EXPECT_EQ(0, lined) << "a crosshair stays drawn where the pick was cancelled";
}

// The designer closing during a pick ends it with false and the caller's
// point untouched, whether the designer is destroyed while the pick's loop
// still runs or only after it has ended.
TEST_F(DesignerToolWindowsTest, ClosingTheDesignerEndsAPick) {
  for (const bool destroyedDuringPick : {false, true}) {
    SCOPED_TRACE(destroyedDuringPick ? "destroyed during the pick" : "destroyed after it");
    if (!frame_) {
      Kelvo_ShowEditor();
      PumpGui();
      frame_ = KelvoGetEditFrame();
      ASSERT_NE(nullptr, frame_);
      canvas_ = frame_->GetCanvas();
      status_ = frame_->GetFloatingStatusFrame();
    }
    YGPoint point(1.0, 2.0);
    bool destroyed = false;
    EXPECT_FALSE(Pick(point, [&] {
      Kelvo_CloseEditor();
      if (destroyedDuringPick) {
        destroyed = PumpUntil([] {
          for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<DashEditFrame*>(window)) return false;
          return true;
        });
      }
    }));
    EXPECT_EQ(destroyedDuringPick, destroyed);
    EXPECT_EQ(1.0, point.x);
    EXPECT_EQ(2.0, point.y);
    EXPECT_EQ(nullptr, KelvoGetEditFrame());
    PumpGui();
    frame_ = nullptr;
    for (wxWindow* window : wxTopLevelWindows) EXPECT_EQ(nullptr, dynamic_cast<DashEditFrame*>(window));
  }
}

// Ticked with the slider at 25, a circular needle of sweep 270 stands at
// 67.5°; unticked, at the start of its travel (0, not -1: live); a needle
// added afterwards shows its live value until the tester is used again.
TEST_F(DesignerToolWindowsTest, TheNeedleTesterMovesEveryNeedle) {
  KelvoNeedle* needle = AddNeedle(*Foreground(canvas_->GetDashboard()));
  NeedleTesterFrame* tester = frame_->GetNeedleTesterFrame();
  ASSERT_TRUE(tester->IsShown());
  EXPECT_EQ(tester->GetSize(), tester->GetMinSize()) << "fitted to its controls";
  EXPECT_FALSE(tester->GetCheckBox()->GetValue());
  EXPECT_EQ(0, tester->GetSlider()->GetValue());
  EXPECT_EQ(-1.0, needle->GetTestValue()) << "nothing until the tester is used";

  designertest::ClickOn(tester->GetCheckBox(), [tester] { return tester->GetCheckBox()->GetValue(); }, "tick the box");
  ASSERT_TRUE(tester->GetCheckBox()->GetValue());
  EXPECT_EQ(0.0, needle->GetTestValue());
  TypeKeys(tester->GetSlider(), std::vector<int>(25, WXK_RIGHT));
  ASSERT_EQ(25, tester->GetSlider()->GetValue());
  EXPECT_EQ(25.0, needle->GetTestValue());
  EXPECT_NEAR(67.5, NeedleAngle(*needle), 1e-9);
  PumpGui();
  KeepScreenshot(GrabWindow(frame_), "designer-needle-at-25");
  KeepScreenshot(GrabWindow(tester), "designer-needle-tester");

  designertest::ClickOn(
      tester->GetCheckBox(), [tester] { return !tester->GetCheckBox()->GetValue(); }, "clear the box");
  ASSERT_FALSE(tester->GetCheckBox()->GetValue());
  EXPECT_EQ(0.0, needle->GetTestValue());
  EXPECT_NEAR(0.0, NeedleAngle(*needle), 1e-9);

  KelvoNeedle* later = AddNeedle(*Foreground(canvas_->GetDashboard()));
  EXPECT_EQ(-1.0, later->GetTestValue());
  TypeKeys(tester->GetSlider(), {WXK_LEFT});
  EXPECT_EQ(0.0, later->GetTestValue()) << "the next use reaches it";
}

}  // namespace
