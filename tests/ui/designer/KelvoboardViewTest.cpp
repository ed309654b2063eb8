// The designer canvas handled as a person does, under the display: the
// mouse and keys go through the X server (XTest). Over a box its cursor and
// no crosshair; resizing by a corner; Esc in both drag modes; a lost
// capture, and a designer closed in the middle of a drag; rotating with
// Shift; keys that change nothing; a resized frame that refits.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <cmath>

#include "tests/ui/designer/DesignerSteps.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DesignerToolFrames.h"
#include "ui/designer/KelvoboardView.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

using F = DashEditFrame;

struct RectangleGeometry {
  YGPoint centre;
  YGSize size;
};

RectangleGeometry GeometryOf(const KelvoRectangle& rectangle) {
  return {rectangle.GetCenterPoint(), rectangle.GetSize()};
}

void ExpectSameGeometry(const RectangleGeometry& expected, const KelvoRectangle& rectangle, double tolerance) {
  EXPECT_NEAR(expected.centre.x, rectangle.GetCenterPoint().x, tolerance);
  EXPECT_NEAR(expected.centre.y, rectangle.GetCenterPoint().y, tolerance);
  EXPECT_NEAR(expected.size.width, rectangle.GetSize().width, tolerance);
  EXPECT_NEAR(expected.size.height, rectangle.GetSize().height, tolerance);
}

class KelvoboardViewTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame_ = designertest::OpenDesigner();
    ASSERT_NE(nullptr, frame_);
    // The tool windows float over the canvas; the mouse needs it clear.
    for (wxWindow* tool : std::initializer_list<wxWindow*>{frame_->GetObjectView(), frame_->GetXYPosFrame(),
                                                           frame_->GetPropertyFrame(),
                                                           frame_->GetNeedleTesterFrame()})
      tool->Hide();
    canvas_ = frame_->GetCanvas();
    Kelvoboard& board = canvas_->GetDashboard();
    KelvoObject* foreground = board.GetFirstChild()->GetNextSibling();
    rectangle_ = new KelvoRectangle;
    rectangle_->SetCenterPoint(YGPoint(50.0, 50.0));
    rectangle_->SetSize(YGSize(20.0, 20.0));
    rectangle_->GetBrush().SetColor(YGColor(220, 40, 30, 255));
    foreground->AddChild(rectangle_);
    container_ = new KelvoContainer;
    container_->SetRotationAngle(20.0);
    auto* inner = new KelvoRectangle;
    inner->SetCenterPoint(YGPoint(25.0, 75.0));
    inner->SetSize(YGSize(10.0, 6.0));
    container_->AddChild(inner);
    foreground->AddChild(container_);
    containerChild_ = inner;
    frame_->GetObjectView()->RebuildTree();
    PumpGui();
  }
  void TearDown() override {
    designertest::CloseDesigner();
    EXPECT_EQ(nullptr, wxWindow::GetCapture()) << "the canvas never stays captured";
  }

  void Select(KelvoObject* object) {
    DashObjectView* tree = frame_->GetObjectView();
    tree->GetTreeCtrl()->SelectItem(tree->FindItem(object));
    PumpGui();
    ASSERT_EQ(object, tree->GetSelectedObject());
    // The root leaves the canvas nothing to show.
    ASSERT_EQ(object == &canvas_->GetDashboard() ? nullptr : object, canvas_->GetSelectedObject());
  }
  void SetOption(int id, bool on) {
    frame_->GetMenuBar()->Check(id, on);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame_);
    event.SetInt(on);
    frame_->ProcessWindowEvent(event);
  }
  wxPoint BoxCentre(int box) {
    wxPoint centre;
    EXPECT_TRUE(canvas_->GetBoxCentre(box, centre)) << box;
    return centre;
  }
  wxImage GrabCanvas() { return designertest::GrabCanvas(*canvas_); }
  // The view pixel of a dashboard point; the dashboard keeps no aspect.
  wxPoint ViewOf(double x, double y) const {
    const wxSize size = canvas_->GetClientSize();
    return wxPoint(int(std::lround(x * size.x / 100.0)), int(std::lround(y * size.y / 100.0)));
  }
  // The end of the rotation arm of the selected container.
  wxPoint ArmEnd() const {
    const YGPoint point = container_->GetRotationPoint();
    const double radians = container_->GetRotationAngle() * M_PI / 180.0;
    const wxPoint centre = ViewOf(point.x, point.y);
    return centre + wxPoint(int(std::lround(200.0 * std::cos(radians))), int(std::lround(200.0 * std::sin(radians))));
  }
  // Presses on a box's point, moves by the steps and leaves the button down.
  void PressAndMove(const wxPoint& grab, std::initializer_list<wxPoint> steps) {
    mouse_.MoveTo(canvas_, grab);
    mouse_.Down();
    ASSERT_TRUE(canvas_->IsDragging());
    for (const wxPoint& step : steps) mouse_.MoveTo(canvas_, grab + step);
  }
  // The button let go after Esc has ended the drag: the release may go to
  // whichever window the toolkit picks, and changes nothing.
  void ReleaseAfterEsc() {
    wxUIActionSimulator().MouseUp();
    PumpGui();
    EXPECT_FALSE(canvas_->IsDragging());
  }
  void Press(int key) {
    wxUIActionSimulator keyboard;
    keyboard.Char(key);
    PumpGui();
  }

  DashEditFrame* frame_ = nullptr;
  KelvoboardView* canvas_ = nullptr;
  KelvoRectangle* rectangle_ = nullptr;
  KelvoContainer* container_ = nullptr;
  KelvoRectangle* containerChild_ = nullptr;
  Mouse mouse_;
};

TEST_F(KelvoboardViewTest, OverABoxItsCursorShowsAndTheCrosshairHides) {
  Select(rectangle_);
  EXPECT_TRUE(canvas_->IsCrawling()) << "the outline crawls while it is shown";
  mouse_.MoveTo(canvas_, ViewOf(20.0, 20.0));
  EXPECT_TRUE(canvas_->IsCrosshairEnabled());
  EXPECT_EQ(wxCURSOR_ARROW, canvas_->GetShownCursor());
  KeepScreenshot(GrabWindow(canvas_), "canvas-crosshair");
  const struct {
    int box;
    wxStockCursor cursor;
  } boxes[] = {{7, wxCURSOR_SIZENWSE}, {2, wxCURSOR_SIZENESW}, {kCanvasMoveBox, wxCURSOR_SIZING}};
  for (const auto& box : boxes) {
    mouse_.MoveTo(canvas_, BoxCentre(box.box));
    EXPECT_FALSE(canvas_->IsCrosshairEnabled()) << box.box;
    EXPECT_EQ(box.cursor, canvas_->GetShownCursor()) << box.box;
  }
  KeepScreenshot(GrabWindow(canvas_), "canvas-over-a-box");
  mouse_.MoveTo(canvas_, ViewOf(80.0, 20.0));
  EXPECT_TRUE(canvas_->IsCrosshairEnabled());

  // The root selected: nothing to show, nothing repainted for it.
  Select(&canvas_->GetDashboard());
  EXPECT_FALSE(canvas_->IsCrawling());
  EXPECT_EQ(0.0, canvas_->GetSelectionBox().w);
  wxPoint unused;
  EXPECT_FALSE(canvas_->GetBoxCentre(7, unused));
}

// The crosshair goes with the pointer: once the pointer has left the
// canvas (the toolkit's leave, and a person's move out of it through the X
// server), the canvas shows no crosshair where it left.
TEST_F(KelvoboardViewTest, TheCrosshairGoesWhenThePointerLeaves) {
  Select(&canvas_->GetDashboard());
  // Just outside the canvas, in the frame's margin around it.
  const wxPoint outside = canvas_->GetScreenPosition() + wxPoint(canvas_->GetSize().x / 2, -3);
  UiEventCounter events;
  wxUIActionSimulator pointer;
  const auto moveOut = [&] {
    const int left = events.Count(wxEVT_LEAVE_WINDOW);
    pointer.MouseMove(outside);
    EXPECT_TRUE(PumpUntil([&] { return wxGetMousePosition() == outside && events.Count(wxEVT_LEAVE_WINDOW) > left; },
                          designertest::kPointerWait))
        << "the canvas was not left";
  };
  moveOut();
  const wxImage without = GrabCanvas();
  const wxPoint at = ViewOf(30.0, 40.0);
  mouse_.MoveTo(canvas_, at);
  const wxImage over = GrabCanvas();
  EXPECT_GT(designertest::DifferingAlongLines(without, over, at), 200) << "no crosshair drawn";

  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  leave.SetEventObject(canvas_);
  canvas_->GetEventHandler()->ProcessEvent(leave);
  const wxImage left = GrabCanvas();
  KeepScreenshot(left, "canvas-left-by-leave");
  EXPECT_LT(designertest::DifferingAlongLines(without, left, at), 20) << "the crosshair stayed after the leave";

  mouse_.MoveTo(canvas_, at);
  moveOut();
  const wxImage movedOut = GrabCanvas();
  KeepScreenshot(movedOut, "canvas-left-by-pointer");
  EXPECT_LT(designertest::DifferingAlongLines(without, movedOut, at), 20) << "the crosshair stayed where the pointer left";
}

TEST_F(KelvoboardViewTest, DraggingTheCornerScalesByTheDraggedDashboardDistance) {
  Select(rectangle_);
  const RectangleGeometry before = GeometryOf(*rectangle_);
  const wxSize size = canvas_->GetClientSize();
  const wxPoint drag(60, 15);
  PressAndMove(BoxCentre(7), {wxPoint(30, 5), drag});
  EXPECT_FALSE(canvas_->IsCrosshairEnabled());
  ExpectSameGeometry(before, *rectangle_, 0.0);  // a preview only
  EXPECT_GT(canvas_->GetSelectionBox().w, before.size.width);
  KeepScreenshot(GrabWindow(canvas_), "canvas-dragging-corner");
  mouse_.Up();
  EXPECT_FALSE(canvas_->IsDragging());
  EXPECT_EQ(nullptr, wxWindow::GetCapture());
  // The lock grows both sides by the larger dashboard distance.
  const double grown = std::max(drag.x * 100.0 / size.x, drag.y * 100.0 / size.y);
  EXPECT_NEAR(before.size.width + grown, rectangle_->GetSize().width, 0.01);
  EXPECT_NEAR(before.size.height + grown, rectangle_->GetSize().height, 0.01);
  // The top-left corner stays.
  EXPECT_NEAR(40.0, rectangle_->GetCenterPoint().x - rectangle_->GetSize().width / 2, 0.01);
  EXPECT_NEAR(40.0, rectangle_->GetCenterPoint().y - rectangle_->GetSize().height / 2, 0.01);
  EXPECT_TRUE(frame_->IsModified());
  KeepScreenshot(GrabWindow(canvas_), "canvas-after-corner-drag");
}

TEST_F(KelvoboardViewTest, EscInCommitImmediatelyModeRestoresPointsAndAngle) {
  SetOption(F::kCommitImmediatelyId, true);
  Select(rectangle_);
  const RectangleGeometry before = GeometryOf(*rectangle_);
  PressAndMove(BoxCentre(7), {wxPoint(20, 10), wxPoint(45, 30), wxPoint(70, 20)});
  EXPECT_GT(rectangle_->GetSize().width, before.size.width + 1.0) << "every step is committed";
  Press(WXK_ESCAPE);
  EXPECT_FALSE(canvas_->IsDragging());
  EXPECT_EQ(nullptr, wxWindow::GetCapture());
  ExpectSameGeometry(before, *rectangle_, 1e-9);
  ReleaseAfterEsc();
  ExpectSameGeometry(before, *rectangle_, 1e-9);

  // A container rotated by 20 degrees: its children's points and its angle
  // come back, after a resize and after a turn of the rotation arm.
  Select(container_);
  const YGPoint centre = containerChild_->GetCenterPoint();
  PressAndMove(BoxCentre(0), {wxPoint(-20, -10), wxPoint(-45, -30)});
  EXPECT_GT(std::fabs(containerChild_->GetCenterPoint().x - centre.x), 0.5);
  Press(WXK_ESCAPE);
  ReleaseAfterEsc();
  EXPECT_NEAR(centre.x, containerChild_->GetCenterPoint().x, 1e-9);
  EXPECT_NEAR(centre.y, containerChild_->GetCenterPoint().y, 1e-9);
  PressAndMove(ArmEnd(), {wxPoint(-30, 40), wxPoint(-80, 90)});
  EXPECT_GT(std::fabs(container_->GetRotationAngle() - 20.0), 5.0);
  Press(WXK_ESCAPE);
  ReleaseAfterEsc();
  EXPECT_NEAR(20.0, container_->GetRotationAngle(), 1e-9);
  EXPECT_NEAR(centre.x, containerChild_->GetCenterPoint().x, 1e-9);
  EXPECT_NEAR(centre.y, containerChild_->GetCenterPoint().y, 1e-9);
}

TEST_F(KelvoboardViewTest, EscInPreviewLeavesTheObjectUntouched) {
  Select(rectangle_);
  const RectangleGeometry before = GeometryOf(*rectangle_);
  const CanvasBox box = canvas_->GetSelectionBox();
  PressAndMove(BoxCentre(kCanvasMoveBox), {wxPoint(40, 40)});
  EXPECT_GT(canvas_->GetSelectionBox().x, box.x);
  Press(WXK_ESCAPE);
  EXPECT_FALSE(canvas_->IsDragging());
  ReleaseAfterEsc();
  ExpectSameGeometry(before, *rectangle_, 0.0);
  EXPECT_DOUBLE_EQ(box.x, canvas_->GetSelectionBox().x);
  EXPECT_FALSE(frame_->IsModified());
}

TEST_F(KelvoboardViewTest, ALostCaptureEndsTheDragWithoutAChange) {
  Select(rectangle_);
  const RectangleGeometry before = GeometryOf(*rectangle_);
  PressAndMove(BoxCentre(7), {wxPoint(30, 30)});
  // A window that disappears loses the pointer's grab.
  canvas_->Hide();
  PumpGui();
  EXPECT_FALSE(canvas_->IsDragging());
  EXPECT_TRUE(canvas_->IsCrosshairEnabled());
  wxUIActionSimulator().MouseUp();
  canvas_->Show();
  PumpGui();
  ExpectSameGeometry(before, *rectangle_, 0.0);
  EXPECT_FALSE(frame_->IsModified());
}

TEST_F(KelvoboardViewTest, ClosingTheDesignerInTheMiddleOfADragReleasesTheMouse) {
  Select(rectangle_);
  PressAndMove(BoxCentre(7), {wxPoint(30, 30)});
  ASSERT_EQ(canvas_, wxWindow::GetCapture());
  Kelvo_CloseEditor();
  PumpGui();
  EXPECT_EQ(nullptr, KelvoGetEditFrame());
  EXPECT_EQ(nullptr, wxWindow::GetCapture());
  wxUIActionSimulator().MouseUp();
  PumpGui();
}

TEST_F(KelvoboardViewTest, ShiftRotatesAContainerIn15DegreeSteps) {
  Select(container_);
  // 37 degrees from the rotation point in dashboard units: 30 with Shift.
  const YGPoint point = container_->GetRotationPoint();
  const double radians = 37.0 * M_PI / 180.0;
  const wxPoint target = ViewOf(point.x + 15.0 * std::cos(radians), point.y + 15.0 * std::sin(radians));
  const wxPoint arm = ArmEnd();
  mouse_.MoveTo(canvas_, arm);
  mouse_.Down();
  ASSERT_TRUE(canvas_->IsDragging());
  wxUIActionSimulator keys;
  keys.KeyDown(WXK_SHIFT);
  mouse_.MoveTo(canvas_, target);
  mouse_.Up();
  keys.KeyUp(WXK_SHIFT);
  PumpGui();
  EXPECT_DOUBLE_EQ(30.0, container_->GetRotationAngle());
  KeepScreenshot(GrabWindow(canvas_), "canvas-rotated-with-shift");

  // Without Shift any angle.
  mouse_.MoveTo(canvas_, ArmEnd());
  mouse_.Down();
  ASSERT_TRUE(canvas_->IsDragging());
  mouse_.MoveTo(canvas_, target + wxPoint(0, 2));
  mouse_.Up();
  EXPECT_GT(container_->GetRotationAngle(), 30.0);
  EXPECT_LT(container_->GetRotationAngle(), 45.0);
  EXPECT_GT(std::fmod(container_->GetRotationAngle(), 15.0), 0.1);
}

TEST_F(KelvoboardViewTest, KeysOtherThanEscChangeNothing) {
  Select(rectangle_);
  const RectangleGeometry before = GeometryOf(*rectangle_);
  const CanvasBox box = canvas_->GetSelectionBox();
  TypeKeys(canvas_, {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN, WXK_PAGEUP, WXK_DELETE, '+', '-', WXK_ESCAPE});
  ExpectSameGeometry(before, *rectangle_, 0.0);
  EXPECT_DOUBLE_EQ(box.x, canvas_->GetSelectionBox().x);
  EXPECT_DOUBLE_EQ(box.w, canvas_->GetSelectionBox().w);
  EXPECT_EQ(rectangle_, canvas_->GetSelectedObject());
  EXPECT_FALSE(frame_->IsModified());
}

TEST_F(KelvoboardViewTest, AResizedFrameRefitsTheDashboardAndItsBoxes) {
  Select(rectangle_);
  frame_->Restore();
  frame_->SetSize(frame_->FromDIP(wxSize(700, 500)));
  frame_->Move(OutOfTheWay(frame_->GetSize()));
  PumpGui();
  const auto expectFits = [&](const char* name) {
    const wxSize size = canvas_->GetClientSize();
    // The rectangle's middle is the view's middle; box 7 sits 7 pixels out.
    const wxImage shot = GrabWindow(canvas_);
    KeepScreenshot(shot, name);
    const wxPoint middle = ViewOf(50.0, 50.0);
    EXPECT_EQ(220, int(shot.GetRed(middle.x, middle.y))) << name;
    const wxPoint corner = BoxCentre(7);
    EXPECT_NEAR(60.0 * size.x / 100.0 + 7.0 + 3.5, corner.x, 1.5) << name;
    EXPECT_NEAR(60.0 * size.y / 100.0 + 7.0 + 3.5, corner.y, 1.5) << name;
  };
  expectFits("canvas-small");
  const wxSize small = canvas_->GetClientSize();
  frame_->SetSize(frame_->FromDIP(wxSize(900, 650)));
  PumpGui();
  EXPECT_NE(small, canvas_->GetClientSize());
  expectFits("canvas-larger");
}

}  // namespace
