// The main window's size and position over two runs of the program. The
// display has no window manager, which is what maximizes a window: the test
// frame records the requests instead.
#include <gtest/gtest.h>

#include "ShellTestEnvironment.h"
#include "app/base/AppIdentity.h"
#include "app/events/EventTargets.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"

namespace {

class GeometryFrame : public VexdralFrame {
 public:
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

  VexdralFrame* original_ = nullptr;
};

TEST_F(WindowGeometry, FirstRunIsMaximizedAndTheNextRestoresWhatTheUserLeft) {
  GeometryFrame* first = StartRun();
  EXPECT_EQ(1, first->maximizeRequests);
  first->Maximize(false);
  first->SetSize(wxRect(40, 30, 700, 500));
  StoredGeometry stored = EndRun(first);
  EXPECT_EQ(wxRect(40, 30, 700, 500), stored.rect);
  EXPECT_FALSE(stored.maximized);
  EXPECT_FALSE(stored.fullScreen);

  GeometryFrame* second = StartRun();
  EXPECT_EQ(0, second->maximizeRequests);
  EXPECT_EQ(wxSize(700, 500), second->GetSize());
  EXPECT_EQ(wxPoint(40, 30), second->GetPosition());
  second->Maximize(true);
  stored = EndRun(second);
  EXPECT_TRUE(stored.maximized);

  // A stored maximized flag maximizes whatever the rectangle says.
  GeometryFrame* third = StartRun();
  EXPECT_EQ(1, third->maximizeRequests);
  EndRun(third);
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
