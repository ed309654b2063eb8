// Boxes on a layout view handled as a person does, through the X server
// (XTest): dragging the caption, resizing by an edge or a corner, Escape
// during a drag, a locked view, the caption buttons, the right-click menu.
// Also what is painted when: a box paints its changes at most once per
// interval and an unchanged box not at all.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <algorithm>
#include <functional>

#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "tests/ui/dashboards/BoxTestObjects.h"

namespace {

wxRect RectOf(wxWindow* window) { return wxRect(window->GetPosition(), window->GetSize()); }

class BoxInteractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    m_frame = std::make_unique<ViewFrame>();
  }
  std::unique_ptr<ViewFrame> m_frame;
  BoxCalls m_calls;
  Mouse m_mouse;
};

TEST_F(BoxInteractionTest, TheCaptionDragsAndEdgesAndCornersResize) {
  ColourBox* box = m_frame->Add(*wxRED, "Engine speed", &m_calls, 10, 10, 25, 25);
  ASSERT_EQ(RectOf(box), wxRect(40, 30, 100, 75));

  m_mouse.MoveTo(box, {30, 10});
  m_mouse.Down();
  EXPECT_TRUE(box->IsDragging());
  m_mouse.MoveTo(box, {60, 30});
  EXPECT_TRUE(PumpUntil([&] { return RectOf(box) == wxRect(70, 50, 100, 75); })) << RectOf(box).x;
  m_mouse.Up();
  EXPECT_FALSE(box->IsDragging());
  EXPECT_NEAR(box->GetPercentRect().x, 17.5, 1e-9);

  // The right edge.
  m_mouse.MoveTo(box, {98, 40});
  m_mouse.Down();
  EXPECT_TRUE(box->IsResizing());
  m_mouse.MoveTo(box, {123, 40});
  EXPECT_TRUE(PumpUntil([&] { return RectOf(box) == wxRect(70, 50, 125, 75); }));
  m_mouse.Up();

  // The top-left corner: the bottom-right corner stays.
  m_mouse.MoveTo(box, {1, 1});
  m_mouse.Down();
  m_mouse.MoveTo(box, {-9, -19});
  EXPECT_TRUE(PumpUntil([&] { return RectOf(box) == wxRect(60, 30, 135, 95); })) << RectOf(box).x;
  m_mouse.Up();
  KeepScreenshot(GrabWindow(m_frame->frame), "box-after-resize");
  // The view scrolls nowhere: every box is inside.
  EXPECT_EQ(m_frame->view->GetVirtualSize(), m_frame->view->GetClientSize());
}

TEST_F(BoxInteractionTest, EscapeFreezesTheBoxAtItsPressRectangleUntilTheRelease) {
  ColourBox* box = m_frame->Add(*wxRED, "Engine speed", &m_calls, 10, 10, 25, 25);
  const wxRect pressed = RectOf(box);
  // Without a drag Escape does nothing.
  TypeKeys(box, {WXK_ESCAPE});
  EXPECT_FALSE(box->IsCancelled());
  EXPECT_EQ(RectOf(box), pressed);
  m_mouse.MoveTo(box, {30, 10});
  m_mouse.Down();
  m_mouse.MoveTo(box, {70, 40});
  ASSERT_TRUE(PumpUntil([&] { return RectOf(box) != pressed; }));
  TypeKeys(box, {WXK_ESCAPE});
  EXPECT_TRUE(box->IsCancelled());
  EXPECT_EQ(RectOf(box), pressed);
  m_mouse.MoveTo(box, {90, 50});
  EXPECT_EQ(RectOf(box), pressed);
  m_mouse.Up();
  EXPECT_FALSE(box->IsCancelled());
  // The next drag moves it again.
  m_mouse.MoveTo(box, {30, 10});
  m_mouse.Down();
  m_mouse.MoveTo(box, {40, 10});
  EXPECT_TRUE(PumpUntil([&] { return RectOf(box).x == pressed.x + 10; }));
  m_mouse.Up();
}

TEST_F(BoxInteractionTest, ALockedViewMovesNothingWhileTheButtonsAct) {
  ColourBox* box = m_frame->Add(*wxRED, "Engine speed", &m_calls, 10, 10, 25, 25);
  m_frame->Choose(ID_LAYOUT_LOCK);
  ASSERT_TRUE(m_frame->view->IsLocked());
  const wxRect before = RectOf(box);
  for (const wxPoint& grab : {wxPoint(30, 10), wxPoint(98, 40), wxPoint(98, 73)}) {
    m_mouse.MoveTo(box, grab);
    m_mouse.Down();
    EXPECT_FALSE(box->IsDragging() || box->IsResizing());
    m_mouse.MoveTo(box, grab + wxPoint(20, 15));
    m_mouse.Up();
    EXPECT_EQ(RectOf(box), before);
  }
  const BoxFrameLayout layout = box->GetFrameLayout();
  m_mouse.MoveTo(box, layout.settings.GetPosition() + wxPoint(3, 3));
  EXPECT_EQ(box->GetToolTipText(), "Settings");
  m_mouse.Down();
  m_mouse.Up();
  EXPECT_EQ(m_calls.settings, 1);
  m_frame->Choose(ID_LAYOUT_LOCK);
  EXPECT_FALSE(m_frame->view->IsLocked());
}

TEST_F(BoxInteractionTest, AButtonActsOnlyWhenReleasedOverTheButtonItWentDownOn) {
  ColourBox* box = m_frame->Add(*wxRED, "Engine speed", &m_calls, 10, 10, 25, 25);
  box->zoom = true;
  const BoxFrameLayout layout = box->GetFrameLayout();
  const wxPoint close = layout.close.GetPosition() + wxPoint(3, 3);
  // Close pressed, then released over the caption: nothing is removed.
  m_mouse.MoveTo(box, close);
  EXPECT_EQ(box->GetToolTipText(), "Close");
  m_mouse.Down();
  m_mouse.MoveTo(box, {20, 10});
  m_mouse.Up();
  EXPECT_EQ(m_calls.removes, 0);
  EXPECT_EQ(m_frame->view->GetBoxCount(), 1);
  // Zoom in pressed, released over zoom out: neither acts.
  m_mouse.MoveTo(box, layout.zoomIn.GetPosition() + wxPoint(3, 3));
  m_mouse.Down();
  m_mouse.MoveTo(box, layout.zoomOut.GetPosition() + wxPoint(3, 3));
  m_mouse.Up();
  EXPECT_EQ(m_calls.zoomIns + m_calls.zoomOuts, 0);
  m_mouse.Down();
  m_mouse.Up();
  EXPECT_EQ(m_calls.zoomOuts, 1);
  // Pressed and released over close: the box goes.
  m_mouse.MoveTo(box, close);
  m_mouse.Down();
  m_mouse.Up();
  EXPECT_EQ(m_calls.removes, 1);
  EXPECT_EQ(m_frame->view->GetBoxCount(), 0);
}

TEST_F(BoxInteractionTest, ARightClickOpensTheMenuForTheBoxButNotDuringADrag) {
  ColourBox* box = m_frame->Add(*wxRED, "Engine speed", &m_calls, 10, 10, 25, 25);
  RecordingView* view = m_frame->view;
  m_mouse.MoveTo(box, {30, 10});
  m_mouse.Down();
  m_mouse.MoveTo(box, {35, 12});
  m_mouse.Down(wxMOUSE_BTN_RIGHT);
  m_mouse.Up(wxMOUSE_BTN_RIGHT);
  m_mouse.Up();
  EXPECT_TRUE(view->shown.empty());

  m_mouse.MoveTo(box, {50, 50});
  m_mouse.Down(wxMOUSE_BTN_RIGHT);
  m_mouse.Up(wxMOUSE_BTN_RIGHT);
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0].target, box);
  // In the view's client coordinates.
  EXPECT_EQ(view->shown[0].at, box->GetPosition() + wxPoint(50, 50));
  EXPECT_EQ(view->GetMenuTarget(), nullptr);

  m_mouse.MoveTo(view, {300, 250});
  m_mouse.Down(wxMOUSE_BTN_RIGHT);
  m_mouse.Up(wxMOUSE_BTN_RIGHT);
  ASSERT_EQ(view->shown.size(), 2u);
  EXPECT_EQ(view->shown[1].target, nullptr);
  EXPECT_EQ(view->shown[1].at, wxPoint(300, 250));

  // With the menu turned off nothing shows.
  view->SetContextMenuEnabled(false);
  m_mouse.Down(wxMOUSE_BTN_RIGHT);
  m_mouse.Up(wxMOUSE_BTN_RIGHT);
  EXPECT_EQ(view->shown.size(), 2u);
}

TEST_F(BoxInteractionTest, ChangesWithinTheIntervalArePaintedOnceAndAnUnchangedBoxNotAtAll) {
  BoxCalls other;
  ColourBox* box = m_frame->Add(*wxRED, "Engine speed", &m_calls, 10, 10, 25, 25);
  ColourBox* still = m_frame->Add(*wxBLUE, "Vehicle speed", &other, 50, 50, 25, 25);
  PumpGui();
  UiEventCounter events;
  const int boxDraws = m_calls.draws, stillDraws = other.draws;
  box->RefreshContent(false);
  box->RefreshContent(false);
  PumpUntil([&] { return m_calls.draws > boxDraws; });
  PumpGui();
  EXPECT_EQ(m_calls.draws, boxDraws + 1);
  EXPECT_EQ(events.paints[box], 1);
  EXPECT_EQ(other.draws, stillDraws);
  EXPECT_EQ(events.paints[still], 0);
  // A change right after a paint waits for the timer, and is painted then.
  box->RefreshContent(false);
  box->RefreshContent(false);
  EXPECT_TRUE(PumpUntil([&] { return m_calls.draws == boxDraws + 2; }));
  PumpGui();
  EXPECT_EQ(m_calls.draws, boxDraws + 2);
  EXPECT_EQ(other.draws, stillDraws);
  // A change while hidden is painted when the box is shown again.
  box->Hide();
  PumpGui();
  box->RefreshContent(false);
  box->Show();
  EXPECT_TRUE(PumpUntil([&] { return m_calls.draws == boxDraws + 3; }));
  // The content is drawn in the frame's content rectangle.
  EXPECT_EQ(m_calls.lastContent, wxRect(4, 23, 92, 48));
  EXPECT_FALSE(m_calls.lastPrinting);
  // A box too narrow for a content area paints its frame only.
  const int paints = events.paints[box], draws = m_calls.draws;
  box->SetRect(0, 0, 8, 40, true, true);
  EXPECT_TRUE(PumpUntil([&] { return events.paints[box] > paints; }));
  EXPECT_EQ(m_calls.draws, draws);
}

// The caption's title is fitted once and kept: a new description or a new
// width fits it again, and the same description at the same width draws the
// same title as before.
TEST_F(BoxInteractionTest, TheCaptionTitleFollowsTheDescriptionAndTheWidth) {
  ColourBox* box = m_frame->Add(*wxRED, "Engine speed", &m_calls, 10, 10, 50, 25);
  PumpGui();
  const auto title = [&] {
    PumpGui();
    return GrabWindow(box).GetSubImage(box->GetFrameLayout().title);
  };
  const auto same = [](const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
  };
  const auto change = [&](const std::function<void()>& step) {
    const int draws = m_calls.draws;
    step();
    box->RefreshContent(true);
    ASSERT_TRUE(PumpUntil([&] { return m_calls.draws > draws; }));
  };
  const wxImage engine = title();
  change([&] { box->SetDescription("Vehicle speed"); });
  const wxImage vehicle = title();
  EXPECT_FALSE(same(engine, vehicle));
  change([&] { box->SetDescription("Engine speed"); });
  EXPECT_TRUE(same(engine, title()));
  // Narrowed until the description no longer fits: shortened, then whole again.
  const wxRect wide = box->GetRect();
  change([&] { box->SetRect(wide.x, wide.y, 70, wide.height, true, true); });
  const wxImage narrow = title();
  EXPECT_FALSE(same(engine.GetSubImage(wxRect(wxPoint(), narrow.GetSize())), narrow));
  change([&] { box->SetRect(wide.x, wide.y, wide.width, wide.height, true, true); });
  EXPECT_TRUE(same(engine, title()));
}

}  // namespace
