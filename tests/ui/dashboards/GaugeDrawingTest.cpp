// The four gauge types drawn at 400 × 400 on memory device contexts under
// the display, judged by pixel colours at the places the geometry computes:
// needles, bands, ticks, fill and markers, the drawing modes, damaged
// settings, and the device context given back as it was found. The
// pictures are kept in the test output folder.
#include <gtest/gtest.h>
#include <wx/geometry.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "dashboard-model/BarGeometry.h"
#include "dashboard-model/GaugeGeometry.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/dashboards/DashboardCanvas.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "ui/dashboard-settings/GaugeSettingsRules.h"
#include "ui/dashboards/DashboardGauge.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const wxColour kNeedleFill(128, 128, 0);
const wxColour kNeedleOutline(255, 255, 0);
const wxColour kFace(64, 64, 64);
const wxColour kGreenBand(0, 192, 0);
const wxColour kOrangeBand(255, 160, 0);
const wxColour kRedBand(255, 0, 0);

// True when a pixel within distance of (x, y) has the colour.
bool Near(const wxImage& image, int x, int y, const wxColour& colour, int distance = 1) {
  for (int dy = -distance; dy <= distance; ++dy)
    for (int dx = -distance; dx <= distance; ++dx)
      if (IsColour(image, x + dx, y + dy, colour)) return true;
  return false;
}

int CountIn(const wxImage& image, const wxRect& r, const wxColour& colour) {
  int count = 0;
  for (int y = r.y; y <= r.GetBottom(); ++y)
    for (int x = r.x; x <= r.GetRight(); ++x) count += IsColour(image, x, y, colour);
  return count;
}

// The pixel at screen angle theta (degrees with the conversion given) and
// radius from (cx, cy).
wxPoint At(double cx, double cy, double theta, double radius, double radiansPerDegree = kDialRadiansPerDegree) {
  return wxPoint(int(cx + radius * std::cos(theta * radiansPerDegree)),
                 int(cy + radius * std::sin(theta * radiansPerDegree)));
}

class GaugeDrawingTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    SetValues({50});
  }
  // The log's frames hold these values of "SAE.RPM"; the last is current.
  void SetValues(std::initializer_list<double> values) {
    m_log = std::make_unique<LogFileController>();
    for (const double v : values) {
      m_log->GetDocument().BeginFrame(1000);
      m_log->GetDocument().AddFrameValue(Number("SAE.RPM", v, v));
      ASSERT_TRUE(m_log->GetDocument().EndFrame());
    }
  }
  // A default gauge of the type on (0, 0, 400, 400) reading the log.
  std::unique_ptr<DashboardGauge> MakeGauge(uint32_t type) {
    auto gauge = std::make_unique<DashboardGauge>();
    gauge->SetParameterSource({&m_log->GetDocument(), nullptr});
    gauge->GetInfo().parameter = {"SAE.RPM", 0};
    gauge->GetInfo().gaugeType = type;
    // The bars' places below are worked out on a bar of the full height but
    // for 5 % at each end.
    gauge->GetInfo().barArea = {35, 5, 30, 90};
    gauge->SetArea(wxRect(0, 0, 400, 400));
    return gauge;
  }
  // The modes are those of printing, which renders the static layer afresh.
  wxImage Draw(DashboardGauge& gauge, const wxString& name, bool transparent = false, bool black = false) {
    Canvas canvas(400, 400);
    gauge.Draw(canvas.Dc(), transparent || black, transparent, black);
    return canvas.Picture(name);
  }

  std::unique_ptr<LogFileController> m_log;
};

TEST_F(GaugeDrawingTest, TheDialsNeedleEndsAtItsComputedTip) {
  auto gauge = MakeGauge(kGaugeDial);
  const wxImage image = Draw(*gauge, "gauge-dial");
  // Value 50 points straight up: tip (200, 41), base 9 pixels each side.
  const wxRect tip(195, 41, 11, 20);
  EXPECT_GE(CountIn(image, tip, kNeedleFill) + CountIn(image, tip, kNeedleOutline), 8);
  EXPECT_TRUE(IsColour(image, 200, 120, kNeedleFill));
  EXPECT_EQ(CountIn(image, wxRect(190, 20, 21, 18), kNeedleFill), 0) << "nothing beyond the tip";
  EXPECT_TRUE(IsColour(image, 300, 250, kFace));
  EXPECT_TRUE(IsColour(image, 2, 2, *wxBLACK)) << "the background";
}

TEST_F(GaugeDrawingTest, TheDialsBandsLieOnTheirRing) {
  auto gauge = MakeGauge(kGaugeDial);
  const wxImage image = Draw(*gauge, "gauge-dial-bands");
  const GaugeInfo& info = gauge->GetInfo();
  struct Case {
    double value;
    wxColour colour;
  };
  // Bands 0-30 green, 80-90 orange, 90-100 red, between 90 and 100 % of the radius.
  const Case cases[] = {{12.5, kGreenBand}, {86.25, kOrangeBand}, {97.5, kRedBand}};
  for (const Case& c : cases) {
    const wxPoint p = At(200, 200, DialAngle(info, c.value) + 90, 190);
    EXPECT_TRUE(IsColour(image, p.x, p.y, c.colour)) << c.value;
    const wxPoint inside = At(200, 200, DialAngle(info, c.value) + 90, 170);
    EXPECT_TRUE(IsColour(image, inside.x, inside.y, kFace)) << c.value << ": the face inside the ring";
  }
}

TEST_F(GaugeDrawingTest, ALineNeedleIsAsWideAsItsBase) {
  auto gauge = MakeGauge(kGaugeDial);
  gauge->GetInfo().needles[kNeedleCurrent].needleType = 1;
  const wxImage image = Draw(*gauge, "gauge-dial-line-needle");
  // The base points (−9, 0) and (9, 0): 18 pixels.
  const int wide = CountIn(image, wxRect(150, 120, 100, 1), kNeedleOutline);
  EXPECT_GE(wide, 17);
  EXPECT_LE(wide, 19);
  EXPECT_EQ(CountIn(image, wxRect(150, 120, 100, 1), kNeedleFill), 0) << "the line is the outline colour";
}

TEST_F(GaugeDrawingTest, TransparentModeMakesTheFaceAndBackgroundWhite) {
  auto gauge = MakeGauge(kGaugeDial);
  const wxImage image = Draw(*gauge, "gauge-dial-transparent", true, false);
  EXPECT_TRUE(IsWhite(image, 300, 250));
  EXPECT_TRUE(IsWhite(image, 2, 2));
  const wxPoint band = At(200, 200, DialAngle(gauge->GetInfo(), 12.5) + 90, 190);
  EXPECT_TRUE(IsColour(image, band.x, band.y, kGreenBand));
}

TEST_F(GaugeDrawingTest, BlackTextModeBlackensTicksButKeepsBands) {
  auto gauge = MakeGauge(kGaugeDial);
  // The first large tick from (37, 314) to (61, 297).
  const wxImage normal = Draw(*gauge, "gauge-dial-normal");
  EXPECT_TRUE(Near(normal, 49, 305, *wxWHITE));
  EXPECT_FALSE(Near(normal, 49, 305, *wxBLACK));
  const wxImage black = Draw(*gauge, "gauge-dial-black-text", false, true);
  EXPECT_TRUE(Near(black, 49, 305, *wxBLACK));
  EXPECT_FALSE(Near(black, 49, 305, *wxWHITE));
  const wxPoint band = At(200, 200, DialAngle(gauge->GetInfo(), 12.5) + 90, 190);
  EXPECT_TRUE(IsColour(black, band.x, band.y, kGreenBand));
  EXPECT_TRUE(IsColour(black, 300, 250, kFace));
}

TEST_F(GaugeDrawingTest, TheMeterStandsOverItsPivotWithBandsOutsideTheArc) {
  auto gauge = MakeGauge(kGaugeAnalogMeter);
  const wxImage image = Draw(*gauge, "gauge-meter");
  // Pivot (200, 399); value 50 points up to (200, 240).
  EXPECT_TRUE(IsColour(image, 200, 300, kNeedleFill));
  EXPECT_EQ(CountIn(image, wxRect(190, 200, 21, 35), kNeedleFill), 0);
  // The 90-100 band between 200 and 220 pixels from the pivot.
  const wxPoint band = At(200, 399, 225 + 0.975 * 90, 210);
  EXPECT_TRUE(IsColour(image, band.x, band.y, kRedBand));
  const wxPoint inside = At(200, 399, 225 + 0.975 * 90, 190);
  EXPECT_FALSE(IsColour(image, inside.x, inside.y, kRedBand));
  // The large tick at 270 degrees runs outward from the arc, (200, 199) to (200, 169).
  EXPECT_TRUE(Near(image, 200, 185, *wxWHITE));
  EXPECT_TRUE(IsColour(image, 200, 215, *wxBLACK)) << "inside the arc is the background";
}

TEST_F(GaugeDrawingTest, TheBarFillsFromItsStartToTheValue) {
  SetValues({20});
  auto gauge = MakeGauge(kGaugeBar);
  gauge->GetInfo().barStartPosition = 50;
  gauge->GetInfo().textAreas[kGaugeTextMaximum].active = false;  // it would cover the bar below the fill
  const wxImage image = Draw(*gauge, "gauge-bar");
  // 20 at y = 286, 50 at y = 200; the current diamond at 286.
  EXPECT_TRUE(IsColour(image, 160, 240, kNeedleFill));
  EXPECT_TRUE(IsColour(image, 160, 205, kNeedleFill));
  EXPECT_TRUE(IsColour(image, 160, 195, kFace));
  EXPECT_TRUE(IsColour(image, 160, 300, kFace));
  EXPECT_TRUE(IsColour(image, 200, 300, kNeedleFill)) << "the diamond reaches 18 pixels below the value";

  gauge->GetInfo().needles[kNeedleCurrent].active = false;
  gauge->SetStaticPartDirty(true);
  const wxImage inactive = Draw(*gauge, "gauge-bar-inactive");
  EXPECT_EQ(CountColour(inactive, kNeedleFill), 0) << "neither fill nor marker";
  EXPECT_EQ(CountColour(inactive, kNeedleOutline), 0);
}

TEST_F(GaugeDrawingTest, AWideShortBarShowsItsFillPastTheMarkerAndItsValueWhole) {
  SetValues({88});
  auto gauge = MakeGauge(kGaugeBar);
  gauge->GetInfo().rangeMaximum = 130;
  gauge->GetInfo().textAreas[kGaugeTextMaximum].active = false;
  gauge->SetArea(wxRect(0, 0, 600, 150));
  Canvas canvas(600, 150);
  gauge->Draw(canvas.Dc(), false, false, false);
  const wxImage image = canvas.Picture("gauge-bar-wide");
  // B = (210, 7, 180, 135), the scale from y = 127 up to 20: 88 at y = 55.
  // The fill shows between the bar's foot and the marker.
  EXPECT_TRUE(IsColour(image, 300, 70, kNeedleFill));
  EXPECT_TRUE(IsColour(image, 300, 110, kNeedleFill));
  EXPECT_TRUE(IsColour(image, 300, 40, kFace)) << "the marker stays near its value";
  EXPECT_EQ(Marked(image, wxRect(0, 149, 300, 1)) - CountIn(image, wxRect(0, 149, 300, 1), *wxBLACK), 0)
      << "the value's text stays above the box's bottom row";
}

TEST_F(GaugeDrawingTest, ALineMarkerCrossesTheBar) {
  SetValues({20});
  auto gauge = MakeGauge(kGaugeBar);
  gauge->GetInfo().needles[kNeedleCurrent].needleType = 1;
  const wxImage image = Draw(*gauge, "gauge-bar-line-marker");
  // 30 % of 120 pixels thick, across the bar at y = 286.
  const int tall = CountIn(image, wxRect(200, 250, 1, 80), kNeedleOutline);
  EXPECT_GE(tall, 35);
  EXPECT_LE(tall, 37);
  EXPECT_TRUE(IsColour(image, 145, 286, kNeedleOutline));
  EXPECT_TRUE(IsColour(image, 255, 286, kNeedleOutline));
}

TEST_F(GaugeDrawingTest, TheDigitalGaugeShowsTheValueTextThroughItsNumericFormat) {
  SetValues({2500.25});
  auto gauge = MakeGauge(kGaugeDigital);
  DashboardTextArea& value = gauge->GetInfo().textAreas[kGaugeTextValue];
  ASSERT_EQ(value.format, "%.0f");
  value.transparentBackground = false;
  const wxImage image = Draw(*gauge, "gauge-digital");
  const wxString text = GetParameterValueText(gauge->GetInfo().parameter, gauge->GetParameterSource());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(value.cache.text, text.utf8_string());
  EXPECT_EQ(CountColour(image, kNeedleFill), 0) << "no needles, fill or markers";
}

// Before the first value (no log, or none of its frames holds one) the
// digital gauge shows that it has none rather than nothing at all, and its
// maximum's frame shows empty rather than "Max: 0"; it never shows a
// multiplier, as it does not divide its value by one.
TEST_F(GaugeDrawingTest, TheDigitalGaugeShowsDashesUntilItsFirstValueAndNoMultiplier) {
  struct Case {
    const char* pid;
    bool log;
    const char* value;
    const char* maximum;
  };
  const Case cases[] = {{"SAE.VSS", true, "---", ""}, {"SAE.RPM", false, "---", ""}, {"SAE.RPM", true, "50", "Max: 50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pid) + (c.log ? " in the log" : " without a log"));
    auto gauge = MakeGauge(kGaugeDigital);
    GaugeInfo& info = gauge->GetInfo();
    info.parameter = {c.pid, 0};
    info.textAreas[kGaugeTextValue].format = "%s";
    if (!c.log) gauge->SetParameterSource({nullptr, nullptr});
    // With a field of its own, the drawn text is kept with the area; the
    // multiplier's field would show blue.
    for (const GaugeTextIndex index : {kGaugeTextValue, kGaugeTextMultiplier})
      info.textAreas[index].transparentBackground = false;
    info.textAreas[kGaugeTextMultiplier].backgroundColour = {0, 0, 255, 255};
    const wxImage image = Draw(*gauge, wxString::Format("gauge-digital-%s-%d", c.pid, int(c.log)));
    EXPECT_EQ(info.textAreas[kGaugeTextValue].cache.text, c.value);
    EXPECT_EQ(info.textAreas[kGaugeTextMaximum].cache.text, c.maximum);
    EXPECT_EQ(CountColour(image, *wxBLUE), 0) << "a multiplier drawn";
  }
}

// Without a value (a parameter the log has none of, or no parameter at
// all) every type's value text shows dashes, as the graphs and tables do,
// rather than a 0 that reads as a value; the needle, or the bar's marker,
// rests at the scale's start (-50 here, not at 0 in its middle) and the bar
// has no fill.
TEST_F(GaugeDrawingTest, WithoutAValueEveryGaugeShowsDashesAndRestsAtTheScalesStart) {
  for (const uint32_t type : {kGaugeDial, kGaugeAnalogMeter, kGaugeBar, kGaugeDigital}) {
    for (const char* pid : {"SAE.VSS", ""}) {
      SCOPED_TRACE(testing::Message() << "type " << type << " on \"" << pid << "\"");
      auto gauge = MakeGauge(type);
      GaugeInfo& info = gauge->GetInfo();
      info.parameter = {pid, 0};
      info.rangeMinimum = -50;
      info.rangeMaximum = 50;
      info.textAreas[kGaugeTextMaximum].active = false;
      // With a field of its own, the drawn text is kept with the area.
      info.textAreas[kGaugeTextValue].transparentBackground = false;
      const wxImage image = Draw(*gauge, wxString::Format("gauge-%u-no-value%s", type, *pid ? "" : "-no-parameter"));
      EXPECT_EQ(info.textAreas[kGaugeTextValue].cache.text, "---");
      if (type == kGaugeDigital) continue;
      // A point on the needle (or the marker's middle) at a value.
      const auto on = [&](double value) {
        if (type == kGaugeDial) return At(200, 200, DialAngle(info, value) + 90, 100);
        if (type == kGaugeAnalogMeter) {
          MeterFrame frame;
          EXPECT_TRUE(GetMeterFrame(info, frame));
          return At(frame.pivot.x, frame.pivot.y, MeterAngle(info, frame, value), frame.radiusY / 2,
                    kMeterRadiansPerDegree);
        }
        BarFrame frame;
        EXPECT_TRUE(GetBarFrame(info, frame));
        int position = 0;
        EXPECT_TRUE(BarPosition(info, frame, value, position));
        return wxPoint(200, position);
      };
      const wxPoint start = on(-50), middle = on(0);
      EXPECT_TRUE(Near(image, start.x, start.y, kNeedleFill)) << "at the start";
      EXPECT_EQ(CountIn(image, wxRect(middle.x - 2, middle.y - 2, 5, 5), kNeedleFill), 0) << "at 0";
      if (type == kGaugeBar)
        EXPECT_EQ(CountIn(image, wxRect(150, 56, 100, 260), kNeedleFill), 0) << "no fill above the marker";
    }
  }
}

// On a PID that is described but not scanned the gauge says so at its
// foot on screen; it draws itself above that note, so that the note covers
// none of its value text (a blue field here).
TEST_F(GaugeDrawingTest, TheUnscannedNoteCoversNoneOfTheGaugesValue) {
  PidSelection selection;
  auto records = std::make_unique<PidInfoRecord[]>(1);
  SetPidInfoText(records[0].uniqueId, "SAE.LOAD_PCT");
  SetPidInfoText(records[0].name, "Calculated Load Value");
  selection.SetPidInfoList(1, std::move(records));
  for (const uint32_t type : {kGaugeDial, kGaugeDigital, kGaugeBar, kGaugeAnalogMeter}) {
    SCOPED_TRACE(type);
    auto gauge = MakeGauge(type);
    gauge->SetParameterSource({&m_log->GetDocument(), &selection});
    GaugeInfo& info = gauge->GetInfo();
    info.parameter = {"SAE.LOAD_PCT", 0};
    DashboardTextArea& value = info.textAreas[kGaugeTextValue];
    value.transparentBackground = false;
    value.backgroundColour = {0, 0, 255, 255};
    // The note's text is yellow, as the needles' outlines are by default.
    for (GaugeNeedle& needle : info.needles) needle.outlineColour = {0, 255, 255, 255};
    Canvas canvas(400, 400);
    gauge->Draw(canvas.Dc(), false, false, false);
    const wxImage image = canvas.Picture(wxString::Format("gauge-%u-unscanned", type));
    int highestBlue = 400, lowestBlue = -1, highestNote = 400;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) {
        if (IsColour(image, x, y, *wxBLUE)) highestBlue = std::min(highestBlue, y), lowestBlue = y;
        if (IsColour(image, x, y, *wxYELLOW)) highestNote = std::min(highestNote, y);
      }
    ASSERT_LT(highestNote, 400) << "no note";
    ASSERT_GE(lowestBlue, 0) << "no value field";
    EXPECT_LT(lowestBlue, highestNote - 2) << "the value's field runs under the note";
    EXPECT_GE(lowestBlue, highestNote - 8) << "the value's field stands right above the note";
    // Whole: 20 % of the part above the note's strip (whose text starts a
    // few pixels below its top).
    EXPECT_GE(lowestBlue - highestBlue + 1, (highestNote - 4) / 5) << "the value's field cut by the note";
  }
}

TEST_F(GaugeDrawingTest, AnUnknownTypeDrawsNothingInEitherLayer) {
  auto gauge = MakeGauge(7);
  Canvas canvas(400, 400);
  gauge->DrawStatic(canvas.Dc());
  gauge->DrawDynamic(canvas.Dc());
  EXPECT_EQ(MarkedAll(canvas.Picture("gauge-type-7")), 0);
}

// Pen, brush and clip are given back: the meter's clip to its area does not
// reach the next box of a printed page.
TEST_F(GaugeDrawingTest, EveryTypeGivesTheContextBackAsItFoundIt) {
  for (const uint32_t type : {kGaugeDial, kGaugeDigital, kGaugeBar, kGaugeAnalogMeter}) {
    auto gauge = MakeGauge(type);
    gauge->SetArea(wxRect(20, 20, 150, 150));
    Canvas canvas(400, 400);
    wxMemoryDC& dc = canvas.Dc();
    const wxPen blue(*wxBLUE, 3, wxPENSTYLE_SOLID);
    dc.SetPen(blue);
    dc.SetBrush(*wxGREEN_BRUSH);
    dc.SetClippingRegion(0, 0, 390, 390);
    gauge->Draw(dc, true, false, false);
    wxRect clip;
    ASSERT_TRUE(dc.GetClippingBox(clip)) << type;
    EXPECT_EQ(clip, wxRect(0, 0, 390, 390)) << type;
    EXPECT_EQ(dc.GetPen().GetColour(), *wxBLUE) << type;
    EXPECT_EQ(dc.GetPen().GetWidth(), 3) << type;
    EXPECT_EQ(dc.GetBrush().GetColour(), *wxGREEN) << type;
    dc.DestroyClippingRegion();
    // The next box on the page.
    auto next = MakeGauge(type);
    next->SetArea(wxRect(200, 200, 150, 150));
    next->Draw(dc, true, false, false);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(360, 360, 30, 30);
    const wxImage image = canvas.Picture(wxString::Format("gauge-page-%u", type));
    EXPECT_TRUE(IsColour(image, 202, 202, *wxBLACK)) << type << ": the next box's background";
    EXPECT_EQ(CountIn(image, wxRect(360, 360, 30, 30), *wxBLACK), 900) << type;
  }
}

TEST_F(GaugeDrawingTest, AMeterChosenInTheSettingsShowsItsTextsClearOfItsLabels) {
  auto gauge = MakeGauge(kGaugeDial);
  gauge->GetInfo().rangeMaximum = 4000;
  ApplyGaugeType(gauge->GetInfo(), kGaugeAnalogMeter);
  const GaugeInfo& info = gauge->GetInfo();
  Draw(*gauge, "gauge-meter-texts");
  // Each label's frame, as the tick-label area is moved to it, against the
  // frames of the other texts (all percent of the 400-pixel area).
  MeterFrame frame;
  ASSERT_TRUE(GetMeterFrame(info, frame));
  const auto box = [](const DashboardRectDouble& r) { return wxRect2DDouble(r.x, r.y, r.width, r.height); };
  DashboardRectDouble label = info.textAreas[kGaugeTextTickLabels].area;
  for (const GaugeTick& tick : MeterTicks(info, frame, GetGaugeScale(info))) {
    if (tick.label < 0) continue;
    ASSERT_TRUE(GetMeterLabelPlace(info, frame, tick.at, label.x, label.y));
    for (const GaugeTextIndex text :
         {kGaugeTextMultiplier, kGaugeTextTitle, kGaugeTextMaximum, kGaugeTextValue, kGaugeTextUnits})
      EXPECT_FALSE(box(label).Intersects(box(info.textAreas[text].area))) << "label " << tick.label << ", text " << text;
  }
}

TEST_F(GaugeDrawingTest, TheMeterDrawsOnlyInsideItsArea) {
  auto gauge = MakeGauge(kGaugeAnalogMeter);
  gauge->GetInfo().analogMeterRadius = 150;
  gauge->SetArea(wxRect(100, 100, 200, 200));
  Canvas canvas(400, 400);
  gauge->Draw(canvas.Dc(), false, false, false);
  const wxImage image = canvas.Picture("gauge-meter-clipped");
  EXPECT_GT(MarkedAll(image), 200 * 200 * 9 / 10);
  EXPECT_EQ(Marked(image, wxRect(100, 100, 200, 200)), MarkedAll(image)) << "nothing outside the area";
}

// Damaged settings draw what they can and leave the context working.
TEST_F(GaugeDrawingTest, DamagedSettingsDrawWhatTheyCan) {
  struct Damage {
    const char* name;
    std::function<void(GaugeInfo&)> apply;
    bool backgroundShows;  // false: a huge outline covers it
  };
  const Damage damages[] = {
      {"range-0-0", [](GaugeInfo& i) { i.rangeMinimum = i.rangeMaximum = 0; }, true},
      {"range-nan", [](GaugeInfo& i) { i.rangeMinimum = kNaN; }, true},
      {"sweep-nan", [](GaugeInfo& i) { i.arcSweep = i.analogMeterSweep = kNaN; }, true},
      {"radius-huge", [](GaugeInfo& i) { i.analogMeterRadius = 1e12; }, true},
      {"bands-nan", [](GaugeInfo& i) { i.colourBands[0].rangeMinimum = i.colourBands[1].rangeMaximum = kNaN; }, true},
      {"needle-nan", [](GaugeInfo& i) { i.needles[kNeedleCurrent].width = kNaN; }, true},
      {"start-nan", [](GaugeInfo& i) { i.barStartPosition = kNaN; }, true},
      {"no-ticks", [](GaugeInfo& i) { i.ticks[kTicksLarge].count = 0; }, true},
      {"ticks-many", [](GaugeInfo& i) { i.ticks[kTicksLarge].count = i.ticks[kTicksMedium].count = 1 << 30; }, true},
      {"bar-area-nan", [](GaugeInfo& i) { i.barArea.x = kNaN; }, true},
      {"widths-damaged",
       [](GaugeInfo& i) {
         i.outlineWidth = 4294967295u;
         i.ticks[kTicksLarge].length = 2147483647;
         i.ticks[kTicksMedium].width = -5;
         i.needles[kNeedleCurrent].width = -30;
       },
       false},
  };
  for (const Damage& d : damages) {
    for (const uint32_t type : {kGaugeDial, kGaugeDigital, kGaugeBar, kGaugeAnalogMeter}) {
      auto gauge = MakeGauge(type);
      d.apply(gauge->GetInfo());
      Canvas canvas(400, 400);
      gauge->Draw(canvas.Dc(), false, false, false);
      canvas.Dc().SetPen(*wxTRANSPARENT_PEN);
      canvas.Dc().SetBrush(*wxBLUE_BRUSH);
      canvas.Dc().DrawRectangle(0, 0, 10, 10);
      const wxImage image = canvas.Picture(wxString::Format("gauge-%u-%s", type, d.name));
      EXPECT_EQ(CountIn(image, wxRect(0, 0, 10, 10), *wxBLUE), 100) << d.name << " " << type;
      if (d.backgroundShows) {
        EXPECT_TRUE(IsColour(image, 395, 12, *wxBLACK)) << d.name << " " << type;
      }
    }
  }
}

TEST_F(GaugeDrawingTest, AnEmptyRangeDrawsNoBandsOrTicksAndTheNeedleAtTheStart) {
  auto gauge = MakeGauge(kGaugeDial);
  gauge->GetInfo().rangeMinimum = gauge->GetInfo().rangeMaximum = 0;
  const wxImage image = Draw(*gauge, "gauge-dial-range-0-0");
  EXPECT_EQ(CountColour(image, kGreenBand), 0);
  EXPECT_EQ(CountColour(image, kOrangeBand), 0);
  EXPECT_FALSE(Near(image, 49, 305, *wxWHITE)) << "no first tick";
  EXPECT_TRUE(IsColour(image, 300, 250, kFace));
  // At the start of the scale the needle points to the lower left, tip (69, 291).
  EXPECT_GT(CountIn(image, wxRect(70, 240, 70, 55), kNeedleFill), 20);
  EXPECT_EQ(CountIn(image, wxRect(190, 40, 21, 60), kNeedleFill), 0);
}

// A refresh draws only what moves: the dynamic layer alone shows no face,
// bands or ticks, and the static layer alone no needle, fill or marker.
TEST_F(GaugeDrawingTest, TheLayersSplitWhatMovesFromWhatStays) {
  SetValues({20});
  for (const uint32_t type : {kGaugeDial, kGaugeBar, kGaugeAnalogMeter}) {
    auto gauge = MakeGauge(type);
    Canvas dynamic(400, 400), still(400, 400);
    gauge->DrawDynamic(dynamic.Dc());
    gauge->DrawStatic(still.Dc());
    const wxImage moving = dynamic.Picture(wxString::Format("gauge-%u-dynamic", type));
    const wxImage staying = still.Picture(wxString::Format("gauge-%u-static", type));
    EXPECT_GT(CountColour(moving, kNeedleFill), 50) << type;
    EXPECT_EQ(CountColour(staying, kNeedleFill), 0) << type;
    EXPECT_EQ(CountColour(moving, kGreenBand), 0) << type;
    EXPECT_EQ(CountColour(moving, kFace), 0) << type;
    EXPECT_EQ(CountColour(moving, *wxBLACK), 0) << type << ": no background";
    EXPECT_GT(CountColour(staying, *wxBLACK), 1000) << type;
  }
}

// A 0-200 bar (labels 0, 2 … 20) in a wide, short box as a dashboard of
// six tiled boxes gives it, on screen and on paper: its labels stand beside
// their ticks, each in its own frame (every fifth tick, 0 10 20: the steps
// are 10 pixels, and every second would read 0 4 8 …), none in the box's
// left part.
TEST_F(GaugeDrawingTest, AWideBarsLabelsStandBesideTheirTicksOnScreenAndOnPaper) {
  const wxRect area(2, 20, 710, 140);
  for (const bool printing : {false, true}) {
    SCOPED_TRACE(printing ? "printing" : "on screen");
    auto gauge = MakeGauge(kGaugeBar);
    GaugeInfo& info = gauge->GetInfo();
    info.rangeMaximum = 200;
    for (DashboardTextArea& area : info.textAreas)
      if (&area != &info.textAreas[kGaugeTextTickLabels]) area.active = false;
    gauge->SetArea(area);
    Canvas canvas(714, 162);
    gauge->Draw(canvas.Dc(), printing, false, false);
    const wxImage image = canvas.Picture(printing ? "gauge-bar-wide-printed" : "gauge-bar-wide-screen");
    BarFrame frame;
    ASSERT_TRUE(GetBarFrame(info, frame));
    const BarLabels labels = GetBarLabels(info, frame, GetGaugeScale(info));
    EXPECT_EQ(labels.every, 5);
    // The small text's pixels, smoothed over the black background.
    const auto ink = [&](const wxRect& r) {
      int count = 0;
      for (int y = r.y; y <= r.GetBottom(); ++y)
        for (int x = r.x; x <= r.GetRight(); ++x) count += LooksLike(image, x, y, *wxWHITE);
      return count;
    };
    int drawn = 0;
    for (const GaugeTick& tick : BarTicks(info, frame, GetGaugeScale(info))) {
      if (tick.label < 0 || tick.label % labels.every != 0) continue;
      double x = 0.0, y = 0.0;
      ASSERT_TRUE(GetBarLabelPlace(info, frame, labels, int(tick.at), false, x, y));
      const wxRect label(area.x + int(x * 7.1), area.y + int(y * 1.4), int(labels.width * 7.1),
                         int(labels.height * 1.4));
      EXPECT_GT(ink(label.Intersect(area)), 5) << "label " << tick.label;
      ++drawn;
    }
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(ink(wxRect(area.x, area.y, 100, area.height)), 0) << "the box's left part";
  }
}

// A dial turned into an analog meter in the settings, on a coolant range
// (-40 to 215) in a box 300 × 200: at the start, the middle and the end of
// the scale its needle reaches the arc and crosses none of the multiplier,
// value, units and maximum texts, and its pivot shows whole above the bottom edge.
TEST_F(GaugeDrawingTest, AMetersNeedleReachesItsArcClearOfItsTextsAboveAWholePivot) {
  const wxRect area(2, 20, 300, 200);
  for (const double value : {-40.0, 84.0, 215.0}) {
    SCOPED_TRACE(value);
    SetValues({value});
    auto gauge = MakeGauge(kGaugeDial);
    GaugeInfo& info = gauge->GetInfo();
    info.rangeMinimum = -40;
    info.rangeMaximum = 215;
    ApplyGaugeType(info, kGaugeAnalogMeter);
    gauge->SetArea(area);
    Canvas canvas(304, 222);
    gauge->Draw(canvas.Dc(), false, false, false);
    const wxImage image = canvas.Picture(wxString::Format("gauge-meter-settings-%.0f", value));
    const auto needle = [&](const wxRect& r) {
      return CountIn(image, r, kNeedleFill) + CountIn(image, r, kNeedleOutline);
    };
    MeterFrame frame;
    ASSERT_TRUE(GetMeterFrame(info, frame));
    const double theta = MeterAngle(info, frame, value) * kMeterRadiansPerDegree;
    const wxPoint tip(int(frame.pivot.x + 0.97 * frame.radiusX * std::cos(theta)),
                      int(frame.pivot.y + 0.97 * frame.radiusY * std::sin(theta)));
    EXPECT_GT(needle(wxRect(tip.x - 2, tip.y - 2, 5, 5)), 0) << "the needle at the arc";
    for (const GaugeTextIndex index :
         {kGaugeTextMultiplier, kGaugeTextTitle, kGaugeTextValue, kGaugeTextUnits, kGaugeTextMaximum}) {
      DashboardRect text;
      ASSERT_TRUE(GetPercentRectDouble({area.x, area.y, area.width, area.height}, info.textAreas[index].area, text));
      EXPECT_EQ(needle(wxRect(text.x, text.y, text.width, text.height)), 0) << "text area " << index;
    }
    DashboardRect pivot;
    ASSERT_TRUE(GetPivotEllipse(frame.pivot.x, frame.pivot.y, frame.radiusX, frame.radiusY,
                                info.needles[kNeedleCurrent].width, pivot));
    EXPECT_LE(pivot.y + pivot.height, area.GetBottom()) << "the pivot's disc inside the area";
    EXPECT_GT(needle(wxRect(frame.pivot.x - 2, pivot.y + pivot.height - 3, 5, 2)), 0) << "its foot drawn";
  }
}

// The first tick label chooses the font size; the others reuse it, so
// longer labels ("100" … "1000") do not shrink them.
TEST_F(GaugeDrawingTest, OnlyTheFirstTickLabelChoosesTheFontSize) {
  const auto labelSize = [this](int32_t count, double maximum) {
    auto gauge = MakeGauge(kGaugeDial);
    GaugeInfo& info = gauge->GetInfo();
    info.ticks[kTicksLarge].count = count;
    info.rangeMaximum = maximum;
    info.multiplier = 1;
    info.textAreas[kGaugeTextTickLabels].minimumDigits = 0;
    Canvas canvas(400, 400);
    gauge->DrawStatic(canvas.Dc());
    return info.textAreas[kGaugeTextTickLabels].font.size;
  };
  const int32_t oneDigit = labelSize(1, 1);  // labels "0" and "1"
  EXPECT_GT(oneDigit, 24) << "the first label grew to fill its area";
  EXPECT_EQ(labelSize(10, 1000), oneDigit) << "labels 0, 100 … 1000";
}

// A speed bar of 0-200 (x10) made a bar in the settings, full, in a narrow,
// a wide, a wide and short, and a tall box: each label's text stands right
// beside its tick's end and is tall enough to read, and the title and the
// multiplier stand clear of the fill.
TEST_F(GaugeDrawingTest, ABarsLabelsStandBesideTheirTicksAndItsTextsClearOfTheFillInEveryBox) {
  SetValues({200});
  const wxSize sizes[] = {{400, 400}, {1000, 300}, {1000, 150}, {300, 800}};
  for (const wxSize& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    auto gauge = MakeGauge(kGaugeDial);
    GaugeInfo& info = gauge->GetInfo();
    info.rangeMaximum = 200;
    ApplyGaugeType(info, kGaugeBar);
    info.barArea = GaugeInfo().barArea;
    gauge->SetArea(wxRect(0, 0, size.x, size.y));
    Canvas canvas(size.x, size.y);
    gauge->Draw(canvas.Dc(), false, false, false);
    const wxImage image = canvas.Picture(wxString::Format("gauge-bar-labels-%dx%d", size.x, size.y));
    BarFrame frame;
    ASSERT_TRUE(GetBarFrame(info, frame));
    const BarLabels labels = GetBarLabels(info, frame, GetGaugeScale(info));
    const int tickEnd = frame.bar.x - frame.thickness * info.ticks[kTicksLarge].length / 100;
    const auto ink = [&](int x, int y) { return LooksLike(image, x, y, *wxWHITE); };
    int drawn = 0;
    for (const GaugeTick& tick : BarTicks(info, frame, GetGaugeScale(info))) {
      if (tick.label < 0 || tick.label % labels.every != 0) continue;
      ++drawn;
      const int p = int(tick.at);
      // The text's nearest ink on the tick's row band, left of its end.
      int nearest = -1;
      for (int x = tickEnd - 2; x >= 0 && nearest < 0; --x)
        for (int y = std::max(0, p - 3); y <= std::min(size.y - 1, p + 3); ++y)
          if (ink(x, y)) nearest = x;
      ASSERT_GE(nearest, 0) << "label " << tick.label;
      EXPECT_LE(tickEnd - nearest, 10) << "label " << tick.label << " stands away from its tick";
      // Its height: the rows with ink in its frame's height, along its
      // first 40 pixels.
      const int half = int(labels.height * size.y / 200);
      int top = size.y, bottom = -1;
      for (int y = std::max(0, p - half); y <= std::min(size.y - 1, p + half); ++y)
        for (int x = nearest; x > nearest - 40 && x >= 0; --x)
          if (ink(x, y)) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      // Digits 11 pixels high or more: a text of about 11 points.
      EXPECT_GE(bottom - top + 1, 11) << "label " << tick.label << " is hard to read";
    }
    EXPECT_GE(drawn, 3);
    std::array<PixelPoint, 4> fill;
    ASSERT_TRUE(GetBarFill(info, frame, 200, fill));
    const wxRect filled(wxPoint(fill[0].x, fill[0].y), wxPoint(fill[2].x, fill[2].y));
    for (const GaugeTextIndex index : {kGaugeTextMultiplier, kGaugeTextTitle}) {
      DashboardRect text;
      ASSERT_TRUE(GetPercentRectDouble(info.area, info.textAreas[index].area, text));
      EXPECT_FALSE(filled.Intersects(wxRect(text.x, text.y, text.width, text.height))) << "text area " << index;
    }
  }
}

}  // namespace
