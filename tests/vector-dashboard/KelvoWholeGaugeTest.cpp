// A whole rev counter built from the objects a dashboard file holds: a
// picture face, tick marks with a Line and a Text child, a needle holding a
// polygon, a value text and a condition lamp above 6,500 rpm, driven by a
// stub host through the callback table. Pictures are kept as PNGs in the
// build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "KelvoDrawingSupport.h"
#include "KelvoStubHost.h"
#include "KelvoTestObjects.h"
#include "vector-dashboard/KelvoCondition.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/KelvoTickMarks.h"

namespace {

using kelvotest::DashboardView;

const double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// The view is 400 × 400 pixels: four pixels to a dashboard unit.
const int kViewSize = 400;
const double kPixelsPerUnit = kViewSize / 100.0;
const double kFullScale = 8000.0;
const double kNeedleLength = 35.0;
const YGPoint kCentre(50, 50);
const YGPoint kLamp(85, 12);

const uint32_t kLampLit = 0xFFFF0000;
const uint32_t kLampDark = 0xFF606060;

// A point `along` units out from the centre at the angle (clockwise on
// screen from +x) and `across` units to its side.
YGPoint Polar(double degrees, double along, double across = 0.0) {
  const double a = degrees * kRadiansPerDegree;
  return YGPoint(kCentre.x + along * std::cos(a) - across * std::sin(a),
                 kCentre.y + along * std::sin(a) + across * std::cos(a));
}

// The face: one light grey image stretched over the whole dashboard.
KelvoPicture* Face() {
  YGImage image(2, 2, YG_PIXEL_FORMAT_ARGB);
  uint8_t* p = image.GetPixels();
  for (int i = 0; i < 4; ++i, p += 4) {
    p[0] = 255;
    p[1] = p[2] = p[3] = 0xDD;
  }
  auto* face = new KelvoPicture();
  face->SetCentre(kCentre);
  face->SetSize(YGSize(100, 100));
  face->SetImage(image);
  return face;
}

// Nine ticks 0 to 8 (thousands) on a circle of radius 40, the labels turned
// from -135° to 135° along the scale.
KelvoTickMarks* Scale(KelvoText*& label) {
  auto* marks = new KelvoTickMarks();
  KelvoTickScale scale;
  scale.count = 9;
  scale.labelEnd = 8;
  scale.labelStartRotation = -135;
  scale.labelEndRotation = 135;
  scale.centre = kCentre;
  scale.horizontalRadius = 40;
  scale.verticalRadius = 40;
  marks->SetScale(scale);
  marks->AddChild(new KelvoLine());
  label = new KelvoText();
  label->GetFont().SetFaceName("Default Internal");
  label->GetFont().SetSize(4, 4);
  label->SetFormatString("%.0f");
  marks->AddChild(label);
  return marks;
}

// A blue bar 3 units wide with a pointed end 35 units out, resting along
// the scale's start at 135°.
KelvoNeedle* Needle() {
  auto* polygon = new KelvoPolygon();
  wxArrayYGPoint points;
  for (const YGPoint& p : {YGPoint(0, -1.5), YGPoint(kNeedleLength - 3, -1.5), YGPoint(kNeedleLength, 0),
                           YGPoint(kNeedleLength - 3, 1.5), YGPoint(0, 1.5)}) {
    points.Add(Polar(135, p.x, p.y));
  }
  polygon->SetPoints(points);
  polygon->GetPen().SetStyle(KelvoPen::kStyleTransparent);
  polygon->GetBrush().SetColor(YGColor(0, 0, 255, 255));
  auto* needle = new KelvoNeedle();
  needle->SetCircularRange(0, kFullScale);
  needle->AddChild(polygon);
  return needle;
}

KelvoText* Value() {
  auto* value = new KelvoText();
  value->SetUseObdiiValue(true);
  value->SetFormatString("%.0f");
  value->SetPosition(YGPoint(50, 72));
  value->GetFont().SetFaceName("Default Internal");
  value->GetFont().SetSize(6, 6);
  return value;
}

KelvoEllipse* LampFace(const YGColor& color) {
  auto* lamp = new KelvoEllipse();
  lamp->SetCenterPoint(kLamp);
  lamp->SetHorizontalRadius(5);
  lamp->SetVerticalRadius(5);
  lamp->GetPen().SetStyle(KelvoPen::kStyleTransparent);
  lamp->GetBrush().SetColor(color);
  return lamp;
}

// Lit red while the engine turns faster than 6,500 rpm, dark grey otherwise.
KelvoCondition* Lamp() {
  auto* lamp = new KelvoCondition();
  lamp->GetComparison(1).op = kKelvoCompareGreater;
  lamp->GetComparison(1).constant = "6500";
  lamp->AddChild(LampFace(YGColor(255, 0, 0, 255)));
  lamp->AddChild(LampFace(YGColor(0x60, 0x60, 0x60, 255)));
  return lamp;
}

struct Gauge {
  Gauge() {
    root.AddChild(Face());
    root.AddChild(Scale(label));
    root.AddChild(Needle());
    root.AddChild(value = Value());
    root.AddChild(Lamp());
  }

  // Reads every live value below the root, as a frame does.
  void Refresh() { Refresh(root); }
  static void Refresh(KelvoObject& object) {
    object.UpdateValue();
    for (KelvoObject* child = object.GetFirstChild(); child; child = child->GetNextSibling()) Refresh(*child);
  }

  kelvotest::TestContainer root;
  KelvoText* label = nullptr;
  KelvoText* value = nullptr;
};

bool IsNeedle(uint32_t pixel) { return (pixel & 0xFF) > 200 && ((pixel >> 16) & 0xFF) < 110; }
bool IsInk(uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < 80 && ((pixel >> 8) & 0xFF) < 80 && (pixel & 0xFF) < 80;
}

// The centre of the needle pixel farthest from the gauge's centre.
YGPoint NeedleTip(const DashboardView& view) {
  const double cx = kCentre.x * kPixelsPerUnit;
  const double cy = kCentre.y * kPixelsPerUnit;
  YGPoint tip(cx, cy);
  double farthest = -1;
  for (int y = 0; y < view.height(); ++y) {
    for (int x = 0; x < view.width(); ++x) {
      if (!IsNeedle(view.Pixel(x, y))) continue;
      const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (distance <= farthest) continue;
      farthest = distance;
      tip = YGPoint(x + 0.5, y + 0.5);
    }
  }
  return tip;
}

// The dark pixels of the band where the value text stands, clear of the
// labels and the needle.
int ValueInk(const DashboardView& view) {
  int ink = 0;
  for (int y = 264; y < 312; ++y)
    for (int x = 160; x < 240; ++x) ink += IsInk(view.Pixel(x, y));
  return ink;
}

TEST(KelvoWholeGaugeTest, TheNeedleTheValueAndTheLampFollowTheHost) {
  const struct {
    double rpm;
    const char* picture;
    uint32_t lamp;
  } cases[] = {
      {0, "whole-gauge-0", kLampDark},
      {3000, "whole-gauge-3000", kLampDark},
      {8000, "whole-gauge-8000", kLampLit},
  };
  Gauge gauge;
  kelvotest::StubHost host;
  int inkAtRest = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    host.numbers["SAE.RPM"] = c.rpm;
    gauge.Refresh();
    DashboardView view(kViewSize, kViewSize);
    view.Draw(gauge.root, c.picture);

    const YGPoint expected = Polar(135 + 270 * c.rpm / kFullScale, kNeedleLength);
    const YGPoint tip = NeedleTip(view);
    EXPECT_LE(std::hypot(tip.x - expected.x * kPixelsPerUnit, tip.y - expected.y * kPixelsPerUnit), 3.0)
        << "tip at " << tip.x << ", " << tip.y;

    EXPECT_EQ(c.lamp, view.Pixel(int(kLamp.x * kPixelsPerUnit), int(kLamp.y * kPixelsPerUnit)));
    // The face shows between the scale and the lamp.
    EXPECT_EQ(0xFFDDDDDDu, view.Pixel(300, 20));

    // "0" at rest; "8000" at full scale takes more than twice its ink.
    const int ink = ValueInk(view);
    if (c.rpm == 0) inkAtRest = ink;
    EXPECT_GT(ink, 0);
    if (c.rpm == kFullScale) {
      EXPECT_GT(ink, 2 * inkAtRest);
    }
  }
}

// Labels are drawn at one size with their rotation in the path, so nine
// labels at nine angles, drawn twice, build the scaled font once.
TEST(KelvoWholeGaugeTest, DrawingTheGaugeTwiceBuildsTheLabelFontOnce) {
  Gauge gauge;
  kelvotest::StubHost host;
  host.numbers["SAE.RPM"] = 3000;
  gauge.Refresh();
  EXPECT_EQ(0u, gauge.label->GetFont().GetBuildCount());
  for (const char* picture : {"whole-gauge-first", "whole-gauge-second"}) {
    SCOPED_TRACE(picture);
    DashboardView view(kViewSize, kViewSize);
    view.Draw(gauge.root, picture);
    EXPECT_EQ(1u, gauge.label->GetFont().GetBuildCount());
    EXPECT_EQ(1u, gauge.value->GetFont().GetBuildCount());
  }
}

}  // namespace
