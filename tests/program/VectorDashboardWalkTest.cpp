// A person designs a gauge in the Vortyx Editor, then shows it live: a new
// Vortyx tab on the Dashboards page opens the file at the "Auto" zoom, the
// Simulated Vehicle is connected and monitored, and while its frames arrive
// the needle's pointer, the two value texts and the state picture on screen
// follow the log's current values. The configuration saved under a new name
// brings the tab back in the program's next run.
//
// The dashboard is found by what it holds (a needle on "SAE.RPM", texts on
// "SAE.VSS" and "SAE.RPM", a state tracker with "Off" and "On"), never by
// where the designer put it: every place on screen is derived from the
// loaded objects.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DashboardSteps.h"
#include "GaugeDesignSteps.h"
#include "ProgramWalk.h"
#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "ui/designer/VortyxFrame.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoRenderContext.h"
#include "vector-dashboard/KelvoStateTracker.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

constexpr char kGaugeFile[] = "/gauge.vgz";
constexpr char kConfigurationFile[] = "/my-gauges.cfg";
constexpr char kTabName[] = "My Gauges";
// The needle's range as designed.
constexpr double kRpmStart = 0.0;
constexpr double kRpmEnd = 8000.0;
constexpr double kDegrees = 180.0 / M_PI;
// Samples of the live picture taken while frames arrive.
constexpr int kLiveSamples = 5;

// Every object below object, depth first, that matches.
void Collect(KelvoObject* object, const std::function<bool(KelvoObject&)>& matches,
             std::vector<KelvoObject*>& found) {
  for (KelvoObject* child = object ? object->GetFirstChild() : nullptr; child; child = child->GetNextSibling()) {
    if (matches(*child)) found.push_back(child);
    Collect(child, matches, found);
  }
}

// The one object of the type on the PID (any PID when pid is null); null,
// with a failure, when there is not exactly one. Tick marks' labels and
// lines are part of their scale, not objects in their own right.
template <class Kind>
Kind* FindOne(Kelvoboard* board, uint32_t type, const char* pid) {
  std::vector<KelvoObject*> found;
  Collect(
      board,
      [&](KelvoObject& object) {
        if (object.GetTypeCode() != type) return false;
        if (object.GetParent() && object.GetParent()->GetTypeCode() == kKelvoTypeTickMarks) return false;
        if (!pid) return true;
        const YArrayString pids = object.GetPidNames();
        for (uint32_t i = 0; i < pids.GetCount(); ++i)
          if (pids.GetAt(i) == pid) return true;
        return false;
      },
      found);
  EXPECT_EQ(found.size(), 1u) << "objects of type " << type << " on " << (pid ? pid : "any PID");
  return found.size() == 1 ? dynamic_cast<Kind*>(found[0]) : nullptr;
}

// The objects the walk watches, found by what the design holds.
struct Gauge {
  KelvoNeedle* needle = nullptr;
  KelvoLine* pointer = nullptr;
  KelvoText* speed = nullptr;
  KelvoText* engineSpeed = nullptr;
  KelvoStateTracker* tracker = nullptr;
  KelvoPicture* on = nullptr;
  KelvoPicture* off = nullptr;

  explicit Gauge(Kelvoboard* board) {
    if (!board) return;
    needle = FindOne<KelvoNeedle>(board, kKelvoTypeNeedle, "SAE.RPM");
    speed = FindOne<KelvoText>(board, kKelvoTypeText, "SAE.VSS");
    engineSpeed = FindOne<KelvoText>(board, kKelvoTypeText, "SAE.RPM");
    tracker = FindOne<KelvoStateTracker>(board, kKelvoTypeStateTracker, nullptr);
    for (KelvoObject* child = needle ? needle->GetFirstChild() : nullptr; child && !pointer;
         child = child->GetNextSibling())
      pointer = dynamic_cast<KelvoLine*>(child);
    for (KelvoObject* item = tracker ? tracker->GetFirstChild() : nullptr; item; item = item->GetNextSibling()) {
      auto* state = dynamic_cast<KelvoStateItem*>(item);
      KelvoPicture* picture = nullptr;
      for (KelvoObject* child = item->GetFirstChild(); child && !picture; child = child->GetNextSibling())
        picture = dynamic_cast<KelvoPicture*>(child);
      if (state && state->GetStateId() == "On") on = picture;
      if (state && state->GetStateId() == "Off") off = picture;
    }
  }
  bool Complete() const { return needle && pointer && speed && engineSpeed && tracker && on && off; }

  // What the design says the objects hold.
  void ExpectAsDesigned() const {
    ASSERT_TRUE(Complete());
    EXPECT_EQ(needle->GetNeedleType(), KelvoNeedle::kCircular);
    EXPECT_EQ(needle->GetSweep(), 270.0);
    EXPECT_TRUE(speed->GetUseObdiiValue());
    EXPECT_TRUE(engineSpeed->GetUseObdiiValue());
    EXPECT_STREQ(speed->GetFormatString().c_str(), "%.0f km/h");
    EXPECT_STREQ(engineSpeed->GetFormatString().c_str(), "%.0f rpm");
    EXPECT_STREQ(tracker->GetDefaultState().c_str(), "On");
    EXPECT_STREQ(tracker->GetCurrentState().c_str(), "On");
    EXPECT_GT(on->GetImage().GetWidth(), 0);
    EXPECT_GT(off->GetImage().GetWidth(), 0);
  }
};

// From the coordinates of the object's parent to the render panel's pixels,
// as the dashboard draws: the panel's 0..100 square, the aspect and the zoom
// the last paint derived, then the ancestors' transforms.
cairo_matrix_t ToPanel(const Kelvoboard& board, const KelvoObject& object, const wxSize& panel) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, panel.x * 0.01, panel.y * 0.01);
  board.ApplyAspectRatio(cr, panel.x, panel.y);
  board.ApplyZoomTransform(cr);
  cairo_matrix_t ancestors;
  object.GetParent()->GetTransform(ancestors, true);
  cairo_transform(cr, &ancestors);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return matrix;
}

YGPoint Apply(const cairo_matrix_t& matrix, YGPoint point) {
  cairo_matrix_transform_point(&matrix, &point.x, &point.y);
  return point;
}

YGPoint ApplyToVector(const cairo_matrix_t& matrix, YGPoint vector) {
  cairo_matrix_transform_distance(&matrix, &vector.x, &vector.y);
  return vector;
}

YGPoint Turned(const YGPoint& vector, double degrees) {
  const double c = std::cos(degrees / kDegrees), s = std::sin(degrees / kDegrees);
  return YGPoint(c * vector.x - s * vector.y, s * vector.x + c * vector.y);
}

double AngleOf(const YGPoint& vector) { return std::atan2(vector.y, vector.x) * kDegrees; }

// The difference of two angles in degrees, folded into [-period/2, period/2).
double AngleBetween(double a, double b, double period = 360.0) {
  double d = std::fmod(a - b, period);
  if (d < -period / 2) d += period;
  if (d >= period / 2) d -= period;
  return d;
}

// The tab's render panel as the screen shows it: the grab of the tab and
// where the panel lies in it.
struct PanelShot {
  wxImage shot;
  wxPoint offset;
  wxSize size;

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < size.x && y < size.y; }
  wxColour At(int x, int y) const {
    const int sx = x + offset.x, sy = y + offset.y;
    return wxColour(shot.GetRed(sx, sy), shot.GetGreen(sx, sy), shot.GetBlue(sx, sy));
  }
};

PanelShot GrabPanel(VortyxFrame* tab) {
  VortyxRenderPanel* panel = tab->GetRenderPanel();
  PanelShot grab;
  grab.shot = GrabWindow(tab);
  grab.offset = panel->GetScreenPosition() - tab->GetScreenPosition();
  grab.size = panel->GetClientSize();
  return grab;
}

bool Near(const wxColour& a, const YGColor& b, int tolerance) {
  return std::abs(a.Red() - b.GetRed()) <= tolerance && std::abs(a.Green() - b.GetGreen()) <= tolerance &&
         std::abs(a.Blue() - b.GetBlue()) <= tolerance;
}

// Where the pointer stands on screen: the ray from the centre, between the
// inner and the outer radius, that runs most fully through pixels of the
// pointer's colour (a pixel beside the ray counts), in steps of a quarter
// degree clockwise from +x; of the rays that do within 5 % as well, the
// middle one. A pointer through its centre is looked for as an axis (period
// 180: both halves count). A large text of the same colour covers a ray
// only in part, a thin line along it all of it. NaN when no ray is covered
// for 90 % of its length.
double MeasuredPointerAngle(const PanelShot& grab, const YGPoint& centre, double inner, double outer,
                            const YGColor& colour, double period) {
  const auto matches = [&](double x, double y) {
    const int px = int(std::floor(x)), py = int(std::floor(y));
    return grab.Inside(px, py) && Near(grab.At(px, py), colour, 60);
  };
  constexpr double kStep = 0.25;
  std::vector<double> cover;
  for (double angle = 0; angle < period; angle += kStep) {
    const double dx = std::cos(angle / kDegrees), dy = std::sin(angle / kDegrees);
    int samples = 0, on = 0;
    for (double side : period < 360.0 ? std::vector<double>{1, -1} : std::vector<double>{1}) {
      for (double r = inner; r <= outer; r += 1.0) {
        const double x = centre.x + side * r * dx, y = centre.y + side * r * dy;
        ++samples;
        if (matches(x, y) || matches(x - dy, y + dx) || matches(x + dy, y - dx)) ++on;
      }
    }
    cover.push_back(samples ? double(on) / samples : 0.0);
  }
  const double best = *std::max_element(cover.begin(), cover.end());
  if (best < 0.9) return std::nan("");
  // The covered rays form one run around the pointer (possibly across 0°).
  const size_t peak = size_t(std::max_element(cover.begin(), cover.end()) - cover.begin());
  const size_t n = cover.size();
  size_t first = 0, last = 0;
  while (first + 1 < n && cover[(peak + n - first - 1) % n] >= 0.95 * best) ++first;
  while (last + 1 < n && cover[(peak + last + 1) % n] >= 0.95 * best) ++last;
  return std::fmod((double(peak) + (double(last) - double(first)) / 2.0) * kStep + period, period);
}

// The pointer at the engine speed: the angle measured on the grab against
// the ray the needle's range and sweep give that speed.
void ExpectPointerOnRpm(const Kelvoboard& board, const Gauge& gauge, const PanelShot& grab, double rpm) {
  const cairo_matrix_t toPanel = ToPanel(board, *gauge.needle, grab.size);
  const YGPoint centre = gauge.needle->GetCenterPoint();
  YGPoint tip = gauge.pointer->GetStartPoint(), root = gauge.pointer->GetEndPoint();
  const auto distance = [&](const YGPoint& p) { return std::hypot(p.x - centre.x, p.y - centre.y); };
  if (distance(root) > distance(tip)) std::swap(tip, root);
  // A pointer whose ends lie about as far from the centre shows an axis,
  // not a ray.
  const bool axis = distance(root) > 0.8 * distance(tip);
  const double turn = std::clamp((rpm - kRpmStart) / (kRpmEnd - kRpmStart), 0.0, 1.0) * gauge.needle->GetSweep();
  const YGPoint ray = ApplyToVector(toPanel, Turned(YGPoint(tip.x - centre.x, tip.y - centre.y), turn));
  const double length = std::hypot(ray.x, ray.y);
  // The pixels near the centre tell no direction; a pointer that starts
  // away from it has none there.
  const YGPoint fromRoot = ApplyToVector(toPanel, Turned(YGPoint(root.x - centre.x, root.y - centre.y), turn));
  const double inner = axis ? 0.2 * length : std::max(0.2 * length, std::hypot(fromRoot.x, fromRoot.y));
  const double period = axis ? 180.0 : 360.0;
  const double measured = MeasuredPointerAngle(grab, Apply(toPanel, centre), inner, 0.95 * length,
                                               gauge.pointer->GetBrush().GetColor(), period);
  ASSERT_FALSE(std::isnan(measured)) << "at " << rpm
                                     << " rpm no ray from the needle's centre runs along the pointer's colour";
  EXPECT_NEAR(AngleBetween(measured, AngleOf(ray), period), 0.0, 2.0)
      << rpm << " rpm: the pointer stands at " << measured << "°, the ray is at " << AngleOf(ray) << "°";
}

// The picture's middle half on screen: mostly of the colour kind (green:
// its green well above red and blue; red the other way round).
double ShareOfColour(const Kelvoboard& board, const KelvoPicture& picture, const PanelShot& grab, bool green) {
  const cairo_matrix_t toPanel = ToPanel(board, picture, grab.size);
  const YGPoint centre = picture.GetCentre();
  const YGSize size = picture.GetSize();
  const YGPoint a = Apply(toPanel, YGPoint(centre.x - size.width / 4, centre.y - size.height / 4));
  const YGPoint b = Apply(toPanel, YGPoint(centre.x + size.width / 4, centre.y + size.height / 4));
  int total = 0, matching = 0;
  for (int y = int(std::min(a.y, b.y)); y <= int(std::max(a.y, b.y)); ++y) {
    for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x) {
      if (!grab.Inside(x, y)) continue;
      const wxColour c = grab.At(x, y);
      const int main = green ? c.Green() : c.Red(), other = green ? c.Red() : c.Green();
      ++total;
      if (main > 100 && main > 2 * other && main > 2 * c.Blue()) ++matching;
    }
  }
  return total ? double(matching) / total : 0.0;
}

// A copy of the dashboard drawn as the panel draws it, its two value texts
// showing the given texts and its needle standing at the engine speed.
class ReferencePicture {
 public:
  ReferencePicture(const Kelvoboard& board, const wxSize& size, double rpm, const wxString& speedText,
                   const wxString& engineSpeedText)
      : m_board(board), m_gauge(&m_board) {
    if (!m_gauge.Complete()) return;
    m_gauge.needle->SetTestValue(std::clamp((rpm - kRpmStart) / (kRpmEnd - kRpmStart), 0.0, 1.0) * 100.0);
    for (auto [text, shown] : {std::pair(m_gauge.speed, speedText), std::pair(m_gauge.engineSpeed, engineSpeedText)}) {
      text->SetUseObdiiValue(false);
      text->SetFormatString(shown.utf8_str().data());
    }
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
    cairo_t* cr = cairo_create(m_surface);
    Kelvo_RenderToDC(&m_board, cr, size.x, size.y);
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
  }
  ~ReferencePicture() {
    if (m_surface) cairo_surface_destroy(m_surface);
  }
  ReferencePicture(const ReferencePicture&) = delete;
  ReferencePicture& operator=(const ReferencePicture&) = delete;

  const Gauge& GetGauge() const { return m_gauge; }

  // The pixels inside the text's outline box (a few pixels wider) that
  // differ from the grab; -1 without a picture.
  int DifferingAround(const KelvoText& text, const PanelShot& grab) {
    if (!m_surface) return -1;
    const wxRect box = TextBox(text, grab.size);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    int differing = 0;
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y) {
      for (int x = box.GetLeft(); x <= box.GetRight(); ++x) {
        const auto pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        const wxColour shown = grab.At(x, y);
        if (std::abs(int((pixel >> 16) & 0xff) - shown.Red()) > 24 ||
            std::abs(int((pixel >> 8) & 0xff) - shown.Green()) > 24 || std::abs(int(pixel & 0xff) - shown.Blue()) > 24)
          ++differing;
      }
    }
    return differing;
  }

  // The text's outline box on the panel, widened by 3 pixels, inside the
  // panel.
  wxRect TextBox(const KelvoText& text, const wxSize& size) {
    cairo_t* cr = cairo_create(m_surface);
    const KelvoRenderContext context{cr, size.x, size.y};
    cairo_path_t* region = text.GetRegion(context);
    wxRect box;
    if (region) {
      const cairo_matrix_t toPanel = ToPanel(m_board, text, size);
      cairo_set_matrix(cr, &toPanel);
      cairo_new_path(cr);
      cairo_append_path(cr, region);
      cairo_identity_matrix(cr);
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      cairo_path_extents(cr, &x1, &y1, &x2, &y2);
      cairo_path_destroy(region);
      box = wxRect(wxPoint(int(std::floor(x1)) - 3, int(std::floor(y1)) - 3),
                   wxPoint(int(std::ceil(x2)) + 3, int(std::ceil(y2)) + 3));
      box.Intersect(wxRect(size));
    }
    cairo_destroy(cr);
    return box;
  }

 private:
  Kelvoboard m_board;
  Gauge m_gauge;
  cairo_surface_t* m_surface = nullptr;
};

class VectorDashboardWalkTest : public ProgramWalkTest {
 protected:
  LogFileDocument& Log() { return Frame()->GetLogFileController()->GetDocument(); }

  // One moment of the live picture: the log's current values agree with
  // those the tab's objects hold, and they still hold them once the grab of
  // the screen is taken (the worker's next frame may come in between: then
  // the moment is taken again). Checks the pointer, both texts and the
  // state picture on that grab.
  void ExpectLiveMoment(VortyxFrame* tab, const Gauge& gauge, int sample) {
    PidValue rpm, speed;
    const auto agree = [&] {
      return Log().GetCurrentValue("SAE.RPM", rpm) && Log().GetCurrentValue("SAE.VSS", speed) &&
             rpm.metricValue == gauge.needle->GetObdiiValue().GetNumber() &&
             rpm.metricValue == gauge.engineSpeed->GetObdiiValue().GetNumber() &&
             speed.metricValue == gauge.speed->GetObdiiValue().GetNumber();
    };
    PanelShot grab;
    bool held = false;
    for (int attempt = 0; attempt < 10 && !held; ++attempt) {
      ASSERT_TRUE(RunProgramUntil(agree, std::chrono::seconds(5)))
          << "the needle holds " << gauge.needle->GetObdiiValue().GetNumber() << " rpm, the log " << rpm.metricValue;
      grab = GrabPanel(tab);
      held = gauge.needle->GetObdiiValue().GetNumber() == rpm.metricValue &&
             gauge.engineSpeed->GetObdiiValue().GetNumber() == rpm.metricValue &&
             gauge.speed->GetObdiiValue().GetNumber() == speed.metricValue;
    }
    ASSERT_TRUE(held) << "the values changed during every grab";
    EXPECT_TRUE(KeepScreenshot(grab.shot, wxString::Format("walk_vector_dashboard_live_%d", sample)));
    Kelvoboard* board = tab->GetDashboard();
    SCOPED_TRACE(wxString::Format("%.0f rpm, %.0f km/h", rpm.metricValue, speed.metricValue).utf8_string());
    ExpectPointerOnRpm(*board, gauge, grab, rpm.metricValue);

    // The texts as the person reads them: the grab matches a picture whose
    // texts say the current values, and not one whose texts say others.
    ReferencePicture shown(*board, grab.size, rpm.metricValue, wxString::Format("%.0f km/h", speed.metricValue),
                           wxString::Format("%.0f rpm", rpm.metricValue));
    ReferencePicture other(*board, grab.size, rpm.metricValue, wxString::Format("%.0f km/h", speed.metricValue + 11),
                           wxString::Format("%.0f rpm", rpm.metricValue + 11));
    ASSERT_TRUE(shown.GetGauge().Complete());
    for (auto [text, reference] : {std::pair(gauge.speed, shown.GetGauge().speed),
                                   std::pair(gauge.engineSpeed, shown.GetGauge().engineSpeed)}) {
      const wxRect box = shown.TextBox(*reference, grab.size);
      ASSERT_FALSE(box.IsEmpty()) << reference->GetFormatString().c_str();
      const int same = shown.DifferingAround(*reference, grab);
      const KelvoText* otherText = text == gauge.speed ? other.GetGauge().speed : other.GetGauge().engineSpeed;
      const int differ = other.DifferingAround(*otherText, grab);
      EXPECT_LE(same, box.width * box.height / 100) << "the shown text is not " << reference->GetFormatString().c_str();
      EXPECT_GT(differ, 4 * same + 20) << "a text of other values would look the same";
    }

    EXPECT_STREQ(gauge.tracker->GetCurrentState().c_str(), "On");
    EXPECT_GE(ShareOfColour(*board, *gauge.on, grab, true), 0.9) << "the \"On\" picture";
    EXPECT_LE(ShareOfColour(*board, *gauge.off, grab, false), 0.05) << "the \"Off\" picture";
  }
};

TEST_F(VectorDashboardWalkTest, AGaugeDesignedThenShownLiveAndOnTheNextRun) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  {
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(RunProgramUntil([&] { return person.Seen().size() == 1u && Frame() && Frame()->IsShown(); }));
  }
  EXPECT_FALSE(Obd2Thread::IsConnected());

  const std::string gaugeFile = Home() + kGaugeFile;
  DesignTheGauge(gaugeFile);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), "walk_vector_dashboard_designed"));

  // A new Vortyx tab, named; Open Dashboard with the file; zoom "Auto".
  VortyxFrame* tab = NewVortyxDashboard(Frame(), kTabName);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetTitle(), kTabName);
  EXPECT_NE(tab->GetDashboard(), nullptr) << "with no recent dashboard, the shipped one";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_vector_dashboard_new_tab"));
  {
    PersonAtScreen person({FileDialogStep("Load Dashboard Layout", gaugeFile)});
    ClickTool(tab, VortyxFrame::kOpenId);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  ASSERT_NE(tab->GetDashboard(), nullptr) << "the designed file opened";
  Gauge gauge(tab->GetDashboard());
  ASSERT_NO_FATAL_FAILURE(gauge.ExpectAsDesigned());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_vector_dashboard_opened"));
  SelectChoice(tab->GetZoomChoice(), "Auto");
  EXPECT_EQ(tab->GetZoomFactor(), 0.0);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_vector_dashboard_auto_zoom"));

  // Connect: the simulated car is already pulling away.
  SetSimulatedVehicle("delay=50; from=22");
  {
    PersonAtScreen person({
        {"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
        {"Connected", wxID_OK},
    });
    Command(ID_CONNECT);
    ASSERT_TRUE(RunUntilConnectedAndReady());
    EXPECT_EQ(CountContaining(person.Seen(), "Connected"), 1u);
  }
  EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), "walk_vector_dashboard_connected"));

  // Monitor: each moment taken after the needle has moved on.
  Command(ID_MONITOR);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsMonitoring(); }));
  double lastRpm = -1;
  std::vector<double> rpms;
  for (int sample = 0; sample < kLiveSamples; ++sample) {
    RunProgramUntil([&] { return gauge.needle->GetObdiiValue().GetNumber() != lastRpm; }, std::chrono::seconds(3));
    ASSERT_NO_FATAL_FAILURE(ExpectLiveMoment(tab, gauge, sample));
    lastRpm = gauge.needle->GetObdiiValue().GetNumber();
    rpms.push_back(lastRpm);
  }
  std::sort(rpms.begin(), rpms.end());
  EXPECT_GE(std::unique(rpms.begin(), rpms.end()) - rpms.begin(), 3) << "the needle moved while the car pulled away";

  // File -> Save Configuration As, then Exit: only the monitored log is
  // offered for saving.
  SaveConfigurationAs(Home() + kConfigurationFile);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), "walk_vector_dashboard_saved"));
  ExitAndCheckClean({{"Do you want to save the current log file?", wxID_NO}});
  if (HasFailure()) return;
  EXPECT_EQ(RunAgain("VectorDashboardWalkTest.DISABLED_SecondRun"), 0);
}

// Run by the walk above in a process of its own, on its home: the saved
// configuration opens at the start and shows the tab with the designed
// dashboard at the "Auto" zoom.
TEST_F(VectorDashboardWalkTest, DISABLED_SecondRun) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the vector dashboard walk's second run";
  {
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(RunProgramUntil([&] { return person.Seen().size() == 1u && LastVortyxTab(Frame()); }));
    EXPECT_EQ(person.Seen().size(), 1u) << "no question or error besides the connection prompt";
  }
  VortyxFrame* tab = LastVortyxTab(Frame());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetTitle(), kTabName);
  ASSERT_NE(tab->GetDashboard(), nullptr);
  Gauge(tab->GetDashboard()).ExpectAsDesigned();
  EXPECT_EQ(tab->GetZoomChoice()->GetStringSelection(), "Auto");
  EXPECT_EQ(tab->GetZoomFactor(), 0.0);
  Frame()->ShowChildFrame(tab);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_vector_dashboard_next_run"));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
