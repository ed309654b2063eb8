/*
 * Checks the status bar and its two connection lamps, from plain arithmetic up to the pixels on
 * screen. The lamp layout and the field widths are tested as pure functions against tables of
 * numbers; the other tests build a real frame and bar and need a display. Lamps are judged by
 * colour: one row of pixels, from the bar's bitmap or from a grab of the window, is turned into a
 * list of red and green runs. Resizes and text changes pass through the event loop, so the tests
 * pump the GUI before they measure fields.
 */
#include "app/status/VexdralStatusBar.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/translation.h>

#include <filesystem>
#include <vector>

#include "tests/support/MessageCatalog.h"
#include "tests/app/WindowShot.h"
#include "app/base/CommandIds.h"
#include "app/base/Language.h"
#include "foundation/YFolders.h"
#include "tests/foundation/StreamTestSupport.h"
#include "tests/support/GuiTest.h"

namespace {

// The expected numbers form one chain of sums. At height 20 a lamp is 20 wide, 20 / 2 = 10 high
// and at y 20 / 4 = 5. Its caption starts at 2 + 20 + 5 = 27 and is centred at (20 - 14) / 2 = 3.
// The vehicle lamp then stands at 27 + 50 + 5 = 82, its caption at 82 + 20 + 5 = 107. At height 3,
// (3 - 14) / 2 gives -5.
TEST(StatusLampLayoutTest, LampsAndCaptionsFollowTheHeightAndTheScanToolCaption) {
  struct Case {
    int height;
    wxSize scanTool, vehicle;
    wxRect interfaceLamp;
    wxPoint interfaceCaption;
    wxRect vehicleLamp;
    wxPoint vehicleCaption;
  };
  const Case cases[] = {
      {20, {50, 14}, {40, 13}, {2, 5, 20, 10}, {27, 3}, {82, 5, 20, 10}, {107, 3}},
      // A wider (translated) "Scan Tool" moves the vehicle lamp and caption.
      {20, {80, 14}, {40, 13}, {2, 5, 20, 10}, {27, 3}, {112, 5, 20, 10}, {137, 3}},
      // Odd sizes truncate toward zero.
      {21, {50, 14}, {40, 12}, {2, 5, 21, 10}, {28, 3}, {83, 5, 21, 10}, {109, 4}},
      // A caption taller than the field sits above its top.
      {3, {50, 14}, {40, 14}, {2, 0, 3, 1}, {10, -5}, {65, 0, 3, 1}, {73, -5}},
  };
  for (const Case& c : cases) {
    const StatusLampLayout layout = LayoutStatusLamps(c.height, c.scanTool, c.vehicle);
    EXPECT_EQ(layout.interfaceLamp, c.interfaceLamp) << c.height;
    EXPECT_EQ(layout.interfaceCaption, c.interfaceCaption) << c.height;
    EXPECT_EQ(layout.vehicleLamp, c.vehicleLamp) << c.height;
    EXPECT_EQ(layout.vehicleCaption, c.vehicleCaption) << c.height;
  }
}

enum class Lamp { Red, Green };

struct LampRun {
  Lamp colour;
  int x;  // where the run starts
};

// The lamps of the middle row of a lamp image, left to right: every run of
// pure red or pure green pixels (captions are drawn in black).
std::vector<LampRun> LampRunsIn(const wxImage& image) {
  std::vector<LampRun> runs;
  // The lamps fill the middle half of the height, rows 5 to 14 of 20, so the middle row, 10,
  // crosses both.
  const int y = image.GetHeight() / 2;
  bool inLamp = false;
  for (int x = 0; x < image.GetWidth(); ++x) {
    const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
    // The margins accept slightly impure colours but keep out black captions and grey backgrounds,
    // whose three channels are alike.
    const bool red = r > 200 && g < 60 && b < 60;
    const bool green = g > 200 && r < 60 && b < 60;
    // Only the step from outside into a lamp adds a run, so a lamp 20 pixels wide counts once.
    // Lamps that touched would merge into one run of the first one's colour; the caption between
    // them keeps them apart.
    if ((red || green) && !inLamp) runs.push_back({red ? Lamp::Red : Lamp::Green, x});
    inLamp = red || green;
  }
  return runs;
}

std::vector<Lamp> LampsIn(const wxImage& image) {
  std::vector<Lamp> lamps;
  for (const LampRun& run : LampRunsIn(image)) lamps.push_back(run.colour);
  return lamps;
}

// A main window with the bar set up as the main window sets it up.
class VexdralStatusBarTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame = new wxFrame(nullptr, wxID_ANY, "main", OutOfTheWay(wxSize(1500, 240)), wxSize(900, 200));
    bar = new VexdralStatusBar(frame, ID_STATUS_BAR,
                               wxSTB_SIZEGRIP | wxSTB_ELLIPSIZE_END | wxSTB_SHOW_TIPS | wxFULL_REPAINT_ON_RESIZE |
                                   wxNO_BORDER | wxCLIP_CHILDREN | wxCLIP_SIBLINGS);
    // The fields must be set up for the lamps to be drawn: without this call the lamp bitmap stays
    // invalid, as the test of a bar without its fields shows.
    bar->SetMainWindowFields();
    frame->SetStatusBar(bar);
    frame->Show();
    PumpGui();
    // Found by the default name wxWidgets gives a wxStaticBitmap. The result is null if the bar
    // has no such child, so the tests that read the lamps assert it first.
    lamps = dynamic_cast<wxStaticBitmap*>(wxWindow::FindWindowByName("staticBitmap", bar));
  }
  void TearDown() override {
    // googletest runs TearDown even after a skip in SetUp, and the frame is then still null.
    if (!frame) return;
    frame->Destroy();
    // Destroy only schedules a top-level window for deletion, and pumping lets it go before the
    // next test. The bar and the lamps are its children and go with it.
    PumpGui();
  }
  // The lamps as drawn into the bitmap and as shown on screen.
  std::vector<Lamp> DrawnLamps() const { return LampsIn(lamps->GetBitmap().ConvertToImage()); }
  // Another program's window may still cover the bar for a moment: look again
  // before giving up.
  std::vector<Lamp> ShownLamps(const std::vector<Lamp>& expected) const {
    // Starting empty makes the loop grab at least once for a non-empty expectation. The last
    // reading is returned even if it never matched, so the caller's EXPECT_EQ prints what was
    // seen.
    std::vector<Lamp> shown;
    for (int attempt = 0; attempt < 30 && shown != expected; ++attempt)
      shown = LampsIn(GrabWindow(bar).GetSubImage(lamps->GetRect()));
    return shown;
  }

  wxFrame* frame = nullptr;
  VexdralStatusBar* bar = nullptr;
  wxStaticBitmap* lamps = nullptr;
};

TEST_F(VexdralStatusBarTest, BothLampsStartRed) {
  ASSERT_NE(lamps, nullptr);
  EXPECT_FALSE(bar->IsInterfaceConnected());
  EXPECT_FALSE(bar->IsVehicleConnected());
  const std::vector<Lamp> red = {Lamp::Red, Lamp::Red};
  EXPECT_EQ(DrawnLamps(), red);
  EXPECT_EQ(ShownLamps(red), red);
  KeepScreenshot(GrabWindow(bar), "status_bar_disconnected");
}

TEST_F(VexdralStatusBarTest, EachSetterSwitchesItsOwnLampOnly) {
  ASSERT_NE(lamps, nullptr);
  struct Step {
    bool isInterface;
    bool connected;
    std::vector<Lamp> expected;
  };
  // The steps build on each other, so their order matters: the second sets only the vehicle but
  // expects two greens, because the first left the interface lamp green.
  const Step steps[] = {
      {true, true, {Lamp::Green, Lamp::Red}},
      {false, true, {Lamp::Green, Lamp::Green}},
      {true, false, {Lamp::Red, Lamp::Green}},
      {false, false, {Lamp::Red, Lamp::Red}},
  };
  for (const Step& step : steps) {
    if (step.isInterface)
      bar->SetInterfaceConnected(step.connected);
    else
      bar->SetVehicleConnected(step.connected);
    EXPECT_EQ(DrawnLamps(), step.expected);
    EXPECT_EQ(ShownLamps(step.expected), step.expected);
  }
  bar->SetInterfaceConnected(true);
  bar->SetVehicleConnected(true);
  EXPECT_TRUE(bar->IsInterfaceConnected());
  EXPECT_TRUE(bar->IsVehicleConnected());
  KeepScreenshot(GrabWindow(bar), "status_bar_connected");
}

TEST_F(VexdralStatusBarTest, TheLampsCoverFieldOneAfterAResizeAndHideItsText) {
  ASSERT_NE(lamps, nullptr);
  bar->SetStatusText("hidden text", 1);
  bar->SetInterfaceConnected(true);
  for (const wxSize& size : {wxSize(1200, 200), wxSize(500, 240)}) {
    frame->SetSize(size);
    PumpGui();
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(1, field));
    // Deflate with one argument shrinks the field in place, so the next check compares the bitmap
    // with the smaller size. A field of 200 by 22 becomes 198 by 20, moved by 1 each way.
    EXPECT_EQ(lamps->GetRect(), field.Deflate(1)) << size.x;
    EXPECT_EQ(lamps->GetBitmap().GetSize(), field.GetSize()) << size.x;
    const std::vector<Lamp> expected = {Lamp::Green, Lamp::Red};
    EXPECT_EQ(ShownLamps(expected), expected) << size.x;
  }
}

// A status window disables the main window, which draws the lamps
// insensitive: the lamp field's own text must not show through them.
TEST_F(VexdralStatusBarTest, TheLampFieldsTextStaysHiddenWhileTheWindowIsDisabled) {
  ASSERT_NE(lamps, nullptr);
  bar->SetInterfaceConnected(true);
  bar->SetVehicleConnected(true);
  for (const bool enabled : {true, false}) {
    frame->Enable(enabled);
    // Sets the text, lets it be painted and returns the lamp area's raw pixels, three bytes each,
    // copied out because the image is local.
    const auto shown = [&](const char* text) {
      bar->SetStatusText(text, VexdralStatusBar::kLampField);
      PumpGui();
      const wxImage image = GrabWindow(bar).GetSubImage(lamps->GetRect());
      return std::vector<unsigned char>(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight());
    };
    // The reference is taken anew in each state, since disabled lamps look different from enabled
    // ones.
    const std::vector<unsigned char> empty = shown("");
    EXPECT_EQ(shown("Connected to the vehicle"), empty) << (enabled ? "enabled" : "disabled");
    if (!enabled) EXPECT_TRUE(KeepScreenshot(GrabWindow(bar), "status_bar_disabled_with_field_text"));
  }
  frame->Enable();
}

TEST_F(VexdralStatusBarTest, CaptionsAreTranslatedAtEveryRedrawAndTheVehicleLampFollows) {
  ASSERT_NE(lamps, nullptr);
  const auto vehicleLampX = [this] {
    const std::vector<LampRun> runs = LampRunsIn(lamps->GetBitmap().ConvertToImage());
    // Gives the start of the second lamp, or -1 when the row does not show exactly two, which
    // fails the comparisons below.
    return runs.size() == 2 ? runs[1].x : -1;
  };
  const int english = vehicleLampX();
  ASSERT_GT(english, 0);

  streamtest::ScratchDir data;
  std::filesystem::create_directories(data.Path("lang/de"));
  streamtest::WriteFile(data.Path("lang/de/brevlane.mo"),
                        MessageCatalog({{"Scan Tool", "Diagnose-Scanwerkzeug"}, {"Vehicle", "Fahrzeug"}}));
  // The catalogue is looked up under the program data folder, so the scratch folder must be in
  // place before the load.
  YSetProgramDataFolderForTesting(data.Path().c_str());
  EXPECT_TRUE(LoadMessageCatalog("DE"));
  // The vehicle is already disconnected, so this call is made only for its redraw, which
  // translates the captions again. A setter that returned early on an unchanged value would fail
  // here.
  bar->SetVehicleConnected(false);
  const int german = vehicleLampX();
  // Translations and data folder are global to the process. No ASSERT stands between setting and
  // undoing them, since one that failed would return early and leave German captions to later
  // tests.
  wxTranslations::Set(nullptr);
  YSetProgramDataFolderForTesting("");
  EXPECT_GT(german, english + 30);

  bar->SetInterfaceConnected(false);
  EXPECT_EQ(vehicleLampX(), english);
}

TEST_F(VexdralStatusBarTest, ABarWithoutItsFieldsDrawsNothing) {
  // SetMainWindowFields is not called on this bar, so it keeps the connection state but has
  // nowhere to draw it. As a local it is destroyed before TearDown destroys its parent frame.
  VexdralStatusBar single(frame, wxID_ANY, 0);
  single.SetInterfaceConnected(true);
  EXPECT_TRUE(single.IsInterfaceConnected());
  auto* control = dynamic_cast<wxStaticBitmap*>(wxWindow::FindWindowByName("staticBitmap", &single));
  ASSERT_NE(control, nullptr);
  EXPECT_FALSE(control->GetBitmap().IsOk());
}

// A negative width is a share of what the fixed fields leave, so two of -1 split it evenly. The
// lamps take 180 + 12 = 192. The activity takes 90 + 2 * 12 = 114, or 134 with a grip of 20; when
// empty it shrinks to 12 and the grip adds nothing.
TEST(StatusFieldWidthsTest, TheHelpAndTheDescriptionShareWhatTheLampsAndTheActivityLeave) {
  struct Case {
    StatusFieldNeeds needs;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {{180, 0, 12, 0}, {-1, 192, -1, 12}},
      {{180, 90, 12, 0}, {-1, 192, -1, 114}},
      // The size grip is drawn over the activity's field, the last one.
      {{180, 90, 12, 20}, {-1, 192, -1, 134}},
      {{180, 0, 12, 20}, {-1, 192, -1, 12}},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusFieldWidths(c.needs), c.widths) << c.needs.activityWidth;
}

// The bar as the main window sets it up, on a wide window.
class MainWindowStatusFieldsTest : public VexdralStatusBarTest {
 protected:
  void SetUp() override {
    VexdralStatusBarTest::SetUp();
    // A skip in the base SetUp only returns to this method, so the frame has to be checked before
    // use.
    if (!frame) return;
    frame->SetSize(wxSize(1500, 200));
    PumpGui();
  }
  int FieldWidth(int field) const {
    wxRect rect;
    return bar->GetFieldRect(field, rect) ? rect.GetWidth() : -1;
  }
  int TextWidth(const wxString& text) const { return bar->GetTextExtent(text).GetWidth(); }
};

TEST_F(MainWindowStatusFieldsTest, ALongDescriptionShowsWholeBesideAnEmptyActivity) {
  const wxString description = "Maximilian Alexander von Testhausen-Lange - 2020 Vexdral Simulated Vehicle Sedan";
  bar->SetStatusText(description, VexdralStatusBar::kVehicleField);
  PumpGui();
  EXPECT_GT(FieldWidth(VexdralStatusBar::kVehicleField), TextWidth(description));
  EXPECT_LT(FieldWidth(VexdralStatusBar::kActivityField), TextWidth("Rec"));
  // The lamps keep both captions whole.
  ASSERT_NE(lamps, nullptr);
  EXPECT_EQ(LampsIn(lamps->GetBitmap().ConvertToImage()).size(), 2u);
  // Whether a field is ellipsized is settled while it is drawn, so a repaint is forced before
  // asking.
  bar->Refresh();
  PumpGui();
  EXPECT_FALSE(bar->GetField(VexdralStatusBar::kVehicleField).IsEllipsized());
  KeepScreenshot(GrabWindow(bar), "status_bar_long_description");

  // The activity takes the room its text needs, and gives it back.
  const int whole = FieldWidth(VexdralStatusBar::kVehicleField);
  bar->SetStatusText("Recording (Paused)", VexdralStatusBar::kActivityField);
  PumpGui();
  EXPECT_GT(FieldWidth(VexdralStatusBar::kActivityField), TextWidth("Recording (Paused)"));
  EXPECT_LT(FieldWidth(VexdralStatusBar::kVehicleField), whole);
  bar->SetStatusText("", VexdralStatusBar::kActivityField);
  PumpGui();
  EXPECT_EQ(FieldWidth(VexdralStatusBar::kVehicleField), whole);
}

TEST_F(MainWindowStatusFieldsTest, ADescriptionTooLongForANarrowWindowEndsInAnEllipsis) {
  frame->SetSize(wxSize(700, 200));
  const wxString description = "Maximilian Alexander von Testhausen-Lange - 2020 Vexdral Simulated Vehicle Sedan";
  bar->SetStatusText(description, VexdralStatusBar::kVehicleField);
  bar->Refresh();
  PumpGui();
  EXPECT_LT(FieldWidth(VexdralStatusBar::kVehicleField), TextWidth(description));
  // Drawn cut with an ellipsis, and so shown whole as the field's tooltip.
  EXPECT_TRUE(bar->GetField(VexdralStatusBar::kVehicleField).IsEllipsized());
  KeepScreenshot(GrabWindow(bar), "status_bar_long_description_narrow");
}

}  // namespace
