// A person opens the shipped vector dashboard from the Dashboards page's
// "Gauges" row while the Simulated Vehicle pulls away: the rev counter's
// needle and text follow the recording, the picture changes only where the
// moving objects are, playback takes the needle back to the log's start,
// and the saved configuration brings the tab back in a second run.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/base/CommandIds.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/VexdralStatusBar.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/StatusBarLamps.h"
#include "tests/app/WindowShot.h"
#include "tests/support/MainWindowPieces.h"
#include "ui/designer/VortyxFrame.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoRenderContext.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/Kelvoboard.h"
#include "vector-dashboard/generator/DefaultDashboard.h"

namespace {

constexpr int kGaugesRow = 21532;
constexpr double kRadiansToDegrees = 180.0 / M_PI;

KelvoObject* FindById(KelvoObject* object, const std::string& id) {
  if (!object) return nullptr;
  if (id == object->GetObjectId().c_str()) return object;
  for (KelvoObject* child = object->GetFirstChild(); child; child = child->GetNextSibling())
    if (KelvoObject* found = FindById(child, id)) return found;
  return nullptr;
}

// The needle's angle on screen, degrees clockwise from +x: its rest angle
// turned by its own movement (the panel's units are square on screen).
double ShownAngle(const KelvoNeedle& needle) {
  cairo_matrix_t turn;
  cairo_matrix_init_identity(&turn);
  needle.GetTransform(turn, false);
  return kDefaultRpmGauge.restAngle + std::atan2(turn.yx, turn.xx) * kRadiansToDegrees;
}

// A mask over the render panel of every foreground object's region, each
// outline widened by a few pixels for its anti-aliased edge.
class ForegroundMask {
 public:
  ForegroundMask(int width, int height)
      : m_width(width), m_height(height), m_mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height)) {}
  ~ForegroundMask() { cairo_surface_destroy(m_mask); }
  ForegroundMask(const ForegroundMask&) = delete;
  ForegroundMask& operator=(const ForegroundMask&) = delete;

  // Adds the regions the foreground layer's objects have now.
  void Add(Kelvoboard& board) {
    KelvoObject* foreground = board.GetFirstChild()->GetNextSibling();
    cairo_t* cr = cairo_create(m_mask);
    // Dashboard units (the panel's x halved) to the panel's pixels.
    const double scale = DefaultDashboardViewScale(m_width, m_height);
    const YGPoint origin = DefaultDashboardViewPoint(YGPoint(0, 0), m_width, m_height);
    const KelvoRenderContext context{cr, m_width, m_height};
    AddChildren(*foreground, context, scale, origin);
    cairo_destroy(cr);
    cairo_surface_flush(m_mask);
  }

  bool Covers(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(m_mask);
    return data[y * cairo_image_surface_get_stride(m_mask) + x] != 0;
  }

 private:
  void AddChildren(const KelvoObject& parent, const KelvoRenderContext& context, double scale, const YGPoint& origin) {
    for (const KelvoObject* object = parent.GetFirstChild(); object; object = object->GetNextSibling()) {
      if (object->GetTypeCode() == kKelvoTypeContainer) {
        AddChildren(*object, context, scale, origin);
        continue;
      }
      cairo_matrix_t place;
      cairo_matrix_init_identity(&place);
      object->GetParent()->GetTransform(place, true);
      cairo_identity_matrix(context.cr);
      cairo_new_path(context.cr);
      cairo_path_t* region = object->GetRegion(context);
      if (!region) continue;
      YGPathTransform(region, place);
      cairo_matrix_t toPixels;
      cairo_matrix_init(&toPixels, 2 * scale, 0, 0, scale, origin.x, origin.y);
      YGPathTransform(region, toPixels);
      cairo_identity_matrix(context.cr);
      cairo_new_path(context.cr);
      cairo_append_path(context.cr, region);
      cairo_set_source_rgba(context.cr, 0, 0, 0, 1);
      cairo_set_line_width(context.cr, 8);
      cairo_fill_preserve(context.cr);
      cairo_stroke(context.cr);
      cairo_path_destroy(region);
    }
  }

  int m_width;
  int m_height;
  cairo_surface_t* m_mask;
};

class DefaultDashboardWalkTest : public ProgramWalkTest {
 protected:
  LogFileDocument& Log() { return Frame()->GetLogFileController()->GetDocument(); }

  // The rpm needle stands at `rpm` and the text writes it as a whole number.
  void ExpectShows(const KelvoNeedle& needle, const KelvoText& text, double rpm, double& angle) {
    angle = ShownAngle(needle);
    EXPECT_NEAR(DefaultNeedleAngle(kDefaultRpmGauge, rpm), angle, 0.5) << rpm << " rpm";
    EXPECT_EQ("%.0f", std::string(text.GetFormatString().c_str()));
  }

  // While recording, the worker runs a burst of values ahead of the
  // windows: the tab shows the engine speed of a frame logged since the
  // last look (`seen`, moved on to that frame), or of the frame the worker
  // is filling.
  void ExpectShowsRecentFrame(const KelvoNeedle& needle, const KelvoText& text, uint32_t& seen, double& angle) {
    double rpm = 0;
    const auto shownFrame = [&] {
      const double shown = text.GetObdiiValue().GetNumber();
      PidValue value;
      const uint32_t count = Log().GetFrameCount();
      for (uint32_t f = seen; f < count; ++f) {
        if (Log().GetFrameValue(f, kDefaultRpmGauge.pid, value) && value.metricValue == shown) {
          seen = f;
          rpm = shown;
          return true;
        }
      }
      if (!Log().GetCurrentValue(kDefaultRpmGauge.pid, value) || value.metricValue != shown) return false;
      rpm = shown;
      return true;
    };
    ASSERT_TRUE(RunProgramUntil(shownFrame, std::chrono::seconds(2)))
        << "the text shows " << text.GetObdiiValue().GetNumber() << " rpm, no frame since " << seen;
    ExpectShows(needle, text, rpm, angle);
  }

  // Playback: the needle and text show the log's current frame.
  void ExpectShowsCurrentFrame(const KelvoNeedle& needle, const KelvoText& text, double& angle) {
    PidValue rpm;
    const auto agree = [&] {
      return Log().GetCurrentValue(kDefaultRpmGauge.pid, rpm) &&
             rpm.metricValue == text.GetObdiiValue().GetNumber();
    };
    ASSERT_TRUE(RunProgramUntil(agree, std::chrono::seconds(2)))
        << "the text shows " << text.GetObdiiValue().GetNumber() << " rpm, the log " << rpm.metricValue;
    ExpectShows(needle, text, rpm.metricValue, angle);
  }
};

const char* const kConfigurationName = "/gauges.cfg";

TEST_F(DefaultDashboardWalkTest, TheGaugesFollowTheDrivePlaybackAndTheNextRun) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  // The ECUs answer at their own pace, so that the recording (and the
  // README's picture of it) is the drive a person would see.
  SetSimulatedVehicle("bus=can11; from=22");
  ASSERT_TRUE(StartConnected());
  EXPECT_EQ(ShownLamps(MainStatusBar(Frame())), (std::vector<Lamp>{Lamp::Green, Lamp::Green}));

  // The Gauges row opens the shipped dashboard without a question.
  OpenReadyMadeDashboard(Frame(), kGaugesRow);
  VortyxFrame* tab = LastVortyxTab(Frame());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ("Vortyx", tab->GetTitle());
  Kelvoboard* board = tab->GetDashboard();
  ASSERT_NE(board, nullptr);
  auto* needle = dynamic_cast<KelvoNeedle*>(FindById(board, kDefaultRpmGauge.needleId));
  auto* text = dynamic_cast<KelvoText*>(FindById(board, kDefaultRpmGauge.textId));
  ASSERT_NE(needle, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(0.0, tab->GetZoomFactor()) << "zoomed to fit, as a dashboard that keeps its aspect opens";

  // Recording: the needle follows the car pulling away.
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  const auto recording = std::chrono::steady_clock::now();
  std::vector<double> angles;
  uint32_t seen = 0;
  while (std::chrono::steady_clock::now() - recording < std::chrono::milliseconds(4500)) {
    RunProgramFor(std::chrono::milliseconds(250));
    double angle = 0;
    ExpectShowsRecentFrame(*needle, *text, seen, angle);
    if (HasFatalFailure()) return;
    if (std::chrono::steady_clock::now() - recording <= std::chrono::seconds(5)) angles.push_back(angle);
  }
  const auto [least, most] = std::minmax_element(angles.begin(), angles.end());
  EXPECT_GE(*most - *least, 10.0);
  std::vector<double> distinct = angles;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_GE(distinct.size(), 3u);

  // Two shots a second apart: they differ within the needle's sweep, and
  // nowhere outside the moving objects.
  VortyxRenderPanel* panel = tab->GetRenderPanel();
  const wxSize size = panel->GetClientSize();
  const wxPoint offset = panel->GetScreenPosition() - tab->GetScreenPosition();
  ForegroundMask moving(size.x, size.y);
  const wxImage first = GrabWindow(tab);
  moving.Add(*board);
  RunProgramFor(std::chrono::seconds(1));
  moving.Add(*board);
  const wxImage second = GrabWindow(tab);
  moving.Add(*board);
  EXPECT_TRUE(KeepScreenshot(second, "walk_default_dashboard"));
  ASSERT_EQ(first.GetSize(), second.GetSize());
  const YGPoint hub = DefaultDashboardViewPoint(kDefaultRpmGauge.centre, size.x, size.y);
  const double sweepRadius = kDefaultRpmGauge.needleLength * DefaultDashboardViewScale(size.x, size.y);
  int changedInSweep = 0, changedOutside = 0, moverPixels = 0;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      moverPixels += moving.Covers(x, y) ? 1 : 0;
      const int sx = x + offset.x, sy = y + offset.y;
      const bool same = first.GetRed(sx, sy) == second.GetRed(sx, sy) &&
                        first.GetGreen(sx, sy) == second.GetGreen(sx, sy) &&
                        first.GetBlue(sx, sy) == second.GetBlue(sx, sy);
      if (same) continue;
      if (std::hypot(x - hub.x, y - hub.y) <= sweepRadius) ++changedInSweep;
      if (!moving.Covers(x, y)) ++changedOutside;
    }
  }
  EXPECT_GT(changedInSweep, 20);
  EXPECT_EQ(changedOutside, 0);
  // The moving objects leave most of the picture to the comparison.
  EXPECT_LT(moverPixels, size.x * size.y / 4);
  // The whole window while recording, as the README shows it: the tool bar
  // and the client area (the grab reads nothing below them).
  const wxImage window = GrabWindow(Frame());
  const wxSize client = Frame()->GetClientSize();
  const wxSize content(client.x, std::min(window.GetHeight(), Frame()->GetClientAreaOrigin().y + client.y));
  EXPECT_TRUE(KeepScreenshot(window.GetSubImage(wxRect(wxPoint(0, 0), content)), "walk_default_dashboard_main_window"));

  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  RunProgramFor(std::chrono::milliseconds(300));

  // Playback from the first frame: the needle goes back, then follows.
  PidValue firstRpm;
  ASSERT_TRUE(Log().GetFrameValue(0, kDefaultRpmGauge.pid, firstRpm));
  Command(ID_PLAY);
  EXPECT_TRUE(Frame()->GetPlaybackController().GetTimer().IsRunning());
  ASSERT_EQ(0u, Log().GetCurrentFrame());
  EXPECT_NEAR(DefaultNeedleAngle(kDefaultRpmGauge, firstRpm.metricValue), ShownAngle(*needle), 0.5);
  std::vector<uint32_t> played;
  for (int i = 0; i < 6 && Frame()->GetPlaybackController().GetTimer().IsRunning(); ++i) {
    RunProgramFor(std::chrono::milliseconds(200));
    played.push_back(Log().GetCurrentFrame());
    double angle = 0;
    ExpectShowsCurrentFrame(*needle, *text, angle);
  }
  EXPECT_GT(played.back(), 0u);
  Command(ID_STOP);

  // Saved as a configuration (what Save Configuration As does once its
  // file dialog has the path); a second run opens it.
  ASSERT_TRUE(Frame()->GetConfigurationDocument()->Save(Home() + kConfigurationName));
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  if (HasFailure()) return;
  EXPECT_EQ(RunAgain("DefaultDashboardWalkTest.DISABLED_SecondRun"), 0);
}

// Run by the walk above in a process of its own, on its home: the saved
// configuration opens without a question or an error and shows the tab
// with the default dashboard at the zoom it had.
TEST_F(DefaultDashboardWalkTest, DISABLED_SecondRun) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the default dashboard walk's second run";
  {
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
  }
  {
    PersonAtScreen nobody({});
    ASSERT_TRUE(Frame()->GetConfigurationDocument()->Open(Home() + kConfigurationName));
    RunProgramFor(std::chrono::milliseconds(300));
    EXPECT_EQ(nobody.Seen(), std::vector<std::string>{});
  }
  VortyxFrame* tab = LastVortyxTab(Frame());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ("Vortyx", tab->GetTitle());
  ASSERT_NE(tab->GetDashboard(), nullptr);
  EXPECT_NE(FindById(tab->GetDashboard(), kDefaultRpmGauge.needleId), nullptr);
  EXPECT_NE(FindById(tab->GetDashboard(), kDefaultSpeedGauge.needleId), nullptr);
  EXPECT_EQ(0.0, tab->GetZoomFactor()) << "zoomed to fit, as it was saved";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_default_dashboard_reopened"));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
