// The needle: the share of its travel a value gives, how it turns, shifts or
// clips its children, and a needle and a text driven by a stub host through
// the callback table. Pictures are kept as PNGs in the build tree.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "KelvoDrawingSupport.h"
#include "KelvoStubHost.h"
#include "KelvoTestObjects.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

using kelvotest::DashboardView;
using kelvotest::ExpectProbes;
using kelvotest::kBlack;
using kelvotest::kClear;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kPi = 3.14159265358979323846;

// A black bar without outline, centred on the point.
KelvoRectangle* Bar(const YGPoint& center, const YGSize& size) {
  // Returns a raw pointer that nothing in these tests deletes; the callers pass it straight to
  // AddChild.
  auto* bar = new KelvoRectangle();
  bar->SetCenterPoint(center);
  bar->SetSize(size);
  // With no outline the ink ends at the given size, so probe pixels follow from centre and size:
  // (70, 50) with 40 by 2 covers x 50..90 and y 49..51.
  bar->GetPen().SetStyle(KelvoPen::kStyleTransparent);
  bar->GetBrush().SetColor(YGColor(0, 0, 0, 255));
  return bar;
}

// How far the needle's own matrix turns, in degrees 0..360, checked to be a
// turn about (50, 50).
double TurnDegrees(const KelvoNeedle& needle) {
  cairo_matrix_t matrix;
  needle.GetTransform(matrix, false);
  // A turn leaves its own centre where it is, so mapping (50, 50) onto itself proves the centre;
  // the angle alone would not show a turn about some other point.
  double x = 50, y = 50;
  cairo_matrix_transform_point(&matrix, &x, &y);
  EXPECT_NEAR(50, x, 1e-9);
  EXPECT_NEAR(50, y, 1e-9);
  // In a cairo matrix xx holds the cosine and yx the sine. With y pointing down, a positive angle
  // is clockwise on the picture.
  const double degrees = std::atan2(matrix.yx, matrix.xx) * 180.0 / kPi;
  // atan2 answers in -180..180, so a turn of 270 comes back as -90 and is lifted to 270. The small
  // tolerance keeps rounding noise just below 0 from being reported as nearly 360.
  return degrees < -1e-9 ? degrees + 360.0 : degrees;
}

// Each row sets up a fresh needle and checks both the fraction and the turn it leads to. The
// expected values rest on a default range of 0 to 100 and a default sweep of 270 degrees. A test
// value outranks the live one and may leave the range, while live values are held inside it. A
// range given backwards is not mirrored: 30, -5 and 200 all end at 1.
TEST(KelvoNeedleTest, TheValueTurnsTheNeedleByItsShareOfTheRange) {
  const struct {
    const char* name;
    std::function<void(KelvoNeedle&)> set;
    double fraction;
  } cases[] = {
      {"value 50", [](KelvoNeedle& n) { n.SetNumericValue(50); }, 0.5},
      {"value -20 rests at the start", [](KelvoNeedle& n) { n.SetNumericValue(-20); }, 0.0},
      {"value 500 stops at the end", [](KelvoNeedle& n) { n.SetNumericValue(500); }, 1.0},
      {"not a number rests at the start", [](KelvoNeedle& n) { n.SetNumericValue(kNaN); }, 0.0},
      {"test value 25", [](KelvoNeedle& n) { n.SetNumericValue(80); n.SetTestValue(25); }, 0.25},
      {"test value 150 is not clamped", [](KelvoNeedle& n) { n.SetTestValue(150); }, 1.5},
      {"range 100 to 0, value 30", [](KelvoNeedle& n) { n.SetCircularRange(100, 0); n.SetNumericValue(30); }, 1.0},
      {"range 100 to 0, value -5", [](KelvoNeedle& n) { n.SetCircularRange(100, 0); n.SetNumericValue(-5); }, 1.0},
      {"range 100 to 0, value 200", [](KelvoNeedle& n) { n.SetCircularRange(100, 0); n.SetNumericValue(200); }, 1.0},
      {"a text reads 0", [](KelvoNeedle& n) {
         // The type has to change first, because a source takes a text only while it is of a text
         // type. From then on the 80 is ignored, and the number stays 0.
         n.GetObdiiValue().SetValueType(kKelvoValueName);
         n.SetNumericValue(80);
         n.SetTextValue("Engine RPM");
       }, 0.0},
      {"a text rests midway in -50 to 50", [](KelvoNeedle& n) {
         // The number behind a text is 0, which lies 50 into a range 100 long, hence one half.
         n.SetCircularRange(-50, 50);
         n.GetObdiiValue().SetValueType(kKelvoValueUnits);
         n.SetTextValue("rpm");
       }, 0.5},
      {"a range of no length gives 0", [](KelvoNeedle& n) { n.SetCircularRange(40, 40); n.SetNumericValue(70); }, 0.0},
      {"and at its one value", [](KelvoNeedle& n) { n.SetCircularRange(40, 40); n.SetNumericValue(40); }, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoNeedle needle;
    c.set(needle);
    EXPECT_DOUBLE_EQ(c.fraction, needle.GetFraction());
    // TurnDegrees cannot tell full turns apart, so the expectation is reduced the same way: 1.5 *
    // 270 = 405 is compared as 45.
    EXPECT_NEAR(std::fmod(c.fraction * 270.0, 360.0), TurnDegrees(needle), 1e-9);
  }
}

// Needle type 0 (the default and what a file without the key gives) turns;
// type 1 with linear type 0 shifts as Offset does.
TEST(KelvoNeedleTest, UnknownTypesActAsCircularAndOffset) {
  const struct {
    int32_t needleType;
    int32_t linearType;
    // Expected turn for the circular rows and expected shift for the linear ones; the other column
    // is 0 and, for circular rows, not checked. Half of the 270 degree sweep is 135, and half of
    // the 60 unit default line is 30.
    double degrees;
    double dx;
  } cases[] = {{0, 1, 135, 0}, {7, 1, 135, 0}, {1, 0, 0, 30}, {1, 1, 0, 30}, {1, 9, 0, 30}, {1, 2, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.needleType << " " << c.linearType);
    KelvoNeedle needle;
    needle.SetNeedleType(c.needleType);
    needle.SetLinearType(c.linearType);
    needle.SetNumericValue(50);
    if (c.needleType != KelvoNeedle::kLinear) {
      EXPECT_NEAR(c.degrees, TurnDegrees(needle), 1e-9);
      // The checks below want a matrix without rotation, which a turned needle would fail.
      continue;
    }
    cairo_matrix_t matrix;
    needle.GetTransform(matrix, false);
    EXPECT_EQ(1.0, matrix.xx);
    EXPECT_EQ(0.0, matrix.yx);
    EXPECT_NEAR(c.dx, matrix.x0, 1e-9);
    EXPECT_NEAR(0, matrix.y0, 1e-9);
  }
}

// A bar from the centre to the right turned by 135°: it points down-left.
TEST(KelvoNeedleTest, ACircularNeedleTurnsItsChildrenClockwise) {
  KelvoNeedle needle;
  needle.AddChild(Bar(YGPoint(70, 50), YGSize(40, 2)));
  needle.SetNumericValue(50);
  DashboardView view(400, 400);
  // The view has 4 pixels to a unit. The clear probe at (320, 200) is the point (80, 50), which
  // the bar would cover if it had not turned.
  view.Draw(needle, "needle-circular-135");
  // 30 and 10 units along 135° from (50, 50) are (28.8, 71.2) and
  // (42.9, 57.1).
  ExpectProbes(view, {{115, 285, kBlack}, {172, 228, kBlack}, {320, 200, kClear}});
  // Drawing also clears the dirty mark that the changes above have set.
  EXPECT_FALSE(needle.IsDirty());

  cairo_path_t* region = needle.GetRegion(view.context());
  ASSERT_NE(nullptr, region);
  double x1, y1, x2, y2;
  // The extents come from the context's current path, not from the returned copy, so GetRegion has
  // to leave its path there. The copy still has to be destroyed by the caller.
  cairo_path_extents(view.cr(), &x1, &y1, &x2, &y2);
  cairo_path_destroy(region);
  // The far end lies 40 units from the centre, at about (21.7, 78.3). The tolerance of 1 takes in
  // the corners, which half the bar's width pushes out by another 0.7.
  EXPECT_NEAR(50 - 40 * std::sqrt(0.5), x1, 1);
  EXPECT_NEAR(50 + 40 * std::sqrt(0.5), y2, 1);
}

// Offset moves the children by the fraction of the line; Clip leaves them
// and shows only the band from the clip point to the moving point.
TEST(KelvoNeedleTest, ALinearNeedleShiftsOrClipsItsChildren) {
  // No linear type is set, so this also relies on Offset being the default.
  KelvoNeedle offset;
  offset.SetNeedleType(KelvoNeedle::kLinear);
  offset.AddChild(Bar(YGPoint(20, 40), YGSize(4, 4)));
  offset.SetNumericValue(50);
  // Here a unit is 8 pixels across but 6 down, so x and y convert differently. The clear probe at
  // (160, 240) is the bar's place before the shift.
  DashboardView shifted(800, 600);
  shifted.Draw(offset, "needle-linear-offset");
  // (20, 40) moved by (30, 0) is pixel (400, 240).
  ExpectProbes(shifted, {{400, 240, kBlack}, {160, 240, kClear}});

  KelvoNeedle clip;
  clip.SetNeedleType(KelvoNeedle::kLinear);
  clip.SetLinearType(KelvoNeedle::kClip);
  clip.SetClipPoint(YGPoint(20, 40));
  // The bar spans the whole width, so the left and right edges seen in the picture can come from
  // the clip alone. Its top is at pixel 210, and the probe at 212 shows that the band does not cut
  // the height.
  clip.AddChild(Bar(YGPoint(50, 40), YGSize(100, 10)));
  clip.SetNumericValue(50);
  DashboardView band(800, 600);
  band.Draw(clip, "needle-linear-clip");
  // x 20..50 is pixels 160..400.
  ExpectProbes(band, {{120, 240, kClear}, {164, 240, kBlack}, {280, 240, kBlack}, {396, 240, kBlack},
                      {404, 240, kClear}, {600, 240, kClear}, {280, 212, kBlack}});

  // At fraction 0 the moving point falls on the clip point and the band has no width. A new view
  // is needed because the old one still holds the first picture.
  clip.SetNumericValue(0);
  DashboardView none(800, 600);
  none.Draw(clip, "needle-linear-clip-0");
  double ink = 0.0;
  // Two columns per unit are sampled, and the sum must be exactly 0, so even a faint antialiased
  // edge in them would fail.
  for (int x = 0; x < 800; x += 4) ink += none.ColumnCoverage(x);
  EXPECT_EQ(0.0, ink);
}

// A sweep, centre or line that is not finite draws none of the children
// and leaves the context usable (the view checks its status).
TEST(KelvoNeedleTest, AMovementThatIsNotFiniteDrawsNothing) {
  const struct {
    const char* name;
    std::function<void(KelvoNeedle&)> set;
  } cases[] = {
      {"sweep", [](KelvoNeedle& n) { n.SetSweep(kNaN); }},
      {"infinite sweep", [](KelvoNeedle& n) { n.SetSweep(std::numeric_limits<double>::infinity()); }},
      {"centre", [](KelvoNeedle& n) { n.SetCenterPoint(YGPoint(kNaN, 50)); }},
      {"offset line", [](KelvoNeedle& n) {
         n.SetNeedleType(KelvoNeedle::kLinear);
         n.SetLinearPoints(YGPoint(20, 40), YGPoint(kNaN, 40));
       }},
      {"clip point", [](KelvoNeedle& n) {
         n.SetNeedleType(KelvoNeedle::kLinear);
         n.SetLinearType(KelvoNeedle::kClip);
         n.SetClipPoint(YGPoint(20, kNaN));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoNeedle needle;
    // This square covers (50, 50), the probed pixel (200, 200), with 30 units to spare on each
    // side, so a needle drawn in place would show there.
    needle.AddChild(Bar(YGPoint(50, 50), YGSize(60, 60)));
    needle.SetNumericValue(50);
    c.set(needle);
    DashboardView view(400, 400);
    view.Draw(needle, "needle-not-finite");
    ExpectProbes(view, {{200, 200, kClear}});
    // Clip does not move the children, so its matrix stays finite and the null region is asked of
    // the other cases alone.
    if (needle.GetNeedleType() != KelvoNeedle::kLinear || needle.GetLinearType() != KelvoNeedle::kClip)
      EXPECT_EQ(nullptr, needle.GetRegion(view.context()));
  }
}

TEST(KelvoNeedleTest, ANeedleTakesAnyChildButADashboardOrALayer) {
  KelvoNeedle needle;
  Kelvoboard board;
  KelvoLayer layer;
  KelvoRectangle rectangle;
  KelvoText text;
  KelvoNeedle other;
  EXPECT_FALSE(needle.CanAcceptChild(&board));
  EXPECT_FALSE(needle.CanAcceptChild(&layer));
  EXPECT_TRUE(needle.CanAcceptChild(&rectangle));
  EXPECT_TRUE(needle.CanAcceptChild(&text));
  EXPECT_TRUE(needle.CanAcceptChild(&other));
}

TEST(KelvoNeedleTest, ACloneReadsTheLiveValueAgain) {
  KelvoNeedle needle;
  needle.SetSweep(180);
  needle.AddChild(Bar(YGPoint(70, 50), YGSize(40, 2)));
  // Clears the marks left by the setup, so that the next IsDirty answers for the test value alone.
  kelvotest::CleanAll(needle);
  needle.SetTestValue(30);
  EXPECT_TRUE(needle.IsDirty());
  kelvotest::CleanAll(needle);
  // Setting the value it already has is no change and must not cause a redraw.
  needle.SetTestValue(30);
  EXPECT_FALSE(needle.IsDirty());
  std::unique_ptr<KelvoNeedle> clone(static_cast<KelvoNeedle*>(needle.Clone()));
  // -1 stands for no test value: the clone drops the 30, while the sweep and the child are carried
  // over.
  EXPECT_EQ(-1.0, clone->GetTestValue());
  EXPECT_EQ(180.0, clone->GetSweep());
  EXPECT_EQ(1u, clone->GetChildCount());
}

TEST(KelvoNeedleTest, ApplyTransformMovesEveryPointAndKeepsTheRest) {
  KelvoNeedle needle;
  cairo_matrix_t matrix;
  // Maps x to 2x and y to y + 10, so the centre (50, 50) becomes (100, 60) and the clip point (50,
  // 40) becomes (100, 50). The sweep is an angle and stays.
  cairo_matrix_init(&matrix, 2, 0, 0, 1, 0, 10);
  needle.ApplyTransform(matrix, 2, 1);
  EXPECT_EQ(100.0, needle.GetCenterPoint().x);
  EXPECT_EQ(60.0, needle.GetCenterPoint().y);
  EXPECT_EQ(100.0, needle.GetClipPoint().x);
  EXPECT_EQ(50.0, needle.GetClipPoint().y);
  EXPECT_EQ(270.0, needle.GetSweep());
  // The line from (40, 50) to (160, 50): half of it is 60 across.
  needle.SetNeedleType(KelvoNeedle::kLinear);
  needle.SetNumericValue(50);
  cairo_matrix_t own;
  needle.GetTransform(own, false);
  EXPECT_EQ(60.0, own.x0);
  // The 10 added to y moves both ends of the line alike, so it drops out of the shift.
  EXPECT_EQ(0.0, own.y0);
}

TEST(KelvoNeedleTest, ThePropertiesReadBackAndAbsentKeysReadAsZero) {
  KelvoNeedle needle;
  needle.SetNeedleType(KelvoNeedle::kLinear);
  needle.SetCenterPoint(YGPoint(40, 60));
  needle.SetSweep(-90);
  needle.SetCircularRange(10, 20);
  needle.SetLinearType(KelvoNeedle::kClip);
  needle.SetLinearPoints(YGPoint(1, 2), YGPoint(3, 4));
  needle.SetLinearRange(-5, 5);
  needle.SetClipPoint(YGPoint(7, 8));
  needle.GetObdiiValue().SetPidName("SAE.VSS");
  // Set to show that a test value does not survive the file: the needle read back reports -1.
  needle.SetTestValue(60);
  kelvotest::WrittenDocument written;
  needle.WriteXml(written.root());
  EXPECT_EQ(std::string::npos, written.Text().find("_pen")) << written.Text();
  for (kelvotest::Reader reader : {kelvotest::Reader::ReadOnly, kelvotest::Reader::ReadWrite}) {
    SCOPED_TRACE(kelvotest::ReaderName(reader));
    std::unique_ptr<YXmlDocument> document = kelvotest::Load(reader, written.Text());
    KelvoNeedle read;
    EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
    KelvoNeedle copy(needle);
    copy.SetTestValue(-1);
    kelvotest::WrittenDocument again;
    read.WriteXml(again.root());
    // Comparing the whole text covers the properties without a check for each one.
    EXPECT_EQ(written.Text(), again.Text());
    EXPECT_EQ(-1.0, read.GetTestValue());

    std::unique_ptr<YXmlDocument> empty = kelvotest::Load(reader, "<properties/>");
    KelvoNeedle bare;
    bare.ReadXml(*empty, empty->GetRoot());
    // Absent keys overwrite the constructor's defaults: the sweep becomes 0 rather than 270 and
    // the centre x 0 rather than 50.
    EXPECT_EQ(0, bare.GetNeedleType());
    EXPECT_EQ(0, bare.GetLinearType());
    EXPECT_EQ(0.0, bare.GetSweep());
    EXPECT_EQ(0.0, bare.GetCenterPoint().x);
    EXPECT_STREQ("", bare.GetObdiiValue().GetPidName().c_str());
    // A range of no length: the needle rests, whatever the value.
    bare.SetNumericValue(12);
    EXPECT_EQ(0.0, bare.GetFraction());
  }
}

// A stub host behind the callback table drives a needle and a value text;
// once its slots are emptied the text is empty and the number 0.
TEST(KelvoNeedleTest, AHostBehindTheCallbackTableDrivesANeedleAndAText) {
  kelvotest::TestContainer gauge;
  auto* needle = new KelvoNeedle();
  needle->AddChild(Bar(YGPoint(70, 50), YGSize(40, 2)));
  // With this range 4000 gives one half. No PID is set on the three children, since a new source
  // already reads SAE.RPM.
  needle->SetCircularRange(0, 8000);
  gauge.AddChild(needle);
  auto* value = new KelvoText();
  value->SetUseObdiiValue(true);
  value->SetFormatString("%.0f");
  value->SetPosition(YGPoint(50, 80));
  gauge.AddChild(value);
  auto* unit = new KelvoText();
  unit->SetUseObdiiValue(true);
  unit->GetObdiiValue().SetValueType(kKelvoValueUnits);
  unit->SetFormatString("[%s]");
  gauge.AddChild(unit);

  const auto refresh = [&gauge] {
    // Cleaning comes before updating; a mark found afterwards can then only stem from a value that
    // changed in this refresh.
    kelvotest::CleanAll(gauge);
    for (KelvoObject* child = gauge.GetFirstChild(); child; child = child->GetNextSibling()) child->UpdateValue();
  };
  {
    // The inner block bounds the host's life: when it ends the slots are empty, and the refresh
    // after it reads without a host.
    kelvotest::StubHost host;
    host.numbers["SAE.RPM"] = 4000.0;
    host.texts["SAE.RPM"] = "rpm";
    refresh();
    EXPECT_TRUE(needle->IsDirty());
    EXPECT_TRUE(value->IsDirty());
    EXPECT_TRUE(unit->IsDirty());
    EXPECT_DOUBLE_EQ(0.5, needle->GetFraction());
    EXPECT_EQ(4000.0, value->GetObdiiValue().GetNumber());
    EXPECT_STREQ("rpm", unit->GetObdiiValue().GetText().c_str());
    DashboardView view(400, 400);
    view.Draw(gauge, "needle-stub-host-4000");
    // Half of 8000: the needle turned by 135° points down-left.
    ExpectProbes(view, {{115, 285, kBlack}});
    // The host answers the same as before, so nothing may be marked for redrawing.
    refresh();
    EXPECT_FALSE(needle->IsDirty());
    EXPECT_FALSE(value->IsDirty());
    // A slot past the table changes nothing.
    Kelvo_SetHostCallback(3, nullptr);
    refresh();
    EXPECT_DOUBLE_EQ(0.5, needle->GetFraction());
  }
  refresh();
  EXPECT_EQ(0.0, needle->GetFraction());
  EXPECT_EQ(0.0, value->GetObdiiValue().GetNumber());
  EXPECT_STREQ("", unit->GetObdiiValue().GetText().c_str());
  DashboardView view(400, 400);
  view.Draw(gauge, "needle-stub-host-none");
  // At fraction 0 the bar is back unturned, covering x 50..90, and the probe is the point (80,
  // 50).
  ExpectProbes(view, {{320, 200, kBlack}});
}

}  // namespace
