// The main window's size and position over runs of the program. The
// display has no window manager, which is what maximizes a window: the test
// frame records the requests instead.
#include <gtest/gtest.h>

#include "ShellTestEnvironment.h"
#include "app/base/AppIdentity.h"
#include "app/events/EventTargets.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/shell/WindowPlacement.h"
#include "tests/support/ProgramObjects.h"

#include <wx/display.h>

namespace {

class GeometryFrame : public VexdralFrame {
 public:
  GeometryFrame() : VexdralFrame(wxGetApp().GetShell()) {}
  void Maximize(bool maximize) override {
    if (maximize) ++maximizeRequests;
    maximized = maximize;
  }
  bool IsMaximized() const override { return maximized; }
  bool IsIconized() const override { return iconized; }

  int maximizeRequests = 0;
  bool maximized = false;
  bool iconized = false;
};

struct StoredGeometry {
  wxRect rect;
  bool maximized = false;
  bool fullScreen = false;
};

class WindowGeometry : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SHELL();
    original_ = GetMainFrame();
    // Settings as a first run leaves them: no "MainFrameWindow" yet.
    GetAppSettings()->ResetToDefaults(GetSettingsRootName());
    GetAppSettings()->SetVersion(2, 0);
  }
  void TearDown() override {
    if (!original_) return;
    wxGetApp().SetMainFrame(original_);
    SetMainEventTarget(original_);
  }

  // One run of the program: its main window, built as the application builds it.
  static GeometryFrame* StartRun() {
    auto* frame = new GeometryFrame;
    frame->Create(nullptr, ID_FRAME, "VEXDRAL", wxDefaultPosition, wxSize(600, 450), wxDEFAULT_FRAME_STYLE);
    frame->Show();
    return frame;
  }
  // Ends the run: the close saves the geometry, the exit saves the settings,
  // and the next run loads them from the file.
  static StoredGeometry EndRun(GeometryFrame* frame) {
    frame->Close(true);
    RunIdle();
    AppSettings& settings = *GetAppSettings();
    EXPECT_TRUE(settings.Save());
    settings.Load(GetSettingsRootName());
    StoredGeometry stored;
    settings.GetMainFrameWindow(stored.rect, stored.maximized, stored.fullScreen);
    return stored;
  }

  static wxRect WorkArea() { return wxDisplay(0u).GetClientArea(); }
  // A place a person might leave the window at, inside the area.
  static wxRect UserRect(const wxRect& area) {
    return wxRect(area.x + area.width / 8, area.y + area.height / 10, area.width / 2, area.height / 2);
  }

  VexdralFrame* original_ = nullptr;
};

// Where the window goes, on a 1920 by 1080 display with a 40 pixel panel.
TEST(WindowPlacement, FirstStartAndStoredPlaces) {
  const wxRect area(0, 40, 1920, 1040);
  EXPECT_EQ(wxRect(240, 170, 1440, 780), FirstStartWindowRect(area));
  // A small display gives what it has.
  EXPECT_EQ(wxRect(0, 0, 800, 600), FirstStartWindowRect(wxRect(0, 0, 800, 600)));
  const struct {
    wxRect stored;
    wxRect placed;
  } cases[] = {
      {{400, 250, 1200, 800}, {400, 250, 1200, 800}},    // as left
      {{-100, 40, 1200, 800}, {-100, 40, 1200, 800}},    // partly off, title bar reachable
      {{3000, 250, 1200, 800}, {360, 160, 1200, 800}},   // on a display no longer there
      {{400, -300, 1200, 800}, {360, 160, 1200, 800}},   // title bar above the area
      {{0, 40, 2560, 1440}, {0, 40, 1920, 1040}},        // larger than the area
      {{400, 250, 0, 0}, {240, 170, 1440, 780}},         // no size
  };
  for (const auto& c : cases) EXPECT_EQ(c.placed, KeepWindowOnArea(c.stored, area)) << c.stored.x << "," << c.stored.y;
}

TEST_F(WindowGeometry, FirstRunIsCentredAtAUsableSizeAndTheNextRestoresWhatTheUserLeft) {
  const wxRect area = WorkArea();
  GeometryFrame* first = StartRun();
  EXPECT_EQ(0, first->maximizeRequests);
  EXPECT_EQ(FirstStartWindowRect(area), first->GetRect());
  EXPECT_TRUE(area.Contains(first->GetRect()));
  const wxRect left = UserRect(area);
  first->SetSize(left);
  StoredGeometry stored = EndRun(first);
  EXPECT_EQ(left, stored.rect);
  EXPECT_FALSE(stored.maximized);
  EXPECT_FALSE(stored.fullScreen);

  GeometryFrame* second = StartRun();
  EXPECT_EQ(0, second->maximizeRequests);
  EXPECT_EQ(left, second->GetRect());
  // Maximized, the window fills the area (as a window manager would do it);
  // its own place is what is kept.
  second->Maximize(true);
  second->SetSize(area);
  RunIdle();
  stored = EndRun(second);
  EXPECT_TRUE(stored.maximized);
  EXPECT_EQ(left, stored.rect);

  // A stored maximized flag maximizes whatever the rectangle says, and the
  // window is placed at its own rectangle first: un-maximizing comes back there.
  GeometryFrame* third = StartRun();
  EXPECT_EQ(1, third->maximizeRequests);
  EXPECT_EQ(left, third->GetRect());
  EndRun(third);
}

TEST_F(WindowGeometry, AStoredPlaceOffTheDisplayComesBackOnIt) {
  const wxRect area = WorkArea();
  wxRect offArea(area.GetRight() + 500, area.GetBottom() + 500, area.width / 2, area.height / 2);
  GetAppSettings()->SetMainFrameWindow(offArea, false, false);
  GeometryFrame* run = StartRun();
  EXPECT_TRUE(area.Contains(run->GetRect()));
  EXPECT_EQ(offArea.GetSize(), run->GetSize());
  EndRun(run);
}

TEST_F(WindowGeometry, ClosingWhileIconizedKeepsThePreviousRun) {
  GeometryFrame* first = StartRun();
  first->Maximize(false);
  first->SetSize(wxRect(10, 20, 640, 480));
  EndRun(first);

  GeometryFrame* second = StartRun();
  second->SetSize(wxRect(100, 100, 300, 200));
  second->iconized = true;
  const StoredGeometry stored = EndRun(second);
  EXPECT_EQ(wxRect(10, 20, 640, 480), stored.rect);
  EXPECT_FALSE(stored.maximized);
}

}  // namespace
