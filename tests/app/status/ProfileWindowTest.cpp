#include "app/status/ProfileWindow.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cmath>
#include <limits>

#include "tests/app/TextFieldChecks.h"
#include "tests/app/WindowShot.h"
#include "app/status/ProfileMeter.h"
#include "foundation/YTime.h"
#include "tests/support/GuiTest.h"

namespace {

TEST(ProfileMeterTest, FramesAndTicksGiveIntervalsAndRates) {
  ProfileMeter meter(1000);
  EXPECT_EQ(meter.GetFrameCount(), 0);
  EXPECT_EQ(meter.GetActualFps(), 0);

  meter.FrameTick(1040);
  EXPECT_EQ(meter.GetLastFrameInterval(), 40);
  EXPECT_DOUBLE_EQ(meter.GetTimePerFrame(), 0.040);
  EXPECT_DOUBLE_EQ(meter.GetCalculatedFps(), 25.0);

  // Two passes within the same millisecond.
  meter.FrameTick(1040);
  EXPECT_EQ(meter.GetLastFrameInterval(), 0);
  EXPECT_EQ(meter.GetTimePerFrame(), 0);
  EXPECT_TRUE(std::isinf(meter.GetCalculatedFps()));
  EXPECT_EQ(meter.GetFrameCount(), 2);

  meter.TimerTick(2000);
  EXPECT_DOUBLE_EQ(meter.GetActualFps(), 2.0);
  EXPECT_EQ(meter.GetFrameCount(), 0);

  // A second without frames.
  meter.TimerTick(3000);
  EXPECT_EQ(meter.GetActualFps(), 0);

  meter.FrameTick(3500);
  meter.TimerTick(3250 + 750);
  EXPECT_DOUBLE_EQ(meter.GetActualFps(), 1.0);
}

TEST(ProfileMeterTest, TicksWithoutTimeBetweenThemDivideByNothing) {
  ProfileMeter meter(500);
  meter.TimerTick(500);
  EXPECT_EQ(meter.GetActualFps(), 0);
  meter.FrameTick(500);
  meter.TimerTick(500);
  EXPECT_TRUE(std::isinf(meter.GetActualFps()));
}

TEST(ProfileMeterTest, ValuesShowWithThreeDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0.000"},
               {25, "25.000"},
               {1.0 / 3, "0.333"},
               {0.0005, "0.001"},
               {62.5, "62.500"},
               {std::numeric_limits<double>::infinity(), "\u221e"}};
  for (const auto& c : cases) EXPECT_EQ(FormatProfileValue(c.value), c.text) << c.value;
}

// The window as the main window makes it: hidden, measuring on a virtual
// clock that only the test moves.
class ProfileWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    clock.reset(new YVirtualClock(50000));
    window = new ProfileWindow(nullptr, 10246, "Profile Window");
    window->Hide();
    window->Move(OutOfTheWay(window->GetSize()));
  }
  void TearDown() override {
    if (window) window->Destroy();
    clock.reset();
    if (wxTheApp) PumpGui();
  }
  wxString Value(int id) const {
    auto* control = dynamic_cast<wxTextCtrl*>(window->FindWindow(id));
    return control ? control->GetValue() : "(none)";
  }
  void Tick() {
    // What the window's own timer (id 90) sends when its period ends.
    wxTimer timer(window, 90);
    wxTimerEvent event(timer);
    window->GetEventHandler()->ProcessEvent(event);
  }
  std::unique_ptr<YVirtualClock> clock;
  wxWeakRef<ProfileWindow> window;
};

TEST_F(ProfileWindowTest, ThreeCaptionedRowsOfReadOnlyValues) {
  const struct {
    int captionId;
    const char* caption;
    int valueId;
  } rows[] = {{10094, "Time Per Frame:", 10247}, {10000, "Calculated FPS:", 10248}, {10001, "Actual FPS:", 10264}};
  for (const auto& row : rows) {
    EXPECT_EQ(Value(row.captionId), row.caption);
    auto* value = dynamic_cast<wxTextCtrl*>(window->FindWindow(row.valueId));
    ASSERT_NE(value, nullptr) << row.valueId;
    EXPECT_FALSE(value->IsEditable());
    EXPECT_TRUE(value->HasFlag(wxTE_RIGHT));
  }
  EXPECT_TRUE(window->IsKindOf(wxCLASSINFO(ProfileWindow)));
  EXPECT_NE(wxClassInfo::FindClass("ProfileWindow"), nullptr);
}

// Once shown, every caption and the widest values show whole: a thousand
// frames a second, and a frame after a minute without one.
TEST_F(ProfileWindowTest, CaptionsAndValuesShowWhole) {
  window->Show();
  const struct {
    int id;
    const char* value;
  } fields[] = {{10094, nullptr}, {10000, nullptr}, {10001, nullptr},
                {10247, "60.000"}, {10248, "1000.000"}, {10264, "1000.000"}};
  for (const auto& field : fields) {
    auto* control = dynamic_cast<wxTextCtrl*>(window->FindWindow(field.id));
    ASSERT_NE(control, nullptr) << field.id;
    if (field.value) control->ChangeValue(field.value);
  }
  PumpGui();
  for (const auto& field : fields) {
    auto* control = dynamic_cast<wxTextCtrl*>(window->FindWindow(field.id));
    EXPECT_EQ(CutFieldText(control), "") << control->GetValue().utf8_string();
  }
  KeepScreenshot(GrabWindow(window), "profile_window_widest");
  window->Hide();
}

TEST_F(ProfileWindowTest, ZeroIntervalAndAnEmptySecond) {
  clock->Advance(16);
  window->FrameTick();
  EXPECT_EQ(Value(10247), "0.016");
  EXPECT_EQ(Value(10248), "62.500");

  window->FrameTick();
  EXPECT_EQ(Value(10247), "0.000");
  EXPECT_EQ(Value(10248), wxString::FromUTF8("\u221e"));

  clock->Advance(984);
  Tick();
  EXPECT_EQ(Value(10264), "2.000");

  clock->Advance(1000);
  Tick();
  EXPECT_EQ(Value(10264), "0.000");
  // Frame values stay until the next pass.
  EXPECT_EQ(Value(10247), "0.000");
}

TEST_F(ProfileWindowTest, CloseOnlyHidesAndHidingKeepsTheValues) {
  clock->Advance(40);
  window->FrameTick();
  window->Show();
  KeepScreenshot(GrabWindow(window), "profile_window");
  // The close request is refused and the window hidden instead.
  EXPECT_FALSE(window->Close());
  EXPECT_FALSE(window->IsShown());
  PumpGui();
  ASSERT_TRUE(window);
  window->Show();
  EXPECT_EQ(Value(10247), "0.040");
  EXPECT_EQ(Value(10248), "25.000");
  window->Hide();
}

TEST_F(ProfileWindowTest, AForcedCloseDestroysIt) {
  EXPECT_TRUE(window->Close(true));
  PumpGui();
  EXPECT_FALSE(window);
}

}  // namespace
