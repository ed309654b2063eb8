#include "ui/dashboard-settings/GaugeSettingsRules.h"

#include <wx/translation.h>

#include <cstdlib>
#include <cstring>

#include "ui/dashboard-settings/SettingsRules.h"

namespace {

constexpr auto Number = [](const char* label, double& (*field)(GaugeInfo&)) {
  return NumberRow<GaugeInfo>(label, field);
};
constexpr auto Spin = SpinRow<GaugeInfo>;
constexpr auto Choice = ChoiceRow<GaugeInfo>;
constexpr auto Colour = [](const char* label, DashboardColour& (*field)(GaugeInfo&)) {
  return ColourRow<GaugeInfo>(label, field);
};
constexpr auto Check = [](const char* label, bool& (*field)(GaugeInfo&)) { return CheckRow<GaugeInfo>(label, field); };

const std::vector<const char*> kGaugeTypes = {wxTRANSLATE("Dial Gauge"), wxTRANSLATE("Digital Gauge"),
                                              wxTRANSLATE("Bar Gauge"), wxTRANSLATE("Analog Meter Gauge")};
const std::vector<const char*> kOrientations = {wxTRANSLATE("Horizontal"), wxTRANSLATE("Vertical")};
const std::vector<const char*> kDirections = {wxTRANSLATE("Forward"), wxTRANSLATE("Backward")};
const std::vector<const char*> kLabelPositions = {wxTRANSLATE("First Side"), wxTRANSLATE("Second Side"),
                                                  wxTRANSLATE("Both Sides"), wxTRANSLATE("Alternating First"),
                                                  wxTRANSLATE("Alternating Second")};
// Texts of numbers: not translated.
const std::vector<const char*> kMultipliers = {"1", "10", "100", "1000", "10000"};

}  // namespace

const GaugePage& GaugeOptionsPage() {
  static const GaugePage page{
      wxTRANSLATE("General"),
      wxTRANSLATE("Gauge Options"),
      {Choice(
           wxTRANSLATE("Gauge Type:"), kGaugeTypes,
           [](const GaugeInfo& g) { return IndexShown(g.gaugeType, kGaugeTypes.size()); },
           [](GaugeInfo& g, int index) { ApplyGaugeType(g, uint32_t(index)); }),
       Number(wxTRANSLATE("Range Minimum:"), [](GaugeInfo& g) -> double& { return g.rangeMinimum; }),
       Number(wxTRANSLATE("Range Maximum:"), [](GaugeInfo& g) -> double& { return g.rangeMaximum; })},
      3};
  return page;
}

const std::vector<GaugePage>& GaugeMetricsPages() {
  static const std::vector<GaugePage> pages{
      {wxTRANSLATE("General"),
       wxTRANSLATE("Colors"),
       {Colour(wxTRANSLATE("Background Color:"), [](GaugeInfo& g) -> DashboardColour& { return g.backgroundColour; }),
        Colour(wxTRANSLATE("Face Color:"), [](GaugeInfo& g) -> DashboardColour& { return g.faceColour; }),
        Colour(wxTRANSLATE("Outline Color:"), [](GaugeInfo& g) -> DashboardColour& { return g.outlineColour; }),
        Spin(
            wxTRANSLATE("Outline Width:"), 0, 100, [](const GaugeInfo& g) { return SpinShown(g.outlineWidth); },
            [](GaugeInfo& g, int v) { g.outlineWidth = uint32_t(v); }),
        Choice(
            wxTRANSLATE("Multiplier:"), kMultipliers,
            [](const GaugeInfo& g) { return MultiplierEntryIndex(g.multiplier); },
            [](GaugeInfo& g, int index) { g.multiplier = uint32_t(std::strtoul(kMultipliers[size_t(index)], nullptr, 10)); }),
        Spin(
            wxTRANSLATE("Margin:"), 0, 100, [](const GaugeInfo& g) { return SpinShown(g.margin); },
            [](GaugeInfo& g, int v) { g.margin = uint32_t(v); }),
        Spin(
            wxTRANSLATE("Border Offset:"), 0, 100, [](const GaugeInfo& g) { return SpinShown(g.borderOffset); },
            [](GaugeInfo& g, int v) { g.borderOffset = uint32_t(v); })},
       7},
      {wxTRANSLATE("Dial"),
       wxTRANSLATE("Dial Metrics"),
       // Shown from 3 o'clock, stored from 6 o'clock.
       {Spin(
            wxTRANSLATE("Arc Start:"), 0, 360, [](const GaugeInfo& g) { return SpinShown(g.arcStart + 90.0); },
            [](GaugeInfo& g, int v) { g.arcStart = v - 90.0; }),
        Spin(
            wxTRANSLATE("Arc Sweep:"), 0, 360, [](const GaugeInfo& g) { return SpinShown(g.arcSweep); },
            [](GaugeInfo& g, int v) { g.arcSweep = v; })},
       2},
      {wxTRANSLATE("Bar"),
       wxTRANSLATE("Bar Metrics"),
       {Spin(
            wxTRANSLATE("Left:"), 0, 100, [](const GaugeInfo& g) { return SpinShown(g.barArea.x); },
            [](GaugeInfo& g, int v) { g.barArea.x = v; }),
        Spin(
            wxTRANSLATE("Top:"), 0, 100, [](const GaugeInfo& g) { return SpinShown(g.barArea.y); },
            [](GaugeInfo& g, int v) { g.barArea.y = v; }),
        Spin(
            wxTRANSLATE("Width:"), 0, 100, [](const GaugeInfo& g) { return SpinShown(g.barArea.width); },
            [](GaugeInfo& g, int v) { g.barArea.width = v; }),
        Spin(
            wxTRANSLATE("Height:"), 0, 100, [](const GaugeInfo& g) { return SpinShown(g.barArea.height); },
            [](GaugeInfo& g, int v) { g.barArea.height = v; }),
        Choice(
            wxTRANSLATE("Orientation:"), kOrientations,
            [](const GaugeInfo& g) { return IndexShown(g.barOrientation, kOrientations.size()); },
            [](GaugeInfo& g, int index) { g.barOrientation = uint32_t(index); }),
        Choice(
            wxTRANSLATE("Direction:"), kDirections,
            [](const GaugeInfo& g) { return IndexShown(g.direction, kDirections.size()); },
            [](GaugeInfo& g, int index) { g.direction = uint32_t(index); }),
        Choice(
            wxTRANSLATE("Label Position:"), kLabelPositions,
            [](const GaugeInfo& g) { return IndexShown(g.barLabelPosition, kLabelPositions.size()); },
            [](GaugeInfo& g, int index) { g.barLabelPosition = uint32_t(index); }),
        Number(wxTRANSLATE("Start Position:"), [](GaugeInfo& g) -> double& { return g.barStartPosition; })},
       4},
      {wxTRANSLATE("Analog Meter"),
       wxTRANSLATE("Analog Meter Metrics"),
       {Number(wxTRANSLATE("Radius:"), [](GaugeInfo& g) -> double& { return g.analogMeterRadius; }),
        Number(wxTRANSLATE("Center Point Angle:"), [](GaugeInfo& g) -> double& { return g.centrePointAngle; }),
        Number(wxTRANSLATE("Sweep:"), [](GaugeInfo& g) -> double& { return g.analogMeterSweep; }),
        Spin(
            wxTRANSLATE("Offset X:"), -50, 50, [](const GaugeInfo& g) { return int(g.analogMeterOffsetX); },
            [](GaugeInfo& g, int v) { g.analogMeterOffsetX = v; }),
        Spin(
            wxTRANSLATE("Offset Y:"), -50, 50, [](const GaugeInfo& g) { return int(g.analogMeterOffsetY); },
            [](GaugeInfo& g, int v) { g.analogMeterOffsetY = v; }),
        Check(wxTRANSLATE("Draw Outer Border"), [](GaugeInfo& g) -> bool& { return g.drawOuterBorder; })},
       6},
  };
  return pages;
}

const GaugeRow* FindGaugeRow(const std::string& label) {
  for (const GaugeRow& row : GaugeOptionsPage().rows)
    if (label == row.label) return &row;
  for (const GaugePage& page : GaugeMetricsPages())
    for (const GaugeRow& row : page.rows)
      if (label == row.label) return &row;
  return nullptr;
}

std::string ValueFormatAfterTypeChange(uint32_t oldType, uint32_t newType, const std::string& format) {
  if (oldType == newType) return format;
  if (newType == kGaugeDigital) return "%s";
  if (oldType == kGaugeDigital) return "%.0f";
  return format;
}

namespace {

// A field at from takes to; a field the user changed stays.
template <typename T>
void Follow(T& field, const T& from, const T& to) {
  if (field == from) field = to;
}

// A text area's place and horizontal justification.
struct TextPlace {
  GaugeTextIndex index;
  DashboardRectDouble area;
  int32_t horizontal;
};

// The meter's needle rises from the bottom middle and sweeps the part above
// it, under the scale's labels: the value and units go to the bottom corners
// beside the pivot, the multiplier, title and maximum along the top edge.
const TextPlace kMeterPlaces[] = {{kGaugeTextMultiplier, {0, 0, 25, 10}, kJustifyCentre},
                                  {kGaugeTextTitle, {25, 0, 50, 12}, kJustifyCentre},
                                  {kGaugeTextMaximum, {75, 0, 25, 10}, kJustifyCentre},
                                  {kGaugeTextValue, {0, 80, 30, 20}, kJustifyRight},
                                  {kGaugeTextUnits, {70, 80, 30, 20}, kJustifyLeft}};
// The meter's ticks point outward from its arc: its needles reach the arc.
const double kMeterNeedleLengths[kGaugeNeedleCount] = {100, 95, 95, 95};
// The meter's pivot sits on the middle of the area's bottom edge; raised by
// this percent of the height, its disc shows whole.
constexpr int32_t kMeterPivotRaise = -5;
// The bar's fill rises inside the bar over whatever stands there: its title
// and multiplier stand beside the bar's top instead, right of its ticks (its
// labels stand left of it).
const TextPlace kBarPlaces[] = {{kGaugeTextTitle, {72, 5, 28, 15}, kJustifyLeft},
                                {kGaugeTextMultiplier, {72, 20, 28, 10}, kJustifyLeft}};

// Moves the type's own defaults in from the common ones (toOwn), or back.
void FollowTypeDefaults(uint32_t type, bool toOwn, GaugeInfo& info) {
  static const GaugeInfo common;
  const auto follow = [toOwn](auto& field, const auto& shared, const auto& own) {
    toOwn ? Follow(field, shared, own) : Follow(field, own, shared);
  };
  const auto place = [&](const TextPlace& own) {
    DashboardTextArea& area = info.textAreas[own.index];
    const TextPlace shared{own.index, common.textAreas[own.index].area,
                           common.textAreas[own.index].horizontalJustification};
    const TextPlace& from = toOwn ? shared : own;
    const TextPlace& to = toOwn ? own : shared;
    // A place with another justification was chosen by hand.
    if (area.area == from.area && area.horizontalJustification == from.horizontal) {
      area.area = to.area;
      area.horizontalJustification = to.horizontal;
    }
  };
  if (type == kGaugeAnalogMeter) {
    for (const TextPlace& p : kMeterPlaces) place(p);
    for (size_t i = 0; i < kGaugeNeedleCount; ++i)
      follow(info.needles[i].length, common.needles[i].length, kMeterNeedleLengths[i]);
    follow(info.analogMeterOffsetY, common.analogMeterOffsetY, kMeterPivotRaise);
  } else if (type == kGaugeBar) {
    for (const TextPlace& p : kBarPlaces) place(p);
  }
}

}  // namespace

void ApplyTypeDefaults(uint32_t oldType, uint32_t newType, GaugeInfo& info) {
  if (oldType == newType) return;
  FollowTypeDefaults(oldType, false, info);
  FollowTypeDefaults(newType, true, info);
}

void ApplyGaugeType(GaugeInfo& info, uint32_t newType) {
  std::string& format = info.textAreas[kGaugeTextValue].format;
  format = ValueFormatAfterTypeChange(info.gaugeType, newType, format);
  ApplyTypeDefaults(info.gaugeType, newType, info);
  info.gaugeType = newType;
}

int MultiplierEntryIndex(uint32_t multiplier) {
  const std::string shown = std::to_string(multiplier);
  for (size_t i = 0; i < kMultipliers.size(); ++i)
    if (shown == kMultipliers[i]) return int(i);
  return kChoiceKeep;
}

NumberClamp BandFromClamp(const GaugeInfo& info) {
  NumberClamp clamp;
  clamp.low = info.rangeMinimum;
  return clamp;
}

NumberClamp BandToClamp(const GaugeInfo& info) {
  NumberClamp clamp;
  clamp.high = info.rangeMaximum;
  return clamp;
}

const std::vector<const char*>& NeedleEntries() {
  static const std::vector<const char*> entries = {wxTRANSLATE("Main Needle"), wxTRANSLATE("Minimum Needle"),
                                                   wxTRANSLATE("Maximum Needle"), wxTRANSLATE("Average Needle")};
  return entries;
}

const std::vector<const char*>& NeedleTypeEntries() {
  static const std::vector<const char*> entries = {wxTRANSLATE("Triangle"), wxTRANSLATE("Line")};
  return entries;
}

double NeedleSize(int value) { return NumberClamp{0, 100}.Apply(value); }

int NeedleTypeShown(int32_t type) {
  return type >= 0 && size_t(type) < NeedleTypeEntries().size() ? int(type) : kChoiceNone;
}
