/*
 * Builds the dashboard as a tree of engine objects from a few gauge and bar descriptions, and
 * works out where panel points and needles land in a view. BuildDefaultDashboard fills two panel
 * containers, one per layer: the background gets dials, scales and captions, the foreground
 * whatever follows a PID. Ticks, red zone and needle of a dial all take their angles from the same
 * DefaultDashboardGauge, so changing a gauge moves them together. Children are added back to
 * front, so the order of the AddChild calls decides what covers what.
 */
#include "vector-dashboard/generator/DefaultDashboard.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "vector-dashboard/KelvoArc.h"
#include "vector-dashboard/KelvoCondition.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/KelvoTickMarks.h"
#include "vector-dashboard/Kelvoboard.h"

// The needle rests at 135 degrees, the lower left since y grows downwards, and turns 270 to the
// lower right. At 3,000 rpm it stands at 135 + 3000 / 8000 * 270 = 236.25 degrees.
const DefaultDashboardGauge kDefaultRpmGauge = {"SAE.RPM", "rpm_needle", "rpm_text", YGPoint(46, 50), 0, 8000,
                                                135, 270, 35};
const DefaultDashboardGauge kDefaultSpeedGauge = {"SAE.VSS", "speed_needle", "speed_text", YGPoint(154, 50), 0, 240,
                                                  135, 270, 35};
// The 30 units of height cover 80 degrees Celsius, 0.375 units each: at 90 the bar's top lies at y
// = 63 - 50 * 0.375 = 44.25.
const DefaultDashboardBar kDefaultCoolantBar = {"SAE.ECT", "ect_bar", YGPoint(100, 63), YGPoint(100, 33), 40, 120, 4};
const char* const kDefaultLampId = "ect_lamp";
const YGPoint kDefaultLampCentre(100, 12);
const double kDefaultLampRadius = 4;
// CoolantLamp holds the same limit as text, so the two must be changed together.
const double kDefaultLampCelsius = 105;

namespace {

const double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The only faces used: both are built in, so the dashboard looks the same on
// every machine.
const char* const kLabelFace = "Default Internal";
const char* const kDigitFace = "LCD (Alternate)";

const YGColor kPanel(24, 26, 30, 255);
const YGColor kBezel(58, 61, 68, 255);
const YGColor kBezelEdge(150, 153, 162, 255);
const YGColor kFace(10, 11, 14, 255);
const YGColor kInk(236, 236, 240, 255);
const YGColor kDimInk(150, 152, 160, 255);
const YGColor kRedZone(210, 36, 30, 255);
const YGColor kNeedle(255, 110, 0, 255);
const YGColor kHub(70, 72, 78, 255);
const YGColor kCoolant(60, 170, 255, 255);
const YGColor kTrack(40, 42, 48, 255);
const YGColor kLampLit(255, 48, 24, 255);
const YGColor kLampDark(70, 22, 20, 255);

// The radii leave a bezel ring 2 units wide and keep the scale 2 units inside the face's edge.
// With the centres at x 46 and 154 the bezels end at 89 and 111, which leaves 22 units between
// them for the coolant column and the readouts.
const double kBezelRadius = 43;
const double kFaceRadius = 41;
const double kScaleRadius = 39;

// The panel: x halved, so its units are square under the 2:1 aspect.
KelvoContainer* Panel() {
  auto* panel = new KelvoContainer();
  panel->SetDescription("Panel");
  panel->SetScale(100.0 / kDefaultPanelWidth, 100.0 / kDefaultPanelHeight);
  return panel;
}

// The pen is made transparent so that no outline widens the shape beyond its given size; a shape
// that wants an edge sets its pen again afterwards, as the bezel does.
void Fill(KelvoObject& object, const YGColor& colour) {
  object.GetBrush().SetColor(colour);
  object.GetPen().SetStyle(KelvoPen::kStyleTransparent);
}

KelvoEllipse* Circle(const YGPoint& centre, double radius, const YGColor& colour) {
  auto* circle = new KelvoEllipse();
  circle->SetCenterPoint(centre);
  circle->SetHorizontalRadius(radius);
  circle->SetVerticalRadius(radius);
  Fill(*circle, colour);
  return circle;
}

KelvoRectangle* Box(const YGPoint& centre, const YGSize& size, const YGColor& colour) {
  auto* box = new KelvoRectangle();
  box->SetCenterPoint(centre);
  box->SetSize(size);
  Fill(*box, colour);
  return box;
}

KelvoText* Label(const char* text, const YGPoint& at, double height, const YGColor& colour,
                 int32_t horizontal = KelvoText::kCenter, const char* face = kLabelFace) {
  auto* label = new KelvoText();
  label->SetFormatString(text);
  label->SetPosition(at);
  label->SetJustification(horizontal, KelvoText::kCenter);
  label->GetFont().SetFaceName(face);
  label->GetFont().SetSize(height, height);
  label->GetBrush().SetColor(colour);
  return label;
}

// A text showing one aspect of a PID's live value, metric.
KelvoText* ValueText(const char* id, const char* pid, int32_t valueType, const YGPoint& at, double height,
                     int32_t horizontal, const char* face) {
  // The format has to suit the value type: units arrive as text, the other types used here as
  // numbers without decimals.
  KelvoText* text = Label(valueType == kKelvoValueUnits ? "%s" : "%.0f", at, height, kInk, horizontal, face);
  text->SetObjectId(id);
  text->SetUseObdiiValue(true);
  text->GetObdiiValue().SetPidName(pid);
  text->GetObdiiValue().SetValueType(valueType);
  text->GetObdiiValue().SetUnitSystem(kKelvoUnitsMetric);
  return text;
}

// Tick marks styled by a white band of the width and, when labelled, a text
// of the height.
KelvoTickMarks* Ticks(const KelvoTickScale& scale, double bandWidth, double labelHeight) {
  auto* marks = new KelvoTickMarks();
  marks->SetScale(scale);
  auto* band = new KelvoLine();
  YArrayFloat64 widths;
  widths.Add(bandWidth);
  band->SetWidths(widths);
  band->GetBrush().SetColor(kInk);
  marks->AddChild(band);
  if (scale.showLabels) {
    KelvoText* label = Label("%.0f", YGPoint(), labelHeight, kInk);
    marks->AddChild(label);
  }
  return marks;
}

// Takes the rest angle and the sweep from the gauge, so that a tick and the needle agree on every
// value. The count includes both ends: 9 ticks over 270 degrees stand 33.75 degrees apart.
KelvoTickScale DialScale(const DefaultDashboardGauge& gauge, int count, double lengthPercent) {
  KelvoTickScale scale;
  scale.type = kKelvoTicksCircular;
  scale.count = count;
  scale.circularDirection = kKelvoTicksInside;
  scale.centre = gauge.centre;
  scale.horizontalRadius = kScaleRadius;
  scale.verticalRadius = kScaleRadius;
  scale.angle = gauge.restAngle;
  scale.sweep = gauge.sweep;
  scale.circularLength = lengthPercent;
  scale.showLabels = false;
  return scale;
}

// The dial's static part: bezel, face, minor and labelled major ticks and
// its caption; the labels run from 0 to labelEnd.
void AddDial(KelvoObject& panel, const DefaultDashboardGauge& gauge, int majorTicks, int minorTicks, double labelEnd,
             const char* caption) {
  KelvoEllipse* bezel = Circle(gauge.centre, kBezelRadius, kBezel);
  bezel->GetPen().SetStyle(KelvoPen::kStyleSolid);
  bezel->GetPen().SetColor(kBezelEdge);
  bezel->GetPen().SetWidth(0.6);
  panel.AddChild(bezel);
  panel.AddChild(Circle(gauge.centre, kFaceRadius, kFace));
  // Compares addresses, not contents: a copy of the rpm gauge would get no red zone.
  if (&gauge == &kDefaultRpmGauge) {
    // The red zone from 6,500 rpm, under the ticks.
    auto* zone = new KelvoArc();
    zone->SetCenterPoint(gauge.centre);
    // A 3-unit stroke centred on this radius, 37.5, runs from 36 to 39 and so ends at the scale's
    // own radius.
    zone->SetHorizontalRadius(kScaleRadius - 1.5);
    zone->SetVerticalRadius(kScaleRadius - 1.5);
    // The zone's share of the range: 6500 / 8000 = 0.8125, so it starts at 135 + 219.375 = 354.375
    // degrees and sweeps the remaining 50.625 to the needle's end position.
    const double from = (6500 - gauge.rangeStart) / (gauge.rangeEnd - gauge.rangeStart);
    zone->SetAngle(gauge.restAngle + from * gauge.sweep);
    zone->SetSweep((1 - from) * gauge.sweep);
    zone->SetWidth(3);
    Fill(*zone, kRedZone);
    panel.AddChild(zone);
  }
  // The minor ticks go in first, so that the longer and wider major ones cover them where both
  // fall on the same angle. Their label height of 0 is unused, as DialScale turns labels off.
  panel.AddChild(Ticks(DialScale(gauge, minorTicks, 6), 0.5, 0));
  KelvoTickScale major = DialScale(gauge, majorTicks, 14);
  major.showLabels = true;
  major.labelStart = 0;
  // The label range is separate from the needle's range: the rev counter turns over 0 to 8000 but
  // is labelled 0 to 8, with the factor in its caption.
  major.labelEnd = labelEnd;
  major.circularLabelPosition = 30;
  panel.AddChild(Ticks(major, 1.1, 5.5));
  panel.AddChild(Label(caption, YGPoint(gauge.centre.x, gauge.centre.y + 17), 3.6, kDimInk));
}

// A thermometer, drawn here: the picture beside the coolant bar.
YGImage Thermometer() {
  const int size = 48;
  YGImage image(size, size, YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED);
  cairo_surface_t* surface = image.CreateSurface();
  // Without a surface the image is returned with its size but nothing drawn on it.
  if (!surface) return image;
  cairo_t* cr = cairo_create(surface);
  // Clears the pixels to transparent first, so that the panel shows through around the drawing;
  // the operator must go back to OVER before anything is drawn.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const double r = kCoolant.GetRed() / 255.0, g = kCoolant.GetGreen() / 255.0, b = kCoolant.GetBlue() / 255.0;
  // The stem's glass, then the column and the bulb in the coolant colour.
  cairo_set_line_width(cr, 2.5);
  cairo_set_source_rgb(cr, 0.92, 0.92, 0.94);
  cairo_arc(cr, 24, 36, 9, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_move_to(cr, 19, 30);
  cairo_line_to(cr, 19, 8);
  // With y downwards the arc from pi to 2 pi passes over the top, joining the stem's left side at
  // x 19 to its right side at x 29.
  cairo_arc(cr, 24, 8, 5, M_PI, 2 * M_PI);
  cairo_line_to(cr, 29, 30);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, r, g, b);
  // The radius of 7 stays inside the glass, whose 2.5-wide line on radius 9 reaches in to 7.75.
  // The column below runs down to y 32, past the bulb's top at 29, so the two join without a gap.
  cairo_arc(cr, 24, 36, 7, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_rectangle(cr, 21.5, 16, 5, 16);
  cairo_fill(cr);
  // Three marks on the stem's right.
  cairo_set_source_rgb(cr, 0.92, 0.92, 0.94);
  cairo_set_line_width(cr, 2);
  for (double y : {12.0, 18.0, 24.0}) {
    cairo_move_to(cr, 32, y);
    cairo_line_to(cr, 38, y);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  // Finishes pending drawing into the pixels before the surface is given up and the image is
  // returned.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return image;
}

// The coolant column's static part: its track, the picture and a scale on
// its right from 40 to 120 °C.
void AddCoolantColumn(KelvoObject& panel) {
  const DefaultDashboardBar& bar = kDefaultCoolantBar;
  // Bottom minus top, since y grows downwards: 63 - 33 = 30.
  const double length = bar.bottom.y - bar.top.y;
  const YGPoint middle(bar.bottom.x, (bar.bottom.y + bar.top.y) / 2);
  // Leaves a rim of 0.6 units of track around the bar on each side.
  panel.AddChild(Box(middle, YGSize(bar.width + 1.2, length + 1.2), kTrack));
  auto* picture = new KelvoPicture();
  // Centred at y 26 and 9 high, the picture spans 21.5 to 30.5, between the lamp's ring, which
  // ends at 16.8, and the track, which begins at 32.4.
  picture->SetCentre(YGPoint(bar.top.x, bar.top.y - 7));
  picture->SetSize(YGSize(9, 9));
  picture->SetImage(Thermometer());
  panel.AddChild(picture);
  KelvoTickScale scale;
  scale.type = kKelvoTicksStraight;
  // Five ticks with both ends counted: 40, 60, 80, 100 and 120.
  scale.count = 5;
  scale.straightDirection = kKelvoTicksSecondSide;
  // The scale starts at the bottom, as the bar does, so that labelStart belongs to the low end.
  // Its x is 100 + 2 + 1 = 103, one unit clear of the bar.
  scale.start = YGPoint(bar.bottom.x + bar.width / 2 + 1, bar.bottom.y);
  scale.end = YGPoint(bar.top.x + bar.width / 2 + 1, bar.top.y);
  scale.straightLength = 1.5;
  scale.straightLabelPosition = 3;
  scale.labelStart = bar.rangeStart;
  scale.labelEnd = bar.rangeEnd;
  KelvoTickMarks* marks = Ticks(scale, 0.4, 2.6);
  // Ticks must have added a label for this to find; it does so only with showLabels on, which this
  // scale leaves at its default. Left justification makes the numbers grow away from the bar,
  // whether they have two digits or three.
  static_cast<KelvoText*>(marks->FindTickLabel())->SetJustification(KelvoText::kLeft, KelvoText::kCenter);
  panel.AddChild(marks);
  // Only the ring is static: the lamp in the foreground covers its middle and leaves 0.8 units
  // showing.
  panel.AddChild(Circle(kDefaultLampCentre, kDefaultLampRadius + 0.8, kBezel));
}

// Caption, value and unit of one of the two texts below the bar.
void AddReadout(KelvoObject& background, KelvoObject& foreground, const char* caption, const char* pid,
                const char* valueId, const char* unitId, double y) {
  background.AddChild(Label(caption, YGPoint(100, y), 3.2, kDimInk));
  // The value ends at x 99 and the unit begins at 101, so the gap around the column's middle stays
  // the same however many digits the value has.
  foreground.AddChild(ValueText(valueId, pid, kKelvoValueCurrent, YGPoint(99, y + 6), 5, KelvoText::kRight, kDigitFace));
  foreground.AddChild(ValueText(unitId, pid, kKelvoValueUnits, YGPoint(101, y + 6), 3.2, KelvoText::kLeft, kLabelFace));
}

// A pointed needle resting along the gauge's rest angle, its tail behind
// the centre.
KelvoNeedle* Needle(const DefaultDashboardGauge& gauge) {
  const double a = gauge.restAngle * kRadiansPerDegree;
  // Turns needle coordinates, along the blade and across it, into panel points. For the rev
  // counter at 135 degrees the tip, 35 along and 0 across, lands at about (21.25, 74.75).
  const auto at = [&](double along, double across) {
    return YGPoint(gauge.centre.x + along * std::cos(a) - across * std::sin(a),
                   gauge.centre.y + along * std::sin(a) + across * std::cos(a));
  };
  wxArrayYGPoint points;
  // The points go round the outline, up one side to the tip and back down the other; another order
  // would make the edges cross.
  for (const YGPoint& p : {at(-7, -1.6), at(gauge.needleLength - 3, -1.2), at(gauge.needleLength, 0),
                           at(gauge.needleLength - 3, 1.2), at(-7, 1.6)}) {
    points.Add(p);
  }
  auto* blade = new KelvoPolygon();
  blade->SetPoints(points);
  Fill(*blade, kNeedle);
  auto* needle = new KelvoNeedle();
  needle->SetObjectId(gauge.needleId);
  needle->SetCenterPoint(gauge.centre);
  needle->SetSweep(gauge.sweep);
  // The needle itself is given no rest angle: the blade's points already lie along it, so the
  // drawn position stands for the range start and the sweep is counted from there.
  needle->SetCircularRange(gauge.rangeStart, gauge.rangeEnd);
  needle->GetObdiiValue().SetPidName(gauge.pid);
  needle->AddChild(blade);
  return needle;
}

void AddMovingDial(KelvoObject& panel, const DefaultDashboardGauge& gauge) {
  // The hub comes after the needle to cover its pivot; the tail reaches 7 units back, so 3 of them
  // show beyond the hub's radius of 4. The value text comes last, so the needle passes beneath it.
  panel.AddChild(Needle(gauge));
  panel.AddChild(Circle(gauge.centre, 4, kHub));
  panel.AddChild(ValueText(gauge.textId, gauge.pid, kKelvoValueCurrent, YGPoint(gauge.centre.x, gauge.centre.y + 27),
                           8, KelvoText::kCenter, kDigitFace));
}

// The coolant bar: a linear needle that clips its bar to the band between
// the bottom and the value's height.
KelvoNeedle* CoolantBar() {
  const DefaultDashboardBar& bar = kDefaultCoolantBar;
  auto* needle = new KelvoNeedle();
  needle->SetObjectId(bar.needleId);
  needle->SetNeedleType(KelvoNeedle::kLinear);
  needle->SetLinearType(KelvoNeedle::kClip);
  needle->SetLinearPoints(bar.bottom, bar.top);
  // The clip is anchored at the bottom while its other end follows the value. The child is the bar
  // at full height, of which 18.75 of the 30 units show at 90 degrees.
  needle->SetClipPoint(bar.bottom);
  needle->SetLinearRange(bar.rangeStart, bar.rangeEnd);
  needle->GetObdiiValue().SetPidName(bar.pid);
  needle->AddChild(Box(YGPoint(bar.bottom.x, (bar.bottom.y + bar.top.y) / 2),
                       YGSize(bar.width, bar.bottom.y - bar.top.y), kCoolant));
  return needle;
}

// Lit while the coolant is hotter than the limit.
KelvoCondition* CoolantLamp() {
  auto* lamp = new KelvoCondition();
  lamp->SetObjectId(kDefaultLampId);
  KelvoCondition::Comparison& hot = lamp->GetComparison(1);
  hot.value.SetPidName(kDefaultCoolantBar.pid);
  // Strictly greater, so the lamp is still dark at exactly 105.
  hot.op = kKelvoCompareGreater;
  hot.constant = "105";
  // The order of the two children matters: the first is shown while the comparison holds, the
  // second otherwise. Swapping them would invert the lamp.
  lamp->AddChild(Circle(kDefaultLampCentre, kDefaultLampRadius, kLampLit));
  lamp->AddChild(Circle(kDefaultLampCentre, kDefaultLampRadius, kLampDark));
  return lamp;
}

}  // namespace

Kelvoboard* BuildDefaultDashboard() {
  auto* board = new Kelvoboard();
  board->SetMaintainAspectRatio(true);
  board->SetAspectRatio(2, 1);
  board->SetBackgroundColor(YGColor(96, 98, 104, 255));

  KelvoContainer* background = Panel();
  // The panel's ground must be the first child, or it would cover the dials.
  background->AddChild(Box(YGPoint(kDefaultPanelWidth / 2, kDefaultPanelHeight / 2),
                           YGSize(kDefaultPanelWidth, kDefaultPanelHeight), kPanel));
  // Both counts include the end ticks: 9 major ones make steps of 1,000 rpm and 41 minor ones
  // steps of 200, five to each major step.
  AddDial(*background, kDefaultRpmGauge, 9, 41, 8, "x1000 r/min");
  // Labelled every 40 km/h: three-digit labels every 20 would touch at the top.
  AddDial(*background, kDefaultSpeedGauge, 7, 25, 240, "km/h");
  AddCoolantColumn(*background);
  board->GetChildAt(0)->AddChild(background);

  // A second panel with the same scale, so that needles and texts use the same coordinates as the
  // artwork beneath them.
  KelvoContainer* foreground = Panel();
  AddMovingDial(*foreground, kDefaultRpmGauge);
  AddMovingDial(*foreground, kDefaultSpeedGauge);
  foreground->AddChild(CoolantBar());
  foreground->AddChild(CoolantLamp());
  // Each readout puts its caption at the given y and its value 6 units lower, so the two take up
  // 70 to 76 and 84 to 90, below the bar's end at 63.
  AddReadout(*background, *foreground, "MAP", "SAE.MAP", "map_text", "map_unit", 70);
  AddReadout(*background, *foreground, "IAT", "SAE.IAT", "iat_text", "iat_unit", 84);
  board->GetChildAt(1)->AddChild(foreground);
  return board;
}

double DefaultNeedleAngle(const DefaultDashboardGauge& gauge, double value) {
  // Values beyond the range stop at its ends: 9,000 rpm counts as 8,000 and gives 405 degrees, the
  // same direction as 45.
  const double held = std::min(std::max(value, gauge.rangeStart), gauge.rangeEnd);
  return gauge.restAngle + (held - gauge.rangeStart) / (gauge.rangeEnd - gauge.rangeStart) * gauge.sweep;
}

YGPoint DefaultDashboardViewPoint(const YGPoint& panelPoint, int width, int height) {
  // A temporary board lends its own aspect code, so that the result follows what the engine does;
  // its aspect settings must match those in BuildDefaultDashboard.
  Kelvoboard aspect;
  aspect.SetMaintainAspectRatio(true);
  aspect.SetAspectRatio(2, 1);
  // Nothing is drawn: the one-pixel surface only provides a context whose matrix can be built up.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A1, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  // cairo applies the latest scale to a point first, so a point goes from panel to dashboard
  // units, through the aspect and then to pixels. In a view of 800 by 400, already 2:1, the rev
  // counter's centre (46, 50) lands at (184, 200).
  cairo_scale(cr, width / 100.0, height / 100.0);
  aspect.ApplyAspectRatio(cr, width, height);
  cairo_scale(cr, 100.0 / kDefaultPanelWidth, 100.0 / kDefaultPanelHeight);
  double x = panelPoint.x, y = panelPoint.y;
  cairo_user_to_device(cr, &x, &y);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return YGPoint(x, y);
}

double DefaultDashboardViewScale(int width, int height) {
  // Subtracting the mapped origin removes the offset of the bands and leaves the scale alone: 4
  // pixels per unit in a view of 800 by 400.
  return DefaultDashboardViewPoint(YGPoint(1, 0), width, height).x -
         DefaultDashboardViewPoint(YGPoint(0, 0), width, height).x;
}
